#include "shell/Modresizeform.h"

#include "runtime/Form.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Geometry as first seen, to the nearest whole twip. Entries are only ever appended: a window
// that is closed and opened again is laid out from its first registration.
struct FormEntry {
    QString Name;
    std::int32_t Top = 0, Left = 0, Height = 0, Width = 0, ScaleHeight = 0, ScaleWidth = 0;
};

// For a line the four geometry fields hold its end points: Top = Y1, Left = X1, Height = Y2,
// Width = X2.
struct ControlEntry {
    QString Name;
    std::int32_t Index = 0;
    QString FormName;
    std::int32_t Top = 0, Left = 0, Height = 0, Width = 0, FontSize = 0;
};

struct Store {
    std::vector<FormEntry> forms;
    std::vector<ControlEntry> controls;
    bool running = false;
};

Store& store()
{
    static Store s;
    return s;
}

constexpr std::int32_t kParkingOffset = 75000;

template <class Step>
void ignoringErrors(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The nearest whole twip (halves to even). A value that does not fit a 32-bit field is a failing
// read: the field keeps what it had.
std::optional<std::int32_t> toLong(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

void storeInto(std::int32_t& field, double v)
{
    if (auto r = toLong(v))
        field = *r;
}

// Controls parked out of sight sit 75000 twips to the left of where they belong; the store
// keeps where they belong.
std::int32_t UnparkTabOffset(std::int32_t value) { return value < 0 ? value + kParkingOffset : value; }

bool isLine(const rt::Control& ctl) { return ctl.kind() == rt::ControlKind::Line; }

int FindFormIndex(rt::Form& frm)
{
    const auto& forms = store().forms;
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i].Name == frm.Name())
            return (int)i;
    return -1;
}

int FindControlIndex(const rt::Control& ctl, const QString& formName)
{
    const auto& controls = store().controls;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlEntry& e = controls[i];
        if (e.FormName != formName || e.Name != ctl.Name())
            continue;
        if (!ctl.isArrayElement() || e.Index == ctl.Index())
            return (int)i;
    }
    return -1;
}

void RegisterControl(const rt::Control& ctl, const QString& formName)
{
    ControlEntry e;
    e.Name = ctl.Name();
    e.Index = ctl.isArrayElement() ? ctl.Index() : 0;
    e.FormName = formName;
    if (isLine(ctl)) {
        const auto& line = static_cast<const rt::Line&>(ctl);
        storeInto(e.Top, line.Y1());
        if (auto x1 = toLong(line.X1()))
            e.Left = UnparkTabOffset(*x1);
        storeInto(e.Height, line.Y2());
        if (auto x2 = toLong(line.X2()))
            e.Width = UnparkTabOffset(*x2);
    } else if (ctl.hasGeometry()) {
        storeInto(e.Top, ctl.Top());
        if (auto left = toLong(ctl.Left()))
            e.Left = UnparkTabOffset(*left);
        storeInto(e.Height, ctl.Height());
        storeInto(e.Width, ctl.Width());
        storeInto(e.FontSize, ctl.FontSize());
    }
    // Menus and timers have no geometry and no font: their fields stay 0.
    store().controls.push_back(e);
}

int RegisterForm(rt::Form& frm)
{
    FormEntry e;
    e.Name = frm.Name();
    ignoringErrors([&] { storeInto(e.Top, frm.Top()); });
    ignoringErrors([&] { storeInto(e.Left, frm.Left()); });
    ignoringErrors([&] { storeInto(e.Height, frm.Height()); });
    ignoringErrors([&] { storeInto(e.Width, frm.Width()); });
    ignoringErrors([&] { storeInto(e.ScaleHeight, frm.ScaleHeight()); });
    ignoringErrors([&] { storeInto(e.ScaleWidth, frm.ScaleWidth()); });
    store().forms.push_back(e);
    const int position = (int)store().forms.size() - 1;
    for (rt::Control* ctl : frm.Controls())
        if (FindControlIndex(*ctl, frm.Name()) < 0)
            ignoringErrors([&] { RegisterControl(*ctl, frm.Name()); });
    return position;
}

// Whole per cent of the current inner size against the first-seen one, truncated: 11879
// against 11880 gives 99. A window first seen with no inner area in a direction has no base
// to compare with; it is laid out at 100 per cent in that direction.
int percentOf(double current, std::int32_t base)
{
    if (base == 0)
        return 100;
    const std::optional<std::int32_t> hundredfold = toLong(current * 100);
    if (!hundredfold)
        return 100;
    return (int)(*hundredfold / base);
}

int ScaleWidthPercent(rt::Form& frm)
{
    int i = FindFormIndex(frm);
    if (i < 0)
        i = RegisterForm(frm);
    return percentOf(frm.ScaleWidth(), store().forms[i].ScaleWidth);
}

int ScaleHeightPercent(rt::Form& frm)
{
    int i = FindFormIndex(frm);
    if (i < 0)
        i = RegisterForm(frm);
    return percentOf(frm.ScaleHeight(), store().forms[i].ScaleHeight);
}

// Integer arithmetic as the layout was always computed: the quotient truncated towards zero.
double percentOfStored(std::int32_t stored, int percent) { return (double)((std::int64_t)stored * percent / 100); }

bool keepsWidthAndLeft(const QString& name)
{
    return name == QLatin1String("rtfScale") || name == QLatin1String("rtfPass") ||
           name == QLatin1String("RichTextBox1") || name == QLatin1String("rtfFail");
}

// The font is set again at its current size, whatever the window's size: fonts never follow
// the window, and a size the candidate chose for the question text survives a resize.
bool getsFontSizeAgain(rt::ControlKind kind)
{
    switch (kind) {
    case rt::ControlKind::Label:
    case rt::ControlKind::CommandButton:
    case rt::ControlKind::Frame:
    case rt::ControlKind::TextBox:
    case rt::ControlKind::ComboBox:
    case rt::ControlKind::RichTextBox: return true;
    default: return false;
    }
}

void ResizeControl(rt::Control& ctl, rt::Form& frm)
{
    int P = 0, Q = 0;
    ignoringErrors([&] { P = ScaleWidthPercent(frm); });
    ignoringErrors([&] { Q = ScaleHeightPercent(frm); });
    const int entry = FindControlIndex(ctl, frm.Name());
    // A control that did not exist when the window was first seen (an array element loaded
    // later) has no geometry to be laid out from; it stays where the window put it.
    if (entry < 0)
        return;
    const ControlEntry E = store().controls[entry];

    if (isLine(ctl)) {
        auto& line = static_cast<rt::Line&>(ctl);
        double x1 = percentOfStored(E.Left, P);
        if (line.X1() < 0)
            x1 -= kParkingOffset;
        double x2 = percentOfStored(E.Width, P);
        if (line.X2() < 0)
            x2 -= kParkingOffset;
        line.setPoints(x1, percentOfStored(E.Top, Q), x2, percentOfStored(E.Height, Q));
        return;
    }
    // Menus and timers have no geometry to lay out.
    if (!ctl.hasGeometry())
        return;

    double newLeft = percentOfStored(E.Left, P);
    if (ctl.Left() < 0)
        newLeft -= kParkingOffset;
    const double newTop = percentOfStored(E.Top, Q);
    double newWidth = percentOfStored(E.Width, P);
    double newHeight = percentOfStored(E.Height, Q);

    if (ctl.kind() == rt::ControlKind::ListBox) {
        ctl.setFontName(rt::faces::CourierNew);
        ctl.setFontBold(true);
    }

    // The grade window's score boxes scale only vertically; the review tooltip keeps its size
    // and only its place follows the window.
    if (keepsWidthAndLeft(ctl.Name())) {
        newWidth = ctl.Width();
        newLeft = ctl.Left();
    } else if (ctl.Name() == QLatin1String("revtooltip")) {
        newWidth = ctl.Width();
        newHeight = ctl.Height();
    }

    if (getsFontSizeAgain(ctl.kind()))
        ctl.setFontSize(ctl.FontSize());

    if (ctl.kind() == rt::ControlKind::ComboBox)
        ctl.Move(newLeft, newTop, newWidth);
    else
        ctl.Move(newLeft, newTop, newWidth, newHeight);
}

}  // namespace

void ResizeForm(rt::Form& frm)
{
    Store& s = store();
    if (s.running)
        return;
    s.running = true;
    try {
        // A copy: nothing a control does while it is laid out can disturb the pass.
        const std::vector<rt::Control*> controls = frm.Controls();
        for (rt::Control* ctl : controls)
            ignoringErrors([&] { ResizeControl(*ctl, frm); });
    } catch (...) {
        s.running = false;
        throw;
    }
    s.running = false;
}

void ResizeLateControls(rt::Form& frm, const std::vector<rt::Control*>& controls, bool laidOut)
{
    if (FindFormIndex(frm) < 0)
        return;
    for (rt::Control* ctl : controls)
        if (FindControlIndex(*ctl, frm.Name()) < 0)
            ignoringErrors([&] { RegisterControl(*ctl, frm.Name()); });
    if (!laidOut)
        return;
    Store& s = store();
    if (s.running)
        return;
    s.running = true;
    for (rt::Control* ctl : controls)
        ignoringErrors([&] { ResizeControl(*ctl, frm); });
    s.running = false;
}

namespace Modresizeform {
void resetStoreForTests()
{
    Store& s = store();
    s.forms.clear();
    s.controls.clear();
    s.running = false;
}
}  // namespace Modresizeform
