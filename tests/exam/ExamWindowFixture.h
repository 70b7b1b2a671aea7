#pragma once
// The fixture the exam window's test files share (frmExam_test.cpp, frmExam_layout_test.cpp,
// frmExam_moves_test.cpp, frmExam_countdown_test.cpp): the window prepared as every test of it
// starts, under the practice tests' name; questions and tests added row by row, the small test of
// three choice questions; and Tab pressed in one of its controls, for where the focus lands.
#include "exam/frmExam.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>
#include <vector>

// Tab, or Shift+Tab, pressed in a widget of the exam window: the widget the focus lands on.
inline QWidget* tabFrom(QWidget* from, bool back = false)
{
    frmExam.window()->activateWindow();
    QApplication::setActiveWindow(frmExam.window());
    from->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return from->window()->focusWidget();
}
inline QWidget* tabFrom(rt::Control* from, bool back = false) { return tabFrom(from->widget(), back); }

class ExamWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    }

    void addQuestion(int qid, const QString& type, const QString& text, const QString& expln = QStringLiteral("'NA'"))
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, '%2', '%3', 1, 'NA', %4);")
                    .arg(qid)
                    .arg(text, type, expln));
    }
    // A choice question whose options are offered in the order given.
    void addChoice(int qid, const QString& type, const QString& text, const std::vector<bank::Option>& options)
    {
        bank::addChoice(db, qid, type, text, options);
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    // A test of two single-choice questions and a multiple-choice one, first 7, then 3, then 5.
    void smallTest()
    {
        addChoice(7, "S", "Which protocol encrypts remote logins?",
                  {{71, "Telnet", false}, {72, "SSH", true}, {73, "HTTP", false}});
        addChoice(3, "S", "Which layer routes packets?", {{31, "Network", true}, {32, "Session", false}});
        addChoice(5, "M", "Which two are private ranges? (Choose two.)",
                  {{51, "10.0.0.0/8", true}, {52, "8.8.8.0/24", false}, {53, "192.168.0.0/16", true}});
        addToTest({7, 3, 5});
    }
    void open()
    {
        frmExam.Load();
        frmExam.Show();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    void runPostedWork() { QCoreApplication::processEvents(); }
};
