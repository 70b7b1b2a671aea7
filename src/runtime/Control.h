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
class QTimer;
class QAction;
class QMenu;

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

    void SetFocus();
    bool hasFocus() const;
    // 0: in front of the other controls of its container; 1: behind them.
    void ZOrder(int position = 0);
    // Is the control on screen: itself and every container visible, its window shown.
    bool isShowing() const;
    // A user's click: only an enabled control that is on screen takes it.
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
    // Set while an array builds an element: the next widget attached starts hidden, as the
    // element ends up, rather than being shown on its window and hidden again at once.
    static inline bool s_elementStartsHidden = false;
    void setIndex(int i) { m_index = i; }
    bool designTime() const { return m_designTime; }
    void setDesignTime(bool d) { m_designTime = d; }

    // Event dispatch from the widget; errors are reported and the program goes on.
    void raise(const std::function<void()>& handler);

protected:
    void attachWidget(QWidget* w);
    virtual void applyGeometry();
    virtual void applyColors();
    virtual void applyFont();
    // A caption shown on one line, and the room it has in pixels: a caption the designed size
    // does not fit into is shown a little smaller (see fittedFont). Empty: nothing to fit.
    virtual QString singleLineCaption() const { return QString(); }
    virtual int captionRoomPx() const { return 0; }
    QFont fittedFont() const;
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
    OleColor m_backColor = syscolor::ButtonFace, m_foreColor = syscolor::ButtonText;
    QString m_toolTip, m_tag;
    int m_tabIndex = 0;
    int m_dragMode = 0;
    QPixmap m_dragIcon;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8.25;
    bool m_fontBold = false, m_fontItalic = false, m_fontUnderline = false;
    bool m_leftPressed = false;  // a left press on a label or image, awaiting its release
    int m_fittedWidthPx = -1;    // the width the caption's font was last fitted to
    // The font fittedFont last worked out, and what it was worked out from: a control applies
    // its font after every property that may change it, mostly to the same result.
    struct FitInputs {
        QString face, text;
        double points = 0;
        bool bold = false, italic = false, underline = false;
        int room = 0;
        bool operator==(const FitInputs&) const = default;
    };
    mutable FitInputs m_fitInputs;
    mutable QFont m_fitted;
    mutable bool m_fitKnown = false;
};

class Label : public Control {
public:
    Label(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Label; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool a);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool w);
    int Alignment() const { return m_alignment; }
    void setAlignment(int a);
    int BackStyle() const { return m_backStyle; }  // 0 transparent, 1 opaque
    void setBackStyle(int s);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    bool UseMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool u);
    void setWidth(double v) override;
    void setFontSize(double pt) override;
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;
    bool userClick() override;

protected:
    void applyColors() override;
    void applyFont() override;
    QString singleLineCaption() const override;
    int captionRoomPx() const override;

private:
    void copyElementInto(Label* c, int index) const;
    void refreshText();
    void fitToText();
    QString m_caption;
    bool m_autoSize = false, m_wordWrap = false, m_useMnemonic = true;
    int m_alignment = 0, m_backStyle = 1, m_borderStyle = 0;
};

class CommandButton : public Control {
public:
    CommandButton(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::CommandButton; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Default() const { return m_default; }
    void setDefault(bool d);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool c);
    // Buttons show their back colour (the graphical style), as the windows expect of state colours.
    Control* cloneElement(int index) const override;

protected:
    void applyColors() override;
    QString singleLineCaption() const override { return stripAccessKey(m_caption); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    bool m_default = false, m_cancel = false;
};

class TextBox : public Control {
public:
    TextBox(Form* f, const QString& name, Control* container, bool multiLine = false);
    ControlKind kind() const override { return ControlKind::TextBox; }
    QString Text() const;
    void setText(const QString& t);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    bool Locked() const { return m_locked; }
    void setLocked(bool l);
    const QString& PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& c);
    // 1: the fixed single border; 0: none, a box that reads like a caption on its container.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    bool MultiLine() const { return m_multiLine; }
    int Alignment() const { return m_alignment; }
    void setAlignment(int a);
    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);
    // A user typing: each character goes through KeyPress first, as typed keys do.
    void userType(const QString& text);
    Control* cloneElement(int index) const override;

private:
    bool m_multiLine;
    int m_maxLength = 0;
    bool m_locked = false;
    QString m_passwordChar;
    int m_alignment = 0;
    int m_borderStyle = 1;
    bool m_settingText = false;
};

class ComboBox : public Control {
public:
    // Style 0: a list with an editable text; 2: a drop-down list only.
    ComboBox(Form* f, const QString& name, Control* container, int style = 0);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    QString Text() const;
    void setText(const QString& t);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int i) const;
    int ListIndex() const;
    void setListIndex(int i);
    int Style() const { return m_style; }
    void setHeight(double v) override;  // the control keeps its own height
    void Move(double left, double top, double width = -1, double height = -1) override;
    Control* cloneElement(int index) const override;
    std::function<void()> DropDown;

private:
    int m_style;
};

class ListBox : public Control {
public:
    ListBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::ListBox; }
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int i) const;
    int ListIndex() const;
    void setListIndex(int i);
    QString Text() const;
    // A number kept with each item, 0 until set; an index outside the list raises 381.
    int ItemData(int i) const;
    void setItemData(int i, int value);
    Control* cloneElement(int index) const override;
};

class CheckBox : public Control {
public:
    CheckBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::CheckBox; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    int Value() const { return m_value; }
    // Setting the value by code raises Click when it changes, as a user's click does.
    void setValue(int v);
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;

protected:
    QString singleLineCaption() const override { return stripAccessKey(m_caption); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    int m_value = 0;
    bool m_syncing = false;
};

class OptionButton : public Control {
public:
    OptionButton(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::OptionButton; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Value() const { return m_value; }
    // True clears the others of the same container and raises Click; code may also clear one.
    void setValue(bool v);
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;

protected:
    QString singleLineCaption() const override { return stripAccessKey(m_caption); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    bool m_value = false;
    bool m_syncing = false;
};

class Frame : public Control {
public:
    Frame(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Frame; }
    bool isContainer() const override { return true; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    Control* cloneElement(int index) const override;

protected:
    QString singleLineCaption() const override { return m_borderStyle ? stripAccessKey(m_caption) : QString(); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    int m_borderStyle = 1;
};

class PictureBox : public Control {
public:
    PictureBox(Form* f, const QString& name, Control* container, ControlKind kind = ControlKind::PictureBox);
    ControlKind kind() const override { return m_kind; }
    bool isContainer() const override { return m_kind == ControlKind::PictureBox; }
    // Loads a picture file; an empty path clears the picture. A missing or unreadable file
    // raises RtError 53 ("File not found"), as loading a picture does.
    void LoadPicture(const QString& path);
    void setPicture(const QPixmap& pm);
    const QPixmap& Picture() const { return m_pixmap; }
    const QString& picturePath() const { return m_path; }
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool a);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool s);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    void setWidth(double v) override;
    void setHeight(double v) override;
    Control* cloneElement(int index) const override;

protected:
    void applyColors() override;

private:
    void refresh();
    ControlKind m_kind;
    QPixmap m_pixmap;
    QString m_path;
    bool m_autoSize = false, m_stretch = false;
    bool m_backStyleTransparent = false;
    int m_borderStyle = 1;
};

class Line : public Control {
public:
    Line(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Line; }
    bool hasGeometry() const override { return false; }
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    void setPoints(double x1, double y1, double x2, double y2);
    OleColor BorderColor() const { return m_borderColor; }
    void setBorderColor(OleColor c);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int w);
    Control* cloneElement(int index) const override;

protected:
    void applyGeometry() override;

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    OleColor m_borderColor = syscolor::WindowText;
    int m_borderWidth = 1;
};

class ScrollBar : public Control {
public:
    ScrollBar(Form* f, const QString& name, Control* container, bool vertical);
    ControlKind kind() const override { return m_vertical ? ControlKind::VScrollBar : ControlKind::HScrollBar; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    int SmallChange() const { return m_small; }
    int LargeChange() const { return m_large; }
    void setMin(int v);
    void setMax(int v);
    // A value set by code raises Change, as a user's scroll does.
    void setValue(int v);
    void setSmallChange(int v);
    void setLargeChange(int v);
    std::function<void()> Scroll;
    Control* cloneElement(int index) const override;

private:
    void sync();
    bool m_vertical;
    int m_min = 0, m_max = 32767, m_value = 0, m_small = 1, m_large = 1;
    bool m_syncing = false;
};

class RichTextBox : public Control {
public:
    RichTextBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::RichTextBox; }
    // Always plain text: nothing from the database or a candidate is read as markup.
    QString Text() const;
    void setText(const QString& t);
    bool Locked() const { return m_locked; }
    void setLocked(bool l);
    // Formatting a run of the text, the way the guides colour and embolden their lines.
    void formatRange(int start, int length, bool bold, OleColor color = 0xFFFFFFFF, double points = 0);
    Control* cloneElement(int index) const override;

private:
    bool m_locked = false;
};

class Timer : public Control {
public:
    Timer(Form* f, const QString& name);
    ~Timer() override;
    ControlKind kind() const override { return ControlKind::Timer; }
    bool hasGeometry() const override { return false; }
    int Interval() const { return m_interval; }
    void setInterval(int ms);
    void setEnabled(bool v) override;
    std::function<void()> TimerEvent;
    // Runs one tick now; tests use it instead of waiting.
    void fire();
    // Tests: no timer ticks by itself while manual ticking is on.
    static void setManualTicks(bool manual);
    static bool manualTicks();
    Control* cloneElement(int index) const override;

private:
    void sync();
    QTimer* m_timer = nullptr;
    int m_interval = 0;
};

class Menu : public Control {
public:
    Menu(Form* f, const QString& name, Menu* parentMenu);
    ControlKind kind() const override { return ControlKind::Menu; }
    bool hasGeometry() const override { return false; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Checked() const { return m_checked; }
    void setChecked(bool c);
    void setEnabled(bool v) override;
    void setVisible(bool v) override;
    const QString& Shortcut() const { return m_shortcut; }
    void setShortcut(const QString& s);
    Menu* parentMenu() const { return m_parentMenu; }
    const std::vector<Menu*>& children() const { return m_children; }
    QAction* action() const { return m_action; }
    bool userClick() override;
    Control* cloneElement(int index) const override;
    // Builds the menu bar of the window from its top-level menus.
    void realize();
    // An element unloaded from its array leaves its menu: its item goes with it.
    void removeItem();

private:
    void sync();
    QString m_caption;
    QString m_shortcut;
    bool m_checked = false;
    Menu* m_parentMenu;
    std::vector<Menu*> m_children;
    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
};

}  // namespace rt
