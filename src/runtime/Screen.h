#pragma once
// Twips, pixels and colours. Every stored or designed geometry of the program is in twips
// (1440 per inch, 15 per pixel at 96 dpi) and every colour is an 0x00BBGGRR value or a
// system colour 0x800000nn; both are kept exactly as written so that state read back by
// colour or position compares equal.
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

namespace rt {

using OleColor = std::uint32_t;

// System colours the windows name.
namespace syscolor {
constexpr OleColor ScrollBars = 0x80000000;
constexpr OleColor Desktop = 0x80000001;
constexpr OleColor ActiveTitleBar = 0x80000002;
constexpr OleColor MenuBar = 0x80000004;
constexpr OleColor WindowBackground = 0x80000005;
constexpr OleColor WindowFrame = 0x80000006;
constexpr OleColor MenuText = 0x80000007;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor TitleBarText = 0x80000009;
constexpr OleColor Highlight = 0x8000000D;
constexpr OleColor HighlightText = 0x8000000E;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonShadow = 0x80000010;
constexpr OleColor GrayText = 0x80000011;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor InfoText = 0x80000017;
constexpr OleColor InfoBackground = 0x80000018;
}  // namespace syscolor

constexpr OleColor vbWhite = 0xFFFFFF;
constexpr OleColor vbBlack = 0x000000;
constexpr OleColor vbRed = 0x0000FF;
constexpr OleColor vbGreen = 0x00FF00;
constexpr OleColor vbBlue = 0xFF0000;
constexpr OleColor vbYellow = 0x00FFFF;

inline OleColor RGB(int r, int g, int b) { return (OleColor)((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF)); }
QColor toQColor(OleColor c);

// Screen metrics. Tests set them to model other screens; the program takes them from the
// primary screen at start.
class Screen {
public:
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();
    static double Width();   // twips
    static double Height();  // twips
    static void setMetrics(double twipsPerPixelX, double twipsPerPixelY, int widthPixels, int heightPixels);
    static void resetToPrimaryScreen();

    static int toPixelsX(double twips);
    static int toPixelsY(double twips);
    static double toTwipsX(int pixels);
    static double toTwipsY(int pixels);
};

// A font as the windows describe it: a face name and a size in points. Faces we do not have
// are asked for by name and resolved to the metric-compatible free faces installed with the
// program.
QFont makeFont(const QString& face, double points, bool bold = false, bool italic = false, bool underline = false);
void installFontSubstitutions();

// The faces the windows are designed in, each named once; installFontSubstitutions maps them to
// the free faces installed with the program.
namespace faces {
inline const QString BookAntiqua = QStringLiteral("Book Antiqua");
inline const QString Arial = QStringLiteral("Arial");
inline const QString CourierNew = QStringLiteral("Courier New");
inline const QString MsSansSerif = QStringLiteral("MS Sans Serif");
}  // namespace faces

}  // namespace rt
