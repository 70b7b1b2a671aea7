#include "runtime/DragDrop.h"

#include "runtime/Form.h"
#include "runtime/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>

namespace rt {

namespace {

struct DragState {
    bool active = false;
    QPointer<Control> source;
    Form* sourceForm = nullptr;
    DragManager::Hit over;       // where the last DragOver went
    bool overSomething = false;  // the pointer is over a window of the program
    QPoint pos;                  // the pointer, screen pixels
    bool havePos = false;
    QPoint grabOffset;           // the pointer's place on the source when the drag began
    QPointer<QWidget> outline;
    bool cursorSet = false;
};

DragState& st()
{
    static DragState s;
    return s;
}

bool formAlive(Form* f)
{
    if (!f)
        return false;
    const auto& all = Form::allForms();
    return std::find(all.begin(), all.end(), f) != all.end() && f->isLoaded();
}

// The control whose widget (or inner area) w is, on window f.
Control* controlOn(Form* f, const QWidget* w)
{
    for (Control* c : f->controlsNoLoad())
        if (c->widget() == w || (c->widget() && c->childArea() == w))
            return c;
    return nullptr;
}

// The control a widget belongs to, on any window: w itself or the nearest widget around it.
Control* controlOfWidget(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        for (Form* f : Form::allForms())
            if (f->isLoaded())
                if (Control* c = controlOn(f, w))
                    return c;
    return nullptr;
}

bool sameHit(const DragManager::Hit& a, const DragManager::Hit& b)
{
    return a.form == b.form && a.onForm == b.onForm && a.control.data() == b.control.data();
}

// The outline of the dragged control: a frame of its size that follows the pointer, keeping the
// place at which the control was taken. It takes no input, so it never stands in the way of a drop.
QWidget* makeOutline(const QSize& size)
{
    auto* w = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                       Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setObjectName(QStringLiteral("dragOutline"));
    const QSize s = size.expandedTo(QSize(6, 6));
    w->resize(s);
    // Only the frame is drawn: what lies under the dragged control stays visible. (A headless
    // screen has no window shapes; the outline is all there is to follow there anyway.)
    const QRect r(QPoint(0, 0), s);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->setMask(QRegion(r).subtracted(QRegion(r.adjusted(2, 2, -2, -2))));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    return w;
}

void showCarriedPicture(Control& source)
{
    DragState& s = st();
    if (!source.DragIcon().isNull()) {
        const QPixmap& icon = source.DragIcon();
        QGuiApplication::setOverrideCursor(QCursor(icon, icon.width() / 2, icon.height() / 2));
        s.cursorSet = true;
        return;
    }
    if (!source.widget())
        return;
    s.outline = makeOutline(source.widget()->size());
    s.outline->move(s.pos - s.grabOffset);
    s.outline->show();
}

void moveCarriedPicture()
{
    DragState& s = st();
    if (s.outline)
        s.outline->move(s.pos - s.grabOffset);
}

void removeCarriedPicture()
{
    DragState& s = st();
    if (s.cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        s.cursorSet = false;
    }
    if (s.outline) {
        s.outline->hide();
        s.outline->deleteLater();
    }
    s.outline = nullptr;
}

QPointF twipsOf(const QPoint& local) { return {Screen::toTwipsX(local.x()), Screen::toTwipsY(local.y())}; }

// Watches every mouse event of the program: it keeps the pointer's place, turns the moves and
// the release of a drag into drag events, and starts the drags of controls in automatic mode.
class DragWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease &&
            t != QEvent::MouseButtonDblClick)
            return false;
        // The window system hands each event to the window first and then to the widget; the
        // widget's copy is the one to look at.
        if (!watched->isWidgetType())
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        DragState& s = st();
        if (static_cast<QWidget*>(watched)->window() == s.outline.data())
            return false;
        const QPoint global = me->globalPosition().toPoint();
        s.pos = global;
        s.havePos = true;
        if (s.active) {
            // While a drag holds the pointer the controls see no mouse events of their own.
            if (t == QEvent::MouseMove)
                DragManager::pointerMoved(global);
            else if (t == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton)
                DragManager::drop();
            return true;
        }
        if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            Control* c = controlOfWidget(static_cast<QWidget*>(watched));
            if (c && c->DragMode() == vbAutomatic && c->widget() && c->widget()->isEnabled()) {
                DragManager::begin(*c);
                return s.active;
            }
        }
        return false;
    }
};

}  // namespace

// ---------------------------------------------------------------- the control's side

void Control::Drag(int action)
{
    switch (action) {
    case vbBeginDrag: DragManager::begin(*this); break;
    case vbEndDrag:
        if (DragManager::source() == this)
            DragManager::drop();
        break;
    case vbDragCancel:
        if (DragManager::source() == this)
            DragManager::cancel();
        break;
    default: throw RtError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    }
}

void Control::setDragMode(int mode)
{
    if (mode != vbManual && mode != vbAutomatic)
        throw RtError(380, QStringLiteral("Invalid property value"));
    m_dragMode = mode;
    if (mode == vbAutomatic)
        DragManager::ensureWatching();
}

// ---------------------------------------------------------------- the manager

bool DragManager::dragging() { return st().active; }
Control* DragManager::source() { return st().active ? st().source.data() : nullptr; }
Control* DragManager::target() { return st().active ? st().over.control.data() : nullptr; }
Form* DragManager::targetForm() { return st().active && st().overSomething ? st().over.form : nullptr; }

QPoint DragManager::pointerPos() { return st().havePos ? st().pos : QCursor::pos(); }

void DragManager::notePointer(const QPoint& globalPos)
{
    st().pos = globalPos;
    st().havePos = true;
}

void DragManager::ensureWatching()
{
    static DragWatcher* watcher = nullptr;
    if (watcher || !QCoreApplication::instance())
        return;
    watcher = new DragWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

DragManager::Hit DragManager::hitTest(const QPoint& globalPos, Form* preferred)
{
    // The source's own window first: windows may overlap, and a drag mostly stays on its window.
    std::vector<Form*> order;
    if (formAlive(preferred))
        order.push_back(preferred);
    if (Form* active = Form::activeForm(); formAlive(active) && active != preferred)
        order.push_back(active);
    for (Form* f : Form::allForms())
        if (formAlive(f) && std::find(order.begin(), order.end(), f) == order.end())
            order.push_back(f);

    for (Form* f : order) {
        QWidget* client = f->clientArea();
        if (!client || !f->window() || !f->window()->isVisible())
            continue;
        const QPoint local = client->mapFromGlobal(globalPos);
        if (!client->rect().contains(local))
            continue;
        Control* c = nullptr;
        for (QWidget* w = client->childAt(local); w && w != client && !c; w = w->parentWidget())
            c = controlOn(f, w);
        // A disabled control takes no drop: the event goes to the first enabled container, or
        // to the window's own area.
        while (c && !(c->widget() && c->widget()->isEnabled()))
            c = c->Container();
        Hit h;
        h.form = f;
        h.control = c;
        h.onForm = c == nullptr;
        return h;
    }
    return Hit{};
}

void DragManager::raiseOver(const Hit& at, Control* source, const QPoint& globalPos, int state)
{
    if (!formAlive(at.form))
        return;
    if (Control* c = at.control.data()) {
        if (!c->DragOver || !c->widget())
            return;
        const QPointF p = twipsOf(c->widget()->mapFromGlobal(globalPos));
        c->form()->dispatch([&] { c->DragOver(source, p.x(), p.y(), state); });
        return;
    }
    if (!at.onForm || !at.form->clientArea())
        return;
    Form* f = at.form;
    const QPointF p = twipsOf(f->clientArea()->mapFromGlobal(globalPos));
    f->dispatch([&] { f->Form_DragOver(source, p.x(), p.y(), state); });
}

void DragManager::raiseDrop(const Hit& at, Control* source, const QPoint& globalPos)
{
    if (!formAlive(at.form))
        return;
    if (Control* c = at.control.data()) {
        // A locked control shows what it holds and takes nothing dropped on it.
        if (!c->DragDrop || !c->widget() || c->Locked())
            return;
        const QPointF p = twipsOf(c->widget()->mapFromGlobal(globalPos));
        c->form()->dispatch([&] { c->DragDrop(source, p.x(), p.y()); });
        return;
    }
    Form* f = at.form;
    if (!at.onForm || !f->clientArea())
        return;
    const QPointF p = twipsOf(f->clientArea()->mapFromGlobal(globalPos));
    f->dispatch([&] { f->Form_DragDrop(source, p.x(), p.y()); });
}

void DragManager::begin(Control& source)
{
    DragState& s = st();
    if (s.active && s.source.data() == &source)
        return;
    // A disabled control, or one not on screen, starts no drag.
    if (!source.widget() || !source.widget()->isEnabled() || !source.isShowing())
        return;
    if (s.active)
        cancel();
    ensureWatching();
    if (!s.havePos) {
        s.pos = QCursor::pos();
        s.havePos = true;
    }
    s.active = true;
    s.source = &source;
    s.sourceForm = source.form();
    s.over = Hit{};
    s.overSomething = false;
    const QRect inside(QPoint(0, 0), source.widget()->size());
    QPoint grab = source.widget()->mapFromGlobal(s.pos);
    grab.setX(std::clamp(grab.x(), 0, std::max(0, inside.width() - 1)));
    grab.setY(std::clamp(grab.y(), 0, std::max(0, inside.height() - 1)));
    s.grabOffset = grab;
    showCarriedPicture(source);
}

void DragManager::pointerMoved(const QPoint& globalPos)
{
    DragState& s = st();
    s.pos = globalPos;
    s.havePos = true;
    if (!s.active)
        return;
    // A source that went with its window (or was unloaded) ends the drag quietly.
    if (!s.source || !formAlive(s.sourceForm)) {
        finish();
        return;
    }
    moveCarriedPicture();
    const Hit now = hitTest(globalPos, s.sourceForm);
    const bool onSomething = now.form != nullptr;
    Control* source = s.source.data();
    if (s.overSomething && onSomething && sameHit(now, s.over)) {
        raiseOver(now, source, globalPos, vbOver);
        return;
    }
    const Hit before = s.over;
    const bool wasOver = s.overSomething;
    s.over = now;
    s.overSomething = onSomething;
    if (wasOver)
        raiseOver(before, source, globalPos, vbLeave);
    // A leave handler may have ended the drag.
    if (onSomething && s.active && s.source)
        raiseOver(now, s.source.data(), globalPos, vbEnter);
}

void DragManager::finish()
{
    DragState& s = st();
    s.active = false;
    s.source = nullptr;
    s.sourceForm = nullptr;
    s.over = Hit{};
    s.overSomething = false;
    removeCarriedPicture();
}

void DragManager::drop()
{
    DragState& s = st();
    if (!s.active)
        return;
    QPointer<Control> source = s.source;
    const bool sourceAlive = source && formAlive(s.sourceForm);
    const QPoint at = s.pos;
    const Hit h = sourceAlive ? hitTest(at, s.sourceForm) : Hit{};
    // The drag is over before the drop runs: a drop handler may start another drag or wait in a
    // message box.
    finish();
    if (sourceAlive && h.form && source)
        raiseDrop(h, source.data(), at);
}

void DragManager::forget(Control* c)
{
    DragState& s = st();
    if (s.source == c)
        s.source = nullptr;
    if (s.over.control == c)
        s.over.control = nullptr;
}

void DragManager::cancel()
{
    DragState& s = st();
    if (!s.active)
        return;
    const Hit before = s.over;
    const bool wasOver = s.overSomething;
    QPointer<Control> source = s.source;
    const QPoint at = s.pos;
    finish();
    if (wasOver && source)
        raiseOver(before, source.data(), at, vbLeave);
}

QPixmap DragManager::standardIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A card lifted off the page: a shadow, the card, and three lines of text on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(7, 9, 23, 17), 2, 2);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(255, 255, 230));
    p.drawRoundedRect(QRectF(3.5, 5.5, 23, 17), 2, 2);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    for (int y : {10, 14, 18})
        p.drawLine(QPointF(7, y + 0.5), QPointF(y == 18 ? 16 : 23, y + 0.5));
    return pm;
}

// ---------------------------------------------------------------- the scripted pointer

namespace pointer {
namespace {
struct Script {
    QPointer<QWidget> grab;
    Qt::MouseButtons held;
    QPoint last;
};
Script& script()
{
    static Script s;
    return s;
}

Qt::MouseButton qtButton(int button)
{
    switch (button) {
    case vbRightButton: return Qt::RightButton;
    case vbMiddleButton: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers qtModifiers(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}

void send(QWidget* to, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods = {})
{
    if (!to)
        return;
    const QPointF local = to->mapFromGlobal(QPointF(global));
    const QPointF scene = to->window()->mapFromGlobal(QPointF(global));
    QMouseEvent ev(type, local, scene, QPointF(global), button, buttons, mods);
    QApplication::sendEvent(to, &ev);
}

QPoint globalOf(QWidget* w, double x, double y)
{
    return w->mapToGlobal(QPoint(Screen::toPixelsX(x), Screen::toPixelsY(y)));
}
}  // namespace

void press(Control& control, double x, double y, int button, int shift)
{
    DragManager::ensureWatching();
    Script& s = script();
    QWidget* w = control.widget();
    if (!w)
        return;
    s.last = globalOf(w, x, y);
    // The widget pressed on takes every event of the gesture, as the window system's grab does.
    if (!s.grab)
        s.grab = w;
    s.held |= qtButton(button);
    send(s.grab, QEvent::MouseButtonPress, s.last, qtButton(button), s.held, qtModifiers(shift));
}

void moveTo(Control& control, double x, double y)
{
    Script& s = script();
    if (!control.widget())
        return;
    s.last = globalOf(control.widget(), x, y);
    send(s.grab ? s.grab.data() : control.widget(), QEvent::MouseMove, s.last, Qt::NoButton, s.held);
}

void moveToForm(Form& form, double x, double y)
{
    Script& s = script();
    QWidget* client = form.clientArea();
    if (!client)
        return;
    s.last = globalOf(client, x, y);
    send(s.grab ? s.grab.data() : client, QEvent::MouseMove, s.last, Qt::NoButton, s.held);
}

void release(int button)
{
    Script& s = script();
    s.held &= ~Qt::MouseButtons(qtButton(button));
    QWidget* to = s.grab.data();
    if (s.held == Qt::NoButton)
        s.grab = nullptr;
    send(to, QEvent::MouseButtonRelease, s.last, qtButton(button), s.held);
}

void reset()
{
    script() = Script{};
    if (DragManager::dragging())
        DragManager::cancel();
}
}  // namespace pointer

}  // namespace rt
