#include "shell/Modresizeform.h"

#include "runtime/Form.h"
#include "runtime/PictureBox.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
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

// Whole per cent of a window's inner size against its first-seen one, across and down.
struct Percent {
    int x = 100, y = 100;
    bool operator==(const Percent& o) const { return x == o.x && y == o.y; }
};

// A control's place: Left, Top, Width and Height, or a line's X1, Y1, X2 and Y2.
struct Place {
    double left = 0, top = 0, width = 0, height = 0;
};

// What the layout knows of one control of the loaded window. The question display and the
// window's own code place controls at run time, long after the first-seen geometry was taken:
// a control found where the last pass did not leave it was placed since, at the percentages the
// window was then laid out at, and from then on it is laid out from there.
struct ControlLayout {
    QPointer<rt::Control> control;  // an address reused by a new control is not this one
    int entry = -1;
    bool laid = false;  // a pass left it at `laidAt`, at the percentages `laidFor`
    Place laidAt;
    Percent laidFor;
    qint64 laidPicture = 0;  // the picture a picture box showed then
    bool placed = false;  // placed at run time at `base`, with the window at `baseFor`
    Place base;
    Percent baseFor;
};

// One load of a window: its controls, and the percentages the last pass laid them out at (a
// fresh load stands as designed, at 100 per cent).
struct FormLayout {
    QPointer<QMainWindow> window;
    Percent last;
    std::unordered_map<const rt::Control*, ControlLayout> controls;
};

struct Store {
    std::vector<FormEntry> forms;
    std::vector<ControlEntry> controls;
    // Where each window's and control's entry is, for a lookup that does not scan the store.
    QHash<QString, int> formAt;
    QHash<QString, int> controlAt;
    std::map<QString, FormLayout> layouts;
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

int FindFormIndex(rt::Form& frm) { return store().formAt.value(frm.Name(), -1); }

// The first entry of a name under a window, and the first of each array element's index.
QString controlKey(const QString& formName, const QString& name) { return formName + QLatin1Char('\n') + name; }
QString elementKey(const QString& formName, const QString& name, int index)
{
    return controlKey(formName, name) + QLatin1Char('\n') + QString::number(index);
}

int FindControlIndex(const rt::Control& ctl, const QString& formName)
{
    const Store& s = store();
    if (!ctl.isArrayElement())
        return s.controlAt.value(controlKey(formName, ctl.Name()), -1);
    return s.controlAt.value(elementKey(formName, ctl.Name(), ctl.Index()), -1);
}

void appendControlEntry(const ControlEntry& e)
{
    Store& s = store();
    const int at = (int)s.controls.size();
    s.controls.push_back(e);
    // The first entry of a name, and of an index under it, is the one found.
    for (const QString& key : {controlKey(e.FormName, e.Name), elementKey(e.FormName, e.Name, e.Index)})
        if (!s.controlAt.contains(key))
            s.controlAt.insert(key, at);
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
    appendControlEntry(e);
}

int RegisterForm(rt::Form& frm)
{
    FormEntry e;
    e.Name = frm.Name();
    ignoringErrors([&] { storeInto(e.Top, frm.Top()); });
    ignoringErrors([&] { storeInto(e.Left, frm.Left()); });
    ignoringErrors([&] { storeInto(e.Height, frm.Height()); });
    ignoringErrors([&] { storeInto(e.Width, frm.Width()); });
    // The inner area first seen is the window's own layout base.
    const QSizeF base = frm.layoutBase();
    storeInto(e.ScaleHeight, base.height());
    storeInto(e.ScaleWidth, base.width());
    store().forms.push_back(e);
    const int position = (int)store().forms.size() - 1;
    store().formAt.insert(e.Name, position);
    for (rt::Control* ctl : frm.Controls())
        if (FindControlIndex(*ctl, frm.Name()) < 0)
            ignoringErrors([&] { RegisterControl(*ctl, frm.Name()); });
    return position;
}

int ScaleWidthPercent(rt::Form& frm)
{
    int i = FindFormIndex(frm);
    if (i < 0)
        i = RegisterForm(frm);
    return rt::layoutPercent(frm.ScaleWidth(), store().forms[i].ScaleWidth);
}

int ScaleHeightPercent(rt::Form& frm)
{
    int i = FindFormIndex(frm);
    if (i < 0)
        i = RegisterForm(frm);
    return rt::layoutPercent(frm.ScaleHeight(), store().forms[i].ScaleHeight);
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

// Where a control stands now, in the terms the layout keeps.
Place placeOf(const rt::Control& ctl)
{
    if (isLine(ctl)) {
        const auto& line = static_cast<const rt::Line&>(ctl);
        return {line.X1(), line.Y1(), line.X2(), line.Y2()};
    }
    return {ctl.Left(), ctl.Top(), ctl.Width(), ctl.Height()};
}

// Half a twip: the first-seen geometry is kept to the nearest whole twip.
constexpr double kSamePlace = 0.5;

bool samePlace(const Place& a, const Place& b, bool withHeight)
{
    return std::abs(a.left - b.left) <= kSamePlace && std::abs(a.top - b.top) <= kSamePlace &&
           std::abs(a.width - b.width) <= kSamePlace && (!withHeight || std::abs(a.height - b.height) <= kSamePlace);
}

// A horizontal position of a control parked out of sight keeps the parking offset; what it is
// scaled by is where it belongs.
double parkedAgain(double belongs, bool parked) { return parked ? belongs - kParkingOffset : belongs; }

// The first-seen geometry laid out at percentages, by integer arithmetic.
Place fromEntry(const ControlEntry& E, const Percent& at, const Place& now, bool line)
{
    const bool parked = now.left < 0;
    Place p;
    p.left = parkedAgain(percentOfStored(E.Left, at.x), parked);
    p.top = percentOfStored(E.Top, at.y);
    // A line's second end point is parked on its own.
    p.width = line ? parkedAgain(percentOfStored(E.Width, at.x), now.width < 0) : percentOfStored(E.Width, at.x);
    p.height = percentOfStored(E.Height, at.y);
    return p;
}

// A place taken at some percentages laid out at others: it keeps its share of the window's
// inner area, and a pass at the percentages it was taken at puts it back exactly.
Place fromBase(const Place& base, const Percent& taken, const Percent& at, bool line)
{
    auto across = [&](double v, bool parked) {
        return parkedAgain((parked ? v + kParkingOffset : v) * at.x / taken.x, parked);
    };
    auto down = [&](double v) { return v * at.y / taken.y; };
    Place p;
    p.left = across(base.left, base.left < 0);
    p.top = down(base.top);
    p.width = line ? across(base.width, base.width < 0) : base.width * at.x / taken.x;
    p.height = down(base.height);
    return p;
}

FormLayout& layoutOf(rt::Form& frm)
{
    FormLayout& layout = store().layouts[frm.Name()];
    // A window loaded anew has new controls, standing as designed.
    if (layout.window != frm.window()) {
        layout.window = frm.window();
        layout.last = Percent{};
        layout.controls.clear();
    }
    return layout;
}

ControlLayout& layoutOf(FormLayout& layout, rt::Control& ctl, const QString& formName)
{
    ControlLayout& c = layout.controls[&ctl];
    if (c.control != &ctl) {
        c = ControlLayout{};
        c.control = &ctl;
        c.entry = FindControlIndex(ctl, formName);
    }
    return c;
}

bool isPicture(const rt::Control& ctl)
{
    return ctl.kind() == rt::ControlKind::PictureBox || ctl.kind() == rt::ControlKind::Image;
}

qint64 pictureOf(const rt::Control& ctl)
{
    return isPicture(ctl) ? static_cast<const rt::PictureBox&>(ctl).Picture().cacheKey() : 0;
}

// Takes note of where a pass at the percentages `at` leaves a control, and of its picture.
void noteLaid(ControlLayout& c, const rt::Control& ctl, const Percent& at)
{
    c.laid = true;
    c.laidAt = placeOf(ctl);
    c.laidFor = at;
    c.laidPicture = pictureOf(ctl);
}

// Takes note of a control placed since the last pass: the place it stands at now is its place
// at the percentages of that pass. A pass at no size in a direction (a minimised window) gives
// no such base; the control keeps the one it had.
void notePlacedSince(ControlLayout& c, const FormLayout& layout, const rt::Control& ctl, const Place& now, bool line,
                     bool withHeight)
{
    bool moved = true;
    // A picture loaded since is drawn at its own size: the box was set up afresh.
    if (c.laid)
        moved = !(c.laidFor == layout.last && samePlace(now, c.laidAt, withHeight) && pictureOf(ctl) == c.laidPicture);
    else if (c.entry >= 0)
        moved = !samePlace(now, fromEntry(store().controls[c.entry], layout.last, now, line), withHeight);
    if (!moved)
        return;
    if (layout.last.x > 0 && layout.last.y > 0) {
        c.base = now;
        c.baseFor = layout.last;
        c.placed = true;
    } else if (!c.placed && c.entry < 0) {
        c.base = now;
        c.baseFor = Percent{};
        c.placed = true;
    }
}

void ResizeControl(rt::Control& ctl, rt::Form& frm, FormLayout& layout, const Percent& at, bool placedByPresenter,
                   bool wholeText)
{
    const bool line = isLine(ctl);
    // Menus and timers have no geometry to lay out.
    if (!line && !ctl.hasGeometry())
        return;
    ControlLayout& c = layoutOf(layout, ctl, frm.Name());
    const bool combo = ctl.kind() == rt::ControlKind::ComboBox;
    const Place now = placeOf(ctl);
    // What the window lays out itself starts each pass from its designed place: where its own
    // layout moved it since is that layout's, and the layout that follows places it anew.
    if (placedByPresenter)
        c.placed = false;
    else
        notePlacedSince(c, layout, ctl, now, line, !combo);
    // A control with neither a first-seen geometry nor a place of its own stays where it is.
    if (!c.placed && c.entry < 0)
        return;
    const Place next = c.placed ? fromBase(c.base, c.baseFor, at, line)
                                : fromEntry(store().controls[c.entry], at, now, line);

    if (line) {
        static_cast<rt::Line&>(ctl).setPoints(next.left, next.top, next.width, next.height);
    } else {
        double newLeft = next.left, newWidth = next.width, newHeight = next.height;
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
        if (combo)
            ctl.Move(newLeft, next.top, newWidth);
        else
            ctl.Move(newLeft, next.top, newWidth, newHeight);
        // No taller than the label stands at the layout's base: the window opens there, and a
        // caption the design made its label a little short for shows as much of itself at
        // every size as it does then.
        if (wholeText && ctl.kind() == rt::ControlKind::Label) {
            const Percent base{at.x, 100};
            const Place atBase = c.placed ? fromBase(c.base, c.baseFor, base, false)
                                          : fromEntry(store().controls[c.entry], base, now, false);
            static_cast<rt::Label&>(ctl).showWholeText(atBase.height);
        }
    }
    // What stands on a picture keeps its place on it: the picture follows the layout too. A
    // picture the window lays out itself is drawn at the scale its layout gives it.
    if (isPicture(ctl) && !placedByPresenter && at.x > 0 && at.y > 0) {
        const Percent from = c.placed ? c.baseFor : Percent{};
        const QSizeF scale = frm.boxPictureScale(from.x, from.y);
        static_cast<rt::PictureBox&>(ctl).setPictureScale(scale.width(), scale.height());
    }
    noteLaid(c, ctl, at);
}

// One control laid out under what the window asks of the pass.
void ResizeControl(rt::Control& ctl, rt::Form& frm, FormLayout& layout, const Percent& at, const ResizeRules& rules)
{
    const bool own = rules.placedByPresenter && rules.placedByPresenter(ctl);
    ResizeControl(ctl, frm, layout, at, own, rules.labelsShowWholeText && !own);
}

// The percentages of a pass: those of the window's inner area now.
Percent percentNow(rt::Form& frm)
{
    Percent at{0, 0};
    ignoringErrors([&] { at.x = ScaleWidthPercent(frm); });
    ignoringErrors([&] { at.y = ScaleHeightPercent(frm); });
    return at;
}

// One pass over controls, marked running; a pass already running makes this one do nothing.
template <class Each>
void runPass(Each&& each)
{
    Store& s = store();
    if (s.running)
        return;
    s.running = true;
    try {
        each();
    } catch (...) {
        s.running = false;
        throw;
    }
    s.running = false;
}

}  // namespace

void ResizeForm(rt::Form& frm) { ResizeForm(frm, ResizeRules{}); }

void ResizeForm(rt::Form& frm, const ResizeRules& rules)
{
    const rt::PlaceOnce once;
    runPass([&] {
        const Percent at = percentNow(frm);
        FormLayout& layout = layoutOf(frm);
        // A copy: nothing a control does while it is laid out can disturb the pass.
        const std::vector<rt::Control*> controls = frm.Controls();
        for (rt::Control* ctl : controls)
            ignoringErrors([&] { ResizeControl(*ctl, frm, layout, at, rules); });
        layout.last = at;
    });
}

void ResizeLateControls(rt::Form& frm, const std::vector<rt::Control*>& controls, bool laidOut,
                        const ResizeRules& rules)
{
    if (FindFormIndex(frm) < 0)
        return;
    for (rt::Control* ctl : controls)
        if (FindControlIndex(*ctl, frm.Name()) < 0)
            ignoringErrors([&] { RegisterControl(*ctl, frm.Name()); });
    // They stand as designed: as the last pass would have left them from their first-seen
    // geometry, whatever percentages it was at.
    FormLayout& layout = layoutOf(frm);
    for (rt::Control* ctl : controls) {
        ControlLayout& c = layoutOf(layout, *ctl, frm.Name());
        noteLaid(c, *ctl, layout.last);
        c.placed = false;
    }
    if (!laidOut)
        return;
    const rt::PlaceOnce once;
    runPass([&] {
        const Percent at = percentNow(frm);
        for (rt::Control* ctl : controls)
            ignoringErrors([&] { ResizeControl(*ctl, frm, layout, at, rules); });
    });
}

namespace Modresizeform {
void resetStoreForTests()
{
    // The window keeps the base the store was laid out from: both start again.
    rt::Form::forgetLayoutBasesForTests();
    Store& s = store();
    s.forms.clear();
    s.controls.clear();
    s.formAt.clear();
    s.controlAt.clear();
    s.layouts.clear();
    s.running = false;
}
}  // namespace Modresizeform
