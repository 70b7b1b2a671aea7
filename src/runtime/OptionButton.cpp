#include "runtime/OptionButton.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace rt {

namespace {
// An option button as assistive tools see it: a radio button. Its group is a non-exclusive
// button group per container (buttons of an auto-exclusive or grouped kind report the radio
// role), so the widget itself never clears another option: the control does that, and keeps
// value, widget and Click in step whatever changed the widget. The keys of the group (arrows,
// Tab) are the control's too.
class OptionWidget : public detail::FirstLineButton<QRadioButton, true> {
public:
    OptionWidget(OptionButton* owner, QWidget* parent) : FirstLineButton(parent), m_owner(owner) {}
    OptionButton* owner() const { return m_owner; }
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
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            switch (e->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                e->accept();
                m_owner->moveInGroup(-1);
                return;
            case Qt::Key_Down:
            case Qt::Key_Right:
                e->accept();
                m_owner->moveInGroup(1);
                return;
            default: break;
            }
        }
        FirstLineButton::keyPressEvent(e);
    }
    // The button's own focus handling makes whichever option has the focus the group's Tab
    // stop; the stop is the chosen option.
    void focusInEvent(QFocusEvent* e) override
    {
        FirstLineButton::focusInEvent(e);
        m_owner->settleTabStop();
    }
    bool focusNextPrevChild(bool next) override
    {
        m_owner->form()->settleTabStops();
        m_owner->clearTabStops();
        const bool moved = FirstLineButton::focusNextPrevChild(next);
        m_owner->settleTabStop();
        return moved;
    }

private:
    OptionButton* m_owner;
};

QButtonGroup* optionGroupOf(QWidget* area)
{
    static const QString kName = QStringLiteral("rtOptionGroup");
    auto* group = area->findChild<QButtonGroup*>(kName, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(area);
        group->setObjectName(kName);
        group->setExclusive(false);
        // The group passes on the signals of each of its options, whatever reached the widget
        // (mouse, keys, code, an assistive tool): one connection for a container's options
        // rather than two for each, which a long list would pay for at every load.
        QObject::connect(group, &QButtonGroup::buttonToggled, group, [](QAbstractButton* b, bool on) {
            if (auto* w = dynamic_cast<OptionWidget*>(b))
                w->owner()->widgetToggled(on);
        });
        QObject::connect(group, &QButtonGroup::buttonClicked, group, [](QAbstractButton* b) {
            if (auto* w = dynamic_cast<OptionWidget*>(b))
                w->owner()->widgetClicked();
        });
    }
    return group;
}
}  // namespace

OptionButton::OptionButton(Form* f, const QString& name, Control* container)
    : OptionButton(f, name, container, nullptr)
{
}

OptionButton::OptionButton(Form* f, const QString& name, Control* container, const QString* caption)
    : Control(f, name, container)
{
    // An element with a caption of its own takes it before it joins its container. Made inside
    // a disabled frame, a widget is described to assistive tools while only half made, and once
    // more when its text is set; made first and captioned, it is described once, as the option
    // it is, when it joins. A long list of options in a disabled frame pays that per option.
    auto* w = new OptionWidget(this, caption ? nullptr : hostWidget());
    if (caption) {
        w->setText(*caption);
        // The flags of a child, as a widget made in its place has them.
        w->setParent(hostWidget(), Qt::WindowFlags());
    }
    w->setBackgroundRole(QPalette::Window);
    w->setForegroundRole(QPalette::WindowText);
    // Whether the background is filled follows the back colour, which applyColors sets.
    attachWidget(w);
    // With an id of its own choosing the group looks through every button it holds for a free
    // one, which makes a long list of options cost the square of its length; no one reads the ids.
    optionGroupOf(w->parentWidget())->addButton(w, 0);
    m_form->tabStopsChanged();
}

void OptionButton::widgetToggled(bool on)
{
    if (m_syncing)
        return;
    // Chosen or cleared from outside where the option takes nothing (Control::refusesOutsideAction),
    // or on a locked option: the mark goes back, and the options shown beside it keep theirs.
    if (m_locked || refusesOutsideAction()) {
        m_syncing = true;
        static_cast<QRadioButton*>(m_widget)->setChecked(m_value);
        m_syncing = false;
        return;
    }
    if (on) {
        // Chosen by whatever reached the widget: the same as choosing it by code.
        setValue(true);
    } else if (m_value) {
        // Only choosing another option clears one; put the mark back.
        m_syncing = true;
        static_cast<QRadioButton*>(m_widget)->setChecked(true);
        m_syncing = false;
    }
}

void OptionButton::widgetClicked()
{
    auto* ow = static_cast<OptionWidget*>(m_widget);
    if (ow->reclicked) {
        ow->reclicked = false;
        if (!m_locked)
            raise(Click);
    }
}

void OptionButton::setCaption(const QString& c)
{
    takeCaption(c);
    applyFont();
}

void OptionButton::takeCaption(const QString& c)
{
    m_caption = c;
    m_plainCaption = stripAccessKey(c);
    auto* w = static_cast<QRadioButton*>(m_widget);
    w->setText(c);
    w->setAccessibleName(m_plainCaption);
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
    // Only choosing an option marks it, and that clears the others of its container: an option
    // chosen already is the only one chosen there.
    if (v && changed) {
        for (OptionButton* o : sameContainer()) {
            if (o != this && o->m_value) {
                o->m_value = false;
                o->m_syncing = true;
                static_cast<QRadioButton*>(o->m_widget)->setChecked(false);
                o->m_syncing = false;
            }
        }
    }
    m_form->tabStopsChanged();
    if (v && changed)
        raise(Click);
}

void OptionButton::setVisible(bool v)
{
    Control::setVisible(v);
    m_form->tabStopsChanged();
}

void OptionButton::setEnabled(bool v)
{
    Control::setEnabled(v);
    m_form->tabStopsChanged();
}

std::vector<OptionButton*> OptionButton::sameContainer() const
{
    std::vector<OptionButton*> options;
    for (Control* c : m_form->controlsNoLoad())
        if (c->kind() == ControlKind::OptionButton && c->Container() == m_container && c->widget())
            options.push_back(static_cast<OptionButton*>(c));
    return options;
}

std::vector<OptionButton*> OptionButton::group() const
{
    std::vector<OptionButton*> members;
    QWidget* top = m_widget ? m_widget->window() : nullptr;
    if (!top)
        return members;
    QHash<const QWidget*, OptionButton*> reachable;
    for (OptionButton* o : sameContainer())
        if (o->Visible() && o->Enabled())
            reachable.insert(o->widget(), o);
    // The focus chain is a ring through every widget of the window; the count bounds the walk
    // should it ever be broken.
    int left = 100000;
    for (QWidget* w = top->nextInFocusChain(); w && w != top && left > 0; w = w->nextInFocusChain(), --left) {
        const auto found = reachable.constFind(w);
        if (found == reachable.constEnd())
            continue;
        members.push_back(*found);
        reachable.erase(found);
        if (reachable.isEmpty())
            break;
    }
    return members;
}

OptionButton* OptionButton::settleTabStop()
{
    if (!m_widget)
        return nullptr;
    const std::vector<OptionButton*> reachable = group();
    OptionButton* stop = nullptr;
    for (OptionButton* o : reachable)
        if (o->m_value) {
            stop = o;
            break;
        }
    if (!stop && !reachable.empty())
        stop = reachable.front();
    for (OptionButton* o : sameContainer()) {
        const Qt::FocusPolicy policy = o == stop ? Qt::StrongFocus : Qt::ClickFocus;
        if (o->widget()->focusPolicy() != policy)
            o->widget()->setFocusPolicy(policy);
    }
    return stop;
}

void OptionButton::focusTabStop()
{
    // The group is walked once, by the settling that picks the stop.
    OptionButton* stop = settleTabStop();
    if (!stop)
        return;
    stop->m_widget->setFocus(Qt::OtherFocusReason);
    m_form->noteFocus(stop);
}

void OptionButton::clearTabStops()
{
    for (OptionButton* o : sameContainer())
        o->widget()->setFocusPolicy(Qt::ClickFocus);
}

void OptionButton::moveInGroup(int step)
{
    const std::vector<OptionButton*> members = group();
    const auto at = std::find(members.begin(), members.end(), this);
    if (at == members.end())
        return;
    const int n = (int)members.size();
    const int here = (int)(at - members.begin());
    OptionButton* next = members[(std::size_t)(((here + step) % n + n) % n)];
    if (next != this)
        next->m_widget->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // In a locked group the arrows only go through the options.
    if (!next->m_locked)
        next->setValue(true);
}

Control* OptionButton::cloneElement(int index) const
{
    auto* c = new OptionButton(m_form, m_name, m_container, s_elementCaption);
    // In its place and with its caption before the copy fits the font, which it then fits once,
    // to the caption it shows at the width it has.
    c->Move(m_left, m_top, m_width, m_height);
    c->takeCaption(s_elementCaption ? *s_elementCaption : m_caption);
    copyCommonTo(c);
    c->setIndex(index);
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
    c->setCaption(s_elementCaption ? *s_elementCaption : m_caption);
}

void OptionButton::matchElement(Control* kept) const
{
    Control::matchElement(kept);
    auto* c = static_cast<OptionButton*>(kept);
    if (c->Caption() != Caption())
        c->setCaption(Caption());
    if (c->Height() != Height())
        c->setHeight(Height());
}

double OptionButton::markWidth() { return Screen::toTwipsX(QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)); }

}  // namespace rt
