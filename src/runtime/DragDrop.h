#pragma once
// Dragging controls by hand. A window starts the drag of one of its controls from code
// (Control::Drag, usually from a MouseDown or MouseMove handler) or, in automatic drag mode, with
// a press of the left button. While the button is held the pointer carries the control: its drag
// icon (or, without one, its outline) follows the pointer, the control itself stays where it is
// and takes no mouse events. Every move raises DragOver on the control under the pointer, found
// the way a click finds it (the topmost visible control, a disabled one passing the event on to
// its container), or Form_DragOver on the window's own area: vbEnter when the pointer comes onto
// it, vbOver while it moves on it, vbLeave when it goes. Releasing the button (or Drag vbEndDrag)
// drops the control where the pointer is: DragDrop there, with the pointer's place in twips
// relative to the control (or the window's inner area) that takes it. Drag vbDragCancel ends the drag
// without a drop. A handler that is not set ignores its event.
//
// Tests drive it without a real pointer through rt::pointer: a press on a control, moves onto
// controls or windows, and the release, sent as the window system sends them.
#include "runtime/Control.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace rt {

class Form;

// Control::Drag actions (the cancel is named apart from the message box's Cancel answer),
// DragOver states and drag modes.
enum DragAction : int { vbDragCancel = 0, vbBeginDrag = 1, vbEndDrag = 2 };
enum DragOverState : int { vbEnter = 0, vbLeave = 1, vbOver = 2 };
enum DragModeValue : int { vbManual = 0, vbAutomatic = 1 };

class DragManager {
public:
    // The drag in progress, if any.
    static bool dragging();
    static Control* source();
    // The control (null for a window's own area) and the window the pointer is over now.
    static Control* target();
    static Form* targetForm();

    // What Control::Drag does.
    static void begin(Control& source);
    static void drop();
    static void cancel();
    // A control leaving its window without being destroyed (an unloaded array element kept for
    // reuse) plays no further part in the drag under way, as a destroyed one would not.
    static void forget(Control* c);

    // The pointer's place on the screen, in pixels, as the last mouse event gave it.
    static QPoint pointerPos();
    static void notePointer(const QPoint& globalPos);
    // The pointer moved during a drag: DragOver where it is now.
    static void pointerMoved(const QPoint& globalPos);

    // The control (or, when null, the window's area) that takes an event at a screen point,
    // and the window it lies in; null window when the point lies on no window of the program.
    struct Hit {
        Form* form = nullptr;
        QPointer<Control> control;
        bool onForm = false;  // the window's own area rather than a control
    };
    static Hit hitTest(const QPoint& globalPos, Form* preferred = nullptr);

    // A plain picture for a drag icon: a small card with a grip, for windows that want one.
    static QPixmap standardIcon();

    // Watches the mouse for drags; installed on first use.
    static void ensureWatching();

private:
    static void raiseOver(const Hit& at, Control* source, const QPoint& globalPos, int state);
    static void raiseDrop(const Hit& at, Control* source, const QPoint& globalPos);
    static void finish();
};

// A scripted pointer for tests: each call sends the mouse event the window system would send,
// so that windows, controls and drags see exactly what a real pointer gives them. Places are in
// twips relative to the control or the window's inner area named.
namespace pointer {
void press(Control& control, double x, double y, int button = vbLeftButton, int shift = 0);
void moveTo(Control& control, double x, double y);
void moveToForm(Form& form, double x, double y);
void release(int button = vbLeftButton);
// Releases the button without sending anything: a test that ends mid-gesture starts clean.
void reset();
}  // namespace pointer

}  // namespace rt
