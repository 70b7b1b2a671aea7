// The window object itself: its load and the unload's end, its controls (the collection, the
// run-time elements loaded and unloaded, the tab order), its plain built-in properties, the menus
// and timers its design makes, the report of an error no handler traps, and the program's end.
// The window's frame, its modality and its geometry have files of their own beside this one.
#include "runtime/Form.h"

#include "runtime/DragDrop.h"
#include "runtime/FormDetail.h"
#include "runtime/FormWindow.h"
#include "runtime/MsgBox.h"
#include "runtime/OptionButton.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace rt {

namespace {
std::function<void(int)>& endHandler()
{
    static std::function<void(int)> h;
    return h;
}
}  // namespace

namespace detail {
std::vector<Form*>& registry()
{
    static std::vector<Form*> forms;
    return forms;
}

Form*& activeFormRef()
{
    static Form* f = nullptr;
    return f;
}
}  // namespace detail

Form::Form(QString name) : m_name(std::move(name)) { detail::registry().push_back(this); }

Form::~Form()
{
    auto& r = detail::registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (detail::activeFormRef() == this)
        detail::activeFormRef() = nullptr;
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

Form* Form::activeForm() { return detail::activeFormRef(); }
const std::vector<Form*>& Form::allForms() { return detail::registry(); }

QMainWindow* Form::window() const { return m_window.data(); }
QWidget* Form::clientArea() const { return m_window ? m_window->centralWidget() : nullptr; }

void Form::ensureLoaded()
{
    if (!m_loaded)
        Load();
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
    if (detail::activeFormRef() == this)
        detail::activeFormRef() = nullptr;
    // Handlers of this window may still be running: the widgets and controls go away when
    // the event loop next turns, not now.
    if (m_window) {
        m_window->suppressEvents = true;
        detail::keepMenuBar(*m_window);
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
    // Off screen as not visible, not only as a widget hidden: an element kept for reuse still
    // has its widget, which an assistive tool reaches, and takes nothing from it
    // (Control::refusesOutsideAction) until a load makes it an element again.
    c->setVisible(false);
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
