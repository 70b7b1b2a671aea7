/*
 * Gives the runtime's check box its Qt widget, together with a painting routine shared with option
 * buttons that puts the label and the box on the caption's first line instead of centring them in
 * a tall control. Both the widget's toggled signal and setValue update m_value and raise Click.
 * m_syncing is held around every setChecked the class makes itself, so the toggled handler ignores
 * those calls and neither reverts the mark nor raises Click a second time. Control arrays clone,
 * reuse or match elements through the three element methods, and each copies the caption after the
 * common properties.
 */
#include "runtime/CheckBox.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace rt {

namespace detail {
void paintOnFirstLine(QAbstractButton* w, const QStyleOptionButton& opt, bool radio)
{
    QStylePainter p(w);
    QStyle* style = w->style();
    const QFontMetrics fm(w->font());
    QStyleOptionButton line = opt;
    // Clamping the rect to one font line's height makes the label and focus rectangle below
    // measure from the first line, whatever the control's height.
    line.rect.setHeight(std::min(opt.rect.height(), fm.height()));

    QStyleOptionButton text = line;
    text.rect = style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &line, w);
    p.drawControl(radio ? QStyle::CE_RadioButtonLabel : QStyle::CE_CheckBoxLabel, text);

    const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, w);
    const int middle = fm.ascent() - fm.capHeight() / 2;
    QStyleOptionButton box = opt;
    // The indicator is centred on the middle of the first line's capitals and kept inside the
    // control: with ascent 12, cap height 8 and a 13-pixel indicator, middle is 8 and the top is 8
    // - 6 = 2, clamped between 0 and the height less 13.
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

}  // namespace detail

namespace {
using CheckWidget = detail::FirstLineButton<QCheckBox, false>;
}  // namespace

CheckBox::CheckBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new CheckWidget;
    // Check boxes and option buttons are opaque in their back and fore colours, which mark answers.
    w->setBackgroundRole(QPalette::Window);
    w->setForegroundRole(QPalette::WindowText);
    w->setAutoFillBackground(true);
    QObject::connect(w, &QCheckBox::toggled, this, [this, w](bool on) {
        // Toggles caused by this class's own setChecked calls, including the one that puts a
        // refused mark back, are skipped here.
        if (m_syncing)
            return;
        // Toggled from outside where the box takes nothing (Control::refusesOutsideAction), or on
        // a locked box: the mark goes back.
        if (m_locked || refusesOutsideAction()) {
            m_syncing = true;
            w->setChecked(m_value == vbChecked);
            m_syncing = false;
            return;
        }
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
    // The room left for caption text is the widget's width less the indicator, the label spacing
    // and two pixels.
    return m_widget->width() - st->pixelMetric(QStyle::PM_IndicatorWidth) - st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2;
}

void CheckBox::setValue(int v)
{
    // Values outside 0 to 2 raise run-time error 380, and only vbChecked shows a tick in the
    // widget.
    if (v < 0 || v > 2)
        throw RtError(380, QStringLiteral("Invalid property value"));
    // An unchanged value returns before Click, so setting the same value twice raises Click only
    // once.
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
    // A reused spare starts unchecked, set directly with m_syncing held, so no Click is raised for
    // it.
    c->m_value = vbUnchecked;
    c->m_syncing = true;
    static_cast<QCheckBox*>(c->m_widget)->setChecked(false);
    c->m_syncing = false;
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
}

void CheckBox::matchElement(Control* kept) const
{
    Control::matchElement(kept);
    auto* c = static_cast<CheckBox*>(kept);
    // Caption and height are set only when they differ from this element's.
    if (c->Caption() != Caption())
        c->setCaption(Caption());
    if (c->Height() != Height())
        c->setHeight(Height());
}

// The style's indicator width in pixels, converted to twips on the screen's horizontal scale.
double CheckBox::markWidth() { return Screen::toTwipsX(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth)); }

}  // namespace rt
