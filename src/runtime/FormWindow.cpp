// The window and its frame: the top-level window each form shows in, the frame the window
// system draws round it (and the one it is taken to have until then), the spare menu bars kept
// from windows that went, and the retirement of a window that goes while another still waits for
// its first paint. A window's Width and Height count this frame; its inner area is what the frame
// leaves of them.
#include "runtime/FormWindow.h"

#include "runtime/FormDetail.h"
#include "runtime/Help.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <vector>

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

FormWindow::FormWindow(Form* f) : m_form(f)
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

FormWindow::~FormWindow()
{
    // A hidden window gives up its window-system side (its backing store and the list of
    // what awaits repainting) before its controls go: otherwise every control, as it is
    // destroyed, is looked up in that list together with all the controls inside it.
    if (!isVisible())
        destroy();
}

bool FormWindow::readyToGo()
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

bool FormWindow::focusNextPrevChild(bool next)
{
    m_form->settleTabStops();
    return QMainWindow::focusNextPrevChild(next);
}

bool FormWindow::event(QEvent* e)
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

void FormWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    m_awaitingPaint = true;
    if (QWindow* handle = windowHandle(); handle && handle != m_watched) {
        handle->installEventFilter(this);
        m_watched = handle;
    }
}

void FormWindow::hideEvent(QHideEvent* e)
{
    QMainWindow::hideEvent(e);
    if (m_awaitingPaint) {
        m_awaitingPaint = false;
        retirement().windowPainted();
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The window system's expose paints the whole window at once, before the event loop
    // turns again.
    if (watched == m_watched && e->type() == QEvent::Expose && m_awaitingPaint && m_watched->isExposed()) {
        m_awaitingPaint = false;
        retirement().windowPainted();
    }
    return QMainWindow::eventFilter(watched, e);
}

void FormWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (!suppressEvents)
        m_form->dispatch([this] { m_form->userClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (!suppressEvents)
        m_form->onWindowResized();
}

void FormWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (suppressEvents)
        return;
    if (e->type() == QEvent::WindowStateChange)
        m_form->onWindowStateChanged();
    else if (e->type() == QEvent::ActivationChange && isActiveWindow())
        m_form->onWindowActivated();
}

void FormWindow::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    if (!suppressEvents)
        m_form->onWindowPlaced();
}

void FormWindow::mouseMoveEvent(QMouseEvent* e)
{
    QMainWindow::mouseMoveEvent(e);
}

namespace {
bool windowReadyToGo(QObject* window) { return static_cast<FormWindow*>(window)->readyToGo(); }
}  // namespace

namespace detail {
bool hasWindowSystem()
{
    static const bool yes = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                            QGuiApplication::platformName() != QLatin1String("minimal");
    return yes;
}
}  // namespace detail

bool FormWindow::anotherAwaitsPaint() const
{
    for (Form* f : detail::registry())
        if (f->m_window && f->m_window != this && f->m_window->awaitingPaint())
            return true;
    return false;
}

namespace {
// The non-client area the twips sizes of a window include, until the window system has told
// us its own: a 4-pixel border on each side and a caption bar, so that Width and Height read
// like those of a framed window everywhere (offscreen too).
constexpr int kBorderPx = 4;
constexpr int kCaptionPx = 26;

// The frame the window system last drew round one of our windows shown normally, sizable or
// of a fixed size (a window manager may give only a sizable window a grip at its foot): a window
// of that kind not yet shown, or shown maximised or minimised, is taken to get the same. The frame
// round a maximised window tells nothing of it: its borders go and its title bar is drawn lower.
std::optional<QMargins>& seenFrame(bool sizable)
{
    static std::optional<QMargins> frames[2];
    return frames[sizable ? 1 : 0];
}

// The frames a test has the window system draw.
struct DrawnFrames {
    QMargins normal;
    std::optional<QMargins> maximised;
    std::optional<QMargins> fixedSize;
};

std::optional<DrawnFrames>& drawnFramesForTests()
{
    static std::optional<DrawnFrames> frames;
    return frames;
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

namespace detail {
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
}  // namespace detail

void Form::createWindow()
{
    m_owner = new QObject;
    m_window = new FormWindow(this);
    m_window->setObjectName(m_name);
    if (QMenuBar* bar = spareMenuBar())
        m_window->setMenuBar(bar);
}

void Form::destroyAllWindows()
{
    for (Form* f : detail::registry())
        if (f->m_loaded)
            f->destroyControls();
    // Windows held for another's first paint go now.
    retirement().release();
}

void Form::setDrawnFrameForTests(std::optional<QMargins> frame, std::optional<QMargins> maximised,
                                  std::optional<QMargins> fixedSize)
{
    drawnFramesForTests().reset();
    if (frame)
        drawnFramesForTests() = DrawnFrames{*frame, maximised, fixedSize};
    seenFrame(true) = frame;
    seenFrame(false) = fixedSize ? fixedSize : frame;
    for (Form* f : detail::registry())
        f->onWindowPlaced();
}

bool Form::sizable() const { return m_borderStyle != vbFixedSingle && m_borderStyle != vbFixedDialog; }

bool Form::shownMaximised() const
{
    return m_windowState == vbMaximized || (m_window && (m_window->windowState() & Qt::WindowMaximized));
}

std::optional<QMargins> Form::frameDrawnNowPx() const
{
    if (!m_window || !m_window->isVisible())
        return std::nullopt;
    if (const std::optional<DrawnFrames>& drawn = drawnFramesForTests()) {
        if (shownMaximised())
            return drawn->maximised.value_or(drawn->normal);
        return sizable() ? drawn->normal : drawn->fixedSize.value_or(drawn->normal);
    }
    // Only a window system that draws frames tells their size; headless platforms make up
    // their own, and the designed ones stand in for them.
    if (detail::hasWindowSystem())
        if (const QWindow* handle = m_window->windowHandle()) {
            const QMargins m = handle->frameMargins();
            if (!m.isNull())
                return m;
        }
    return std::nullopt;
}

QMargins Form::frameMarginsPx() const
{
    const std::optional<QMargins> now = frameDrawnNowPx();
    const bool shownNormally = m_windowState == vbNormal && !shownMaximised() &&
                               !(m_window && (m_window->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)));
    if (now && shownNormally) {
        seenFrame(sizable()) = now;
        return *now;
    }
    return windowFrameMarginsPx(sizable());
}

QMargins Form::windowFrameMarginsPx(bool sizable)
{
    return seenFrame(sizable).value_or(seenFrame(!sizable).value_or(
        QMargins(kBorderPx, kBorderPx + kCaptionPx, kBorderPx, kBorderPx)));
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

}  // namespace rt
