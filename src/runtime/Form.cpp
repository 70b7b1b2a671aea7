#include "runtime/Form.h"

#include "runtime/DragDrop.h"
#include "runtime/Help.h"
#include "runtime/MsgBox.h"
#include "runtime/OptionButton.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <QWindow>

namespace rt {

namespace {
// Whether a window whose deletion is due may go now (FormWindow::readyToGo).
bool windowReadyToGo(QObject* window);

// Windows that went while the window shown in their place had not been painted yet. They are
// taken apart once it has been, so that the candidate sees the new window first; a window that
// is hidden again unpainted, or is never painted (minimised), lets them go too, and so does a
// second at the latest. Only windows whose deletion was already due are held: every handler
// that ran on them has returned.
class Retirement : public QObject {
public:
    Retirement()
    {
        m_fallback.setSingleShot(true);
        m_fallback.setInterval(1000);
        QObject::connect(&m_fallback, &QTimer::timeout, this, [this] { release(); });
    }
    void hold(QObject* window)
    {
        m_held.emplace_back(window);
        if (!m_fallback.isActive())
            m_fallback.start();
    }
    // A window was painted, or will not be: the windows held go when the event loop next turns.
    void windowPainted()
    {
        if (m_held.empty() || m_releasePosted)
            return;
        m_releasePosted = true;
        QCoreApplication::postEvent(this, new QEvent(kRelease));
    }
    void release()
    {
        m_fallback.stop();
        std::vector<QPointer<QObject>> held;
        held.swap(m_held);
        for (const QPointer<QObject>& w : held)
            if (w && windowReadyToGo(w.data()))
                delete w.data();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kRelease)
            return QObject::event(e);
        m_releasePosted = false;
        release();
        return true;
    }

private:
    static constexpr QEvent::Type kRelease = QEvent::Type(QEvent::User + 38);
    std::vector<QPointer<QObject>> m_held;
    QTimer m_fallback;
    bool m_releasePosted = false;
};

// Made once and never destroyed: at the very end of the process the windows it may still hold
// are left to the process's end, as the application is gone by then.
Retirement& retirement()
{
    static Retirement* r = new Retirement;
    return *r;
}
}  // namespace

// The top-level window of a form: it turns the window system's events into the form's.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form* f) : m_form(f)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* client = new QWidget(this);
        client->setObjectName(QStringLiteral("client"));
        client->setAutoFillBackground(true);
        setCentralWidget(client);
        // F1 anywhere in any window opens the application's help file, whatever control has the
        // focus, as the platform's run time did for every form; help belongs to this window.
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        f1->setContext(Qt::WindowShortcut);
        QObject::connect(f1, &QShortcut::activated, this, [this] {
            if (!suppressEvents)
                m_form->dispatch([this] { help::showApplicationHelp(this); });
        });
    }
    ~FormWindow() override
    {
        // A hidden window gives up its window-system side (its backing store and the list of
        // what awaits repainting) before its controls go: otherwise every control, as it is
        // destroyed, is looked up in that list together with all the controls inside it.
        if (!isVisible())
            destroy();
    }
    Form* form() const { return m_form; }
    bool suppressEvents = false;

    // A window goes only once nothing of it is in use. A modal dialog with this window as its
    // parent (a message box, a printer or font dialog) is held on the stack of the code waiting
    // for its answer, and would go with the window under it; a handler of this window waiting
    // under a message box or modal window would return into controls that are gone. The
    // window then goes once the dialog has gone, or once its last handler has returned.
    bool readyToGo()
    {
        for (QObject* child : children())
            if (auto* dialog = qobject_cast<QDialog*>(child); dialog && dialog->isVisible() && dialog->isModal()) {
                QObject::connect(dialog, &QObject::destroyed, this, [this] { deleteLater(); });
                return false;
            }
        if (handlersRunning > 0) {
            goesAfterHandlers = true;
            return false;
        }
        return true;
    }
    int handlersRunning = 0;
    bool goesAfterHandlers = false;

protected:
    // Tab and Shift+Tab come here from whichever control has the focus.
    bool focusNextPrevChild(bool next) override
    {
        m_form->settleTabStops();
        return QMainWindow::focusNextPrevChild(next);
    }

public:
    // Shown and not painted yet.
    bool awaitingPaint() const { return m_awaitingPaint && isVisible(); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DeferredDelete && !readyToGo())
            return true;
        // A window whose time to go comes while another window waits for its first paint goes
        // after that paint.
        if (e->type() == QEvent::DeferredDelete && !m_held && anotherAwaitsPaint()) {
            m_held = true;
            // Its window-system side goes now: the memory of its backing store is there for the
            // new window's first paint to take.
            destroy();
            retirement().hold(this);
            return true;
        }
        return QMainWindow::event(e);
    }
    void showEvent(QShowEvent* e) override
    {
        QMainWindow::showEvent(e);
        m_awaitingPaint = true;
        if (QWindow* handle = windowHandle(); handle && handle != m_watched) {
            handle->installEventFilter(this);
            m_watched = handle;
        }
    }
    void hideEvent(QHideEvent* e) override
    {
        QMainWindow::hideEvent(e);
        if (m_awaitingPaint) {
            m_awaitingPaint = false;
            retirement().windowPainted();
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The window system's expose paints the whole window at once, before the event loop
        // turns again.
        if (watched == m_watched && e->type() == QEvent::Expose && m_awaitingPaint && m_watched->isExposed()) {
            m_awaitingPaint = false;
            retirement().windowPainted();
        }
        return QMainWindow::eventFilter(watched, e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (!suppressEvents)
            m_form->dispatch([this] { m_form->userClose(); });
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QMainWindow::resizeEvent(e);
        if (!suppressEvents)
            m_form->onWindowResized();
    }
    void changeEvent(QEvent* e) override
    {
        QMainWindow::changeEvent(e);
        if (suppressEvents)
            return;
        if (e->type() == QEvent::WindowStateChange)
            m_form->onWindowStateChanged();
        else if (e->type() == QEvent::ActivationChange && isActiveWindow())
            m_form->onWindowActivated();
    }
    void moveEvent(QMoveEvent* e) override
    {
        QMainWindow::moveEvent(e);
        if (!suppressEvents)
            m_form->onWindowPlaced();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        QMainWindow::mouseMoveEvent(e);
    }

private:
    bool anotherAwaitsPaint() const;

    Form* m_form;
    bool m_awaitingPaint = false;
    bool m_held = false;
    QPointer<QWindow> m_watched;
};

namespace {
bool windowReadyToGo(QObject* window) { return static_cast<FormWindow*>(window)->readyToGo(); }

// A window system runs (not a headless platform): windows have frames and a stack to raise in.
bool hasWindowSystem()
{
    static const bool yes = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                            QGuiApplication::platformName() != QLatin1String("minimal");
    return yes;
}

std::vector<Form*>& registry()
{
    static std::vector<Form*> forms;
    return forms;
}
}  // namespace

bool FormWindow::anotherAwaitsPaint() const
{
    for (Form* f : registry())
        if (f->m_window && f->m_window != this && f->m_window->awaitingPaint())
            return true;
    return false;
}

namespace {
Form*& activeFormRef()
{
    static Form* f = nullptr;
    return f;
}
struct ModalScript {
    std::deque<std::function<void(Form&)>> actions;
    int watchdogMs = 5000;
};
ModalScript& modalScript()
{
    static ModalScript s;
    return s;
}
std::function<void(int)>& endHandler()
{
    static std::function<void(int)> h;
    return h;
}

// The non-client area the twips sizes of a window include, until the window system has told
// us its own: a 4-pixel border on each side and a caption bar, so that Width and Height read
// like those of a framed window everywhere (offscreen too).
constexpr int kBorderPx = 4;
constexpr int kCaptionPx = 26;

// The frame the window system last drew round one of our windows: a window not yet shown is
// taken to get the same.
std::optional<QMargins>& seenFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

// The frame a test has the window system draw.
std::optional<QMargins>& drawnFrameForTests()
{
    static std::optional<QMargins> frame;
    return frame;
}

// Making a menu bar decodes its style's pictures anew: the bar of a window that goes is kept,
// emptied, for the next window loaded. Only bars on show are kept; a window without menus
// hides its own, and it goes with the window.
constexpr size_t kSpareMenuBars = 4;

QWidget* menuBarShelf()
{
    static QPointer<QWidget> shelf;
    if (!shelf)
        shelf = new QWidget;
    return shelf;
}

std::vector<QPointer<QMenuBar>>& spareMenuBars()
{
    static std::vector<QPointer<QMenuBar>> bars;
    return bars;
}

void keepMenuBar(QMainWindow& window)
{
    auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
    if (!bar || bar->isHidden() || spareMenuBars().size() >= kSpareMenuBars)
        return;
    // The window's menus and items stay with the window and go when it goes, as a handler
    // may be running from one of them.
    for (QAction* a : bar->actions()) {
        bar->removeAction(a);
        if (auto* menu = a->menu<QMenu*>(); menu && menu->parent() == bar)
            menu->setParent(&window, menu->windowFlags());
        else if (a->parent() == bar)
            a->setParent(&window);
    }
    window.layout()->setMenuBar(nullptr);
    bar->setParent(menuBarShelf());
    spareMenuBars().emplace_back(bar);
}

QMenuBar* spareMenuBar()
{
    auto& bars = spareMenuBars();
    while (!bars.empty()) {
        QPointer<QMenuBar> bar = bars.back();
        bars.pop_back();
        if (bar)
            return bar;
    }
    return nullptr;
}
}  // namespace

Form::Form(QString name) : m_name(std::move(name)) { registry().push_back(this); }

Form::~Form()
{
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (activeFormRef() == this)
        activeFormRef() = nullptr;
    // At the very end of the process the application may be gone: leave the widgets alone then,
    // and the settle timer with them.
    if (QCoreApplication::instance()) {
        delete m_window.data();
        delete m_owner;
    } else {
        (void)m_sizeSettle.release();
    }
}

void Form::settleTabStops()
{
    if (!m_tabStopsStale)
        return;
    m_tabStopsStale = false;
    // One settling per group: the options of one container.
    std::vector<const Control*> settled;
    for (Control* c : m_controls) {
        if (c->kind() != ControlKind::OptionButton || !c->widget())
            continue;
        if (std::find(settled.begin(), settled.end(), c->Container()) != settled.end())
            continue;
        settled.push_back(c->Container());
        static_cast<OptionButton*>(c)->settleTabStop();
    }
}

Form* Form::activeForm() { return activeFormRef(); }
const std::vector<Form*>& Form::allForms() { return registry(); }

QMainWindow* Form::window() const { return m_window.data(); }
QWidget* Form::clientArea() const { return m_window ? m_window->centralWidget() : nullptr; }

void Form::ensureLoaded()
{
    if (!m_loaded)
        Load();
}

void Form::createWindow()
{
    m_owner = new QObject;
    m_window = new FormWindow(this);
    m_window->setObjectName(m_name);
    if (QMenuBar* bar = spareMenuBar())
        m_window->setMenuBar(bar);
}

void Form::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_loading = true;
    // Each load starts from the design: nothing set by code on the last set of controls stays.
    m_centeredOnce = false;
    setLeastClientSize(0, 0);
    m_caption.clear();
    m_enabled = true;
    m_backColor = syscolor::ButtonFace;
    m_left = m_top = 0;
    m_visible = false;
    m_windowState = vbNormal;
    m_focused = nullptr;
    createWindow();
    m_window->suppressEvents = true;
    createControls();
    // The menu bar shows its menus; their items wait for them to open, but for those with keys.
    for (Control* c : m_controls)
        if (c->kind() == ControlKind::Menu) {
            auto* m = static_cast<Menu*>(c);
            if (!m->parentMenu() || !m->Shortcut().isEmpty())
                m->realize();
        }
    if (m_window->menuBar()->actions().isEmpty())
        m_window->menuBar()->hide();
    m_window->setWindowTitle(m_caption);
    QPalette pal = m_window->centralWidget()->palette();
    pal.setColor(QPalette::Window, toQColor(m_backColor));
    m_window->centralWidget()->setPalette(pal);
    // Exactly the buttons the design gives the window: without the customise hint the window
    // system adds its own minimise and maximise buttons.
    Qt::WindowFlags flags = (m_showInTaskbar ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    m_window->setWindowFlags(flags);
    applyWindowGeometry();
    m_window->suppressEvents = false;
    m_loading = false;
    Form_Initialize();
    Form_Load();
}

int layoutPercent(double current, double base)
{
    if (base == 0)
        return 100;
    const double hundredfold = std::nearbyint(current * 100);
    if (!std::isfinite(hundredfold) || hundredfold < std::numeric_limits<std::int32_t>::min() ||
        hundredfold > std::numeric_limits<std::int32_t>::max())
        return 100;
    return (int)((std::int64_t)hundredfold / (std::int64_t)base);
}

QPoint Form::percentOfLayoutBase()
{
    const QSizeF base = m_layoutBase.value_or(QSizeF(0, 0));
    return QPoint(layoutPercent(ScaleWidth(), base.width()), layoutPercent(ScaleHeight(), base.height()));
}

double Form::pictureScale()
{
    const QPoint at = percentOfLayoutBase();
    // A window with no inner area shows no picture; it is drawn at the scale of the size the
    // window comes back at.
    if (at.x() <= 0 || at.y() <= 0)
        return std::min(m_designScaleX, m_designScaleY);
    return std::min(m_designScaleX * at.x() / 100.0, m_designScaleY * at.y() / 100.0);
}

QSizeF Form::boxPictureScale(int placedAcross, int placedDown)
{
    const QPoint at = percentOfLayoutBase();
    return QSizeF((double)at.x() / placedAcross, (double)at.y() / placedDown);
}

void Form::setDrawnFrameForTests(std::optional<QMargins> frame)
{
    drawnFrameForTests() = frame;
    seenFrame() = frame;
    for (Form* f : registry())
        f->onWindowPlaced();
}

void Form::onWindowPlaced()
{
    // By the time the window system places a shown window its frame is known: windows loaded
    // later are sized with it, and a least size of the whole window leaves it out from now on.
    (void)frameMarginsPx();
    if (m_leastCountsFrame && m_window && m_windowState == vbNormal && !m_applyingGeometry)
        m_window->setMinimumSize(leastSizePx());
    followMaximisedArea();
}

void Form::noteMaximisedArea()
{
    // Until the window system has sized the window for its new state, the frame tells its area.
    m_givenArea = QSizeF();
    if (m_windowState == vbMaximized)
        m_maximisedArea = QSizeF(ScaleWidth(), ScaleHeight());
}

void Form::followMaximisedArea()
{
    if (!m_window || !m_visible || m_applyingGeometry || m_windowState != vbMaximized)
        return;
    const QSizeF area(ScaleWidth(), ScaleHeight());
    if (area == m_maximisedArea)
        return;
    m_maximisedArea = area;
    dispatch([this] { Form_Resize(); });
}

QMargins Form::frameMarginsPx() const
{
    if (drawnFrameForTests())
        return *drawnFrameForTests();
    // Only a window system that draws frames tells their size; headless platforms make up
    // their own, and the designed ones stand in for them.
    if (hasWindowSystem() && m_window && m_window->isVisible())
        if (const QWindow* handle = m_window->windowHandle()) {
            const QMargins m = handle->frameMargins();
            if (!m.isNull()) {
                seenFrame() = m;
                return m;
            }
        }
    if (seenFrame())
        return *seenFrame();
    return QMargins(kBorderPx, kBorderPx + kCaptionPx, kBorderPx, kBorderPx);
}

int Form::menuBarPx() const
{
    return (m_window && !m_window->menuBar()->isHidden()) ? m_window->menuBar()->sizeHint().height() : 0;
}

double Form::frameExtraWidth() const
{
    const QMargins f = frameMarginsPx();
    return (f.left() + f.right()) * Screen::TwipsPerPixelX();
}

double Form::frameExtraHeight() const
{
    const QMargins f = frameMarginsPx();
    return (f.top() + f.bottom() + menuBarPx()) * Screen::TwipsPerPixelY();
}

void Form::applyWindowGeometry()
{
    if (!m_window)
        return;
    m_applyingGeometry = true;
    // A window never grows past the screen, its frame and title bar included, as the window
    // system holds every window to: what does not fit is taken off the inner area.
    const QMargins f = frameMarginsPx();
    const int menuPx = menuBarPx();
    const int maxW = std::max(1, Screen::toPixelsX(Screen::Width()) - f.left() - f.right());
    const int maxH = std::max(1, Screen::toPixelsY(Screen::Height()) - f.top() - f.bottom() - menuPx);
    if (Screen::toPixelsX(m_clientWidth) > maxW)
        m_clientWidth = Screen::toTwipsX(maxW);
    if (Screen::toPixelsY(m_clientHeight) > maxH)
        m_clientHeight = Screen::toTwipsY(maxH);
    const QSizeF least = leastClientSize();
    m_clientWidth = std::max(m_clientWidth, least.width());
    m_clientHeight = std::max(m_clientHeight, least.height());
    const int w = std::max(1, Screen::toPixelsX(m_clientWidth));
    const int h = std::max(1, Screen::toPixelsY(m_clientHeight)) + menuPx;
    if (m_borderStyle == vbFixedSingle || m_borderStyle == vbFixedDialog) {
        m_window->setFixedSize(w, h);
    } else {
        if (!least.isEmpty())
            m_window->setMinimumSize(leastSizePx());
        m_window->resize(w, h);
    }
    m_window->move(Screen::toPixelsX(m_left), Screen::toPixelsY(m_top));
    m_applyingGeometry = false;
}

QSize Form::leastSizePx() const
{
    const QSizeF least = leastClientSize();
    return QSize(Screen::toPixelsX(least.width()), Screen::toPixelsY(least.height()) + menuBarPx());
}

QSizeF Form::leastClientSize() const
{
    if (m_leastWidth <= 0 || m_leastHeight <= 0)
        return QSizeF(0, 0);
    // A least size of the whole window leaves the frame's share of it out of the inner area.
    const double width = m_leastWidth - (m_leastCountsFrame ? frameExtraWidth() : 0);
    const double height = m_leastHeight - (m_leastCountsFrame ? frameExtraHeight() : 0);
    const QMargins f = frameMarginsPx();
    const int maxW = std::max(1, Screen::toPixelsX(Screen::Width()) - f.left() - f.right());
    const int maxH = std::max(1, Screen::toPixelsY(Screen::Height()) - f.top() - f.bottom() - menuBarPx());
    // As many whole pixels as the area takes, a part of one counted whole.
    const auto pixels = [](double twips, double perPixel) { return (int)std::ceil(twips / perPixel - 1e-6); };
    return QSizeF(Screen::toTwipsX(std::min(maxW, pixels(width, Screen::TwipsPerPixelX()))),
                  Screen::toTwipsY(std::min(maxH, pixels(height, Screen::TwipsPerPixelY()))));
}

void Form::setDesignClientSize(double widthTwips, double heightTwips)
{
    m_clientWidth = widthTwips;
    m_clientHeight = heightTwips;
}

void Form::Show(int modal)
{
    ensureLoaded();
    if (!m_loaded)
        return;  // the load handler unloaded the window again
    if (m_centered && !m_centeredOnce) {
        m_centeredOnce = true;
        m_left = std::max(0.0, (Screen::Width() - (m_clientWidth + frameExtraWidth())) / 2);
        m_top = std::max(0.0, (Screen::Height() - (m_clientHeight + frameExtraHeight())) / 2);
        applyWindowGeometry();
    }
    Form* previous = activeFormRef();
    if (modal)
        m_window->setWindowModality(Qt::ApplicationModal);
    m_visible = true;
    m_window->suppressEvents = true;
    if (m_windowState == vbMaximized)
        m_window->showMaximized();
    else if (m_windowState == vbMinimized)
        m_window->showMinimized();
    else
        m_window->show();
    if (hasWindowSystem() && m_windowState != vbMinimized) {
        // A window shown comes to the front with the keyboard, as the candidate expects: some
        // window managers leave a tool window (one kept out of the taskbar) unfocused, so that
        // Enter would still press the window underneath.
        m_window->raise();
        m_window->activateWindow();
    }
    m_window->suppressEvents = false;
    becomeActive();
    if (!modal)
        return;
    const PlacingPaused paused;

    auto& script = modalScript();
    if (!script.actions.empty()) {
        auto action = std::move(script.actions.front());
        script.actions.pop_front();
        dispatch([&] { action(*this); });
    }
    if (m_loaded && m_visible) {
        QEventLoop loop;
        m_loops.push_back(&loop);
        QTimer watchdog;
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            // Headless runs have no one to close the window: give up rather than hang.
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, &loop, [this] {
                qWarning("modal window %s still open after the watchdog; closing", qPrintable(m_name));
                Hide();
            });
            watchdog.start(script.watchdogMs);
        }
        loop.exec();
        m_loops.erase(std::remove(m_loops.begin(), m_loops.end(), &loop), m_loops.end());
    }
    if (m_window)
        m_window->setWindowModality(Qt::NonModal);
    // The window system may already have handed the activation back while the loop ran down;
    // the owner is activated once either way.
    if (previous && previous != this && previous->m_loaded && previous->m_visible)
        previous->becomeActive();
}

void Form::becomeActive()
{
    if (activeFormRef() == this)
        return;
    activeFormRef() = this;
    dispatch([this] { Form_Activate(); });
}

void Form::onWindowActivated()
{
    (void)frameMarginsPx();
    if (m_loaded && m_visible && m_loops.empty() == false)
        return;
    if (m_loaded && m_visible && !m_loading)
        becomeActive();
}

void Form::quitModalLoops()
{
    for (QEventLoop* l : m_loops)
        l->quit();
}

void Form::Hide()
{
    ensureLoaded();
    m_visible = false;
    if (m_window) {
        m_window->suppressEvents = true;
        m_window->hide();
        m_window->suppressEvents = false;
    }
    if (activeFormRef() == this)
        activeFormRef() = nullptr;
    quitModalLoops();
}

bool Form::Unload() { return unloadWithMode(vbFormCode); }

bool Form::userClose() { return unloadWithMode(vbFormControlMenu); }

bool Form::unloadWithMode(int mode)
{
    if (!m_loaded || m_unloading)
        return true;
    m_unloading = true;
    int cancel = 0;
    try {
        Form_QueryUnload(cancel, mode);
        if (!cancel && m_loaded)
            Form_Unload(cancel);
    } catch (...) {
        m_unloading = false;
        throw;
    }
    m_unloading = false;
    if (cancel)
        return false;
    if (m_loaded)
        destroyControls();
    return true;
}

void Form::destroyControls()
{
    // Timers stop with their window: a tick already due must not load the window again before
    // the controls are gone.
    for (Control* c : m_controls)
        if (c->kind() == ControlKind::Timer)
            c->setEnabled(false);
    // Hiding a window hides each shown widget in it one by one, with events to each and, on
    // this Qt, an accessibility object made for each. Its controls go with it, so they are
    // taken off the screen at once; with an assistive tool listening, it hears of each one.
    if (m_window && m_window->isVisible() && !QAccessible::isActive())
        for (Control* c : m_controls)
            if (QWidget* w = c->widget(); w && !w->isHidden()) {
                w->setAttribute(Qt::WA_WState_Visible, false);
                w->setAttribute(Qt::WA_WState_Hidden, true);
            }
    for (Control* c : m_controls)
        c->dropHeld();
    for (ControlSlot* s : m_slots)
        s->reset();
    m_controls.clear();
    m_sizeSettle.reset();
    m_sizeMoving = false;
    m_focused = nullptr;
    m_loaded = false;
    m_visible = false;
    if (activeFormRef() == this)
        activeFormRef() = nullptr;
    // Handlers of this window may still be running: the widgets and controls go away when
    // the event loop next turns, not now.
    if (m_window) {
        m_window->suppressEvents = true;
        keepMenuBar(*m_window);
        m_window->hide();
        // The controls go with their window, after its widgets.
        if (m_owner)
            m_owner->setParent(m_window);
        m_window->deleteLater();
    } else if (m_owner) {
        m_owner->deleteLater();
    }
    m_window = nullptr;
    m_owner = nullptr;
    quitModalLoops();
}

void Form::destroyAllWindows()
{
    for (Form* f : registry())
        if (f->m_loaded)
            f->destroyControls();
    // Windows held for another's first paint go now.
    retirement().release();
}

const std::vector<Control*>& Form::Controls()
{
    ensureLoaded();
    // The collection holds every control, those whose loading waits for their first use too.
    for (ControlSlot* s : m_slots)
        s->loadDue();
    return m_controls;
}

void Form::adoptControl(Control* c) { m_controls.push_back(c); }

// A control leaves the window's controls and the screen.
void Form::takeOutControl(Control* c)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), c), m_controls.end());
    if (m_focused == c)
        m_focused = nullptr;
    c->dropHeld();
    if (c->widget())
        c->widget()->hide();
}

void Form::dropControl(Control* c)
{
    if (c->kind() == ControlKind::Timer)
        c->setEnabled(false);
    takeOutControl(c);
    if (c->widget())
        c->widget()->deleteLater();
    if (c->kind() == ControlKind::Menu)
        static_cast<Menu*>(c)->removeItem();
    c->deleteLater();
}

void placeInTabOrderAfter(Control* before, Control* element)
{
    QWidget* a = before ? before->widget() : nullptr;
    QWidget* b = element->widget();
    if (!a || !b || a == b || a->window() != b->window())
        return;
    QWidget::setTabOrder(a, b);
}

void Form::parkControl(Control* c)
{
    takeOutControl(c);
    DragManager::forget(c);
}

Control* Form::findControl(const QString& name, int index) const
{
    for (Control* c : m_controls)
        if (c->Name() == name && (index < 0 || c->Index() == index))
            return c;
    return nullptr;
}

QString Form::Caption()
{
    ensureLoaded();
    return m_caption;
}

void Form::setCaption(const QString& c)
{
    ensureLoaded();
    m_caption = c;
    if (m_window)
        m_window->setWindowTitle(c);
}

int Form::WindowState()
{
    ensureLoaded();
    return m_windowState;
}

void Form::setWindowState(int state)
{
    ensureLoaded();
    if (state == m_windowState)
        return;
    m_windowState = state;
    if (m_window && m_visible) {
        m_window->suppressEvents = true;
        if (state == vbMaximized)
            m_window->showMaximized();
        else if (state == vbMinimized)
            m_window->showMinimized();
        else
            m_window->showNormal();
        m_window->suppressEvents = false;
    }
    noteMaximisedArea();
    // A window maximised, minimised or restored takes its new size at once, not by a drag.
    m_sizeMoving = false;
    dispatch([this] { Form_Resize(); });
}

double Form::Left() { ensureLoaded(); return m_left; }
double Form::Top() { ensureLoaded(); return m_top; }

// Width and Height are the outer size, frame and title bar included; ScaleWidth and
// ScaleHeight the inner area the controls are placed in.
double Form::Width()
{
    ensureLoaded();
    // A maximised window's side borders lie just off the screen.
    if (m_windowState == vbMaximized)
        return Screen::Width() + frameExtraWidth() - (frameMarginsPx().left() + frameMarginsPx().right()) * Screen::TwipsPerPixelX();
    return m_clientWidth + frameExtraWidth();
}

double Form::Height()
{
    ensureLoaded();
    if (m_windowState == vbMaximized)
        return Screen::Height();
    return m_clientHeight + frameExtraHeight();
}

double Form::ScaleWidth()
{
    ensureLoaded();
    if (m_windowState == vbMinimized)
        return 0;
    if (m_windowState == vbMaximized)
        return m_givenArea.isEmpty() ? Screen::Width() : m_givenArea.width();
    return m_clientWidth;
}

double Form::ScaleHeight()
{
    ensureLoaded();
    if (m_windowState == vbMinimized)
        return 0;
    if (m_windowState == vbMaximized)
        return !m_givenArea.isEmpty() ? m_givenArea.height()
                                      : Screen::Height() - (frameExtraHeight() - 2 * frameMarginsPx().bottom() * Screen::TwipsPerPixelY());
    return m_clientHeight;
}

void Form::setLeft(double v) { ensureLoaded(); m_left = v; applyWindowGeometry(); }
void Form::setTop(double v) { ensureLoaded(); m_top = v; applyWindowGeometry(); }

void Form::resizeClient(double width, double height)
{
    const double oldWidth = m_clientWidth, oldHeight = m_clientHeight;
    if (width >= 0)
        m_clientWidth = std::max(0.0, width - frameExtraWidth());
    if (height >= 0)
        m_clientHeight = std::max(0.0, height - frameExtraHeight());
    applyWindowGeometry();
    // Resize comes with a change of size only: a size the screen holds the window back from
    // is no change, and a handler that asks for it again does not run once more.
    if (m_clientWidth != oldWidth || m_clientHeight != oldHeight)
        dispatch([this] { Form_Resize(); });
}

void Form::setWidth(double v)
{
    ensureLoaded();
    resizeClient(v, -1);
}

void Form::setHeight(double v)
{
    ensureLoaded();
    resizeClient(-1, v);
}

void Form::Move(double left, double top, double width, double height)
{
    ensureLoaded();
    m_left = left;
    m_top = top;
    if (width >= 0 || height >= 0)
        resizeClient(width, height);
    else
        applyWindowGeometry();
}

bool Form::Visible() { ensureLoaded(); return m_visible; }

void Form::setVisible(bool v)
{
    if (v)
        Show();
    else
        Hide();
}

bool Form::Enabled() { ensureLoaded(); return m_enabled; }

void Form::setEnabled(bool v)
{
    ensureLoaded();
    m_enabled = v;
    if (m_window)
        m_window->setEnabled(v);
}

OleColor Form::BackColor() { ensureLoaded(); return m_backColor; }

void Form::setBackColor(OleColor c)
{
    ensureLoaded();
    m_backColor = c;
    if (m_window) {
        QPalette pal = m_window->centralWidget()->palette();
        pal.setColor(QPalette::Window, toQColor(c));
        m_window->centralWidget()->setPalette(pal);
    }
}

namespace {
// A drag's sizes come a frame or a few apart: a fifth of a second without one is a hand that
// has stopped.
constexpr int kSizeSettlesMs = 200;
}  // namespace

void Form::onWindowResized()
{
    // The frame a window system reports can lag behind the one it has drawn round a maximised
    // window, and nothing tells the window when the report catches up: its area is the one given.
    if (m_windowState == vbMaximized && m_window && !m_applyingGeometry && (hasWindowSystem() || s_windowSystemSizes))
        m_givenArea = QSizeF(Screen::toTwipsX(m_window->centralWidget()->width()),
                             Screen::toTwipsY(m_window->centralWidget()->height()));
    if (m_windowState == vbMaximized)
        followMaximisedArea();
    if (!m_window || m_applyingGeometry || m_windowState != vbNormal)
        return;
    const QSize s = m_window->centralWidget()->size();
    const double w = Screen::toTwipsX(s.width()), h = Screen::toTwipsY(s.height());
    const bool same =
        std::abs(w - m_clientWidth) < Screen::TwipsPerPixelX() && std::abs(h - m_clientHeight) < Screen::TwipsPerPixelY();
    if (!same) {
        m_clientWidth = w;
        m_clientHeight = h;
    }
    askForLeastSize();
    // A size given at once has had its own Resize.
    if (m_window->centralWidget()->size() != s)
        return;
    if (!same) {
        m_sizeMoving = sizeSettleTimer().isWaiting();
        sizeSettleTimer().start(kSizeSettlesMs);
        dispatch([this] { Form_Resize(); });
    }
}

void Form::askForLeastSize()
{
    const QSize least = m_window ? m_window->size().expandedTo(m_window->minimumSize()) : QSize();
    if (m_window && m_windowState == vbNormal && least != m_window->size())
        m_window->resize(least);
}

SingleShot& Form::sizeSettleTimer()
{
    if (!m_sizeSettle)
        m_sizeSettle = std::make_unique<SingleShot>([this] {
            m_sizeMoving = false;
            askForLeastSize();
            for (Control* c : m_controls)
                if (c->kind() == ControlKind::PictureBox || c->kind() == ControlKind::Image)
                    static_cast<PictureBox*>(c)->sizeSettled();
        });
    return *m_sizeSettle;
}

void Form::onWindowStateChanged()
{
    if (!m_window)
        return;
    const Qt::WindowStates st = m_window->windowState();
    const int state = (st & Qt::WindowMinimized) ? vbMinimized : (st & Qt::WindowMaximized) ? vbMaximized : vbNormal;
    if (state == m_windowState)
        return;
    m_windowState = state;
    noteMaximisedArea();
    m_sizeMoving = false;
    dispatch([this] { Form_Resize(); });
}

namespace {
// What is modal: the window every other window is held under (a shown message box, a window
// shown modally, a printer or font dialog) and the innermost message box open, counted apart as
// one answered from a script has no window.
struct ModalMark {
    QPointer<QWindow> window;
    quint64 box = 0;
    bool operator==(const ModalMark& o) const { return window == o.window && box == o.box; }
};

std::vector<quint64>& openBoxes()
{
    static std::vector<quint64> boxes;
    return boxes;
}

ModalMark modalNow()
{
    return {QGuiApplication::modalWindow(), openBoxes().empty() ? 0 : openBoxes().back()};
}

// What was modal when each running handler began, the innermost last.
std::vector<ModalMark>& handlerMarks()
{
    static std::vector<ModalMark> marks;
    return marks;
}

// One handler running on a window: the window stays while it runs (FormWindow::readyToGo).
class HandlerRun {
public:
    explicit HandlerRun(FormWindow* window) : m_window(window)
    {
        if (m_window)
            ++m_window->handlersRunning;
        handlerMarks().push_back(modalNow());
    }
    ~HandlerRun()
    {
        handlerMarks().pop_back();
        if (m_window && --m_window->handlersRunning == 0 && m_window->goesAfterHandlers)
            m_window->deleteLater();
    }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;

private:
    QPointer<FormWindow> m_window;
};
}  // namespace

MessageBoxOpen::MessageBoxOpen()
{
    static quint64 serial = 0;
    openBoxes().push_back(++serial);
}

MessageBoxOpen::~MessageBoxOpen() { openBoxes().pop_back(); }

bool Form::refusesOutsideAction() const
{
    const ModalMark now = modalNow();
    if (!now.box) {
        if (!now.window)
            return false;
        // The modal window itself takes actions, and so does any window it owns.
        const QWindow* mine = m_window ? m_window->windowHandle() : nullptr;
        if (mine && (mine == now.window || now.window->isAncestorOf(mine)))
            return false;
    }
    return handlerMarks().empty() || !(handlerMarks().back() == now);
}

void Form::dispatch(const std::function<void()>& handler)
{
    HandlerRun run(m_window.data());
    reportUntrapped(handler);
}

void reportUntrapped(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RtError& e) {
        MsgBox(QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(e.number()).arg(e.description()), vbCritical,
               AppTitle());
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(err::InvalidProcedureCall).arg(QString::fromUtf8(e.what())),
               vbCritical, AppTitle());
    }
}

Menu* Form::menu(Ctl<Menu>& slot, const QString& name, Menu* parent, const QString& caption)
{
    auto* m = new Menu(this, name, parent);
    m->setCaption(caption);
    slot.bind(m);
    return m;
}

Menu* Form::menuElement(ControlArray<Menu>& arr, const QString& name, int index, Menu* parent, const QString& caption)
{
    auto* m = new Menu(this, name, parent);
    m->setIndex(index);
    m->setCaption(caption);
    arr.addDesignElement(m);
    return m;
}

Timer* Form::timer(Ctl<Timer>& slot, const QString& name, int interval, bool enabled)
{
    auto* t = new Timer(this, name);
    t->setInterval(interval);
    t->setEnabled(enabled);
    slot.bind(t);
    return t;
}

namespace modalscript {
void onNextModal(std::function<void(Form&)> action) { modalScript().actions.push_back(std::move(action)); }
void clear() { modalScript().actions.clear(); }
void setWatchdogMs(int ms) { modalScript().watchdogMs = ms; }
int pending() { return (int)modalScript().actions.size(); }
}  // namespace modalscript

void setProgramEndHandler(std::function<void(int)> handler) { endHandler() = std::move(handler); }

void endProgram(int code)
{
    if (endHandler()) {
        endHandler()(code);
        return;
    }
    // The program ends at once: no window's close handling runs. Everything a candidate
    // answered is already in the database, written with full synchronisation.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace rt
