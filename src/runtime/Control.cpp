#include "runtime/Control.h"

#include "runtime/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace rt {

QString stripAccessKey(const QString& caption)
{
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

void Control::attachWidget(QWidget* w)
{
    const bool startHidden = s_elementStartsHidden;
    s_elementStartsHidden = false;
    m_widget = w;
    QWidget* parent = m_container ? m_container->childArea() : m_form->clientArea();
    w->setParent(parent);
    w->setObjectName(m_name);
    w->installEventFilter(this);
    w->setAttribute(Qt::WA_Hover, true);
    w->setMouseTracking(true);
    applyFont();
    applyColors();
    applyGeometry();
    w->setVisible(m_visible && !startHidden);
    w->setEnabled(m_enabled);
}

void Control::applyGeometry()
{
    if (!m_widget)
        return;
    m_widget->setGeometry(Screen::toPixelsX(m_left), Screen::toPixelsY(m_top),
                          std::max(0, Screen::toPixelsX(m_width)), std::max(0, Screen::toPixelsY(m_height)));
    // A caption fitted to the old width is fitted again.
    if (m_fittedWidthPx >= 0 && m_fittedWidthPx != m_widget->width())
        applyFont();
}

namespace {
// A fore colour is the text of an enabled control; a disabled one keeps the greyed text of the
// system, as disabled controls are drawn.
void setForeground(QPalette& pal, QPalette::ColorRole role, const QColor& c)
{
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    pal.setColor(QPalette::Disabled, role, QApplication::palette().color(QPalette::Disabled, role));
}
}  // namespace

void Control::applyColors()
{
    if (!m_widget)
        return;
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Window, toQColor(m_backColor));
    setForeground(pal, QPalette::WindowText, toQColor(m_foreColor));
    // Edit boxes and lists paint their face and text in the base roles, not the window ones.
    if (qobject_cast<QLineEdit*>(m_widget) || qobject_cast<QAbstractScrollArea*>(m_widget)) {
        pal.setColor(QPalette::Base, toQColor(m_backColor));
        setForeground(pal, QPalette::Text, toQColor(m_foreColor));
    }
    // Setting a palette the widget already holds as its own changes nothing on screen but
    // still costs a round of change events through the widget; a control built from an element
    // of its array comes here twice with the same colours.
    if (!m_widget->testAttribute(Qt::WA_SetPalette) || pal != m_widget->palette())
        m_widget->setPalette(pal);
    if (kind() == ControlKind::CheckBox || kind() == ControlKind::OptionButton)
        m_widget->setAutoFillBackground(m_backColor != syscolor::ButtonFace);
}

namespace {
// A measure of text kept for the next time it is asked for. The texts of a session are a few
// thousand at most; a bound keeps a long session small.
template <class Key, class Value, class Measure>
Value remembered(QHash<Key, Value>& kept, Key key, Measure measure)
{
    const auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    const Value value = measure();
    if (kept.size() >= 4096)
        kept.clear();
    kept.insert(std::move(key), value);
    return value;
}

// The width of a one-line caption in a font. Every load of a window fits the same captions
// again, and an array's elements repeat their template's: each is measured once.
int captionAdvance(const QFont& font, const QString& text)
{
    static QHash<std::pair<QFont, QString>, int> widths;
    return remembered(widths, std::pair<QFont, QString>{font, text},
                      [&] { return QFontMetrics(font).horizontalAdvance(text); });
}
}  // namespace

// The free faces that stand in for the designed ones run a little wider at the same size, so
// a one-line caption the design just fitted would be cut off: it is shown at the largest
// pixel size, down to four fifths of the designed one, at which it fits its control. A caption
// that does not fit even so keeps the designed size. FontSize() always reads the designed size.
QFont Control::fittedFont() const
{
    FitInputs in;
    in.face = m_fontName;
    in.points = m_fontSize;
    in.bold = m_fontBold;
    in.italic = m_fontItalic;
    in.underline = m_fontUnderline;
    in.text = singleLineCaption();
    const bool oneLine = !in.text.isEmpty() && !in.text.contains(QLatin1Char('\n'));
    in.room = oneLine ? captionRoomPx() : 0;
    if (m_fitKnown && in == m_fitInputs)
        return m_fitted;

    QFont f = makeFont(m_fontName, m_fontSize, m_fontBold, m_fontItalic, m_fontUnderline);
    const int designed = f.pixelSize();
    if (oneLine && in.room > 0 && captionAdvance(f, in.text) > in.room) {
        const int least = std::max(1, (designed * 4 + 4) / 5);
        int px = designed - 1;
        for (; px >= least; --px) {
            f.setPixelSize(px);
            if (captionAdvance(f, in.text) <= in.room)
                break;
        }
        if (px < least)
            f.setPixelSize(designed);
    }
    m_fitInputs = std::move(in);
    m_fitted = f;
    m_fitKnown = true;
    return f;
}

void Control::applyFont()
{
    if (!m_widget)
        return;
    m_fittedWidthPx = singleLineCaption().isEmpty() ? -1 : m_widget->width();
    const QFont f = fittedFont();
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
    if (m_widget)
        m_widget->setVisible(v);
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
        m_widget->setToolTip(t.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(t.toHtmlEscaped()));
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
    if (!isShowing() || !m_enabled)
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
    m_form->dispatch(handler);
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
    o->m_dragMode = m_dragMode;
    o->m_dragIcon = m_dragIcon;
    o->m_index = -1;
    o->applyFont();
    o->applyColors();
    o->setToolTipText(m_toolTip);
    o->setEnabled(m_enabled);
    // Elements loaded at run time start hidden, at the place of element 0.
    o->Move(m_left, m_top, m_width, m_height);
    o->setVisible(false);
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
    case QEvent::FocusIn:
        m_form->noteFocus(this);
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

// ---------------------------------------------------------------- Label

namespace {
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
};
}  // namespace

Label::Label(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new LabelWidget;
    w->setTextFormat(Qt::PlainText);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text starts right inside the border, as the windows lay labels out; no indent of the
    // style's own pushes it out of a label sized to its text.
    w->setIndent(0);
    attachWidget(w);
}

void Label::refreshText()
{
    auto* w = static_cast<QLabel*>(m_widget);
    const QString shown = m_useMnemonic ? stripAccessKey(m_caption) : m_caption;
    w->setText(shown);
    w->setAccessibleName(shown);
    Control::applyFont();
    if (m_autoSize)
        fitToText();
}

namespace {
// The size a text takes in a font, wrapped at a width or not. A label is fitted after every
// property that may change its size (caption, font, width, a copy made of it), and a window
// sets several of them in a row, often to values seen before: the text is laid out once per
// different text, font and width, and the sizes are kept for the next fit that asks again.
struct TextSizeKey {
    QFont font;
    QString text;
    int wrapWidth;  // pixels; 0 for a label that does not wrap
    bool operator==(const TextSizeKey& o) const
    {
        return wrapWidth == o.wrapWidth && font == o.font && text == o.text;
    }
};
size_t qHash(const TextSizeKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text, k.wrapWidth); }

QSize measuredText(const QFont& font, const QString& text, int wrapWidth)
{
    static QHash<TextSizeKey, QSize> sizes;
    return remembered(sizes, TextSizeKey{font, text, wrapWidth}, [&] {
        const QFontMetrics fm(font);
        const QRect r = wrapWidth > 0 ? fm.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, text)
                                      : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        return QSize(r.width(), std::max(r.height(), fm.height()));
    });
}
}  // namespace

QString Label::singleLineCaption() const
{
    if (m_autoSize || m_wordWrap)
        return QString();
    return m_useMnemonic ? stripAccessKey(m_caption) : m_caption;
}

int Label::captionRoomPx() const { return m_widget->width() - (m_borderStyle ? 2 : 0); }

void Label::fitToText()
{
    auto* w = static_cast<QLabel*>(m_widget);
    // A border takes its room inside the label: the text fits within it.
    const int frame = 2 * w->frameWidth();
    if (m_wordWrap) {
        const int wpx = std::max(1, Screen::toPixelsX(m_width) - frame);
        m_height = Screen::toTwipsY(measuredText(w->font(), w->text(), wpx).height() + frame);
    } else {
        const QSize size = measuredText(w->font(), w->text(), 0);
        m_width = Screen::toTwipsX(size.width() + 2 + frame);
        m_height = Screen::toTwipsY(size.height() + frame);
    }
    applyGeometry();
}

void Label::setCaption(const QString& c)
{
    m_caption = c;
    refreshText();
}

void Label::setAutoSize(bool a)
{
    m_autoSize = a;
    Control::applyFont();
    if (a)
        fitToText();
}

void Label::setWordWrap(bool w)
{
    m_wordWrap = w;
    static_cast<QLabel*>(m_widget)->setWordWrap(w);
    Control::applyFont();
    if (m_autoSize)
        fitToText();
}

void Label::setAlignment(int a)
{
    m_alignment = a;
    Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(m_widget)->setAlignment(h | Qt::AlignTop);
}

void Label::setBackStyle(int s) { m_backStyle = s; applyColors(); }

void Label::setBorderStyle(int s)
{
    m_borderStyle = s;
    static_cast<QLabel*>(m_widget)->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    Control::applyFont();
    if (m_autoSize)
        fitToText();
}

void Label::setUseMnemonic(bool u) { m_useMnemonic = u; refreshText(); }

void Label::setWidth(double v)
{
    Control::setWidth(v);
    if (m_autoSize && m_wordWrap)
        fitToText();
}

void Label::setFontSize(double pt)
{
    Control::setFontSize(pt);
    if (m_autoSize)
        fitToText();
}

void Label::applyColors()
{
    if (!m_widget)
        return;
    Control::applyColors();
    // A label in the face colour lets its container's face show: one colour by design, and
    // frames draw their face a shade apart on some styles.
    m_widget->setAutoFillBackground(m_backStyle == 1 && m_backColor != syscolor::ButtonFace);
}

void Label::applyFont()
{
    Control::applyFont();
    if (m_widget && m_autoSize)
        fitToText();
}

bool Label::userClick()
{
    if (!isShowing() || !m_enabled)
        return false;
    // The way a mouse click reaches a label: a left press and release on it.
    const QPoint at = m_widget->rect().center();
    if (m_widget->rect().isEmpty()) {
        raise(Click);
        return true;
    }
    const QPoint global = m_widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget, &release);
    return true;
}

Control* Label::cloneElement(int index) const
{
    auto* c = new Label(m_form, m_name, m_container);
    copyElementInto(c, index);
    return c;
}

void Label::reuseElement(Control* spare, int index) const
{
    auto* c = static_cast<Label*>(spare);
    c->restartAsNewElement();
    c->m_caption.clear();
    c->m_autoSize = false;
    c->m_wordWrap = false;
    c->m_useMnemonic = true;
    c->m_alignment = 0;
    c->m_backStyle = 1;
    c->m_borderStyle = 0;
    copyElementInto(c, index);
}

void Label::copyElementInto(Label* c, int index) const
{
    c->m_alignment = m_alignment;
    c->m_backStyle = m_backStyle;
    c->m_useMnemonic = m_useMnemonic;
    copyCommonTo(c);
    c->setIndex(index);
    c->setBorderStyle(m_borderStyle);
    c->setAlignment(m_alignment);
    c->setWordWrap(m_wordWrap);
    c->m_autoSize = m_autoSize;
    c->setCaption(m_caption);
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new QPushButton;
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, this, [this] { raise(Click); });
    attachWidget(w);
}

void CommandButton::setCaption(const QString& c)
{
    m_caption = c;
    auto* w = static_cast<QPushButton*>(m_widget);
    w->setText(c);
    w->setAccessibleName(stripAccessKey(c));
    applyFont();
}

int CommandButton::captionRoomPx() const
{
    const QStyle* st = m_widget->style();
    return m_widget->width() - 2 * (st->pixelMetric(QStyle::PM_ButtonMargin) + st->pixelMetric(QStyle::PM_DefaultFrameWidth));
}

void CommandButton::setDefault(bool d)
{
    m_default = d;
    static_cast<QPushButton*>(m_widget)->setDefault(d);
    if (d) {
        // Enter anywhere in the window presses the default button.
        // A button that has the focus takes the key itself, as buttons do.
        for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* sc = new QShortcut(QKeySequence(key), m_widget, nullptr, nullptr, Qt::WindowShortcut);
            QObject::connect(sc, &QShortcut::activated, this, [this] {
                auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                if (focused && focused != m_widget && focused->window() == m_widget->window() && focused->isEnabled()) {
                    focused->click();
                    return;
                }
                userClick();
            });
        }
    }
}

void CommandButton::setCancel(bool c)
{
    m_cancel = c;
    if (c) {
        // Esc presses the cancel button.
        auto* sc = new QShortcut(QKeySequence(Qt::Key_Escape), m_widget, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(sc, &QShortcut::activated, this, [this] { userClick(); });
    }
}

void CommandButton::applyColors()
{
    if (!m_widget)
        return;
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Button, toQColor(m_backColor));
    setForeground(pal, QPalette::ButtonText, toQColor(m_foreColor));
    m_widget->setPalette(pal);
}

Control* CommandButton::cloneElement(int index) const
{
    auto* c = new CommandButton(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
    return c;
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form* f, const QString& name, Control* container, bool multiLine)
    : Control(f, name, container), m_multiLine(multiLine)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    if (multiLine) {
        auto* w = new QPlainTextEdit;
        QObject::connect(w, &QPlainTextEdit::textChanged, this, [this] {
            if (m_maxLength > 0) {
                auto* e = static_cast<QPlainTextEdit*>(m_widget);
                if (e->toPlainText().size() > m_maxLength) {
                    QSignalBlocker b(e);
                    e->setPlainText(e->toPlainText().left(m_maxLength));
                    e->moveCursor(QTextCursor::End);
                }
            }
            if (!m_settingText)
                raise(Change);
        });
        attachWidget(w);
    } else {
        auto* w = new QLineEdit;
        QObject::connect(w, &QLineEdit::textChanged, this, [this] {
            if (!m_settingText)
                raise(Change);
        });
        attachWidget(w);
    }
}

QString TextBox::Text() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->toPlainText().replace("\n", "\r\n");
    return static_cast<QLineEdit*>(m_widget)->text();
}

void TextBox::setText(const QString& t)
{
    const QString old = Text();
    m_settingText = true;
    if (m_multiLine) {
        QString plain = t;
        plain.replace("\r\n", "\n");
        static_cast<QPlainTextEdit*>(m_widget)->setPlainText(m_maxLength > 0 ? plain.left(m_maxLength) : plain);
    } else {
        static_cast<QLineEdit*>(m_widget)->setText(t);
    }
    m_settingText = false;
    // Text set by code raises Change when it differs, as the windows expect.
    if (Text() != old)
        raise(Change);
}

void TextBox::setMaxLength(int n)
{
    m_maxLength = n;
    if (!m_multiLine)
        static_cast<QLineEdit*>(m_widget)->setMaxLength(n > 0 ? n : 32767);
}

void TextBox::setLocked(bool l)
{
    m_locked = l;
    if (m_multiLine)
        static_cast<QPlainTextEdit*>(m_widget)->setReadOnly(l);
    else
        static_cast<QLineEdit*>(m_widget)->setReadOnly(l);
}

void TextBox::setPasswordChar(const QString& c)
{
    m_passwordChar = c;
    if (!m_multiLine)
        static_cast<QLineEdit*>(m_widget)->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setBorderStyle(int s)
{
    m_borderStyle = s;
    if (m_multiLine)
        static_cast<QPlainTextEdit*>(m_widget)->setFrameShape(s ? QFrame::StyledPanel : QFrame::NoFrame);
    else
        static_cast<QLineEdit*>(m_widget)->setFrame(s != 0);
}

void TextBox::setAlignment(int a)
{
    m_alignment = a;
    if (!m_multiLine)
        static_cast<QLineEdit*>(m_widget)->setAlignment(a == vbRightJustify ? Qt::AlignRight
                                                        : a == vbCenter  ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft);
}

int TextBox::SelStart() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->textCursor().selectionStart();
    auto* e = static_cast<QLineEdit*>(m_widget);
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TextBox::setSelStart(int s)
{
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(m_widget);
        QTextCursor c = e->textCursor();
        c.setPosition(std::clamp(s, 0, (int)e->toPlainText().size()));
        e->setTextCursor(c);
    } else {
        static_cast<QLineEdit*>(m_widget)->setCursorPosition(s);
    }
}

int TextBox::SelLength() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->textCursor().selectedText().size();
    return static_cast<QLineEdit*>(m_widget)->selectedText().size();
}

void TextBox::setSelLength(int n)
{
    const int start = SelStart();
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(m_widget);
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        c.setPosition(std::min(start + n, (int)e->toPlainText().size()), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    } else {
        static_cast<QLineEdit*>(m_widget)->setSelection(start, n);
    }
}

void TextBox::userType(const QString& text)
{
    if (!isShowing() || !m_enabled)
        return;
    for (QChar ch : text) {
        int ascii = ch.unicode();
        if (KeyPress)
            m_form->dispatch([&] { KeyPress(ascii); });
        if (ascii == 0 || m_locked)
            continue;
        if (ascii == 8) {
            QString t = Text();
            if (!t.isEmpty())
                setText(t.left(t.size() - 1));
            continue;
        }
        if (m_maxLength > 0 && Text().size() >= m_maxLength)
            continue;
        // Typed text raises Change through the widget, like a key press.
        if (m_multiLine) {
            auto* e = static_cast<QPlainTextEdit*>(m_widget);
            e->moveCursor(QTextCursor::End);
            e->insertPlainText(QString(QChar(ascii)));
        } else {
            auto* e = static_cast<QLineEdit*>(m_widget);
            e->end(false);
            e->insert(QString(QChar(ascii)));
        }
    }
}

Control* TextBox::cloneElement(int index) const
{
    auto* c = new TextBox(m_form, m_name, m_container, m_multiLine);
    copyCommonTo(c);
    c->setIndex(index);
    c->setMaxLength(m_maxLength);
    c->setLocked(m_locked);
    c->setPasswordChar(m_passwordChar);
    c->setAlignment(m_alignment);
    c->setBorderStyle(m_borderStyle);
    return c;
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form* f, const QString& name, Control* container, int style)
    : Control(f, name, container), m_style(style)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new QComboBox;
    w->setEditable(style == 0);
    w->setInsertPolicy(QComboBox::NoInsert);
    if (style == 0)
        QObject::connect(w, &QComboBox::editTextChanged, this, [this] { raise(Change); });
    QObject::connect(w, qOverload<int>(&QComboBox::activated), this, [this](int) { raise(Click); });
    attachWidget(w);
}

QString ComboBox::Text() const { return static_cast<QComboBox*>(m_widget)->currentText(); }

void ComboBox::setText(const QString& t)
{
    auto* w = static_cast<QComboBox*>(m_widget);
    if (w->isEditable()) {
        w->setEditText(t);
    } else {
        const int i = w->findText(t, Qt::MatchFixedString);
        if (i < 0)
            throw RtError(383, QStringLiteral("'Text' property is read-only"));
        w->setCurrentIndex(i);
    }
}

void ComboBox::AddItem(const QString& item, int index)
{
    auto* w = static_cast<QComboBox*>(m_widget);
    // Adding to the list must not replace the text the box shows.
    const QString keep = w->currentText();
    QSignalBlocker b(w);
    if (index < 0 || index > w->count())
        w->addItem(item);
    else
        w->insertItem(index, item);
    if (w->isEditable())
        w->setEditText(keep);
    else if (w->currentIndex() >= 0 && keep.isEmpty())
        w->setCurrentIndex(-1);
}

void ComboBox::RemoveItem(int index)
{
    auto* w = static_cast<QComboBox*>(m_widget);
    if (index < 0 || index >= w->count())
        throw RtError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    w->removeItem(index);
}

void ComboBox::Clear()
{
    auto* w = static_cast<QComboBox*>(m_widget);
    QSignalBlocker b(w);
    w->clear();
}

int ComboBox::ListCount() const { return static_cast<QComboBox*>(m_widget)->count(); }

QString ComboBox::List(int i) const
{
    auto* w = static_cast<QComboBox*>(m_widget);
    return (i >= 0 && i < w->count()) ? w->itemText(i) : QString();
}

int ComboBox::ListIndex() const
{
    auto* w = static_cast<QComboBox*>(m_widget);
    if (w->isEditable() && w->currentIndex() >= 0 && w->itemText(w->currentIndex()) != w->currentText())
        return -1;
    return w->currentIndex();
}

void ComboBox::setListIndex(int i)
{
    auto* w = static_cast<QComboBox*>(m_widget);
    if (i < -1 || i >= w->count())
        throw RtError(380, QStringLiteral("Invalid property value"));
    w->setCurrentIndex(i);
    raise(Click);
}

void ComboBox::setHeight(double) { /* the box sets its own height from its font */ }

void ComboBox::Move(double left, double top, double width, double height)
{
    // Only the design gives a combo box its height; later moves keep it.
    Control::Move(left, top, width, m_height > 0 ? -1 : height);
}

Control* ComboBox::cloneElement(int index) const
{
    auto* c = new ComboBox(m_form, m_name, m_container, m_style);
    copyCommonTo(c);
    c->setIndex(index);
    return c;
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new QListWidget;
    QObject::connect(w, &QListWidget::itemClicked, this, [this] { raise(Click); });
    QObject::connect(w, &QListWidget::itemDoubleClicked, this, [this] { raise(DblClick); });
    attachWidget(w);
}

void ListBox::AddItem(const QString& item, int index)
{
    auto* w = static_cast<QListWidget*>(m_widget);
    if (index < 0 || index > w->count())
        w->addItem(item);
    else
        w->insertItem(index, item);
}

void ListBox::RemoveItem(int index) { delete static_cast<QListWidget*>(m_widget)->takeItem(index); }
void ListBox::Clear() { static_cast<QListWidget*>(m_widget)->clear(); }
int ListBox::ListCount() const { return static_cast<QListWidget*>(m_widget)->count(); }
QString ListBox::List(int i) const
{
    auto* it = static_cast<QListWidget*>(m_widget)->item(i);
    return it ? it->text() : QString();
}
int ListBox::ListIndex() const { return static_cast<QListWidget*>(m_widget)->currentRow(); }
void ListBox::setListIndex(int i)
{
    static_cast<QListWidget*>(m_widget)->setCurrentRow(i);
    raise(Click);
}
QString ListBox::Text() const { return List(ListIndex()); }

namespace {
QListWidgetItem* listItem(QWidget* w, int i)
{
    QListWidgetItem* it = static_cast<QListWidget*>(w)->item(i);
    if (!it)
        throw RtError(381, QStringLiteral("Invalid property array index"));
    return it;
}
}  // namespace

int ListBox::ItemData(int i) const { return listItem(m_widget, i)->data(Qt::UserRole).toInt(); }
void ListBox::setItemData(int i, int value) { listItem(m_widget, i)->setData(Qt::UserRole, value); }

Control* ListBox::cloneElement(int index) const
{
    auto* c = new ListBox(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    return c;
}

// ---------------------------------------------------------------- CheckBox

namespace {
// The box and caption of a check box or option button stand on the control's first line, at
// its top, where a label's text stands, the box level with the middle of the capitals: the
// windows put a label level with the control beside it, also when the control is taller than
// a line (scaled windows make it so). The whole control takes the click, as the designs assume.
void paintOnFirstLine(QAbstractButton* w, const QStyleOptionButton& opt, bool radio)
{
    QStylePainter p(w);
    QStyle* style = w->style();
    const QFontMetrics fm(w->font());
    QStyleOptionButton line = opt;
    line.rect.setHeight(std::min(opt.rect.height(), fm.height()));

    QStyleOptionButton text = line;
    text.rect = style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &line, w);
    p.drawControl(radio ? QStyle::CE_RadioButtonLabel : QStyle::CE_CheckBoxLabel, text);

    const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, w);
    const int middle = fm.ascent() - fm.capHeight() / 2;
    QStyleOptionButton box = opt;
    box.rect = QRect(0, std::clamp(middle - indicator / 2, 0, std::max(0, opt.rect.height() - indicator)), opt.rect.width(),
                     indicator);
    box.rect = style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &box, w);
    p.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, box);

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(w);
        focus.rect = style->subElementRect(radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, &line, w);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

template <class Button, bool kRadio>
class FirstLineButton : public Button {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        paintOnFirstLine(this, opt, kRadio);
    }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using CheckWidget = FirstLineButton<QCheckBox, false>;
}  // namespace

CheckBox::CheckBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new CheckWidget;
    // Check boxes and option buttons are opaque in their back and fore colours, which mark answers.
    w->setBackgroundRole(QPalette::Window);
    w->setForegroundRole(QPalette::WindowText);
    w->setAutoFillBackground(true);
    QObject::connect(w, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_value = on ? vbChecked : vbUnchecked;
        raise(Click);
    });
    attachWidget(w);
}

void CheckBox::setCaption(const QString& c)
{
    m_caption = c;
    auto* w = static_cast<QCheckBox*>(m_widget);
    w->setText(c);
    w->setAccessibleName(stripAccessKey(c));
    applyFont();
}

int CheckBox::captionRoomPx() const
{
    const QStyle* st = m_widget->style();
    return m_widget->width() - st->pixelMetric(QStyle::PM_IndicatorWidth) - st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2;
}

void CheckBox::setValue(int v)
{
    if (v < 0 || v > 2)
        throw RtError(380, QStringLiteral("Invalid property value"));
    if (v == m_value)
        return;
    m_value = v;
    m_syncing = true;
    static_cast<QCheckBox*>(m_widget)->setChecked(v == vbChecked);
    m_syncing = false;
    raise(Click);
}

Control* CheckBox::cloneElement(int index) const
{
    auto* c = new CheckBox(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
    return c;
}

void CheckBox::reuseElement(Control* spare, int index) const
{
    auto* c = static_cast<CheckBox*>(spare);
    c->restartAsNewElement();
    c->m_value = vbUnchecked;
    c->m_syncing = true;
    static_cast<QCheckBox*>(c->m_widget)->setChecked(false);
    c->m_syncing = false;
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
}

// ---------------------------------------------------------------- OptionButton

namespace {
// An option button as assistive tools see it: a radio button. Its group is a non-exclusive
// button group per container (buttons of an auto-exclusive or grouped kind report the radio
// role), so the widget itself never clears another option: the control does that, and keeps
// value, widget and Click in step whatever changed the widget.
class OptionWidget : public FirstLineButton<QRadioButton, true> {
public:
    // A click (mouse, Space, an accessibility press) on the chosen option keeps it chosen.
    bool reclicked = false;

protected:
    void nextCheckState() override
    {
        if (isChecked())
            reclicked = true;
        else
            FirstLineButton::nextCheckState();
    }
};

QButtonGroup* optionGroupOf(QWidget* area)
{
    static const QString kName = QStringLiteral("rtOptionGroup");
    auto* group = area->findChild<QButtonGroup*>(kName, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(area);
        group->setObjectName(kName);
        group->setExclusive(false);
    }
    return group;
}
}  // namespace

OptionButton::OptionButton(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new OptionWidget;
    w->setBackgroundRole(QPalette::Window);
    w->setForegroundRole(QPalette::WindowText);
    w->setAutoFillBackground(true);
    QObject::connect(w, &QRadioButton::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        if (on) {
            // Chosen by whatever reached the widget: the same as choosing it by code.
            setValue(true);
        } else if (m_value) {
            // Only choosing another option clears one; put the mark back.
            m_syncing = true;
            static_cast<QRadioButton*>(m_widget)->setChecked(true);
            m_syncing = false;
        }
    });
    QObject::connect(w, &QRadioButton::clicked, this, [this] {
        auto* ow = static_cast<OptionWidget*>(m_widget);
        if (ow->reclicked) {
            ow->reclicked = false;
            raise(Click);
        }
    });
    attachWidget(w);
    optionGroupOf(w->parentWidget())->addButton(w);
}

void OptionButton::setCaption(const QString& c)
{
    m_caption = c;
    auto* w = static_cast<QRadioButton*>(m_widget);
    w->setText(c);
    w->setAccessibleName(stripAccessKey(c));
    applyFont();
}

int OptionButton::captionRoomPx() const
{
    const QStyle* st = m_widget->style();
    return m_widget->width() - st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
           st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) - 2;
}

void OptionButton::setValue(bool v)
{
    auto* w = static_cast<QRadioButton*>(m_widget);
    const bool changed = v != m_value;
    m_value = v;
    m_syncing = true;
    w->setChecked(v);
    m_syncing = false;
    if (v) {
        for (Control* c : m_form->controlsNoLoad()) {
            if (c != this && c->kind() == ControlKind::OptionButton && c->Container() == m_container) {
                auto* o = static_cast<OptionButton*>(c);
                if (o->m_value) {
                    o->m_value = false;
                    o->m_syncing = true;
                    static_cast<QRadioButton*>(o->m_widget)->setChecked(false);
                    o->m_syncing = false;
                }
            }
        }
        if (changed)
            raise(Click);
    }
}

Control* OptionButton::cloneElement(int index) const
{
    auto* c = new OptionButton(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
    return c;
}

void OptionButton::reuseElement(Control* spare, int index) const
{
    auto* c = static_cast<OptionButton*>(spare);
    c->restartAsNewElement();
    c->m_value = false;
    c->m_syncing = true;
    static_cast<QRadioButton*>(c->m_widget)->setChecked(false);
    c->m_syncing = false;
    static_cast<OptionWidget*>(c->m_widget)->reclicked = false;
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
}

// ---------------------------------------------------------------- Frame

namespace {
// A frame without a border is a plain panel of its back colour (the filled background): the
// group box's own frame and shading would set its inside apart from the controls on it.
//
// A frame with a border draws an etched line round it whose top runs through the middle of the
// caption's first line, with the caption on the line near its left end: the controls inside
// are placed from the frame's own top edge, so a caption drawn above the box would push its
// border down onto them.
class FrameWidget : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (isFlat())
            return;
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString caption = title();
        const int lineY = caption.isEmpty() ? 0 : fm.height() / 2;
        const QRect box = rect().adjusted(0, lineY, -1, -1);
        // Etched: a shadow line with a light line just inside it.
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(box.adjusted(1, 1, 0, 0));
        if (caption.isEmpty())
            return;
        constexpr int kCaptionLeft = 8, kGap = 2;
        const QString shown = stripAccessKey(caption);
        const int textWidth = std::min(fm.horizontalAdvance(shown) + 1, std::max(0, width() - kCaptionLeft - 2 * kGap - 2));
        const QRect textRect(kCaptionLeft + kGap, 0, textWidth, fm.height());
        p.fillRect(textRect.adjusted(-kGap, 0, kGap, 0), palette().brush(QPalette::Window));
        style()->drawItemText(&p, textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(), isEnabled(),
                              caption, QPalette::WindowText);
    }
};
}  // namespace

Frame::Frame(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new FrameWidget;
    w->setAutoFillBackground(true);
    attachWidget(w);
}

void Frame::setCaption(const QString& c)
{
    m_caption = c;
    auto* w = static_cast<QGroupBox*>(m_widget);
    w->setTitle(c);
    w->setAccessibleName(stripAccessKey(c));
    applyFont();
}

void Frame::setBorderStyle(int s)
{
    m_borderStyle = s;
    static_cast<QGroupBox*>(m_widget)->setFlat(s == 0);
    applyFont();
}

// The caption stands 8 pixels in, with a gap either side, and ends before the right border.
int Frame::captionRoomPx() const { return m_widget->width() - 16; }

Control* Frame::cloneElement(int index) const
{
    auto* c = new Frame(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
    return c;
}

// ---------------------------------------------------------------- PictureBox / Image

namespace {
class PictureWidget : public QLabel {
public:
    PictureWidget() { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

protected:
    // A picture takes the presses on it: one on a picture inside another picture is that
    // picture's own and never reaches the one around it.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};
}  // namespace

PictureBox::PictureBox(Form* f, const QString& name, Control* container, ControlKind kind)
    : Control(f, name, container), m_kind(kind)
{
    auto* w = new PictureWidget;
    w->setTextFormat(Qt::PlainText);
    if (kind == ControlKind::Image) {
        m_borderStyle = 0;
        m_backStyleTransparent = true;
    }
    attachWidget(w);
    setBorderStyle(m_borderStyle);
}

void PictureBox::LoadPicture(const QString& path)
{
    if (path.isEmpty()) {
        m_path.clear();
        setPicture(QPixmap());
        return;
    }
    QPixmap pm;
    if (!pm.load(path))
        throw RtError(err::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    m_path = path;
    setPicture(pm);
}

void PictureBox::setPicture(const QPixmap& pm)
{
    m_pixmap = pm;
    if (m_autoSize && !pm.isNull()) {
        m_width = Screen::toTwipsX(pm.width()) + (m_borderStyle ? 4 * Screen::TwipsPerPixelX() : 0);
        m_height = Screen::toTwipsY(pm.height()) + (m_borderStyle ? 4 * Screen::TwipsPerPixelY() : 0);
        applyGeometry();
    }
    refresh();
}

void PictureBox::refresh()
{
    auto* w = static_cast<QLabel*>(m_widget);
    if (m_pixmap.isNull()) {
        w->setPixmap(QPixmap());
        return;
    }
    if (m_stretch && m_width > 0 && m_height > 0)
        w->setPixmap(m_pixmap.scaled(std::max(1, Screen::toPixelsX(m_width)), std::max(1, Screen::toPixelsY(m_height)),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        w->setPixmap(m_pixmap);
}

void PictureBox::setAutoSize(bool a)
{
    m_autoSize = a;
    if (a)
        setPicture(m_pixmap);
}

void PictureBox::setStretch(bool s)
{
    m_stretch = s;
    refresh();
}

void PictureBox::setBorderStyle(int s)
{
    m_borderStyle = s;
    static_cast<QLabel*>(m_widget)->setFrameStyle(s ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

void PictureBox::setWidth(double v)
{
    Control::setWidth(v);
    if (m_stretch)
        refresh();
}

void PictureBox::setHeight(double v)
{
    Control::setHeight(v);
    if (m_stretch)
        refresh();
}

void PictureBox::applyColors()
{
    if (!m_widget)
        return;
    Control::applyColors();
    m_widget->setAutoFillBackground(!m_backStyleTransparent);
}

Control* PictureBox::cloneElement(int index) const
{
    auto* c = new PictureBox(m_form, m_name, m_container, m_kind);
    copyCommonTo(c);
    c->setIndex(index);
    c->setBorderStyle(m_borderStyle);
    c->m_stretch = m_stretch;
    c->m_autoSize = m_autoSize;
    c->m_path = m_path;
    c->setPicture(m_pixmap);
    return c;
}

// ---------------------------------------------------------------- Line

namespace {
class LineWidget : public QWidget {
public:
    explicit LineWidget(Line* owner) : m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPointF a, b;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(toQColor(m_owner->BorderColor()), std::max(1, m_owner->BorderWidth())));
        p.drawLine(a, b);
    }

private:
    Line* m_owner;
};
}  // namespace

Line::Line(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    attachWidget(new LineWidget(this));
}

void Line::applyGeometry()
{
    if (!m_widget)
        return;
    auto* w = static_cast<LineWidget*>(m_widget);
    const int x1 = Screen::toPixelsX(m_x1), y1 = Screen::toPixelsY(m_y1);
    const int x2 = Screen::toPixelsX(m_x2), y2 = Screen::toPixelsY(m_y2);
    const int pad = std::max(1, m_borderWidth);
    const int left = std::min(x1, x2) - pad, top = std::min(y1, y2) - pad;
    w->setGeometry(left, top, std::abs(x2 - x1) + 2 * pad + 1, std::abs(y2 - y1) + 2 * pad + 1);
    w->a = QPointF(x1 - left, y1 - top);
    w->b = QPointF(x2 - left, y2 - top);
    w->update();
}

void Line::setX1(double v) { m_x1 = v; applyGeometry(); }
void Line::setY1(double v) { m_y1 = v; applyGeometry(); }
void Line::setX2(double v) { m_x2 = v; applyGeometry(); }
void Line::setY2(double v) { m_y2 = v; applyGeometry(); }
void Line::setPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    applyGeometry();
}
void Line::setBorderColor(OleColor c)
{
    m_borderColor = c;
    if (m_widget)
        m_widget->update();
}
void Line::setBorderWidth(int w)
{
    m_borderWidth = w;
    applyGeometry();
}

Control* Line::cloneElement(int index) const
{
    auto* c = new Line(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->m_borderColor = m_borderColor;
    c->m_borderWidth = m_borderWidth;
    c->setPoints(m_x1, m_y1, m_x2, m_y2);
    return c;
}

// ---------------------------------------------------------------- ScrollBar

ScrollBar::ScrollBar(Form* f, const QString& name, Control* container, bool vertical)
    : Control(f, name, container), m_vertical(vertical)
{
    auto* w = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal);
    QObject::connect(w, &QScrollBar::valueChanged, this, [this](int v) {
        if (m_syncing)
            return;
        m_value = v;
        raise(Change);
    });
    QObject::connect(w, &QScrollBar::sliderMoved, this, [this] { raise(Scroll); });
    attachWidget(w);
    sync();
}

void ScrollBar::sync()
{
    auto* w = static_cast<QScrollBar*>(m_widget);
    m_syncing = true;
    w->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
    w->setInvertedAppearance(m_min > m_max);
    w->setSingleStep(m_small);
    w->setPageStep(m_large);
    w->setValue(m_value);
    m_syncing = false;
}

void ScrollBar::setMin(int v)
{
    m_min = v;
    sync();
}
void ScrollBar::setMax(int v)
{
    m_max = v;
    sync();
}
void ScrollBar::setValue(int v)
{
    const int lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    if (v < lo || v > hi)
        throw RtError(380, QStringLiteral("Invalid property value"));
    if (v == m_value)
        return;
    m_value = v;
    sync();
    raise(Change);
}
void ScrollBar::setSmallChange(int v)
{
    m_small = v;
    sync();
}
void ScrollBar::setLargeChange(int v)
{
    m_large = v;
    sync();
}

Control* ScrollBar::cloneElement(int index) const
{
    auto* c = new ScrollBar(m_form, m_name, m_container, m_vertical);
    copyCommonTo(c);
    c->setIndex(index);
    c->m_min = m_min;
    c->m_max = m_max;
    c->m_small = m_small;
    c->m_large = m_large;
    c->sync();
    return c;
}

// ---------------------------------------------------------------- RichTextBox

RichTextBox::RichTextBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new QTextEdit;
    w->setAcceptRichText(false);
    QObject::connect(w, &QTextEdit::textChanged, this, [this] { raise(Change); });
    attachWidget(w);
}

QString RichTextBox::Text() const
{
    return static_cast<QTextEdit*>(m_widget)->toPlainText().replace("\n", "\r\n");
}

void RichTextBox::setText(const QString& t)
{
    QString plain = t;
    plain.replace("\r\n", "\n");
    auto* w = static_cast<QTextEdit*>(m_widget);
    w->setPlainText(plain);
    // New text is read from its first line.
    w->moveCursor(QTextCursor::Start);
    w->ensureCursorVisible();
}

void RichTextBox::setLocked(bool l)
{
    m_locked = l;
    static_cast<QTextEdit*>(m_widget)->setReadOnly(l);
}

void RichTextBox::formatRange(int start, int length, bool bold, OleColor color, double points)
{
    auto* w = static_cast<QTextEdit*>(m_widget);
    QTextCursor c(w->document());
    c.setPosition(std::clamp(start, 0, w->document()->characterCount() - 1));
    c.setPosition(std::clamp(start + length, 0, w->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat fmt;
    fmt.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (color != 0xFFFFFFFF)
        fmt.setForeground(toQColor(color));
    if (points > 0)
        fmt.setFont(makeFont(m_fontName, points, bold));
    c.mergeCharFormat(fmt);
}

Control* RichTextBox::cloneElement(int index) const
{
    auto* c = new RichTextBox(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setLocked(m_locked);
    return c;
}

// ---------------------------------------------------------------- Timer

namespace {
bool& manualTicksFlag()
{
    static bool manual = false;
    return manual;
}
}  // namespace

Timer::Timer(Form* f, const QString& name) : Control(f, name, nullptr)
{
    m_timer = new QTimer(this);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] {
        if (!manualTicks())
            fire();
    });
}

Timer::~Timer() = default;

void Timer::setManualTicks(bool manual) { manualTicksFlag() = manual; }
bool Timer::manualTicks() { return manualTicksFlag(); }

void Timer::sync()
{
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
    else
        m_timer->stop();
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    sync();
}

void Timer::setEnabled(bool v)
{
    m_enabled = v;
    sync();
}

void Timer::fire()
{
    // A tick only reaches an enabled timer with an interval, as real ticks do.
    if (m_enabled && m_interval > 0 && TimerEvent)
        m_form->dispatch(TimerEvent);
}

Control* Timer::cloneElement(int index) const
{
    auto* c = new Timer(m_form, m_name);
    c->setIndex(index);
    c->m_interval = m_interval;
    c->m_enabled = m_enabled;
    c->sync();
    return c;
}

// ---------------------------------------------------------------- Menu

Menu::Menu(Form* f, const QString& name, Menu* parentMenu) : Control(f, name, nullptr), m_parentMenu(parentMenu)
{
    if (parentMenu)
        parentMenu->m_children.push_back(this);
}

void Menu::setCaption(const QString& c)
{
    m_caption = c;
    sync();
}
void Menu::setChecked(bool c)
{
    m_checked = c;
    sync();
}
void Menu::setEnabled(bool v)
{
    m_enabled = v;
    sync();
}
void Menu::setVisible(bool v)
{
    m_visible = v;
    sync();
}
void Menu::setShortcut(const QString& s)
{
    m_shortcut = s;
    sync();
}

void Menu::sync()
{
    if (!m_action)
        return;
    // A "-" item is a separator line; a separator with text would be drawn as a section
    // heading showing the "-".
    const bool separator = m_caption == QLatin1String("-");
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : m_caption);
    m_action->setEnabled(m_enabled);
    m_action->setVisible(m_visible);
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
    if (!m_shortcut.isEmpty())
        m_action->setShortcut(QKeySequence(m_shortcut));
}

void Menu::realize()
{
    if (m_action)
        return;
    QWidget* host = nullptr;
    if (m_parentMenu) {
        m_parentMenu->realize();
        host = m_parentMenu->m_menu;
    } else {
        host = m_form->window()->menuBar();
    }
    if (!m_children.empty()) {
        m_menu = new QMenu(m_caption, host);
        m_action = m_menu->menuAction();
        // Submenus of a disabled item stay shut, as the windows expect.
        QObject::connect(m_menu, &QMenu::aboutToShow, this, [this] { raise(Click); });
    } else {
        m_action = new QAction(m_caption, host);
        QObject::connect(m_action, &QAction::triggered, this, [this] { raise(Click); });
    }
    host->addAction(m_action);
    sync();
}

void Menu::removeItem()
{
    if (m_parentMenu) {
        auto& siblings = m_parentMenu->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The item belongs to the menu it stands in, not to this control: without this it stays
    // on screen, and a list built again shows its items twice. It goes when the event loop
    // next turns, as the handler that unloads it may be running from it.
    if (m_action) {
        if (m_parentMenu && m_parentMenu->m_menu)
            m_parentMenu->m_menu->removeAction(m_action);
        else if (m_form->window())
            m_form->window()->menuBar()->removeAction(m_action);
        if (m_menu)
            m_menu->deleteLater();
        else
            m_action->deleteLater();
    }
    m_menu = nullptr;
    m_action = nullptr;
}

bool Menu::userClick()
{
    for (const Menu* m = this; m; m = m->m_parentMenu)
        if (!m->m_enabled || !m->m_visible)
            return false;
    if (!m_form->isLoaded() || !m_form->VisibleNoLoad())
        return false;
    if (m_action && !m_menu)
        m_action->trigger();
    else
        raise(Click);
    return true;
}

Control* Menu::cloneElement(int index) const
{
    auto* c = new Menu(m_form, m_name, m_parentMenu);
    c->setIndex(index);
    c->m_caption = m_caption;
    c->m_enabled = m_enabled;
    c->m_visible = true;
    if (m_action)
        c->realize();
    return c;
}

}  // namespace rt
