#pragma once
// What every picture of the sample bank is drawn with: the colours, the fonts, a canvas and a
// painter set up alike, the output folder and the failures counted on the way, the save as a
// PNG of few colours, the layout lines the bank is written against, text, lines and arrows, the
// network devices' icons and the zones that drop targets and fill-in boxes are painted in.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace pictures {

inline const QColor kInk(38, 46, 58);
inline const QColor kMuted(105, 115, 130);
inline const QColor kZone(255, 255, 204);
inline const QColor kZoneEdge(196, 150, 40);
inline const QColor kRouter(47, 111, 159);
inline const QColor kSwitch(56, 128, 84);
inline const QColor kFirewall(178, 72, 48);
inline const QColor kPc(112, 124, 140);
inline const QColor kServer(84, 86, 128);
inline const QColor kAp(128, 78, 150);
inline const QColor kLink(70, 80, 95);
inline const QColor kPanel(244, 246, 249);

// The folder the pictures are written to, and how many could not be written.
extern QString g_outDir;
extern int g_failures;

QFont sans(int px, bool bold = false);
QFont mono(int px);
QImage canvas(int w, int h, const QColor& fill = Qt::white);
void begin(QPainter& p, QImage& img);

// Saved as a PNG under its name in the output folder: indexed unless it holds a gradient.
void save(const QImage& img, const QString& name, bool indexed = true);
// Layout lines the bank is written against: picture, kind, x y w h (pixels).
void layout(const QString& picture, const char* kind, const QRect& r);

void text(QPainter& p, const QRectF& r, const QString& s, int px = 12, bool bold = false,
          int flags = Qt::AlignCenter, const QColor& c = kInk);
void label(QPainter& p, QPointF c, const QString& s, int px = 11, bool bold = false);
void line(QPainter& p, QPointF a, QPointF b, const QColor& c = kLink, qreal width = 2.0);
void arrowHead(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal size = 8);
void arrow(QPainter& p, QPointF a, QPointF b, const QColor& c = kInk, qreal width = 2.0);

// The devices of the network drawings, centred on c, with their name under them.
void router(QPainter& p, QPointF c, const QString& name = {});
void switchIcon(QPainter& p, QPointF c, const QString& name = {});
void pc(QPainter& p, QPointF c, const QString& name = {});
void server(QPainter& p, QPointF c, const QString& name = {});
void firewall(QPainter& p, QPointF c, const QString& name = {});
void accessPoint(QPainter& p, QPointF c, const QString& name = {});
void cloud(QPainter& p, QPointF c, qreal w, qreal h, const QString& name = {});

// A drop target or fill-in box: the presenters lay their own control over exactly this rectangle.
void zone(QPainter& p, const QString& picture, const char* kind, const QRect& r);

}  // namespace pictures
