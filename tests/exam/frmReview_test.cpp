// The review list: its rows with their texts, answered pictures and bookmark colours, the flags
// its load writes for the review passes, the answered and correctness checks of every question
// type, the filters of its combo, the jump by double-click, the tool tip, and End Exam.
#include "exam/frmReview.h"

#include "exam/frmExam.h"
#include "results/frmGrade.h"
#include "runtime/Form.h"
#include "runtime/Grid.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableWidget>
#include <QtTest/QTest>
#include <vector>

using namespace rt;

namespace {

// An OLE colour is 0x00BBGGRR, so this is red FF with green and blue C0; rowColour compares whole
// rows against it.
constexpr OleColor kBookmarkColour = 0x00C0C0FF;

// The fixture prepares the exam window the list sits over, copies the two picture files into the
// database folder where pictureAt looks for them, and sets the exam and candidate names the header
// labels are expected to show.
class ReviewListTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        for (const char* name : {"correct.gif", "incorrect.gif"})
            QFile::copy(QStringLiteral(TRIVANE_SOURCE_DIR "/data/pictures/") + name, db.dir() + "/" + name);
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
        gstrCandName = QStringLiteral("Dana Whitfield");
    }

    void exec(const QString& sql) { db.exec(sql); }
    // number reads a scalar query result as an int, for checking the flags the list's load writes
    // into QuestIds.
    int number(const QString& sql, const Params& params = {}) { return db.scalar(sql, params).toInt(); }

    // Single quotes in the text are doubled for the SQL literal; catInd defaults to 1, and a value
    // with no category behind it gives a row whose text the list cannot find.
    void addQuestion(int qid, const QString& type, const QString& text, int catInd = 1)
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, '%2', '%3', %4, 'NA', 'NA');")
                    .arg(qid)
                    .arg(QString(text).replace("'", "''"), type)
                    .arg(catInd));
    }
    // A single-choice question whose options are offered in the order of their index.
    void addChoice(int qid, const QString& text, int options, int correct)
    {
        // Option k of question qid gets Answers index qid * 10 + k, e.g. option 2 of question 13
        // is 132, and the AnsIds index is one past the current row count, so the options keep the
        // order they are inserted in.
        addQuestion(qid, QStringLiteral("S"), text);
        for (int k = 1; k <= options; ++k) {
            db.exec(QStringLiteral("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (%1, %2, 'Option %3', %4);"
                                   "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES ((SELECT count(*) + 1 FROM AnsIds), %1, %2);")
                        .arg(qid * 10 + k)
                        .arg(qid)
                        .arg(k)
                        .arg(k == correct ? 1 : 0));
        }
    }
    // The bank helper puts the ids into the test in the order given, which becomes the S.No order
    // of the list.
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    void openExam()
    {
        frmExam.Load();
        frmExam.Show();
    }

    // The list's grid, reached through the form's control handle.
    Grid* grid() { return frmReview.msgReview.operator->(); }
    // "correct", "incorrect" or "" for the picture of a row's Attempted cell.
    QString pictureAt(int row)
    {
        // The current cell is moved to column 3 to read its picture and then put back, so that
        // checking pictures never changes which row the grid reports as current.
        Grid* g = grid();
        const int keepRow = g->Row(), keepCol = g->Col();
        g->setRow(row);
        g->setCol(3);
        const QImage shown = g->CellPicture().toImage().convertToFormat(QImage::Format_ARGB32);
        const int alignment = g->CellPictureAlignment();
        g->setRow(keepRow);
        g->setCol(keepCol);
        if (shown.isNull())
            return QString();
        // The alignment is only checked when a picture is present.
        EXPECT_EQ(alignment, (int)flexAlignCenterCenter);
        for (const char* name : {"correct", "incorrect"}) {
            // Both images are converted to ARGB32 so that the pixel comparison does not fail on a
            // mere format difference; a picture matching neither file yields "?".
            const QImage file = QPixmap(db.dir() + "/" + name + ".gif").toImage().convertToFormat(QImage::Format_ARGB32);
            if (file == shown)
                return QString::fromLatin1(name);
        }
        return QStringLiteral("?");
    }
    // The back colours of a row's four cells, as one value when they agree.
    OleColor rowColour(int row)
    {
        // Columns 1 to 3 are compared with column 0, so a row coloured only in part fails here
        // rather than passing on its first cell.
        Grid* g = grid();
        const int keepRow = g->Row(), keepCol = g->Col();
        g->setRow(row);
        g->setCol(0);
        const OleColor first = g->CellBackColor();
        for (int c = 1; c < 4; ++c) {
            g->setCol(c);
            EXPECT_EQ(g->CellBackColor(), first) << "row " << row << " column " << c;
        }
        g->setRow(keepRow);
        g->setCol(keepCol);
        return first;
    }
    // Processing pending events lets work the list posts while closing run before the test checks
    // its outcome.
    void runPostedWork() { QCoreApplication::processEvents(); }
};

// ---------------------------------------------------------------- the rows

TEST_F(ReviewListTest, EveryQuestionOfTheTestIsARowWithItsAnsweredPictureAndBookmarkColour)
{
    addQuestion(1, "S", "Which protocol encrypts remote logins?");
    addQuestion(2, "M", "Which two are private ranges? (Choose two.)");
    addQuestion(3, "F1", "Name the protocols.");
    addQuestion(4, "TW", "Place each protocol under its layer.");
    addQuestion(5, "UA", "A question of a type without a rule.");
    addQuestion(6, "F2", "Label the diagram.");
    addQuestion(7, "S", "A question whose category is gone.", 9);
    addQuestion(9, "SIM", "Configure the router <b>R1</b> & save.");
    // Question 7 comes before 5 and question 8 has no Questions row, so S.No and QId differ from
    // row 5 on.
    addToTest({1, 2, 3, 4, 7, 5, 6, 8, 9});
    // Question 1 has an AnsSelected row but no Answers rows, and question 7's Incorrect is set to
    // 5 so the test can see whether the load judges it.
    exec("INSERT INTO AnsSelected VALUES (1, 12); INSERT INTO AnsSelected VALUES (7, 71);"
         // F1: the first visible blank is empty, a later one is filled.
         "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (3, 1, 'ospf', 1, '');"
         "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (3, 2, 'rip', 1, 'rip');"
         // F2: no blank is visible.
         "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (6, 1, '24', 0, '24');"
         "INSERT INTO TvwAnsSelected VALUES (4, 2, 3);"
         "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdTyped) VALUES (1, 9, 'enable', 1);"
         "INSERT INTO BookMark (QId) VALUES (1);"
         "INSERT INTO BookMarkExam (QId) VALUES (2);"
         "INSERT INTO BookMark (QId) VALUES (3); INSERT INTO BookMark (QId) VALUES (3);"
         "INSERT INTO BookMarkExam (QId) VALUES (4); INSERT INTO BookMarkExam (QId) VALUES (4);"
         "INSERT INTO BookMark (QId) VALUES (9); INSERT INTO BookMarkExam (QId) VALUES (9);"
         "INSERT INTO BookMarkExam (QId) VALUES (8);"
         "UPDATE QuestIds SET Incorrect = 5 WHERE QId = 7;");

    struct Row {
        int sno;
        int qid;
        QString text;
        QString picture;
        bool colouredLearn, colouredExam;
        int bookmarkedLearn, bookmarkedExam;
    };
    // The Attempted picture tracks whether a question is answered, not whether it is right:
    // "correct" stands for answered and "incorrect" for unanswered, while a type without a rule,
    // an F2 without a visible blank, a missing category and a missing question get no picture.
    const std::vector<Row> rows = {
        {1, 1, "Which protocol encrypts remote logins?", "correct", true, false, 1, 0},
        // An exam-mode bookmark colours the row in both modes, but a Learn Mode test's pass
        // follows the lasting bookmarks only.
        {2, 2, "Which two are private ranges? (Choose two.)", "incorrect", true, true, 0, 1},
        // Two rows of one bookmark table are no bookmark.
        {3, 3, "Name the protocols.", "incorrect", false, false, 0, 0},
        {4, 4, "Place each protocol under its layer.", "correct", false, false, 0, 0},
        // Content the tables lack: the position and id only, as the exam window shows it.
        {5, 7, "", "", false, false, 0, 0},
        {6, 5, "A question of a type without a rule.", "", false, false, 0, 0},
        {7, 6, "Label the diagram.", "", false, false, 0, 0},
        {8, 8, "", "", true, true, 0, 1},
        {9, 9, "Configure the router <b>R1</b> & save.", "correct", true, true, 1, 1},
    };

    // The same rows are checked in both modes, because the bookmark tables count differently in
    // each.
    for (const bool examMode : {false, true}) {
        SCOPED_TRACE(examMode ? "Exam Mode" : "Learn Mode");
        gblnExamMode = examMode;
        // Bookmarked is reset before each load, so the value read back afterwards comes only from
        // this load.
        exec("UPDATE QuestIds SET Bookmarked = 0;");
        frmReview.Load();
        frmReview.Show();

        EXPECT_EQ(frmReview.Caption(), "Review ");
        EXPECT_EQ(frmReview.lblCandName1->Caption(), "Dana Whitfield");
        EXPECT_EQ(frmReview.lblExamName1->Caption(), "Kestrune 410-525 Practice Tests");
        Grid* g = grid();
        // Rows counts the heading row as well, so nine questions make ten rows.
        ASSERT_EQ(g->Rows(), (int)rows.size() + 1);
        EXPECT_EQ(g->Cols(), 4);
        EXPECT_EQ(g->TextMatrix(0, 0), " S.No ");
        EXPECT_EQ(g->TextMatrix(0, 1), "QID ");
        // The heading text is padded with 123 spaces.
        EXPECT_EQ(g->TextMatrix(0, 2), "Question" + QString(123, ' '));
        EXPECT_EQ(g->TextMatrix(0, 3), "Attempted");
        // The question column is the wide one.
        EXPECT_GT(g->ColWidth(2), 4 * g->ColWidth(3));
        for (int r = 1; r <= (int)rows.size(); ++r) {
            const Row& want = rows[(size_t)r - 1];
            SCOPED_TRACE(want.qid);
            EXPECT_EQ(g->TextMatrix(r, 0), QString::number(want.sno));
            EXPECT_EQ(g->TextMatrix(r, 1), QString::number(want.qid));
            EXPECT_EQ(g->TextMatrix(r, 2), want.text);
            EXPECT_EQ(g->TextMatrix(r, 3), "");
            EXPECT_EQ(pictureAt(r), want.picture);
            const bool coloured = examMode ? want.colouredExam : want.colouredLearn;
            // An uncoloured row keeps the grid's own BackColor rather than some fixed white.
            EXPECT_EQ(rowColour(r), coloured ? kBookmarkColour : g->BackColor());
            EXPECT_EQ(number("SELECT Bookmarked FROM QuestIds WHERE QId = ?", {want.qid}),
                      examMode ? want.bookmarkedExam : want.bookmarkedLearn);
        }
        // Nothing judges an answer the list cannot read.
        EXPECT_EQ(number("SELECT Incorrect FROM QuestIds WHERE QId = 7"), 5);
        // After the load the last row is the current one.
        EXPECT_EQ(g->Row(), (int)rows.size());
        // The colour legend label uses the same colour as bookmarked rows.
        EXPECT_EQ(frmReview.lblColor->BackColor(), kBookmarkColour);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        // Unloading and flushing makes the second mode's Load build a new list.
        rt::Unload(frmReview);
        flushDeletes();
    }
}

TEST_F(ReviewListTest, WithoutThePictureFilesTheRowsShowNoPictureAndNoError)
{
    addChoice(1, "Which layer routes packets?", 2, 1);
    addChoice(2, "Which port does SSH use?", 2, 2);
    addToTest({1, 2});
    exec("INSERT INTO AnsSelected VALUES (1, 11);");
    // Only the copies in the database folder are removed, so the list has no picture files to
    // load.
    QFile::remove(db.dir() + "/correct.gif");
    QFile::remove(db.dir() + "/incorrect.gif");

    frmReview.Load();
    frmReview.Show();

    ASSERT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(pictureAt(1), "");
    EXPECT_EQ(pictureAt(2), "");
    EXPECT_EQ(grid()->TextMatrix(2, 2), "Which port does SSH use?");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// ---------------------------------------------------------------- the checks of every type

TEST_F(ReviewListTest, AnsweredAndCorrectnessChecksOfEveryType)
{
    // Options of a choice question: a wrong one, then two correct ones ("none": no correct one).
    const QString choice = "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES "
                           "(%1 * 10 + 1, %1, 'a', 0), (%1 * 10 + 2, %1, 'b', 1), (%1 * 10 + 3, %1, 'c', 1);";
    // With %1 replaced by a question id such as 104, both options, 1041 and 1042, are wrong.
    const QString none = "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES "
                         "(%1 * 10 + 1, %1, 'a', 0), (%1 * 10 + 2, %1, 'b', 0);";
    const QString fill1 = "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES ";
    const QString fill2 = "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES ";
    const QString testlet = "INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (%1, 3);";
    const QString simlet = "INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (%1, 2);";
    const QString command = "INSERT INTO Simulator_commands (QId, Command, CmdTyped) VALUES ";
    // The fill-in, tree, drag and hotspot types never write Incorrect, so they keep the value
    // every test question is given before the load.
    constexpr int kUntouched = 5;  // the flag's value before the load: the marking leaves it

    struct Case {
        int qid;
        const char* type;
        QString rows;  // %1: the question id
        bool answered;
        int incorrect;
    };
    // A single choice is right only if the chosen option is the first correct one; a multiple
    // choice must match the correct set exactly, so no selection against no correct option counts
    // as right; testlets and simlets are right when the scores add up to their sub-question count,
    // and a simulation when every command except the "NA" ones was typed.
    const std::vector<Case> cases = {
        {101, "S", choice + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 2);", true, 0},
        {102, "S", choice, false, 1},
        // The second correct option is not the one that counts.
        {103, "S", choice + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 3);", true, 1},
        {104, "S", none + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 2);", true, 1},
        // Multiple choice: exactly the correct options, no more.
        {111, "M", choice + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 1), (%1, %1 * 10 + 2), (%1, %1 * 10 + 3);",
         true, 1},
        {112, "M", choice + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 2), (%1, %1 * 10 + 3);", true, 0},
        {113, "M", choice + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 3);", true, 1},
        {114, "M", none, false, 0},
        {115, "M", none + "INSERT INTO AnsSelected VALUES (%1, %1 * 10 + 1);", true, 1},
        // Fill-in: only the first visible blank counts; Null is empty.
        {121, "F1", fill1 + "(%1, 1, 'ospf', 1, ''), (%1, 2, 'rip', 1, 'rip');", false, kUntouched},
        {122, "F1", fill1 + "(%1, 1, 'ospf', 1, NULL);", false, kUntouched},
        {123, "F1", fill1 + "(%1, 1, 'x', 0, ''), (%1, 2, 'ospf', 1, 'ospf'), (%1, 3, 'rip', 1, '');", true, kUntouched},
        {124, "F2", fill2 + "(%1, 1, '24', 1, '25');", true, kUntouched},
        {125, "F2", fill2 + "(%1, 1, '24', 1, NULL), (%1, 2, '8', 1, '8');", false, kUntouched},
        // Testlets and simlets: the scores must add up to the number of sub-questions.
        {131, "TL", testlet + "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1), (2, %1, 1), (3, %1, 1);"
                              "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (%1, 1, 4, 4), (%1, 2, 5, 0);",
         true, 0},
        {132, "TL", testlet + "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1), (2, %1, 0), (3, %1, 1);"
                              "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (%1, 1, 4, 0);",
         false, 1},
        {133, "TL", "", false, 0},
        {141, "SML", simlet + "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (%1, 1, 1), (%1, 2, 1);"
                              "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (%1, 2, 7, 7);",
         true, 0},
        {142, "SML", simlet + "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (%1, 1, 1), (%1, 2, 0);", false, 1},
        {151, "TW", "INSERT INTO TvwAnsSelected VALUES (%1, 2, 3);", true, kUntouched},
        {152, "TW", "", false, kUntouched},
        // Router simulations: every expected command typed; "NA" marks a row without one.
        {161, "SIM", command + "(%1, 'enable', 1), (%1, 'show run', 1), (%1, 'NA', 0);", true, 0},
        {162, "SIM", command + "(%1, 'NA', 0);", false, 0},
        {163, "SIM", command + "(%1, 'enable', 1), (%1, 'show run', 0);", true, 1},
        {171, "D", "INSERT INTO DragNDrop (QId, Question, Answer, AnsSel) VALUES (%1, 'q', 'a', 2);", true, kUntouched},
        {172, "DT", "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsSel) VALUES (%1, 1, 'x', 0);", false, kUntouched},
        {173, "DT1", "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsSel) VALUES (%1, 1, 'y', 2);", true, kUntouched},
        {174, "HS", "INSERT INTO HsIconCoord (CtlName, QID, AnsCor) VALUES ('Pichsicon', %1, 0);", true, kUntouched},
        {181, "UA", "", false, kUntouched},
    };
    // Every question gets the text "Question <id>", so the row order of the grid matches the order
    // of cases.
    std::vector<int> qids;
    for (const Case& c : cases) {
        addQuestion(c.qid, c.type, QStringLiteral("Question %1").arg(c.qid));
        if (!c.rows.isEmpty())
            exec(QString(c.rows).replace("%1", QString::number(c.qid)));
        qids.push_back(c.qid);
    }
    addToTest(qids);
    // Every test question starts with Incorrect at 5, so any other value afterwards proves that
    // the load wrote it.
    exec(QStringLiteral("UPDATE QuestIds SET Incorrect = %1;").arg(kUntouched));
    // Answer rows of a question outside the test change nothing of it.
    exec("INSERT INTO AnsSelected VALUES (999, 9991);");

    // Load alone fills the grid and writes the flags; the list is never shown in this test.
    frmReview.Load();

    for (int i = 0; i < (int)cases.size(); ++i) {
        const Case& c = cases[(size_t)i];
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.qid).arg(c.type).toStdString());
        // chkQuesAnswered is called directly and must agree with the picture the load gave the
        // row.
        EXPECT_EQ(frmReview.chkQuesAnswered(c.qid), c.answered);
        EXPECT_EQ(number("SELECT Incorrect FROM QuestIds WHERE QId = ?", {c.qid}), c.incorrect);
        // The grid's picture follows the same rule, one query per type for the whole test.
        EXPECT_EQ(pictureAt(i + 1), c.type == QLatin1String("UA") ? "" : c.answered ? "correct" : "incorrect");
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ReviewListTest, TheAnsweredCheckReportsContentItCannotReadAndSaysNo)
{
    // Question 6 and question 7 each have only a blank whose visible flag is 0.
    addQuestion(6, "F2", "Label the diagram.");
    exec("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (6, 1, '24', 0, '24');");
    addQuestion(7, "F1", "Fill in the protocol.");
    exec("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (7, 1, 'ospf', 0, 'ospf');");

    struct Case {
        int qid;
        const char* message;
    };
    // A missing question and a fill-in without a visible blank each raise one numbered message and
    // are reported as unanswered.
    for (const Case& c : {Case{404, "3021-Question 404 is not in the bank: it has no Questions row."},
                          Case{6, "3021-Question 6 has no blank to fill in: it has no visible FillNBlankType2 row."},
                          Case{7, "3021-Question 7 has no blank to fill in: it has no visible FillNBlankType1 row."}}) {
        SCOPED_TRACE(c.qid);
        // The shown messages are cleared so that prompts() holds this check's message only.
        msgboxscript::clearShown();
        EXPECT_FALSE(frmReview.chkQuesAnswered(c.qid));
        ASSERT_EQ(prompts(), QStringList{c.message});
        // The message uses the program's title, an OK button only and no icon.
        EXPECT_EQ(lastMessage().title, "Trivane");
        EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
        EXPECT_EQ(lastMessage().icon, 0);
    }
}

// ---------------------------------------------------------------- the commands

TEST_F(ReviewListTest, TheComboOffersTheFiltersOfTheMode)
{
    // The "Incorrect Questions only" filter exists only outside Exam Mode, and the combo starts on
    // "[SELECT]" in both modes.
    addChoice(1, "Which layer routes packets?", 2, 1);
    addToTest({1});
    struct Case {
        bool examMode;
        QStringList items;
    };
    for (const Case& c : {Case{false, {"Bookmarked Questions only", "Unanswered Questions only", "Incorrect Questions only"}},
                          Case{true, {"Bookmarked Questions only", "Unanswered Questions only"}}}) {
        SCOPED_TRACE(c.examMode ? "Exam Mode" : "Learn Mode");
        gblnExamMode = c.examMode;
        frmReview.Load();
        QStringList items;
        for (int i = 0; i < frmReview.cmbreview->ListCount(); ++i)
            items << frmReview.cmbreview->List(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(frmReview.cmbreview->Text(), "[SELECT]");
        rt::Unload(frmReview);
        flushDeletes();
    }
}

// This fixture opens the list modally over a loaded exam window, so picks in the list can act on
// the exam.
class ReviewListOverExamTest : public ReviewListTest {
protected:
    // Eight single-choice questions, question 10 + k at index k; option k * 10... of each.
    void eightQuestions()
    {
        std::vector<int> qids;
        for (int k = 1; k <= 8; ++k) {
            addChoice(10 + k, QStringLiteral("Question at position %1?").arg(k), 3, 2);
            qids.push_back(10 + k);
        }
        addToTest(qids);
    }
    // Opens the list modally over the exam window and runs the candidate's action in it.
    void review(const std::function<void()>& action)
    {
        modalscript::onNextModal([action](Form&) { action(); });
        frmReview.Load();
        frmReview.Show(vbModal);
    }
    // True only while the list is both loaded and visible.
    bool listOnScreen() const { return frmReview.isLoaded() && frmReview.VisibleNoLoad(); }
};

TEST_F(ReviewListOverExamTest, PickingAFilterClosesTheListAndStartsItsPass)
{
    eightQuestions();
    openExam();
    // Questions 13 and 16 are bookmarked, at positions 3 and 6, and every position but 5 counts as
    // attempted.
    exec("INSERT INTO BookMark (QId) VALUES (13); INSERT INTO BookMark (QId) VALUES (16);"
         "UPDATE QuestIds SET Attempted = 1 WHERE \"Index\" <> 5;");

    struct Case {
        int item;
        bool* flag;
        QString shownQuestion;  // empty: the filter is empty and the question stays
        QString label;
        QString message;
    };
    // Bookmarked opens position 3 as the first of two, Unanswered opens position 5 as its only
    // question, and Incorrect takes all eight.
    const std::vector<Case> cases = {
        {0, &gblnRevBookmark, "Question at position 3?", "1 of 2", ""},
        {1, &gblnRevUnans, "Question at position 5?", "1 of 1", ""},
        // Nothing answered yet is judged incorrect: the load marks every unanswered choice
        // question, so all eight are in the pass.
        {2, &gblnRevIncorrect, "Question at position 1?", "1 of 8", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // All three pass flags are cleared each time, so only the picked filter can set its own.
        gblnRevBookmark = gblnRevUnans = gblnRevIncorrect = false;
        msgboxscript::clearShown();
        QString picked;
        review([&] {
            picked = frmReview.cmbreview->List(c.item);
            frmReview.cmbreview->setListIndex(c.item);
        });
        // The outcome is checked only after posted work has run, since the pass may start after
        // the modal Show returns.
        runPostedWork();
        EXPECT_FALSE(listOnScreen()) << picked.toStdString();
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(frmExam.lblQuest(1)->Caption(), c.shownQuestion);
        EXPECT_EQ(frmExam.lblslno->Caption(), c.label);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        // A list still loaded after a failed case is unloaded so that the next Load starts fresh.
        if (frmReview.isLoaded())
            rt::Unload(frmReview);
        flushDeletes();
    }
}

// The list as a keyboard candidate finds it: the grid that holds the focus when the list opens
// starts on a row in view, which the first Down moves on from, and Tab leaves the grid for the
// filter box, which takes no access key; Shift+Tab goes back into the grid.
TEST_F(ReviewListOverExamTest, TheGridStartsInViewAndTabReachesTheFilter)
{
    std::vector<int> qids;
    // Forty rows make the grid longer than its view, so opening in view and Down staying in view
    // test scrolling as well as the current row.
    for (int k = 1; k <= 40; ++k) {
        addChoice(100 + k, QStringLiteral("Question at position %1?").arg(k), 2, 1);
        qids.push_back(100 + k);
    }
    addToTest(qids);
    openExam();
    QStringList seen;
    review([&] {
        // Clearing the active window first makes the list's activation a real change, so the focus
        // is placed as it would be for a candidate.
        QApplication::setActiveWindow(nullptr);
        frmReview.window()->activateWindow();
        QApplication::setActiveWindow(frmReview.window());
        Grid* g = grid();
        QWidget* cells = g->widget();
        // Without the focus in the grid the keys would go elsewhere, so the trace records this and
        // stops.
        if (QApplication::focusWidget() != cells) {
            seen << QStringLiteral("the list opens without the focus in the grid");
            rt::Unload(frmReview);
            return;
        }
        seen << QStringLiteral("opens on row %1 in view %2").arg(g->Row()).arg(g->RowIsVisible(g->Row()));
        QTest::keyClick(cells, Qt::Key_Down);
        seen << QStringLiteral("Down: row %1 in view %2").arg(g->Row()).arg(g->RowIsVisible(g->Row()));
        int tabs = 0;
        // At most ten Tabs are pressed; the loop also stops when the focus is on a child of the
        // combo, such as its edit field.
        while (tabs < 10 && QApplication::focusWidget() != frmReview.cmbreview->widget() &&
               !frmReview.cmbreview->widget()->isAncestorOf(QApplication::focusWidget())) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++tabs;
        }
        seen << QStringLiteral("filter after %1 Tab").arg(tabs);
        // As many Shift+Tabs are pressed as Tabs, which must end in the grid with its row
        // unchanged.
        while (tabs-- > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        seen << QStringLiteral("back in the grid %1 on row %2").arg(QApplication::focusWidget() == cells).arg(g->Row());
        rt::Unload(frmReview);
    });
    // Expected: row 1 in view on opening, row 2 after Down, the filter two Tabs away, and the grid
    // again on row 2.
    EXPECT_EQ(seen.join(u'|').toStdString(),
              "opens on row 1 in view 1|Down: row 2 in view 1|filter after 2 Tab|back in the grid 1 on row 2");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ReviewListOverExamTest, AnEmptyFilterSaysSoAndTheExamKeepsItsQuestion)
{
    eightQuestions();
    // Exam Mode with no BookMarkExam rows makes the bookmarked filter empty.
    gblnExamMode = true;
    openExam();
    review([] { frmReview.cmbreview->setListIndex(0); });
    runPostedWork();

    EXPECT_FALSE(listOnScreen());
    // The empty filter shows its message, leaves the pass flag unset and keeps the exam on
    // position 1.
    EXPECT_EQ(prompts(), QStringList{"Bookmarked questions are not available"});
    EXPECT_FALSE(gblnRevBookmark);
    EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Question at position 1?");
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 8");
}

TEST_F(ReviewListOverExamTest, DoubleClickingSNo7ShowsThatQuestionWithItsAnswerAndBookmark)
{
    eightQuestions();
    openExam();
    // The answer and the lasting bookmark stored for the question at position 7.
    exec("INSERT INTO AnsSelected VALUES (17, 173); INSERT INTO BookMark (QId) VALUES (17);");

    review([&] {
        // A double-click on the heading, or on the heading's cell text, leads nowhere.
        ASSERT_TRUE(grid()->userDblClickCell(0, 0));
        EXPECT_TRUE(listOnScreen());
        // Row 7, column 2 is the question text of position 7.
        ASSERT_TRUE(grid()->userDblClickCell(7, 2));
    });

    EXPECT_FALSE(frmReview.isLoaded());
    EXPECT_EQ(frmExam.mintCurQuesInd, 7);
    EXPECT_EQ(gintQId, 17);
    EXPECT_EQ(frmExam.lblslno->Caption(), "7 of 8");
    EXPECT_EQ(frmExam.lblQId->Caption(), "17");
    EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Question at position 7?");
    EXPECT_FALSE(frmExam.lblQuest.exists(2));
    std::vector<int> chosen;
    // Only checked options are collected, by their option ids, so exactly 173 must be chosen.
    for (int i = 1; i <= frmExam.intAnsLbls; ++i)
        if (frmExam.optAnswer(i)->Value())
            chosen.push_back(frmExam.intOptAnsId[(size_t)i]);
    EXPECT_EQ(chosen, std::vector<int>{173});
    // The lasting bookmark shows as the exam's checked bookmark box.
    EXPECT_EQ(frmExam.chkBookMark->Value(), (int)vbChecked);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ReviewListTest, TheToolTipOffersTheJumpOverQuestionRowsOnly)
{
    for (int k = 1; k <= 12; ++k)
        addQuestion(k, "S", QStringLiteral("Question %1").arg(k));
    const QString tip = "Please Double click to go to that question.";
    struct Case {
        int questions;
        int row;             // the pointer's height, in rows (0: the heading)
        double fromRight;    // the pointer's distance from the grid's right edge, in twips
        bool tipShown;
    };
    // With nine rows the tip shows on rows 1 to 9 and not over the heading or below the last row;
    // a strip at the right edge shows none, 100 twips wide but not 110, which widens to between
    // 370 and 380 with twelve rows.
    for (const Case& c : {Case{9, 1, 2000, true}, Case{9, 0, 2000, false}, Case{9, 9, 2000, true},
                          Case{9, 10, 2000, false}, Case{9, 1, 110, true}, Case{9, 1, 100, false},
                          Case{12, 1, 380, true}, Case{12, 1, 370, false}, Case{12, 12, 2000, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 questions, row %2, %3 from the right").arg(c.questions).arg(c.row).arg(c.fromRight).toStdString());
        // QuestIds is cleared so that the test holds exactly this case's questions.
        exec("DELETE FROM QuestIds;");
        std::vector<int> qids;
        for (int k = 1; k <= c.questions; ++k)
            qids.push_back(k);
        addToTest(qids);
        frmReview.Load();
        frmReview.Show();
        Grid* g = grid();
        // The pointer is at the middle of row c.row, using row 1's height for each row; row 0
        // gives half a row height.
        const double y = g->RowHeight(1) * c.row + g->RowHeight(1) / 2;
        // MouseMove is called directly, with twips measured from the grid's left edge.
        g->MouseMove(0, 0, g->Width() - c.fromRight, y);
        EXPECT_EQ(g->ToolTipText(), c.tipShown ? tip : "");
        rt::Unload(frmReview);
        flushDeletes();
    }
}

TEST_F(ReviewListTest, ThePointerOverTheCellsReachesTheToolTip)
{
    addQuestion(1, "S", "Which layer routes packets?");
    addToTest({1});
    frmReview.Load();
    frmReview.Show();
    // Here a real mouse event goes to the table's viewport, to check that pointer moves over the
    // cells reach the grid's tool tip and MouseRow.
    auto* table = qobject_cast<QTableWidget*>(grid()->widget());
    ASSERT_NE(table, nullptr);
    QWidget* cells = table->viewport();

    auto moveTo = [&](int row) {
        // The event is sent at the centre of the cell in column 1 of the given row.
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()), cells->mapToGlobal(QPointF(cell.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cells, &move);
    };
    moveTo(1);
    EXPECT_EQ(grid()->ToolTipText(), "Please Double click to go to that question.");
    EXPECT_EQ(grid()->MouseRow(), 1);
    moveTo(0);
    EXPECT_EQ(grid()->ToolTipText(), "");
    EXPECT_EQ(grid()->MouseRow(), 0);
}

TEST_F(ReviewListOverExamTest, EndExamAnsweredNoKeepsTheBookmarksAndYesEndsAndGrades)
{
    eightQuestions();
    gblnExamMode = true;
    openExam();
    // Questions 12 and 13 are answered with option 2, the correct one, so two of eight are right,
    // 25 percent.
    exec("INSERT INTO BookMarkExam (QId) VALUES (12); INSERT INTO BookMarkExam (QId) VALUES (15);"
         "INSERT INTO AnsSelected VALUES (12, 122); INSERT INTO AnsSelected VALUES (13, 132);");

    review([&] {
        // Answering No must leave the list, the exam and the exam bookmarks as they were.
        msgboxscript::answer(vbNo);
        ASSERT_TRUE(frmReview.cmdGrade->userClick());
        EXPECT_EQ(prompts(), QStringList{"Do you want to end the exam"});
        EXPECT_TRUE(listOnScreen());
        EXPECT_TRUE(frmExam.isLoaded());
        EXPECT_FALSE(frmGrade.isLoaded());
        EXPECT_EQ(number("SELECT count(*) FROM BookMarkExam"), 2);

        // Answering Yes the second time ends the exam, unloads both windows, clears BookMarkExam
        // and shows the grade window.
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmReview.cmdGrade->userClick());
    });

    EXPECT_EQ(prompts(), (QStringList{"Do you want to end the exam", "Do you want to end the exam"}));
    EXPECT_FALSE(frmReview.isLoaded());
    EXPECT_FALSE(frmExam.isLoaded());
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_TRUE(frmGrade.VisibleNoLoad());
    EXPECT_EQ(number("SELECT count(*) FROM BookMarkExam"), 0);
    // Graded: two of the eight answered right.
    EXPECT_EQ(frmGrade.msgReview->TextMatrix(1, 1), "Routing");
    EXPECT_EQ(frmGrade.msgReview->TextMatrix(1, 2), "25");
}

TEST_F(ReviewListOverExamTest, CloseLeavesTheExamAsItWas)
{
    eightQuestions();
    openExam();
    // Close must leave the exam on position 1 with no review pass started and no message shown.
    review([] { ASSERT_TRUE(frmReview.cmdClose->userClick()); });

    EXPECT_FALSE(frmReview.isLoaded());
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 8");
    EXPECT_FALSE(gblnRevBookmark || gblnRevUnans || gblnRevIncorrect);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

}  // namespace
