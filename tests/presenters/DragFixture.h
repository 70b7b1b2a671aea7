#pragma once
// The two drag-and-drop types in the exam window (into a text, onto a picture): the window on a
// screen of its own, the folders a test writes results into, a choice question to move on to,
// and the candidate dragging an option onto a target with a scripted pointer. Each test names
// the option and target labels of its type.
#include "exam/frmExam.h"
#include "runtime/DragDrop.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <vector>

class DragPresenterTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::Screen::setMetrics(15, 15, 800, 600);
        Modresizeform::resetStoreForTests();
        QDir(db.dir()).mkdir(QStringLiteral("Simures"));
        QDir(db.dir()).mkdir(QStringLiteral("results"));
        gintExamMins = 180;
        gstrExamName = QStringLiteral("Practice");
    }
    void TearDown() override
    {
        rt::pointer::reset();
        WindowTest::TearDown();
    }

    void choiceQuestion(int qid)
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, 'Which port does DNS use?', 'S', 1, 'NA', 'NA');"
                               "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (%2, %1, '53', 1);"
                               "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES ((SELECT count(*) + 1 FROM AnsIds), %2, %1);")
                    .arg(qid)
                    .arg(qid * 10));
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    void open()
    {
        frmExam.Load();
        frmExam.Show();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    std::vector<int> column(const QString& sql) { return bank::column(db, sql); }

    // The type's target k, and its option label that offers a text (null when none does).
    virtual rt::Label* target(int k) = 0;
    virtual rt::Label* option(const QString& text) = 0;

    // The visible label of the first twelve that offers a text, or null.
    static rt::Label* offering(rt::ControlArray<rt::Label>& labels, const QString& text)
    {
        for (int i = 0; i < 12; ++i) {
            rt::Label* l = labels(i);
            if (l->Visible() && l->Caption().trimmed() == text)
                return l;
        }
        return nullptr;
    }
    // The captions of the visible labels of the first twelve.
    static QStringList shown(rt::ControlArray<rt::Label>& labels)
    {
        QStringList out;
        for (int i = 0; i < 12; ++i)
            if (labels(i)->Visible())
                out << labels(i)->Caption();
        return out;
    }
    // The candidate drags an option into a target with the mouse.
    void drop(const QString& text, int k)
    {
        rt::Label* from = option(text);
        ASSERT_NE(from, nullptr) << text.toStdString();
        rt::pointer::press(*from, 60, 60);
        rt::pointer::moveTo(*from, 120, 60);
        rt::pointer::moveTo(*target(k), 100, 60);
        rt::pointer::release();
    }
};
