#pragma once
#include "runtime/Control.h"

#include <QTextDocumentFragment>
#include <functional>

class QTextEdit;

namespace rt {

class RichTextBox : public Control {
public:
    RichTextBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::RichTextBox; }
    // Always plain text: nothing from the database or a candidate is read as markup.
    QString Text() const;
    void setText(const QString& t);
    void setLocked(bool l) override;
    // Formatting a run of the text, the way the guides colour and embolden their lines.
    void formatRange(int start, int length, bool bold, OleColor color = 0xFFFFFFFF, double points = 0);
    // The program's own work on the box's text and formats beyond the above (a scale laid out
    // character by character): what it leaves is the text the box keeps.
    void edit(const std::function<void(QTextEdit*)>& work);
    Control* cloneElement(int index) const override;

private:
    // The text and formats as the program left them, which text refused from outside returns to.
    void keepShownText();
    void putBackKnownText();

    bool m_programEdit = false;
    QTextDocumentFragment m_known;
    QString m_knownPlain;
};

}  // namespace rt
