#pragma once
#include "runtime/Control.h"

namespace rt {

class ComboBox : public Control {
public:
    // Style 0: a list with an editable text; 2: a drop-down list only.
    ComboBox(Form* f, const QString& name, Control* container, int style = 0);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    QString Text() const;
    void setText(const QString& t);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int i) const;
    int ListIndex() const;
    void setListIndex(int i);
    int Style() const { return m_style; }
    void setHeight(double v) override;  // the control keeps its own height
    void Move(double left, double top, double width = -1, double height = -1) override;
    Control* cloneElement(int index) const override;
    std::function<void()> DropDown;

private:
    class ProgramEdit;
    void putBackKnownText();

    int m_style;
    bool m_programEdit = false;
    // The text the program last saw in the box, which an outside change refused returns to.
    QString m_knownText;
};

}  // namespace rt
