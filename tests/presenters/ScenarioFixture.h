#pragma once
// Testlets and simlets in the exam window: a small bank with one testlet of three sub-questions
// (single, multiple, single choice; option rows inserted out of AnsId order; the first single-choice
// sub-question with two correct rows), a simlet of two sub-questions and one of four, put into a
// test in the order a test names them, and helpers to answer, switch and read what is stored, and
// to see where Tab stops at a panel's bar.
#include "exam/frmExam.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <vector>

class ScenarioTest : public WindowTest {
protected:
    static constexpr int kTestlet = 10;
    static constexpr int kSimletOfTwo = 20;
    static constexpr int kSimletOfFour = 30;
    static constexpr int kChoice = 40;

    // The colours the sub-question buttons and option rows take.
    static constexpr rt::OleColor kGreen = 0x00FF00;
    static constexpr rt::OleColor kWhite = 0xFFFFFF;
    static constexpr rt::OleColor kGrey = 0xC0C0C0;
    static constexpr rt::OleColor kLightGreen = 0xC0FFC0;

    void SetUp() override
    {
        WindowTest::SetUp();
        rt::Screen::setMetrics(15, 15, 800, 600);
        Modresizeform::resetStoreForTests();
        gintExamMins = 180;
        db.exec(QStringLiteral(
            "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"
            "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES "
            "(10, 'Testlet', 'TL', 1, 'NA', 'NA'), (20, 'Simlet', 'SML', 1, 'NA', 'NA'),"
            "(30, 'Simlet', 'SML', 1, 'NA', 'NA'), (40, 'Which layer routes packets?', 'S', 1, 'NA', 'NA');"
            "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (41, 40, 'Network', 1), (42, 40, 'Session', 0);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 41, 40), (2, 42, 40);"

            // The testlet: three sub-questions, S, M, S.
            "INSERT INTO Testlet_Scmqus VALUES (10, 'Branch R1 & HQ share the link 10.0.0.0/30.', 3, 'NA');"
            "INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES "
            "(1, 'Which mask has the link?', 'S', 10),"
            "(2, 'Which two addresses can the routers use? (Choose two.)', 'M', 10),"
            "(3, 'Which protocol & port does SSH use?', 'S', 10);"
            // Sub-question 1 has two correct rows; the first one inserted has the higher AnsId.
            "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES "
            "(10, 1, 3, '255.255.255.252', 1), (10, 1, 1, '255.255.255.0', 0), (10, 1, 2, '/30', 1),"
            "(10, 2, 4, '10.0.0.3', 0), (10, 2, 2, '10.0.0.1', 1), (10, 2, 1, '10.0.0.0', 0), (10, 2, 3, '10.0.0.2', 1),"
            "(10, 3, 2, 'TCP & port 22', 1), (10, 3, 1, 'UDP & port 22', 0);"

            // A simlet of two: options in the table's order, not by AnsId.
            "INSERT INTO Simlet_Mqus VALUES (20, 'R1# show ip route & more', 'hostname R1', 2);"
            "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES "
            "(20, 1, 'Which route does R1 use?', 'S'), (20, 2, 'Which two are connected? (Choose two.)', 'M');"
            "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES "
            "(20, 1, 2, 'static', 1), (20, 1, 1, 'OSPF', 0),"
            "(20, 2, 3, 'Gi0/2', 0), (20, 2, 1, 'Gi0/0', 1), (20, 2, 2, 'Gi0/1', 1);"

            // A simlet of four single-choice sub-questions.
            "INSERT INTO Simlet_Mqus VALUES (30, 'R3# show ip ospf neighbor', 'hostname R3', 4);"
            "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES "
            "(30, 1, 'First?', 'S'), (30, 2, 'Second?', 'S'), (30, 3, 'Third?', 'S'), (30, 4, 'Fourth?', 'S');"
            "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES "
            "(30, 1, 1, 'yes', 1), (30, 1, 2, 'no', 0), (30, 2, 1, 'yes', 1), (30, 2, 2, 'no', 0),"
            "(30, 3, 1, 'yes', 1), (30, 3, 2, 'no', 0), (30, 4, 1, 'yes', 1), (30, 4, 2, 'no', 0);"));
    }

    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    void open(const std::vector<int>& qids)
    {
        addToTest(qids);
        frmExam.Load();
        frmExam.Show();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    static double bottomOf(const rt::Control* c) { return c->Top() + c->Height(); }
    // The back colour and the enabled state of sub-question buttons 1 to 4.
    static std::vector<rt::OleColor> coloursOf(rt::ControlArray<rt::CommandButton>& buttons)
    {
        std::vector<rt::OleColor> out;
        for (int i = 1; i <= 4; ++i)
            out.push_back(buttons(i)->BackColor());
        return out;
    }
    static std::vector<bool> enabledOf(rt::ControlArray<rt::CommandButton>& buttons)
    {
        std::vector<bool> out;
        for (int i = 1; i <= 4; ++i)
            out.push_back(buttons(i)->Enabled());
        return out;
    }
    // Tab, or Shift+Tab, pressed in a widget of the exam window: the widget the focus lands on.
    static QWidget* tabFrom(QWidget* from, bool back = false)
    {
        frmExam.window()->activateWindow();
        QApplication::setActiveWindow(frmExam.window());
        from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return from->window()->focusWidget();
    }
    // The stops Tab walks through, in their order, hold a shown bar once, after every stop of its
    // own panel (there are panelStops of them), the last of which comes right before it.
    static void expectBarAfterPanelStops(const std::vector<QWidget*>& stops, const rt::ScrollBar* bar, int panelStops)
    {
        ASSERT_EQ(std::count(stops.begin(), stops.end(), bar->widget()), 1);
        const auto at = std::find(stops.begin(), stops.end(), bar->widget());
        const QWidget* panel = bar->Container()->widget();
        int before = 0;
        for (auto it = stops.begin(); it != stops.end(); ++it)
            if (panel->isAncestorOf(*it) && !qobject_cast<QScrollBar*>(*it)) {
                EXPECT_LT(it, at) << (*it)->objectName().toStdString();
                ++before;
            }
        EXPECT_EQ(before, panelStops);
        if (panelStops > 0) {
            EXPECT_TRUE(panel->isAncestorOf(*(at - 1))) << (*(at - 1))->objectName().toStdString();
        }
    }
    // A keyboard candidate on the sub-question on screen: Tab from the stop before its options
    // lands on the first option, choosing nothing; then Down, the given number of times.
    static void chooseWithKeys(rt::ControlArray<rt::OptionButton>& options, int downs)
    {
        QWidget* before = tabFrom(options(1)->widget(), true);
        ASSERT_NE(before, options(1)->widget());
        ASSERT_EQ(tabFrom(before), options(1)->widget());
        for (int i : options.indexes())
            EXPECT_FALSE(i >= 1 && options(i)->Value()) << i;
        for (int k = 0; k < downs; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    // Next, reached with Tab from where the focus is and pressed with Space.
    static void nextWithKeys()
    {
        for (int tabs = 0; tabs < 60 && QApplication::focusWidget() != frmExam.cmdnext->widget(); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), frmExam.cmdnext->widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // The loaded elements 1..n of an array.
    template <class T>
    static std::vector<QWidget*> loadedWidgets(rt::ControlArray<T>& arr)
    {
        std::vector<QWidget*> out;
        for (int i : arr.indexes())
            if (i >= 1)
                out.push_back(arr(i)->widget());
        return out;
    }
    // Tab walks the check boxes on screen in index order and Shift+Tab walks back; what Tab
    // reaches after the last one.
    static QWidget* expectTabWalk(rt::ControlArray<rt::CheckBox>& arr)
    {
        const std::vector<QWidget*> walk = loadedWidgets(arr);
        EXPECT_GE(walk.size(), 2u);
        for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
            EXPECT_EQ(tabFrom(walk[k]), walk[k + 1]) << "Tab from " << k + 1;
            EXPECT_EQ(tabFrom(walk[k + 1], true), walk[k]) << "Shift+Tab from " << k + 2;
        }
        return walk.empty() ? nullptr : tabFrom(walk.back());
    }
    // The option buttons on screen are one stop, where the check boxes stand: Tab goes on from
    // each where it goes on from the last check box, and Shift+Tab comes back to the group at
    // its chosen option, or at the first while none is chosen.
    static void expectOneStop(rt::ControlArray<rt::OptionButton>& arr, QWidget* onward)
    {
        const std::vector<QWidget*> options = loadedWidgets(arr);
        ASSERT_GE(options.size(), 2u);
        QWidget* stop = options.front();
        for (int i : arr.indexes())
            if (i >= 1 && arr(i)->Value())
                stop = arr(i)->widget();
        for (QWidget* option : options) {
            EXPECT_EQ(tabFrom(option), onward);
            EXPECT_EQ(tabFrom(onward, true), stop);
        }
    }

    // A picture of the given size in pixels, in the program folder's picture folder.
    void writePicture(const QString& name, int width, int height)
    {
        QDir(db.dir()).mkpath(QStringLiteral("pictures"));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(db.dir() + QStringLiteral("/pictures/") + name));
    }

    // The captions of the option texts on screen, in the order shown.
    static QStringList optionTexts(rt::ControlArray<rt::Label>& texts)
    {
        QStringList out;
        for (int i : texts.indexes())
            if (i >= 1)
                out << texts(i)->Caption();
        return out;
    }
    // The stored choices of a question: "subQid:AnsId" for every chosen row, in that order.
    QStringList stored(const char* table, int qid)
    {
        QStringList out;
        rt::Recordset rs = db.db().OpenRecordset(
            QStringLiteral("SELECT SubQid, AnsSel FROM %1 WHERE Qid = ? AND AnsSel <> 0 ORDER BY SubQid, AnsSel")
                .arg(QLatin1String(table)),
            {qid});
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1:%2").arg(rs.Fields(0).toInt()).arg(rs.Fields(1).toInt());
        return out;
    }
    // The stored scores of a question's sub-questions, in SubQid order.
    std::vector<int> scores(const char* table, int qid)
    {
        std::vector<int> out;
        rt::Recordset rs = db.db().OpenRecordset(
            QStringLiteral("SELECT score FROM %1 WHERE Qid = ? ORDER BY SubQid").arg(QLatin1String(table)), {qid});
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Fields(0).toInt());
        return out;
    }
    // Everything a test stores about its answers, to see that nothing changed.
    QString answerState()
    {
        QStringList out;
        for (const char* sql : {"SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY rowid",
                                "SELECT Qid, SubQid, score FROM Testlet_ScsubQus ORDER BY rowid",
                                "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY rowid",
                                "SELECT Qid, SubQid, Score FROM Simlet_SubQus ORDER BY rowid",
                                "SELECT \"Index\", Attempted, Incorrect FROM QuestIds ORDER BY \"Index\""}) {
            rt::Recordset rs = db.db().OpenRecordset(QString::fromLatin1(sql));
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    row << rs.Fields(i).toString();
                out << row.join(QLatin1Char(','));
            }
        }
        return out.join(QLatin1Char('|'));
    }
};
