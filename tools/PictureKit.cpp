// The drawing kit of drawpictures: see PictureKit.h.
#include "PictureKit.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace pictures {

// Set once by main from the --out argument before any picture is drawn; every writer joins file
// names to it with a "/".
QString g_outDir;
// Raised by one for each picture that cannot be written; main returns 1 when it is above zero, so
// one bad write fails the whole run without stopping the other pictures.
int g_failures = 0;

QFont sans(int px, bool bold)
{
    // A pixel size rather than a point size keeps text the same size on the offscreen platform,
    // whatever resolution it reports.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QFont mono(int px)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(px);
    // The hint lets Qt fall back to another fixed-width face when DejaVu Sans Mono is not
    // installed, so binary columns still line up.
    f.setStyleHint(QFont::Monospace);
    return f;
}

QImage canvas(int w, int h, const QColor& fill)
{
    // RGB32 has no alpha channel, so a canvas is opaque; the fill defaults to white in the header.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void begin(QPainter& p, QImage& img)
{
    // The painter draws straight into img; callers must call p.end() before saving, or the image
    // may not hold everything painted.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

namespace {

// An indexed copy whose palette holds the most frequent colours exactly: fills, zones and text
// keep their colours and only the antialiased edges move to their nearest palette colour.
QImage toIndexed(const QImage& src)
{
    // Working in RGB32 lets pixel() return opaque QRgb values that can be compared and hashed
    // directly.
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> frequency;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++frequency[img.pixel(x, y)];
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    // Most frequent first, and colours with equal counts ordered by value, so the palette does not
    // depend on QHash iteration order and repeated runs write identical files.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    // At most 256 entries fit an 8-bit index; a picture with 256 colours or fewer is therefore
    // copied exactly.
    for (size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette << byCount[i].second;
    // Starts as an exact map from each palette colour to its own index and grows into a cache, so
    // each colour off the palette is searched for only once.
    QHash<QRgb, int> nearest;
    for (int i = 0; i < palette.size(); ++i)
        nearest.insert(palette[i], i);
    QImage out(img.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            auto it = nearest.constFind(c);
            // A colour outside the palette is matched by squared RGB distance; for example
            // (250,250,250) against white (0+...=75) and light grey (235,235,235) (675) maps to
            // white.
            if (it == nearest.cend()) {
                int best = 0;
                long bestDist = -1;
                for (int i = 0; i < palette.size(); ++i) {
                    const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                               db = qBlue(c) - qBlue(palette[i]);
                    const long d = dr * dr + dg * dg + db * db;
                    // Strict less-than keeps the earlier, more frequent entry when two are equally
                    // near.
                    if (bestDist < 0 || d < bestDist) {
                        bestDist = d;
                        best = i;
                    }
                }
                // The result is cached under the original colour, and it points at the new entry,
                // so the lookup below serves both branches.
                it = nearest.insert(c, best);
            }
            out.setPixel(x, y, uint(it.value()));
        }
    return out;
}

}  // namespace

void save(const QImage& img, const QString& name, bool indexed)
{
    // Names are taken as given, so a name with a folder part must point at a folder that already
    // exists.
    const QString path = g_outDir + "/" + name;
    // The drawings have few colours: an indexed PNG keeps them small. Gradients stay true colour.
    const QImage out = indexed ? toIndexed(img) : img;
    // A quality of 0 asks Qt for its strongest PNG compression; a failed write is reported on
    // stderr and counted rather than stopping the run.
    if (!out.save(path, "PNG", 0)) {
        std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

// Layout lines the bank is written against: picture, kind, x y w h (pixels).
void layout(const QString& picture, const char* kind, const QRect& r)
{
    // Written to stdout, one line per rectangle, in the order the pictures draw them; r is in
    // pixels of the saved picture.
    std::printf("%s %s %d %d %d %d\n", qPrintable(picture), kind, r.x(), r.y(), r.width(), r.height());
}

void text(QPainter& p, const QRectF& r, const QString& s, int px, bool bold,
          int flags, const QColor& c)
{
    p.setFont(sans(px, bold));
    p.setPen(c);
    // Word wrap is always added, so a string wider than r breaks onto further lines; text past the
    // bottom of r is still drawn.
    p.drawText(r, flags | Qt::TextWordWrap, s);
}

void label(QPainter& p, QPointF c, const QString& s, int px, bool bold)
{
    // A 140-pixel box centred on c, with the text hanging down from c; longer names wrap inside
    // that width.
    text(p, QRectF(c.x() - 70, c.y(), 140, 40), s, px, bold, Qt::AlignHCenter | Qt::AlignTop);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width)
{
    // A round cap makes a line's ends reach width/2 past a and b, so links drawn first disappear
    // under the icons drawn on top of them.
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void arrowHead(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal size)
{
    // The head is a triangle with its tip on `to` and two corners size pixels back along the line,
    // 0.45 radians either side; from (0,0) to (10,0) with size 10 the corners fall near (1.0,
    // -4.35) and (1.0, 4.35).
    const qreal ang = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPolygonF head;
    head << to << QPointF(to.x() - size * std::cos(ang - 0.45), to.y() - size * std::sin(ang - 0.45))
         << QPointF(to.x() - size * std::cos(ang + 0.45), to.y() - size * std::sin(ang + 0.45));
    // The painter is left with no pen and no brush, so whatever draws next must set its own pen.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void arrow(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width)
{
    line(p, a, b, c, width);
    // The head is always 10 pixels, whatever the line width.
    arrowHead(p, a, b, c, 10);
}

void router(QPainter& p, QPointF c, const QString& name)
{
    p.setPen(QPen(kRouter.darker(140), 1.5));
    p.setBrush(kRouter);
    p.drawEllipse(c, 22, 15);
    p.setPen(QPen(Qt::white, 2));
    line(p, c + QPointF(-12, -5), c + QPointF(12, 5), Qt::white, 2);
    line(p, c + QPointF(-12, 5), c + QPointF(12, -5), Qt::white, 2);
    // The heads aim slightly past the ends of the crossing lines, so their tips cover the round
    // caps.
    arrowHead(p, c + QPointF(-12, -5), c + QPointF(13, 5.4), Qt::white, 5);
    arrowHead(p, c + QPointF(12, 5), c + QPointF(-13, -5.4), Qt::white, 5);
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 18), name, 11, true);
}

void switchIcon(QPainter& p, QPointF c, const QString& name)
{
    p.setPen(QPen(kSwitch.darker(140), 1.5));
    p.setBrush(kSwitch);
    p.drawRoundedRect(QRectF(c.x() - 26, c.y() - 13, 52, 26), 4, 4);
    arrow(p, c + QPointF(-16, -4), c + QPointF(16, -4), Qt::white, 1.6);
    arrow(p, c + QPointF(16, 5), c + QPointF(-16, 5), Qt::white, 1.6);
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 16), name, 11, true);
}

void pc(QPainter& p, QPointF c, const QString& name)
{
    p.setPen(QPen(kPc.darker(150), 1.5));
    p.setBrush(kPc);
    p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 16, 36, 24), 2, 2);
    p.setBrush(QColor(190, 220, 245));
    p.drawRect(QRectF(c.x() - 14, c.y() - 13, 28, 18));
    p.setBrush(kPc);
    p.drawRect(QRectF(c.x() - 4, c.y() + 8, 8, 5));
    p.drawRect(QRectF(c.x() - 12, c.y() + 13, 24, 3));
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 18), name, 11, true);
}

void server(QPainter& p, QPointF c, const QString& name)
{
    p.setPen(QPen(kServer.darker(150), 1.5));
    p.setBrush(kServer);
    p.drawRoundedRect(QRectF(c.x() - 13, c.y() - 20, 26, 40), 2, 2);
    p.setPen(QPen(Qt::white, 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(c.x() - 8, c.y() - 12 + i * 8), QPointF(c.x() + 8, c.y() - 12 + i * 8));
    p.setBrush(QColor(120, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(0, 12), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 22), name, 11, true);
}

void firewall(QPainter& p, QPointF c, const QString& name)
{
    const QRectF r(c.x() - 24, c.y() - 16, 48, 32);
    p.setPen(QPen(kFirewall.darker(150), 1.5));
    p.setBrush(kFirewall);
    p.drawRect(r);
    p.setPen(QPen(QColor(250, 220, 200), 1.2));
    // Three mortar lines split the 32-pixel face into four courses 8 pixels high.
    for (int row = 1; row < 4; ++row)
        p.drawLine(QPointF(r.left(), r.top() + row * 8), QPointF(r.right(), r.top() + row * 8));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            // Joints are 16 pixels apart and shifted 8 on odd courses; on an odd course the third
            // joint would land at left + 48, which is the right edge, and the test below drops it.
            const qreal x = r.left() + 8 + col * 16 + (row % 2 ? 8 : 0);
            if (x < r.right() - 1)
                p.drawLine(QPointF(x, r.top() + row * 8), QPointF(x, r.top() + row * 8 + 8));
        }
    p.setBrush(Qt::NoBrush);
    if (!name.isEmpty())
        label(p, c + QPointF(0, 19), name, 11, true);
}

void accessPoint(QPainter& p, QPointF c, const QString& name)
{
    p.setPen(QPen(kAp.darker(150), 1.5));
    p.setBrush(kAp);
    p.drawRoundedRect(QRectF(c.x() - 20, c.y() - 6, 40, 16), 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAp, 2));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 6.0 * i;
        // Qt angles are in sixteenths of a degree: each arc runs from 30 to 150 degrees, centred 8
        // pixels above c, with radii 6, 12 and 18.
        p.drawArc(QRectF(c.x() - r, c.y() - 8 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    if (!name.isEmpty())
        label(p, c + QPointF(0, 13), name, 11, true);
}

void cloud(QPainter& p, QPointF c, qreal w, qreal h, const QString& name)
{
    QPainterPath path;
    path.addEllipse(QRectF(c.x() - w * 0.5, c.y() - h * 0.2, w * 0.45, h * 0.6));
    path.addEllipse(QRectF(c.x() - w * 0.25, c.y() - h * 0.5, w * 0.5, h * 0.7));
    path.addEllipse(QRectF(c.x() + w * 0.05, c.y() - h * 0.25, w * 0.45, h * 0.65));
    path.addEllipse(QRectF(c.x() - w * 0.3, c.y() - h * 0.05, w * 0.6, h * 0.5));
    // Winding fill and simplified() merge the four overlapping ellipses into one outline, so the
    // pen strokes only the cloud's outer edge and none of the inner curves.
    path.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(150, 160, 175), 1.5));
    p.setBrush(QColor(232, 237, 243));
    p.drawPath(path.simplified());
    p.setBrush(Qt::NoBrush);
    // Unlike the devices, the name is written across the middle of the cloud, in a band 24 pixels
    // high starting 10 above c.
    if (!name.isEmpty())
        text(p, QRectF(c.x() - w / 2, c.y() - 10, w, 24), name, 12, true);
}

// A drop target or fill-in box: the presenters lay their own control over exactly this rectangle.
void zone(QPainter& p, const QString& picture, const char* kind, const QRect& r)
{
    p.setPen(QPen(kZoneEdge, 1, Qt::DashLine));
    p.setBrush(kZone);
    // The half-pixel inset puts the one-pixel dashed edge on the outermost pixels of r instead of
    // straddling them, so the painted zone covers exactly r.
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(Qt::NoBrush);
    // The layout line carries r itself and not the inset rectangle, so the printed coordinates
    // match the painted pixels.
    layout(picture, kind, r);
}

}  // namespace pictures
