#include "runtime/Screen.h"

#include "runtime/ControlDetail.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QScreen>
#include <cmath>

namespace rt {

namespace {
struct Metrics {
    double tppX = 15, tppY = 15;
    int widthPx = 800, heightPx = 600;
    bool fromScreen = true;
};
Metrics& metrics()
{
    static Metrics m;
    static bool init = false;
    if (!init) {
        init = true;
        Screen::resetToPrimaryScreen();
    }
    return m;
}
}  // namespace

QColor toQColor(OleColor c)
{
    if (c & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        // Button face is also the face of windows and frames: one colour, as the designs assume.
        case 0x0F: return pal.color(QPalette::Window);
        case 0x10: return pal.color(QPalette::Dark);
        case 0x11: return pal.color(QPalette::PlaceholderText);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x17: return pal.color(QPalette::ToolTipText);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        case 0x07: return pal.color(QPalette::WindowText);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

double Screen::TwipsPerPixelX() { return metrics().tppX; }
double Screen::TwipsPerPixelY() { return metrics().tppY; }
double Screen::Width() { return metrics().widthPx * metrics().tppX; }
double Screen::Height() { return metrics().heightPx * metrics().tppY; }

void Screen::setMetrics(double tppX, double tppY, int widthPixels, int heightPixels)
{
    Metrics& m = metrics();
    m.tppX = tppX > 0 ? tppX : 15;
    m.tppY = tppY > 0 ? tppY : 15;
    m.widthPx = widthPixels;
    m.heightPx = heightPixels;
    m.fromScreen = false;
}

void Screen::resetToPrimaryScreen()
{
    Metrics& m = metrics();
    m.tppX = m.tppY = 15;
    m.widthPx = 800;
    m.heightPx = 600;
    if (auto* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        if (g.width() > 0 && g.height() > 0) {
            m.widthPx = g.width();
            m.heightPx = g.height();
        }
    }
    m.fromScreen = true;
}

int Screen::toPixelsX(double twips) { return (int)std::lround(twips / TwipsPerPixelX()); }
int Screen::toPixelsY(double twips) { return (int)std::lround(twips / TwipsPerPixelY()); }
double Screen::toTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
double Screen::toTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

void installFontSubstitutions()
{
    // The designed faces and the free faces with the same metrics that the install script adds.
    QFont::insertSubstitutions(faces::BookAntiqua, {"P052", "URW Palladio L", "Palatino", "DejaVu Serif"});
    QFont::insertSubstitutions(faces::MsSansSerif, {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions(faces::Arial, {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Verdana", {"DejaVu Sans"});
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions(faces::CourierNew, {"Liberation Mono", "DejaVu Sans Mono"});
}

namespace {
struct FontKey {
    QString face;
    int px = 0;
    int style = 0;
    bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.face, k.px, k.style); }
}  // namespace

QFont makeFont(const QString& face, double points, bool bold, bool italic, bool underline)
{
    // Sizes follow the twips scale, not the screen's own dpi, so layouts designed in twips
    // keep their proportions: one point is 20 twips.
    const int px = std::max(1, (int)std::lround(points * 20.0 / Screen::TwipsPerPixelY()));
    // The windows use a handful of fonts, asked for again by every control they load (a list
    // of options asks for each option's twice): each is made once and shared.
    static QHash<FontKey, QFont> made;
    return detail::remembered(made, FontKey{face, px, (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0)}, [&] {
        QFont f(face);
        f.setPixelSize(px);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        return f;
    });
}

}  // namespace rt
