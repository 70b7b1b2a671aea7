#include "runtime/ComboBox.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace rt {

namespace {
// A box the candidate types in holds its whole text selected when the keyboard brings the focus
// to it, so that what is typed replaces it, as the platform's combo boxes do. A click places the
// caret itself.
class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(const Control* owner) : m_owner(owner) {}
    // An assistive tool's press opens the list of a box not on screen too, and a choice made
    // in it would reach the box (Control::refusesOutsideAction).
    void showPopup() override
    {
        if (!m_owner->refusesOutsideAction())
            QComboBox::showPopup();
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        if (lineEdit() && e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
            lineEdit()->selectAll();
    }

private:
    const Control* m_owner;
};
}  // namespace

ComboBox::ComboBox(Form* f, const QString& name, Control* container, int style)
    : Control(f, name, container), m_style(style)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new ComboWidget(this);
    w->setEditable(style == 0);
    w->setInsertPolicy(QComboBox::NoInsert);
    if (style == 0)
        QObject::connect(w, &QComboBox::editTextChanged, this, [this](const QString& text) {
            // Text put in from outside where the box refuses it (an assistive tool's under a modal
            // window, or into a disabled or hidden box) goes back.
            if (!m_programEdit && text != m_knownText && refusesOutsideText(false)) {
                putBackKnownText();
                return;
            }
            m_knownText = text;
            raise(Change);
        });
    QObject::connect(w, qOverload<int>(&QComboBox::activated), this, [this](int) { raise(Click); });
    attachWidget(w);
}

QString ComboBox::Text() const { return static_cast<QComboBox*>(m_widget)->currentText(); }

// The program's own change of the list or the text: never refused, and what it leaves is the
// text an outside change refused returns to.
class ComboBox::ProgramEdit {
public:
    explicit ProgramEdit(ComboBox& box) : m_box(box), m_was(box.m_programEdit) { m_box.m_programEdit = true; }
    ~ProgramEdit()
    {
        m_box.m_programEdit = m_was;
        m_box.m_knownText = m_box.Text();
    }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
    ComboBox& m_box;
    bool m_was;
};

void ComboBox::putBackKnownText()
{
    auto* w = static_cast<QComboBox*>(m_widget);
    const QSignalBlocker quiet(w);
    w->setEditText(m_knownText);
}

void ComboBox::setText(const QString& t)
{
    ProgramEdit own(*this);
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
    ProgramEdit own(*this);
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
    ProgramEdit own(*this);
    auto* w = static_cast<QComboBox*>(m_widget);
    if (index < 0 || index >= w->count())
        throw RtError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    w->removeItem(index);
}

void ComboBox::Clear()
{
    ProgramEdit own(*this);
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
    ProgramEdit own(*this);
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

}  // namespace rt
