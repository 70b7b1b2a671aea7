#include "runtime/OptionButton.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>

namespace rt {

namespace {
// An option button as assistive tools see it: a radio button. Its group is a non-exclusive
// button group per container (buttons of an auto-exclusive or grouped kind report the radio
// role), so the widget itself never clears another option: the control does that, and keeps
// value, widget and Click in step whatever changed the widget.
class OptionWidget : public detail::FirstLineButton<QRadioButton, true> {
public:
    using FirstLineButton::FirstLineButton;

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
    auto* w = new OptionWidget(hostWidget());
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
    // With an id of its own choosing the group looks through every button it holds for a free
    // one, which makes a long list of options cost the square of its length; no one reads the ids.
    optionGroupOf(w->parentWidget())->addButton(w, 0);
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

void OptionButton::matchElement(Control* kept) const
{
    Control::matchElement(kept);
    auto* c = static_cast<OptionButton*>(kept);
    if (c->Caption() != Caption())
        c->setCaption(Caption());
    if (c->Height() != Height())
        c->setHeight(Height());
    c->setValue(false);
}

}  // namespace rt
