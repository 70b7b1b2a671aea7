#pragma once
#include "runtime/Control.h"

namespace rt {

class TextBox : public Control {
public:
    TextBox(Form* f, const QString& name, Control* container, bool multiLine = false);
    ControlKind kind() const override { return ControlKind::TextBox; }
    QString Text() const;
    void setText(const QString& t);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    void setLocked(bool l) override;
    const QString& PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& c);
    // 1: the fixed single border; 0: none, a box that reads like a caption on its container.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    bool MultiLine() const { return m_multiLine; }
    int Alignment() const { return m_alignment; }
    void setAlignment(int a);
    int SelStart() const;
    void setSelStart(int s);
    int SelLength() const;
    void setSelLength(int n);
    // A user typing: each character goes through KeyPress first, as typed keys do.
    void userType(const QString& text);
    Control* cloneElement(int index) const override;

private:
    // The text as the widget holds it.
    QString shownText() const;
    // Text put in from outside where the box refuses it (Control::refusesOutsideText) is taken
    // back out.
    bool tookBackOutsideText();

    bool m_multiLine;
    int m_maxLength = 0;
    QString m_passwordChar;
    int m_alignment = 0;
    int m_borderStyle = 1;
    bool m_settingText = false;
    // The text the program last saw in the box, which an outside change refused returns to.
    QString m_knownText;
};

}  // namespace rt
