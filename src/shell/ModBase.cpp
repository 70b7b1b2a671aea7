#include "shell/ModBase.h"

#include "runtime/Form.h"

#include <exception>
#include <vector>

std::int16_t gintTwipsPerPixelX = 0;
std::int16_t gintTwipsPerPixelY = 0;
std::int16_t gintScreenPixels[2] = {0, 0};
bool gblnScaleFlags[2] = {false, false};

namespace {
// A property a control does not have, or one it refuses, is skipped and the next step runs.
template <class Step>
void ignoringErrors(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The factors are single precision and so is the product the windows were laid out with:
// 1.28 x 100 comes out at exactly 128.
double scaled(float factor, double value) { return static_cast<double>(factor * static_cast<float>(value)); }
}  // namespace

void ScaleFormControl(float x, float y, rt::Control& ctl)
{
    // Menus, lines and timers have no Left, Top, Width or Height.
    if (!ctl.hasGeometry())
        return;
    // A value the scaling leaves as it is (a factor of 1, as on the screen the windows were
    // designed for) is not set again.
    auto scale = [](double (rt::Control::*get)() const, void (rt::Control::*set)(double), rt::Control& c,
                    float factor, bool parked = false) {
        ignoringErrors([&] {
            const double now = (c.*get)();
            double v = scaled(factor, now);
            // A negative Left means a control parked out of sight; its scaled place takes the
            // 75000-twip parking offset back.
            if (parked && v < 0)
                v += 75000;
            if (v != now)
                (c.*set)(v);
        });
    };
    if (ctl.kind() == rt::ControlKind::ComboBox) {
        // A combo box takes its height from its font; it is never given one.
        scale(&rt::Control::Left, &rt::Control::setLeft, ctl, x);
        scale(&rt::Control::Top, &rt::Control::setTop, ctl, y);
        scale(&rt::Control::Width, &rt::Control::setWidth, ctl, x);
        return;
    }
    scale(&rt::Control::Top, &rt::Control::setTop, ctl, y);
    scale(&rt::Control::Width, &rt::Control::setWidth, ctl, x);
    scale(&rt::Control::Height, &rt::Control::setHeight, ctl, y);
    scale(&rt::Control::Left, &rt::Control::setLeft, ctl, x, true);
}

void ScaleFormControls(float x, float y, rt::Form& frm, bool& blnFlag)
{
    (void)blnFlag;
    // The collection is taken once: whatever a control's geometry change might add is not scaled.
    const std::vector<rt::Control*> controls = frm.Controls();
    for (rt::Control* ctl : controls)
        ScaleFormControl(x, y, *ctl);
    frm.setDesignScale(x, y);
    if (gblnScaleFlags[0]) {
        ignoringErrors([&] {
            frm.Move(scaled(x, frm.Left()), scaled(y, frm.Top()), scaled(x, frm.Width()), scaled(y, frm.Height()));
        });
    }
}
