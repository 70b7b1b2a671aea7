/*
 * Wraps a list widget whose rows are addressed by index, each row carrying an integer in its
 * user-data role. User clicks raise Click and DblClick unless the list is locked. Setting
 * ListIndex from code raises Click even when locked and even if the row is unchanged. Text reads
 * the current row, so it is empty when no row is current.
 */
#include "runtime/ListBox.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QListWidget>

namespace rt {

ListBox::ListBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new QListWidget;
    // A locked list is read: its items are gone through, and nothing is picked.
    QObject::connect(w, &QListWidget::itemClicked, this, [this] {
        if (!m_locked)
            raise(Click);
    });
    QObject::connect(w, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_locked)
            raise(DblClick);
    });
    attachWidget(w);
}

void ListBox::AddItem(const QString& item, int index)
{
    auto* w = static_cast<QListWidget*>(m_widget);
    // Any index outside 0..count appends. With 3 items, indices 3, 7 and -1 all add at the end.
    if (index < 0 || index > w->count())
        w->addItem(item);
    else
        w->insertItem(index, item);
}

// An index with no item makes takeItem give null, and deleting null does nothing.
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
    // Reading or writing the data of a missing row fails the same way a bad property index does.
    if (!it)
        throw RtError(381, QStringLiteral("Invalid property array index"));
    return it;
}
}  // namespace

// A row whose data was never set yields 0.
int ListBox::ItemData(int i) const { return listItem(m_widget, i)->data(Qt::UserRole).toInt(); }
void ListBox::setItemData(int i, int value) { listItem(m_widget, i)->setData(Qt::UserRole, value); }

Control* ListBox::cloneElement(int index) const
{
    auto* c = new ListBox(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    // Only the common properties are copied: the clone starts with no items.
    return c;
}

}  // namespace rt
