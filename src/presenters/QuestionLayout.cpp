/*
 * Implements the layout helpers every question shares. Pictures and what stands on them are scaled
 * by the window's picture scale. Stored tops are rounded into lists that grow as needed. A
 * read-only panel has its direct contents disabled while its scroll bars stay enabled.
 */
#include "presenters/QuestionLayout.h"

#include "presenters/QuestionBasics.h"
#include "runtime/Form.h"

namespace presenters {

double bottomOf(const rt::Control* c) { return c->Top() + c->Height(); }

double pictureScale(const rt::Control& any)
{
    rt::Form* window = any.form();
    // A control with no window gets scale 1, so places in the picture's twips are used unchanged.
    return window ? window->pictureScale() : 1.0;
}

void placeOnPicture(rt::Control& c, const QRectF& place, double scale)
{
    c.Move(place.left() * scale, place.top() * scale, place.width() * scale, place.height() * scale);
}

void showPictureAt(rt::PictureBox& box, double width, double height, double scale)
{
    box.setPictureScale(scale, scale);
    // The box is moved only when its size differs from the scaled size, so a box already at that
    // size is left alone.
    if (box.Width() != width * scale || box.Height() != height * scale)
        box.Move(box.Left(), box.Top(), width * scale, height * scale);
}

void storeTopAt(std::vector<int>& list, int index, double top)
{
    if (index < 0)
        return;
    // For example, a list of size 3 and index 5 grows to size 6, with elements 3 and 4 set to 0
    // before element 5 is stored.
    if ((int)list.size() <= index)
        list.resize(index + 1, 0);
    list[index] = wholeTwips(top);
}

void disableForReading(rt::Control& panel)
{
    rt::Form* window = panel.form();
    if (!window)
        return;
    for (rt::Control* c : window->controlsNoLoad()) {
        // Only controls whose container is the panel itself are disabled; a control inside a frame
        // within the panel is skipped.
        if (c->Container() != &panel)
            continue;
        const bool bar = c->kind() == rt::ControlKind::VScrollBar || c->kind() == rt::ControlKind::HScrollBar;
        if (!bar)
            c->setEnabled(false);
    }
}

}  // namespace presenters
