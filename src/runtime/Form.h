#pragma once
// Windows as single default instances. The window object lives for the whole run; its controls
// exist from Load to Unload. Touching a control or a built-in property of a window that is
// not loaded loads it (and runs its Load handler) at that moment; public procedures and
// variables of the window object do not.
#include "runtime/Control.h"
#include "runtime/RtError.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QEventLoop;
class QMainWindow;
class QWidget;

namespace rt {

class Form;
class FormWindow;

enum FormShow : int { vbModeless = 0, vbModal = 1 };
enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };
enum BorderStyleValue : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };

// Controls a window designs when one of them is first used rather than at its load. Each slot of
// the group points here; the first use of any of them on the loaded window designs the whole
// group, so every path that reaches one of its controls finds it designed.
class LateDesign {
public:
    explicit LateDesign(std::function<void()> design) : m_design(std::move(design)) {}
    // Each load of the window designs the group anew when it is first used.
    void arm() { m_due = true; }
    void disarm() { m_due = false; }
    void run()
    {
        if (!m_due)
            return;
        m_due = false;
        m_design();
    }

private:
    std::function<void()> m_design;
    bool m_due = false;
};

// Anything a window resets when its controls are destroyed.
class ControlSlot {
public:
    virtual ~ControlSlot() = default;
    virtual void reset() = 0;
    // Elements whose loading waited for their first use are loaded now.
    virtual void loadDue() {}
    // The slot belongs to a group designed when first used.
    void designLate(LateDesign* group) { m_late = group; }

protected:
    LateDesign* m_late = nullptr;
};

// A named control of a window. Using it loads the window first.
template <class T>
class Ctl : public ControlSlot {
public:
    explicit Ctl(Form* form);
    T* operator->();
    T& operator*() { return *operator->(); }
    // The control without loading the window; null while the window is not loaded. On a loaded
    // window a control of a group designed late is designed by asking.
    T* peek() const;
    // The control if the window has designed it: one of a group designed late is not designed by
    // asking, for work that a control not designed yet does not need (hiding what is hidden).
    T* designed() const { return m_ptr; }
    void bind(T* p) { m_ptr = p; }
    void reset() override { m_ptr = nullptr; }

private:
    Form* m_form;
    T* m_ptr = nullptr;
};

// A control array. Element 0 (and any further design-time element) exists from the load;
// run-time elements are loaded from element 0 and unloaded again.
template <class T>
class ControlArray : public ControlSlot {
public:
    explicit ControlArray(Form* form);
    // The element at index; a missing element raises RtError 340.
    T* operator()(int index);
    T* operator[](int index) { return (*this)(index); }
    T* peek(int index) const;
    bool exists(int index) const { designIfLate(); return m_elements.count(index) != 0; }
    void Load(int index);
    // Load, then the new element's caption set: the same element, made with its own caption
    // rather than first given its template's.
    void Load(int index, const QString& caption);
    void Unload(int index);
    int Count() const { designIfLate(); return (int)m_elements.size(); }
    int LBound() const { designIfLate(); return m_elements.empty() ? 0 : m_elements.begin()->first; }
    int UBound() const { designIfLate(); return m_elements.empty() ? 0 : m_elements.rbegin()->first; }
    std::vector<int> indexes() const;
    void reset() override
    {
        m_elements.clear();
        m_spares.clear();
        m_loaded.clear();
        m_due = nullptr;
    }

    // Loads (and what goes with them: captions) that wait for the array's first use: any use of
    // the array runs them first, and so does the first opening of the menu that holds a menu
    // array's items. A long list of menu items that no one opens costs nothing; one whose menu
    // is open already is loaded at once.
    void loadOnFirstUse(std::function<void()> loads);
    void loadDue() override;

    // Design: add an element that exists from the load.
    void addDesignElement(T* element);

    std::function<void(int)> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int, int& keyCode, int shift)> KeyDown;
    std::function<void(int, int& keyAscii)> KeyPress;
    std::function<void(int, int button, int shift, double x, double y)> MouseDown, MouseUp, MouseMove;
    std::function<void(int, Control* source, double x, double y)> DragDrop;
    std::function<void(int, Control* source, double x, double y, int state)> DragOver;

private:
    void wire(T* element, int index);
    // An array of a group designed late has no element before the group is designed; loads
    // waiting for the first use run.
    void designIfLate() const;
    Form* m_form;
    mutable std::function<void()> m_due;
    std::map<int, T*> m_elements;
    // Elements unloaded and kept for the next loads; the window destroys them with the rest.
    std::vector<T*> m_spares;
    // The run-time elements in the order they were loaded, which is the order Tab walks them.
    std::vector<T*> m_loaded;
};

class Form {
public:
    explicit Form(QString name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    void ensureLoaded();

    // Life cycle.
    void Load();
    void Show(int modal = vbModeless);
    void Hide();
    // Unloads by code (unload mode 1). Returns false when the window refused.
    bool Unload();
    // The close box, system menu or Alt+F4 (unload mode 0).
    bool userClose();
    bool isModalShowing() const { return !m_loops.empty(); }

    // Built-in properties: touching them loads the window.
    QString Caption();
    void setCaption(const QString& c);
    int WindowState();
    void setWindowState(int state);
    double Left();
    double Top();
    double Width();
    double Height();
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top, double width = -1, double height = -1);
    double ScaleWidth();
    double ScaleHeight();
    bool Visible();
    void setVisible(bool v);
    bool Enabled();
    void setEnabled(bool v);
    OleColor BackColor();
    void setBackColor(OleColor c);
    int ScaleMode() { ensureLoaded(); return m_scaleMode; }
    void setScaleMode(int m) { ensureLoaded(); m_scaleMode = m; }
    QString FontName() { ensureLoaded(); return m_fontName; }
    double FontSize() { ensureLoaded(); return m_fontSize; }

    // Every control of the loaded window in creation order (the window's control collection).
    const std::vector<Control*>& Controls();
    const std::vector<Control*>& controlsNoLoad() const { return m_controls; }
    Control* findControl(const QString& name, int index = -1) const;
    QMainWindow* window() const;
    QWidget* clientArea() const;

    // Runtime internals used by controls and slots.
    const QString& FontNameNoLoad() const { return m_fontName; }
    double FontSizeNoLoad() const { return m_fontSize; }
    bool VisibleNoLoad() const { return m_loaded && m_visible; }
    void noteFocus(Control* c) { m_focused = c; }
    Control* focusedControl() const { return m_focused; }
    Control* ActiveControl() { ensureLoaded(); return m_focused; }
    // The Tab stops of the option groups (one stop per group, at its chosen option) follow the
    // options only when the keyboard is about to move the focus: a change of an option marks them
    // stale, and the window settles them before Tab or Shift+Tab moves on.
    void tabStopsChanged() { m_tabStopsStale = true; }
    void settleTabStops();
    // Key preview: the window sees a key before the control that has the focus.
    virtual void previewKeyDown(int& keyCode, int shift) { (void)keyCode; (void)shift; }
    void registerSlot(ControlSlot* s) { m_slots.push_back(s); }
    void adoptControl(Control* c);
    void dropControl(Control* c);
    // An unloaded array element kept for reuse: out of the window's controls and off screen,
    // destroyed with the window.
    void parkControl(Control* c);
    QObject* controlOwner() const { return m_owner; }
    // Runs an event handler the way the event loop does: an error is reported, never thrown.
    void dispatch(const std::function<void()>& handler);
    // Under a message box or another window shown modally, a window takes no action from outside
    // the program: the window system holds clicks and keys back, and an assistive tool's press,
    // toggle or text is refused here alike. The program's own code is never refused: a handler
    // that began while the box or window was already open (its own handlers, a timer's tick)
    // works on any window.
    bool refusesOutsideAction() const;
    void onWindowResized();
    // A window the window system sizes again before its last size has settled has its frame
    // dragged: while the sizes keep coming, work that each size redoes in full may be done
    // roughly (a picture scaled without smoothing), and is done in full once no new size has come
    // for a moment, when the settle timer ticks.
    bool sizeMoving() const { return m_sizeMoving; }
    SingleShot& sizeSettleTimer();
    void onWindowActivated();
    void onWindowStateChanged();
    // The window system placed or sized the window, and may have drawn its frame anew.
    void onWindowPlaced();
    // The frame round the window shown normally, in pixels: the window system's own once it has
    // drawn one round it, else the one it drew round a window of its kind.
    QMargins frameMarginsPx() const;
    // From now on the window system draws every window's frame this way (none: as a headless
    // platform, by design), as a window manager does that draws a maximised window's frame
    // anew once it has maximised it; every window takes note as of the window system's word.
    // A maximised window, and a window of a fixed size, get a frame of their own where one is
    // given.
    static void setDrawnFrameForTests(std::optional<QMargins> frame, std::optional<QMargins> maximised = std::nullopt,
                                      std::optional<QMargins> fixedSize = std::nullopt);
    // The frame the window system draws round the program's windows shown normally, sizable or
    // of a fixed size, as last seen, in pixels; until one is seen, the frame the windows are
    // designed with.
    static QMargins windowFrameMarginsPx(bool sizable = true);
    // From now on a window maximised is sized by the window system as a window manager sizes it
    // (the test gives the window its size), where a headless platform, which knows no screen of
    // the program's size, leaves it to the screen less the frame.
    static void setWindowSystemSizesForTests(bool sizes) { s_windowSystemSizes = sizes; }

    // The window that is active now, in the sense of its Activate event.
    static Form* activeForm();
    static const std::vector<Form*>& allForms();
    // Unloads every loaded window without running its handlers (the program ends).
    static void destroyAllWindows();

protected:
    // The window's design: create its controls and menus (in collection order).
    virtual void createControls() = 0;
    // Handlers of the window's own events.
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_MouseMove(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }
    // Something dragged over, or dropped on, the window's own area (no control under the pointer).
    virtual void Form_DragOver(Control* source, double x, double y, int state) { (void)source; (void)x; (void)y; (void)state; }
    virtual void Form_DragDrop(Control* source, double x, double y) { (void)source; (void)x; (void)y; }
    friend class DragManager;

public:
    // Design helpers: create a control, bind it to its slot and place it. Called while the window
    // designs itself, from its own createControls or from a presenter designing its panel on it.
    template <class T, class... Args>
    T* design(Ctl<T>& slot, const QString& name, Control* container, double left, double top, double width,
              double height, Args&&... args);
    template <class T, class... Args>
    T* designElement(ControlArray<T>& arr, const QString& name, int index, Control* container, double left,
                     double top, double width, double height, Args&&... args);
    Menu* menu(Ctl<Menu>& slot, const QString& name, Menu* parent, const QString& caption);
    Menu* menuElement(ControlArray<Menu>& arr, const QString& name, int index, Menu* parent, const QString& caption);
    Timer* timer(Ctl<Timer>& slot, const QString& name, int interval, bool enabled);

protected:
    // Window design properties, set inside createControls().
    void setDesignClientSize(double widthTwips, double heightTwips);
    // The least inner area a sizable window keeps while it is shown normally, in twips, taken to
    // whole pixels: code that sizes the window smaller is held at it, and the window system is
    // given it as the window's least size, so that a drag of the frame stops there. A screen
    // smaller than that holds the window to the screen, as for every size.
    void setLeastClientSize(double widthTwips, double heightTwips)
    {
        m_leastWidth = widthTwips;
        m_leastHeight = heightTwips;
        m_leastCountsFrame = false;
    }
    // The same of the whole window's least size, its frame and title bar included: the inner
    // area kept is what the frame the window system draws leaves of it.
    void setLeastSize(double widthTwips, double heightTwips)
    {
        setLeastClientSize(widthTwips, heightTwips);
        m_leastCountsFrame = true;
    }
    void setBorderStyle(int style) { m_borderStyle = style; }
    void setControlBox(bool minButton, bool maxButton) { m_minButton = minButton; m_maxButton = maxButton; }
    void setStartUpCentered(bool c) { m_centered = c; }
    void setFormFont(const QString& face, double points) { m_fontName = face; m_fontSize = points; }
    void setKeyPreview(bool k) { m_keyPreview = k; }
    // A window not shown in the taskbar: a tool window, where the window system honours it.
    void setShowInTaskbar(bool s) { m_showInTaskbar = s; }

public:
    bool keyPreview() const { return m_keyPreview; }
    // The factors the window's controls were scaled by from their design to the screen, across
    // and down; 1 for a window shown as designed.
    void setDesignScale(double x, double y)
    {
        m_designScaleX = x;
        m_designScaleY = y;
    }
    // The inner area the window's layout keeps its controls in proportion to, in whole twips:
    // taken when the layout first asks for it, at the window's first layout, and kept for the
    // run. It is the window's normal inner area, also for a window first laid out maximised or
    // minimised, or a restore would shrink every control and a maximise leave them as they are.
    QSizeF layoutBase()
    {
        if (!m_layoutBase)
            m_layoutBase = QSizeF(std::nearbyint(m_clientWidth), std::nearbyint(m_clientHeight));
        return *m_layoutBase;
    }
    // Tests: every window's layout forgets its base, as at the start of a run.
    static void forgetLayoutBasesForTests()
    {
        for (Form* f : allForms())
            f->m_layoutBase.reset();
    }
    // The scale a picture of the window is drawn at now, against its own size (its size in the
    // window as designed), by one of two rules:
    // - a picture a question lays out, with what stands on it at places in the picture's own
    //   twips, keeps its proportions: one factor both ways (pictureScale), the smaller of the
    //   scales the controls stand at now across and down (their scaling to the screen, then the
    //   whole per cent of the inner area now against the layout's base), so that it fits where
    //   its panel does;
    // - a picture the window's proportional layout places with the rest follows its box each
    //   way (boxPictureScale): the whole per cent of the inner area now against the per cent it
    //   was placed at, across and down.
    double pictureScale();
    QSizeF boxPictureScale(int placedAcross, int placedDown);

private:
    friend class FormWindow;
    void createWindow();
    void destroyControls();
    void takeOutControl(Control* c);
    bool unloadWithMode(int mode);
    void applyWindowGeometry();
    void becomeActive();
    void quitModalLoops();
    double frameExtraWidth() const;
    double frameExtraHeight() const;
    int menuBarPx() const;
    bool sizable() const;
    // Maximised by the program or by the window system, whichever says so first.
    bool shownMaximised() const;
    // The frame the window system draws round the window now, in whatever state: none while
    // it draws none or says nothing of it.
    std::optional<QMargins> frameDrawnNowPx() const;
    void resizeClient(double width, double height);
    // The least inner area in twips, as the screen leaves it room: none (0) unless the design set one.
    QSizeF leastClientSize() const;
    // The same as the window system is told it: whole pixels of the window with its menu bar.
    QSize leastSizePx() const;
    // A window system that sized the window below its least size, its hint notwithstanding, is
    // asked for that size back; until it gives it, the layout is for the size the window has.
    void askForLeastSize();
    // A maximised window's inner area counts from its frame, which the window system may draw
    // anew after the maximise: the window that is laid out for one area and finds another then
    // has a Resize of its own.
    void followMaximisedArea();
    void noteMaximisedArea();
    QSizeF m_maximisedArea;
    // The inner area the window system gave the window maximised; none until it has sized it.
    QSizeF m_givenArea;
    static inline bool s_windowSystemSizes = false;

    QString m_name;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloading = false;
    bool m_centeredOnce = false;
    QPointer<FormWindow> m_window;
    QObject* m_owner = nullptr;
    std::vector<Control*> m_controls;
    Control* m_focused = nullptr;
    std::vector<ControlSlot*> m_slots;
    std::vector<QEventLoop*> m_loops;
    QString m_caption;
    int m_windowState = vbNormal;
    double m_left = 0, m_top = 0;
    double m_clientWidth = 4800, m_clientHeight = 3600;
    double m_designScaleX = 1, m_designScaleY = 1;
    std::optional<QSizeF> m_layoutBase;
    // Whole per cents of the inner area now against the layout's base (100 without one).
    QPoint percentOfLayoutBase();
    int m_borderStyle = vbSizable;
    bool m_minButton = true, m_maxButton = true, m_centered = false, m_keyPreview = false, m_showInTaskbar = true;
    bool m_visible = false, m_enabled = true;
    bool m_applyingGeometry = false;
    bool m_sizeMoving = false;
    std::unique_ptr<SingleShot> m_sizeSettle;
    bool m_tabStopsStale = false;
    int m_scaleMode = 1;
    OleColor m_backColor = syscolor::ButtonFace;
    QString m_fontName = faces::MsSansSerif;
    double m_fontSize = 8.25;
    double m_leastWidth = 0, m_leastHeight = 0;
    bool m_leastCountsFrame = false;
};

// Whole per cent of an inner size against a base, truncated: 11879 against 11880 gives 99. No
// base, or a size no 32-bit count of hundredths holds, gives 100.
int layoutPercent(double current, double base);

// An element loaded at run time takes its place in the tab order right after the element before
// it: Tab walks a question's blanks or options in order instead of jumping off to whatever was
// designed last.
void placeInTabOrderAfter(Control* before, Control* element);

// Held by MsgBox while a box is open: every window is under it, also under one answered from a
// script, which has no window of its own.
class MessageBoxOpen {
public:
    MessageBoxOpen();
    ~MessageBoxOpen();
    MessageBoxOpen(const MessageBoxOpen&) = delete;
    MessageBoxOpen& operator=(const MessageBoxOpen&) = delete;
};

// The statement that unloads a window by code.
inline bool Unload(Form& f) { return f.Unload(); }

// Runs a handler outside any window: an error is reported in a message box with the
// application title, and the program goes on.
void reportUntrapped(const std::function<void()>& handler);

// Tests: a modal window shows, runs the queued action (which may answer, hide or unload it),
// and a modal loop that is still waiting after the watchdog gives up instead of hanging.
namespace modalscript {
void onNextModal(std::function<void(Form&)> action);
void clear();
void setWatchdogMs(int ms);
int pending();
}  // namespace modalscript

// The end of the program. Tests replace it: the replacement throws ProgramEnded.
struct ProgramEnded {
    int code;
};
void endProgram(int code);
void setProgramEndHandler(std::function<void(int)> handler);

// ---- templates ----

template <class T>
Ctl<T>::Ctl(Form* form) : m_form(form)
{
    form->registerSlot(this);
}

template <class T>
T* Ctl<T>::peek() const
{
    if (!m_ptr && m_late && m_form->isLoaded())
        m_late->run();
    return m_ptr;
}

template <class T>
T* Ctl<T>::operator->()
{
    m_form->ensureLoaded();
    if (!m_ptr && m_late)
        m_late->run();
    if (!m_ptr)
        throw RtError(err::ItemNotFound, QStringLiteral("Control not found on window '%1'").arg(m_form->Name()));
    return m_ptr;
}

// The elements go with the window's controls when it unloads; the next load designs them anew.
template <class T>
ControlArray<T>::ControlArray(Form* form) : m_form(form)
{
    form->registerSlot(this);
}

template <class T>
T* ControlArray<T>::operator()(int index)
{
    m_form->ensureLoaded();
    designIfLate();
    auto it = m_elements.find(index);
    if (it == m_elements.end())
        throw RtError(err::ControlArrayElementMissing,
                      QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return it->second;
}

template <class T>
void ControlArray<T>::designIfLate() const
{
    if (m_late && m_elements.empty() && m_form->isLoaded())
        m_late->run();
    if (m_due) {
        // Taken first: the loads use the array themselves.
        const std::function<void()> due = std::move(m_due);
        m_due = nullptr;
        due();
    }
}

template <class T>
void ControlArray<T>::loadDue()
{
    // Only the loads: a group designed late stays undesigned until it is used.
    if (m_due)
        designIfLate();
}

template <class T>
void ControlArray<T>::loadOnFirstUse(std::function<void()> loads)
{
    designIfLate();
    m_due = std::move(loads);
    if constexpr (std::is_same_v<T, Menu>) {
        const auto base = m_elements.find(0);
        Menu* menu = base == m_elements.end() ? nullptr : base->second->parentMenu();
        if (!menu || menu->itemsMade())
            designIfLate();
        else
            menu->beforeItemsMade([this] { designIfLate(); });
    }
}

template <class T>
T* ControlArray<T>::peek(int index) const
{
    designIfLate();
    auto it = m_elements.find(index);
    return it == m_elements.end() ? nullptr : it->second;
}

template <class T>
std::vector<int> ControlArray<T>::indexes() const
{
    designIfLate();
    std::vector<int> out;
    for (const auto& [i, e] : m_elements)
        out.push_back(i);
    return out;
}

template <class T>
void ControlArray<T>::addDesignElement(T* element)
{
    m_elements[element->Index()] = element;
    wire(element, element->Index());
}

template <class T>
void ControlArray<T>::Load(int index)
{
    m_form->ensureLoaded();
    designIfLate();
    if (m_elements.count(index))
        throw RtError(err::ControlArrayElementExists, QStringLiteral("Object already loaded"));
    auto base = m_elements.find(0);
    if (base == m_elements.end())
        throw RtError(err::ControlArrayElementMissing, QStringLiteral("Control array element '0' doesn't exist"));
    struct HiddenStart {
        HiddenStart() { Control::s_elementStartsHidden = true; }
        ~HiddenStart() { Control::s_elementStartsHidden = false; }
    };
    T* element = nullptr;
    if (!m_spares.empty()) {
        element = m_spares.back();
        m_spares.pop_back();
        m_form->adoptControl(element);
        base->second->reuseElement(element, index);
    } else {
        HiddenStart hidden;
        element = static_cast<T*>(base->second->cloneElement(index));
    }
    element->setDesignTime(false);
    m_elements[index] = element;
    wire(element, index);
    placeInTabOrderAfter(m_loaded.empty() ? base->second : m_loaded.back(), element);
    m_loaded.push_back(element);
}

template <class T>
void ControlArray<T>::Load(int index, const QString& caption)
{
    struct Captioned {
        explicit Captioned(const QString& c) { Control::s_elementCaption = &c; }
        ~Captioned() { Control::s_elementCaption = nullptr; }
    };
    // Whatever the window loads on the array's first use is loaded first, without the caption.
    m_form->ensureLoaded();
    designIfLate();
    {
        Captioned captioned(caption);
        Load(index);
    }
    // A kind that does not take the caption at its making is given it now.
    T* element = m_elements.at(index);
    if (element->Caption() != caption)
        element->setCaption(caption);
}

template <class T>
void ControlArray<T>::Unload(int index)
{
    m_form->ensureLoaded();
    designIfLate();
    auto it = m_elements.find(index);
    if (it == m_elements.end())
        throw RtError(err::ControlArrayElementMissing,
                      QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    if (it->second->designTime())
        throw RtError(err::CannotUnloadDesignElement, QStringLiteral("Can't unload controls created at design time"));
    T* element = it->second;
    m_elements.erase(it);
    m_loaded.erase(std::remove(m_loaded.begin(), m_loaded.end(), element), m_loaded.end());
    if (element->reusableElement()) {
        m_form->parkControl(element);
        m_spares.push_back(element);
    } else {
        m_form->dropControl(element);
    }
}

template <class T>
void ControlArray<T>::wire(T* e, int i)
{
    e->Click = [this, i] { if (Click) Click(i); };
    e->DblClick = [this, i] { if (DblClick) DblClick(i); };
    e->Change = [this, i] { if (Change) Change(i); };
    e->GotFocus = [this, i] { if (GotFocus) GotFocus(i); };
    e->LostFocus = [this, i] { if (LostFocus) LostFocus(i); };
    e->KeyDown = [this, i](int& k, int s) { if (KeyDown) KeyDown(i, k, s); };
    e->KeyPress = [this, i](int& k) { if (KeyPress) KeyPress(i, k); };
    e->MouseDown = [this, i](int b, int s, double x, double y) { if (MouseDown) MouseDown(i, b, s, x, y); };
    e->MouseUp = [this, i](int b, int s, double x, double y) { if (MouseUp) MouseUp(i, b, s, x, y); };
    e->MouseMove = [this, i](int b, int s, double x, double y) { if (MouseMove) MouseMove(i, b, s, x, y); };
    e->DragDrop = [this, i](Control* src, double x, double y) { if (DragDrop) DragDrop(i, src, x, y); };
    e->DragOver = [this, i](Control* src, double x, double y, int st) { if (DragOver) DragOver(i, src, x, y, st); };
}

template <class T, class... Args>
T* Form::design(Ctl<T>& slot, const QString& name, Control* container, double left, double top, double width,
                double height, Args&&... args)
{
    T* c = new T(this, name, container, std::forward<Args>(args)...);
    c->Move(left, top, width, height);
    slot.bind(c);
    return c;
}

template <class T, class... Args>
T* Form::designElement(ControlArray<T>& arr, const QString& name, int index, Control* container, double left,
                       double top, double width, double height, Args&&... args)
{
    T* c = new T(this, name, container, std::forward<Args>(args)...);
    c->setIndex(index);
    c->Move(left, top, width, height);
    arr.addDesignElement(c);
    return c;
}

}  // namespace rt
