// Showing and hiding a window, modally or not, and what is modal while it is: the modal loop a
// window shown modally runs (and the script tests answer it from), which window is active, the
// unload that a handler may refuse, and the handlers themselves, each of which notes what was
// modal when it began, so that a window under a message box or a modal window refuses an action
// from outside the program but never one of the program's own.
#include "runtime/Form.h"

#include "runtime/FormDetail.h"
#include "runtime/FormWindow.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace rt {

namespace {
struct ModalScript {
    std::deque<std::function<void(Form&)>> actions;
    int watchdogMs = 5000;
};
ModalScript& modalScript()
{
    static ModalScript s;
    return s;
}
}  // namespace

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
    Form* previous = detail::activeFormRef();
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
    if (detail::hasWindowSystem() && m_windowState != vbMinimized) {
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
    if (detail::activeFormRef() == this)
        return;
    detail::activeFormRef() = this;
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
    if (detail::activeFormRef() == this)
        detail::activeFormRef() = nullptr;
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

namespace modalscript {
void onNextModal(std::function<void(Form&)> action) { modalScript().actions.push_back(std::move(action)); }
void clear() { modalScript().actions.clear(); }
void setWatchdogMs(int ms) { modalScript().watchdogMs = ms; }
int pending() { return (int)modalScript().actions.size(); }
}  // namespace modalscript

}  // namespace rt
