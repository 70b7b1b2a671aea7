#include "runtime/Control.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <utility>

namespace rt {

QString stripAccessKey(const QString& caption)
{
    if (!caption.contains(QLatin1Char('&')))
        return caption;
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

int mouseButtonsOf(Qt::MouseButtons b)
{
    int r = 0;
    if (b & Qt::LeftButton) r |= vbLeftButton;
    if (b & Qt::RightButton) r |= vbRightButton;
    if (b & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}

int shiftStateOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

namespace {
int keyCodeOf(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_F1: return 112;
    default: return k & 0xFFFF;
    }
}

// The keyboard (Tab, Shift+Tab, an arrow in an option group, an access key) or code moved the
// focus: a frame that scrolls shows where it went. A click lands on what the candidate already
// sees, and the window's activation gives the focus back where the candidate left it.
bool focusToBringIntoView(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: return true;
    default: return false;
    }
}

// Keys that carry no character where the windows were designed (Delete, the arrows, Home, End,
// the function keys) raise no KeyPress, whatever text this platform hands along with them:
// Delete comes with character 127 here, and a numeric filter would swallow it.
bool carriesCharacter(const QKeyEvent* e)
{
    if (e->text().isEmpty())
        return false;
    const int k = e->key();
    switch (k) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return false;
    default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35)
        return false;
    // Ctrl+Backspace is the one key that gives character 127 by design.
    return e->text().at(0).unicode() != 0x7F || k == Qt::Key_Backspace;
}
}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Form* form, const QString& name, Control* container)
    : QObject(form->controlOwner()), m_form(form), m_name(name), m_container(container)
{
    setObjectName(name);
    m_fontName = form->FontNameNoLoad();
    m_fontSize = form->FontSizeNoLoad();
    form->adoptControl(this);
}

Control::~Control() = default;

QWidget* Control::hostWidget() const { return m_container ? m_container->childArea() : m_form->clientArea(); }

void Control::attachWidget(QWidget* w)
{
    const bool startHidden = s_elementStartsHidden;
    s_elementStartsHidden = false;
    m_widget = w;
    // A widget made in its place skips becoming a child: made without a parent it starts as a
    // window of its own, which it then has to stop being.
    QWidget* parent = hostWidget();
    if (w->parentWidget() != parent)
        w->setParent(parent);
    w->setObjectName(m_name);
    w->installEventFilter(this);
    w->setAttribute(Qt::WA_Hover, true);
    w->setMouseTracking(true);
    // An element an array is building gets its font, colours and place from the element it
    // copies (copyCommonTo) right after this: until then it shows its container's font and
    // colours, which it may well keep sharing.
    if (!startHidden) {
        applyFont();
        applyColors();
        applyGeometry();
    }
    w->setVisible(m_visible && !startHidden);
    w->setEnabled(m_enabled);
}

namespace {
int s_placing = 0;  // the PlaceOnce standing
// The controls holding something back, in order. A control whose held work was done or dropped
// may still stand here, holding nothing: it is passed over.
std::deque<QPointer<Control>> s_heldBack;

// Shows what is held back, an error of one control reported and the rest still shown: the end
// of a placing and the start of a modal loop leave nothing held.
void showAllHeld()
{
    while (!s_heldBack.empty())
        reportUntrapped(&PlaceOnce::showHeldNow);
}
}  // namespace

PlaceOnce::PlaceOnce() { ++s_placing; }

PlaceOnce::~PlaceOnce()
{
    if (--s_placing > 0)
        return;
    showAllHeld();
}

void PlaceOnce::showHeldNow()
{
    while (!s_heldBack.empty()) {
        const QPointer<Control> c = s_heldBack.front();
        s_heldBack.pop_front();
        if (c)
            c->showHeldNow();
    }
}

int PlaceOnce::depth() { return s_placing; }

bool PlaceOnce::holdsAny()
{
    return std::any_of(s_heldBack.begin(), s_heldBack.end(), [](const QPointer<Control>& c) { return c && c->m_held; });
}

// Held work is shown control by control, each with the placing off, before the depth is
// taken: a flush that cannot finish leaves the placing standing as it was.
PlacingPaused::PlacingPaused() : m_depth(s_placing)
{
    showAllHeld();
    s_placing = 0;
}

PlacingPaused::~PlacingPaused() { s_placing = m_depth; }

bool Control::hold(Held what)
{
    if (s_placing == 0)
        return false;
    if (!m_held)
        s_heldBack.emplace_back(this);
    m_held |= what;
    return true;
}

void Control::showHeld(unsigned what)
{
    if (what & HeldPlace)
        applyGeometry();
    if ((what & HeldShow) && m_visible && m_widget)
        m_widget->setVisible(true);
}

void Control::showHeldNow()
{
    // What a control does when it is placed (a caption's font fitted to its width) is done at
    // once, not held back again.
    const QScopedValueRollback<int> placingNow(s_placing, 0);
    showHeld(std::exchange(m_held, 0u));
}

QRect Control::pixelPlace() const
{
    QRect r(Screen::toPixelsX(m_left), Screen::toPixelsY(m_top), std::max(0, Screen::toPixelsX(m_width)),
            std::max(0, Screen::toPixelsY(m_height)));
    // The place and the size are each taken to the nearest pixel (and a scaled layout to whole
    // twips before that), so a control that ends where its container ends could end a pixel past
    // it on screen, where the container cuts that pixel off: one that ends within half a pixel
    // of its container's edge ends with the container there too.
    if (!m_container)
        return r;
    const QSize room = m_container->pixelPlace().size();
    if (m_left + m_width <= m_container->Width() + Screen::TwipsPerPixelX() / 2 && r.x() + r.width() > room.width())
        r.setWidth(std::max(0, room.width() - r.x()));
    if (m_top + m_height <= m_container->Height() + Screen::TwipsPerPixelY() / 2 && r.y() + r.height() > room.height())
        r.setHeight(std::max(0, room.height() - r.y()));
    return r;
}

void Control::applyGeometry()
{
    if (!m_widget || hold(HeldPlace))
        return;
    m_widget->setGeometry(pixelPlace());
    // A caption fitted to the old width is fitted again.
    if (m_fittedWidthPx >= 0 && m_fittedWidthPx != m_widget->width())
        applyFont();
}

namespace detail {
void setForeground(QPalette& pal, QPalette::ColorRole role, const QColor& c)
{
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    pal.setColor(QPalette::Disabled, role, QApplication::palette().color(QPalette::Disabled, role));
}

QPalette sharedPalette(const QPalette& pal)
{
    // The windows use a handful of colour sets; the bound keeps a long session's few.
    static std::vector<QPalette> seen;
    auto found = std::find(seen.begin(), seen.end(), pal);
    if (found == seen.end()) {
        if (seen.size() >= 64)
            seen.clear();
        seen.push_back(pal);
        found = seen.end() - 1;
    }
    QPalette shared = *found;
    shared.setCurrentColorGroup(pal.currentColorGroup());
    return shared;
}
}  // namespace detail

namespace {
// The brush QPalette::setColor would put there is the one already there.
bool holds(const QPalette& pal, QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& c)
{
    const QBrush& b = pal.brush(group, role);
    return b.style() == Qt::SolidPattern && b.color() == c && b.transform().isIdentity();
}

bool holdsForeground(const QPalette& pal, QPalette::ColorRole role, const QColor& c)
{
    return holds(pal, QPalette::Active, role, c) && holds(pal, QPalette::Inactive, role, c) &&
           holds(pal, QPalette::Disabled, role, QApplication::palette().color(QPalette::Disabled, role));
}

bool holdsBackground(const QPalette& pal, QPalette::ColorRole role, const QColor& c)
{
    return holds(pal, QPalette::Active, role, c) && holds(pal, QPalette::Inactive, role, c) &&
           holds(pal, QPalette::Disabled, role, c);
}

// Does the palette hold a control's back and fore colours (in the base roles too, for an edit
// box or a list)? A palette's key names its colours for as long as it lives, and the controls
// of a window share a few palettes (every option of a long list its container's): each answer
// is worked out once.
struct ColoursAsked {
    qint64 palette = 0, application = 0;
    OleColor back = 0, fore = 0;
    bool edit = false;
    bool operator==(const ColoursAsked&) const = default;
};
size_t qHash(const ColoursAsked& k, size_t seed = 0)
{
    return qHashMulti(seed, k.palette, k.application, k.back, k.fore, k.edit);
}

bool holdsColours(const QPalette& pal, OleColor backColour, OleColor foreColour, bool edit)
{
    static QHash<ColoursAsked, bool> known;
    const ColoursAsked asked{pal.cacheKey(), QApplication::palette().cacheKey(), backColour, foreColour, edit};
    return detail::remembered(known, asked, [&] {
        const QColor back = toQColor(backColour), fore = toQColor(foreColour);
        return holdsBackground(pal, QPalette::Window, back) && holdsForeground(pal, QPalette::WindowText, fore) &&
               (!edit || (holdsBackground(pal, QPalette::Base, back) && holdsForeground(pal, QPalette::Text, fore)));
    });
}
}  // namespace

void Control::applyColors()
{
    if (!m_widget)
        return;
    const bool editColors = qobject_cast<QLineEdit*>(m_widget) || qobject_cast<QAbstractScrollArea*>(m_widget);
    const bool autoFill = kind() == ControlKind::CheckBox || kind() == ControlKind::OptionButton;
    // Most controls show the colours their container already has (every option of a long list
    // does): a palette that holds them already is left as it is, without building a copy to
    // compare it with.
    if (holdsColours(m_widget->palette(), m_backColor, m_foreColor, editColors)) {
        if (autoFill)
            fillBackground(m_backColor != syscolor::ButtonFace);
        return;
    }
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Window, toQColor(m_backColor));
    detail::setForeground(pal, QPalette::WindowText, toQColor(m_foreColor));
    // Edit boxes and lists paint their face and text in the base roles, not the window ones.
    if (editColors) {
        pal.setColor(QPalette::Base, toQColor(m_backColor));
        detail::setForeground(pal, QPalette::Text, toQColor(m_foreColor));
    }
    // A control whose colours are those its container already shows it shares the container's
    // palette rather than holding a copy of its own (a list of options in a frame costs a
    // palette each otherwise); should the container's colours change later, the control takes
    // its own again (the palette change reaches it below, in eventFilter). Setting a palette the
    // widget already holds changes nothing on screen but still costs a round of change events.
    if (pal != m_widget->palette())
        m_widget->setPalette(pal);
    if (autoFill)
        fillBackground(m_backColor != syscolor::ButtonFace);
}

void Control::fillBackground(bool fill)
{
    // Asked of a widget that holds no extra data yet, the toolkit makes some even to say no.
    if (m_widget->autoFillBackground() != fill)
        m_widget->setAutoFillBackground(fill);
}

size_t qHash(const Control::FitInputs& in, size_t seed)
{
    return qHashMulti(seed, in.face, in.text, in.points, in.bold, in.italic, in.underline, in.room);
}

namespace {
// The width of a one-line caption in a font. Every load of a window fits the same captions
// again, and an array's elements repeat their template's: each is measured once.
int captionAdvance(const QFont& font, const QString& text)
{
    static QHash<std::pair<QFont, QString>, int> widths;
    return detail::remembered(widths, std::pair<QFont, QString>{font, text},
                      [&] { return QFontMetrics(font).horizontalAdvance(text); });
}
}  // namespace

// The free faces that stand in for the designed ones run a little wider at the same size, so
// a one-line caption the design just fitted would be cut off: it is shown at the largest
// pixel size, down to four fifths of the designed one, at which it fits its control. A caption
// that does not fit even so keeps the designed size. FontSize() always reads the designed size.
QFont Control::fittedFont(const QString& caption) const
{
    FitInputs in;
    in.face = m_fontName;
    in.points = m_fontSize;
    in.bold = m_fontBold;
    in.italic = m_fontItalic;
    in.underline = m_fontUnderline;
    in.text = caption;
    const bool oneLine = !in.text.isEmpty() && !in.text.contains(QLatin1Char('\n'));
    in.room = oneLine ? captionRoomPx() : 0;
    if (m_fitKnown && in == m_fitInputs)
        return m_fitted;

    // The same inputs give the same font wherever they come from: the windows fit the same
    // captions at every load, and the elements of a list fit captions alike.
    static QHash<FitInputs, QFont> fits;
    const QFont f = detail::remembered(fits, in, [&] {
        QFont font = makeFont(m_fontName, m_fontSize, m_fontBold, m_fontItalic, m_fontUnderline);
        const int designed = font.pixelSize();
        if (oneLine && in.room > 0 && captionAdvance(font, in.text) > in.room) {
            const int least = std::max(1, (designed * 4 + 4) / 5);
            int px = designed - 1;
            for (; px >= least; --px) {
                font.setPixelSize(px);
                if (captionAdvance(font, in.text) <= in.room)
                    break;
            }
            if (px < least)
                font.setPixelSize(designed);
        }
        return font;
    });
    m_fitInputs = std::move(in);
    m_fitted = f;
    m_fitKnown = true;
    return f;
}

void Control::applyFont()
{
    if (!m_widget)
        return;
    const QString caption = singleLineCaption();
    m_fittedWidthPx = caption.isEmpty() ? -1 : m_widget->width();
    const QFont f = fittedFont(caption);
    // As with the colours: the container's font, when it is the one, is shared.
    if (m_widget->font() != f)
        m_widget->setFont(f);
}

void Control::setLeft(double v) { m_left = v; applyGeometry(); }
void Control::setTop(double v) { m_top = v; applyGeometry(); }
void Control::setWidth(double v) { m_width = std::max(0.0, v); applyGeometry(); }
void Control::setHeight(double v) { m_height = std::max(0.0, v); applyGeometry(); }
void Control::Move(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    if (width >= 0)
        m_width = width;
    if (height >= 0)
        m_height = height;
    applyGeometry();
}

void Control::setVisible(bool v)
{
    m_visible = v;
    if (!m_widget)
        return;
    // A widget shown is told of its place as it shows: one shown while a placing stands shows
    // when the placing ends, at its last place, or it would be placed twice.
    if (v) {
        if (m_widget->isHidden() && !hold(HeldShow))
            m_widget->setVisible(true);
        return;
    }
    m_held &= ~HeldShow;
    m_widget->setVisible(false);
}

void Control::setEnabled(bool v)
{
    m_enabled = v;
    if (m_widget)
        m_widget->setEnabled(v);
}

void Control::setBackColor(OleColor c) { m_backColor = c; applyColors(); }
void Control::setForeColor(OleColor c) { m_foreColor = c; applyColors(); }

void Control::setToolTipText(const QString& t)
{
    m_toolTip = t;
    if (m_widget) {
        // A tool tip that looks like markup would be rendered as such; keep it plain.
        const QString tip = t.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(t.toHtmlEscaped());
        if (m_widget->toolTip() != tip)
            m_widget->setToolTip(tip);
        // Each new description is announced to assistive tools; the same one again is not news.
        if (m_widget->accessibleDescription() != t)
            m_widget->setAccessibleDescription(t);
    }
}

void Control::setFontName(const QString& f) { m_fontName = f; applyFont(); }
void Control::setFontSize(double pt) { m_fontSize = pt; applyFont(); }
void Control::setFontBold(bool b) { m_fontBold = b; applyFont(); }
void Control::setFontItalic(bool b) { m_fontItalic = b; applyFont(); }
void Control::setFontUnderline(bool b) { m_fontUnderline = b; applyFont(); }
void Control::setFont(const QString& face, double pt, bool bold)
{
    m_fontName = face;
    m_fontSize = pt;
    m_fontBold = bold;
    applyFont();
}

void Control::setAccessibleLabel(const QString& label)
{
    if (m_widget)
        m_widget->setAccessibleName(label);
}

void Control::SetFocus()
{
    if (!m_visible || !m_enabled)
        throw RtError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    for (Control* c = this; c; c = c->m_container)
        if (c->m_held & HeldShow)
            c->showHeldNow();
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
    m_form->noteFocus(this);
}

bool Control::hasFocus() const { return m_form->focusedControl() == this; }

void Control::ZOrder(int position)
{
    if (!m_widget)
        return;
    if (position == 0)
        m_widget->raise();
    else
        m_widget->lower();
}

bool Control::isShowing() const
{
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_visible)
            return false;
    return m_form->isLoaded() && m_form->VisibleNoLoad();
}

bool Control::userClick()
{
    if (!m_enabled || m_locked || refusesOutsideAction())
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(m_widget)) {
        b->click();
        return true;
    }
    raise(Click);
    return true;
}

void Control::raise(const std::function<void()>& handler)
{
    if (!handler)
        return;
    // An assistive tool reaches the controls of a window under a message box or modal window,
    // which the window system keeps clicks and keys from: its press runs no handler there.
    if (m_form->refusesOutsideAction())
        return;
    m_form->dispatch(handler);
}

bool Control::refusesOutsideAction() const { return !isShowing() || m_form->refusesOutsideAction(); }

bool Control::refusesOutsideText(bool readOnly) const
{
    return readOnly || (m_widget && !m_widget->isEnabled()) || refusesOutsideAction();
}

void Control::copyCommonTo(Control* o) const
{
    o->m_backColor = m_backColor;
    o->m_foreColor = m_foreColor;
    o->m_toolTip = m_toolTip;
    o->m_tag = m_tag;
    o->m_fontName = m_fontName;
    o->m_fontSize = m_fontSize;
    o->m_fontBold = m_fontBold;
    o->m_fontItalic = m_fontItalic;
    o->m_fontUnderline = m_fontUnderline;
    o->m_enabled = m_enabled;
    o->setLocked(m_locked);
    o->m_dragMode = m_dragMode;
    o->m_dragIcon = m_dragIcon;
    o->m_labelBeside = m_labelBeside;
    o->m_index = -1;
    o->applyFont();
    o->applyColors();
    o->setToolTipText(m_toolTip);
    o->setEnabled(m_enabled);
    // Elements loaded at run time start hidden, at the place of element 0.
    o->Move(m_left, m_top, m_width, m_height);
    o->setVisible(false);
}

void Control::matchElement(Control* c) const
{
    if (c->BackColor() != BackColor())
        c->setBackColor(BackColor());
    if (c->ForeColor() != ForeColor())
        c->setForeColor(ForeColor());
    if (c->Enabled() != Enabled())
        c->setEnabled(Enabled());
    if (c->Locked() != Locked())
        c->setLocked(Locked());
    if (c->ToolTipText() != ToolTipText())
        c->setToolTipText(ToolTipText());
    if (c->Tag() != Tag())
        c->setTag(Tag());
    if (c->FontName() != FontName())
        c->setFontName(FontName());
    if (c->FontBold() != FontBold())
        c->setFontBold(FontBold());
    if (c->FontItalic() != FontItalic())
        c->setFontItalic(FontItalic());
    if (c->FontUnderline() != FontUnderline())
        c->setFontUnderline(FontUnderline());
    if (c->DragMode() != DragMode())
        c->setDragMode(DragMode());
    if (c->DragIcon().cacheKey() != DragIcon().cacheKey())
        c->setDragIcon(DragIcon());
    c->m_labelBeside = m_labelBeside;
}

void Control::restartAsNewElement()
{
    Click = DblClick = Change = GotFocus = LostFocus = nullptr;
    KeyDown = KeyUp = nullptr;
    KeyPress = nullptr;
    MouseDown = MouseUp = MouseMove = nullptr;
    DragDrop = nullptr;
    DragOver = nullptr;
    m_tabIndex = 0;
    m_leftPressed = false;
    if (!m_widget)
        return;
    m_widget->raise();
    QWidget* last = m_widget->window()->previousInFocusChain();
    if (last && last != m_widget)
        QWidget::setTabOrder(last, m_widget);
}

bool Control::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        int code = keyCodeOf(ke);
        const int shift = shiftStateOf(ke->modifiers());
        if (m_form->keyPreview())
            m_form->dispatch([&] { m_form->previewKeyDown(code, shift); });
        if (code && KeyDown)
            m_form->dispatch([&] { KeyDown(code, shift); });
        if (code == 0)
            return true;
        if (KeyPress && carriesCharacter(ke)) {
            int ascii = ke->text().at(0).unicode();
            if (ascii == '\r' || ascii == '\n')
                ascii = 13;
            m_form->dispatch([&] { KeyPress(ascii); });
            if (ascii == 0)
                return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        // A disabled control, or one inside a disabled container, takes no mouse input; the
        // event still passes this filter on its way to the widget, which refuses it.
        if (!m_widget->isEnabled())
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const double x = Screen::toTwipsX((int)me->position().x());
        const double y = Screen::toTwipsY((int)me->position().y());
        const int shift = shiftStateOf(me->modifiers());
        // Labels and images have no click of their own: a left press and release on the
        // control is one, after MouseUp; the second press of a double click is DblClick instead.
        const bool clicksHere = kind() == ControlKind::Label || kind() == ControlKind::Image;
        if (event->type() == QEvent::MouseButtonPress) {
            m_leftPressed = clicksHere && me->button() == Qt::LeftButton;
            if (MouseDown)
                m_form->dispatch([&] { MouseDown(mouseButtonsOf(me->button()), shift, x, y); });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const bool click = m_leftPressed && me->button() == Qt::LeftButton &&
                               m_widget->rect().contains(me->position().toPoint());
            m_leftPressed = false;
            if (MouseUp)
                m_form->dispatch([&] { MouseUp(mouseButtonsOf(me->button()), shift, x, y); });
            if (click && m_enabled)
                raise(Click);
        } else if (event->type() == QEvent::MouseMove && MouseMove) {
            m_form->dispatch([&] { MouseMove(mouseButtonsOf(me->buttons()), shift, x, y); });
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            m_leftPressed = false;
            if (DblClick)
                m_form->dispatch([&] { DblClick(); });
        }
        return false;
    }
    case QEvent::PaletteChange:
        // The container's colours changed under a control that shared them.
        if (!m_widget->testAttribute(Qt::WA_SetPalette))
            applyColors();
        return false;
    case QEvent::FontChange:
        if (!m_widget->testAttribute(Qt::WA_SetFont))
            applyFont();
        return false;
    case QEvent::FocusIn:
        m_form->noteFocus(this);
        if (focusToBringIntoView(static_cast<QFocusEvent*>(event)->reason()))
            // Once the handler that moved the focus has done its work (a question being laid
            // out, say), and only if the control still has it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_widget && m_widget->window()->focusWidget() == m_widget && isShowing())
                        m_form->dispatch([this] { scrollIntoView(this); });
                },
                Qt::QueuedConnection);
        if (GotFocus)
            m_form->dispatch([&] { GotFocus(); });
        return false;
    case QEvent::FocusOut:
        if (LostFocus)
            m_form->dispatch([&] { LostFocus(); });
        return false;
    default: return false;
    }
}

}  // namespace rt
