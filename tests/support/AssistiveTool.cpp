#include "support/AssistiveTool.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

void writeAsAssistiveTool(QWidget* box, const QString& text)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(a, nullptr);
    if (QAccessibleEditableTextInterface* edit = a->editableTextInterface()) {
        ASSERT_NE(a->textInterface(), nullptr);
        edit->replaceText(0, a->textInterface()->characterCount(), text);
        edit->insertText(0, text);
        if (a->textInterface()->characterCount() > 0)
            edit->deleteText(0, 1);
    }
    a->setText(QAccessible::Value, text);
}
