/*
 * Drives widgets through Qt's accessibility interfaces as an assistive tool would. Writing goes
 * through every editable-text call in turn and then sets the value; an action is looked up by
 * name, triggered, and for buttons waited on until the button is up again. Either call fails the
 * running test when the widget offers no accessible interface.
 */
#include "support/AssistiveTool.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>
#include <QtTest/QTest>

void writeAsAssistiveTool(QWidget* box, const QString& text)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(a, nullptr);
    if (QAccessibleEditableTextInterface* edit = a->editableTextInterface()) {
        ASSERT_NE(a->textInterface(), nullptr);
        edit->replaceText(0, a->textInterface()->characterCount(), text);
        edit->insertText(0, text);
        // The delete runs only when the box holds text, so an empty box that refused every write
        // is left alone.
        if (a->textInterface()->characterCount() > 0)
            edit->deleteText(0, 1);
    }
    a->setText(QAccessible::Value, text);
}

void actAsAssistiveTool(QWidget* control, const QString& action)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(action)) << action.toStdString();
    a->actionInterface()->doAction(action);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
    }
}
