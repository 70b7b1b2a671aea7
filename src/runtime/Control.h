#pragma once
// Controls as the windows use them: geometry in twips, colours as 0x00BBGGRR or system colour
// values that read back exactly, captions with "&" access keys, and events as handler slots.
// A control is created when its window loads and destroyed (deferred) when it unloads.
#include "runtime/Screen.h"

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace rt {

class Form;

enum class ControlKind {
    Label, CommandButton, TextBox, ComboBox, ListBox, CheckBox, OptionButton, Frame, PictureBox, Image,
    Line, Shape, VScrollBar, HScrollBar, Timer, Menu, RichTextBox, Grid, TreeView, ProgressBar, Custom
};

// Alignment values of labels and text boxes.
enum Alignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
// Check box values.
enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
// Mouse buttons and shift state in mouse and key events.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// "&" marks an access key and "&&" shows "&": the text a reader or a label shows.
QString stripAccessKey(const QString& caption);
// The button and shift-state values mouse and key events carry.
int mouseButtonsOf(Qt::MouseButtons buttons);
int shiftStateOf(Qt::KeyboardModifiers modifiers);

// While one stands, a control's widget is not moved or sized at each change of its place or
// size, nor shown, nor a picture drawn again at each scale it passes through: each control
// changed is placed, shown and its picture drawn once, where it stands, when the last one ends. A layout that
// works a control's place out in several steps (a window's proportions, then the question's
// own rule) then moves and sizes it once, straight to where it stands after.
class PlaceOnce {
public:
    PlaceOnce();
    ~PlaceOnce();
    PlaceOnce(const PlaceOnce&) = delete;
    PlaceOnce& operator=(const PlaceOnce&) = delete;
    // Places, shows and draws what is held back now, while the placing goes on, control by
    // control in the order they were held: should one fail, the error goes to the caller and the
    // controls after it stay held for the next flush.
    static void showHeldNow();
    // How many stand now, and whether a control holds anything back: neither once the
    // outermost has ended.
    static int depth();
    static bool holdsAny();
};

// A modal loop (a message box, a window shown modally, a printer dialog) runs while one stands:
// what is held back is shown first, and until it ends nothing is held, so that what happens
// behind the box or inside it (a resize, the countdown's time-out) is placed at once, not when
// the box has closed. The placing under way holds again after it.
class PlacingPaused {
public:
    PlacingPaused();
    ~PlacingPaused();
    PlacingPaused(const PlacingPaused&) = delete;
    PlacingPaused& operator=(const PlacingPaused&) = delete;

private:
    int m_depth;
};

class Control : public QObject {
public:
    Control(Form* form, const QString& name, Control* container);
    ~Control() override;

    virtual ControlKind kind() const = 0;
    const QString& Name() const { return m_name; }
    // Index within a control array; -1 for a control outside any array.
    int Index() const { return m_index; }
    bool isArrayElement() const { return m_index >= 0; }
    Form* form() const { return m_form; }
    Control* Container() const { return m_container; }
    QWidget* widget() const { return m_widget; }
    virtual bool hasGeometry() const { return true; }
    virtual bool isContainer() const { return false; }
    // The widget that children of this control are placed in.
    virtual QWidget* childArea() const { return m_widget; }

    // Geometry in twips, relative to the container.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    virtual void setLeft(double v);
    virtual void setTop(double v);
    virtual void setWidth(double v);
    virtual void setHeight(double v);
    virtual void Move(double left, double top, double width = -1, double height = -1);

    bool Visible() const { return m_visible; }
    virtual void setVisible(bool v);
    bool Enabled() const { return m_enabled; }
    virtual void setEnabled(bool v);
    // Locked for reading: the control shows what it holds, scrolls, takes the focus from Tab and
    // shows it, and its keys move through what it shows, but neither a key, the mouse, a drop nor
    // an assistive tool changes what it holds; the program's own changes still go in. A disabled
    // control, which can be neither scrolled nor reached by the keyboard, keeps what it holds
    // beyond its edges out of sight.
    bool Locked() const { return m_locked; }
    virtual void setLocked(bool l) { m_locked = l; }
    OleColor BackColor() const { return m_backColor; }
    virtual void setBackColor(OleColor c);
    OleColor ForeColor() const { return m_foreColor; }
    virtual void setForeColor(OleColor c);
    const QString& ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& t);
    const QString& Tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int i) { m_tabIndex = i; }

    const QString& FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    bool FontBold() const { return m_fontBold; }
    bool FontItalic() const { return m_fontItalic; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontName(const QString& f);
    virtual void setFontSize(double pt);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    void setFontUnderline(bool b);
    void setFont(const QString& face, double pt, bool bold = false);

    // The name a screen reader announces for a control that has no caption of its own.
    void setAccessibleLabel(const QString& label);
    // The label that shows this control's text beside it (an option whose own caption is empty):
    // the candidate reads the two as one line, and the focus brings that line into view whole.
    void setLabelBeside(Control* label) { m_labelBeside = label; }
    Control* labelBeside() const { return m_labelBeside; }

    // The control takes the focus on screen at once: it and every container it stands in whose
    // showing is held back are shown first.
    void SetFocus();
    bool hasFocus() const;
    // 0: in front of the other controls of its container; 1: behind them.
    void ZOrder(int position = 0);
    // Is the control on screen: itself and every container visible, its window shown.
    virtual bool isShowing() const;
    // A user's click: only an enabled control that is on screen and not locked takes it.
    virtual bool userClick();

    // Events. Handlers run as the window's code; a handler set on a control array element
    // receives nothing extra: the array wires it to its own indexed handler.
    std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int& keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int button, int shift, double x, double y)> MouseDown, MouseUp, MouseMove;

    // Drag and drop (runtime/DragDrop.h). Drag starts (vbBeginDrag), drops (vbEndDrag) or cancels
    // (vbDragCancel) the drag of this control; in automatic mode a press of the left button starts it.
    // The drag icon follows the pointer; without one, the control's outline does. A control the
    // pointer drags something over gets DragOver (state vbEnter, vbLeave or vbOver), the one it
    // is dropped on DragDrop, with the pointer's place relative to itself.
    void Drag(int action = 1);
    int DragMode() const { return m_dragMode; }
    void setDragMode(int mode);
    const QPixmap& DragIcon() const { return m_dragIcon; }
    void setDragIcon(const QPixmap& icon) { m_dragIcon = icon; }
    std::function<void(Control* source, double x, double y)> DragDrop;
    std::function<void(Control* source, double x, double y, int state)> DragOver;

    // Copies this control into a new array element (invisible, as run-time elements start).
    virtual Control* cloneElement(int index) const = 0;
    // An element unloaded from its array is kept for the array's next load where its kind
    // allows: building and tearing down the widgets of a question's options is most of what
    // showing the next question costs. reuseElement makes a kept element into the very copy
    // cloneElement would have made of this control.
    virtual bool reusableElement() const { return false; }
    virtual void reuseElement(Control* spare, int index) const { (void)spare; (void)index; }
    // Makes an element that stays loaded what a new copy of this control would be, in every
    // property but its place, width, text size, text, visibility and, for an option or a check
    // box, its value (which whoever keeps it sets itself), setting only what differs: a kept
    // element repaints only where it changed.
    virtual void matchElement(Control* kept) const;
    // Set while an array builds an element: the next widget attached starts hidden, as the
    // element ends up, rather than being shown on its window and hidden again at once.
    static inline bool s_elementStartsHidden = false;
    // Set while an array loads an element with a caption of its own (ControlArray::Load with a
    // caption): a kind that takes it gives the new widget that caption instead of the
    // template's, so that the widget is captioned once.
    static inline const QString* s_elementCaption = nullptr;
    void setIndex(int i) { m_index = i; }
    bool designTime() const { return m_designTime; }
    void setDesignTime(bool d) { m_designTime = d; }

    // Event dispatch from the widget; errors are reported and the program goes on.
    void raise(const std::function<void()>& handler);
    // Whether what reaches the widget from outside the program (a click, a key, an assistive
    // tool's press, toggle or value) is refused: on a control the candidate cannot see, which the
    // window system keeps clicks and keys from but an assistive tool still reaches, and under a
    // message box or another window shown modally (Form::refusesOutsideAction). The program's own
    // changes, which set the widget with its signals marked as theirs, always go in.
    bool refusesOutsideAction() const;
    // Whether text that reaches a box from outside the program (an assistive tool's) is refused:
    // on a box the candidate cannot type in, read-only, disabled or not on screen, as under a
    // message box or another window shown modally. The program's own text always goes in.
    bool refusesOutsideText(bool readOnly) const;
    // What the control holds back goes: a control taken off its window, by an unload or with the
    // window, is neither shown again nor placed when the placing ends.
    void dropHeld() { m_held = 0; }

protected:
    // What a control holds back while a PlaceOnce stands.
    enum Held : unsigned { HeldPlace = 1, HeldPicture = 2, HeldShow = 4 };
    // Whether `what` is held back now (and noted, to be done when the placing ends).
    bool hold(Held what);
    // Does what was held back: the place, and what a kind of control adds.
    virtual void showHeld(unsigned what);
    // Does what this control holds back now, while the placing goes on.
    void showHeldNow();
    friend class PlaceOnce;
    // The widget a new control's widget goes into: its container's area, or the window's.
    QWidget* hostWidget() const;
    void attachWidget(QWidget* w);
    virtual void applyGeometry();
    // Where the widget stands, in pixels of its container's area.
    QRect pixelPlace() const;
    virtual void applyColors();
    // Whether the widget fills its background (check boxes and options with a back colour).
    void fillBackground(bool fill);
    virtual void applyFont();
    // A caption shown on one line, and the room it has in pixels: a caption the designed size
    // does not fit into is shown a little smaller (see fittedFont). Empty: nothing to fit.
    virtual QString singleLineCaption() const { return QString(); }
    virtual int captionRoomPx() const { return 0; }
    // The font shown for the caption given (the control's one-line caption).
    QFont fittedFont(const QString& caption) const;
    void copyCommonTo(Control* other) const;
    // A kept element back at what its constructor gave it, for what copyCommonTo and an
    // element copy do not set: no handlers, tab index 0, in front of its siblings and last in
    // its window's focus order, as a new widget is.
    void restartAsNewElement();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Form* m_form;
    QString m_name;
    Control* m_container;
    QWidget* m_widget = nullptr;
    int m_index = -1;
    bool m_designTime = true;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true, m_enabled = true;
    bool m_locked = false;
    OleColor m_backColor = syscolor::ButtonFace, m_foreColor = syscolor::ButtonText;
    QString m_toolTip, m_tag;
    int m_tabIndex = 0;
    int m_dragMode = 0;
    QPixmap m_dragIcon;
    QString m_fontName = faces::MsSansSerif;
    double m_fontSize = 8.25;
    bool m_fontBold = false, m_fontItalic = false, m_fontUnderline = false;
    bool m_leftPressed = false;  // a left press on a label or image, awaiting its release
    int m_fittedWidthPx = -1;    // the width the caption's font was last fitted to
    unsigned m_held = 0;         // what is held back until the placing under way ends
    QPointer<Control> m_labelBeside;
    // The font fittedFont last worked out, and what it was worked out from: a control applies
    // its font after every property that may change it, mostly to the same result.
    struct FitInputs {
        QString face, text;
        double points = 0;
        bool bold = false, italic = false, underline = false;
        int room = 0;
        bool operator==(const FitInputs&) const = default;
    };
    friend size_t qHash(const FitInputs& in, size_t seed);
    mutable FitInputs m_fitInputs;
    mutable QFont m_fitted;
    mutable bool m_fitKnown = false;
};

}  // namespace rt

// Each kind of control has its own file pair; a window sees them all through this header.
#include "runtime/Label.h"
#include "runtime/CommandButton.h"
#include "runtime/TextBox.h"
#include "runtime/ComboBox.h"
#include "runtime/ListBox.h"
#include "runtime/CheckBox.h"
#include "runtime/OptionButton.h"
#include "runtime/Frame.h"
#include "runtime/PictureBox.h"
#include "runtime/Line.h"
#include "runtime/ScrollBar.h"
#include "runtime/RichTextBox.h"
#include "runtime/Timer.h"
#include "runtime/Menu.h"
