#pragma once
#include "runtime/Control.h"

namespace rt {

class ListBox : public Control {
public:
    ListBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::ListBox; }
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int i) const;
    int ListIndex() const;
    void setListIndex(int i);
    QString Text() const;
    // A number kept with each item, 0 until set; an index outside the list raises 381.
    int ItemData(int i) const;
    void setItemData(int i, int value);
    Control* cloneElement(int index) const override;
};

}  // namespace rt
