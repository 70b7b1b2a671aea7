// The saved-results window as a candidate meets it: the list of their saved results, deleting
// one with its file, reopening one into the grade window (a test of every question type saved,
// another test taken, the saved one reopened), files that cannot be reopened, and the ways back
// to the mode window.
#include "exam/frmExam.h"
#include "results/SavedResult.h"
#include "results/frmGrade.h"
#include "results/frmResBrief.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "support/Bank.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace rt;

namespace {

// The verdict label colours checked through ForeColor: kGreen for the stored Pass case, kRed for
// Fail and for an unknown verdict whose percentage lies under the pass mark.
constexpr OleColor kGreen = 0x0000C000;
constexpr OleColor kRed = 255;

// One question of every type the answer file keeps, in two categories, with the rows the
// grading reads. The test order is not the id order, and a drag-and-drop question stands
// between the two choice questions, so that the option positions of the second have a gap.
void makeBankOfEveryType(TestDb& t)
{
    // Besides the two choice questions, some questions carry rows the grading walks: drag question
    // 3 has a hidden third row, fill-in 5 has a hidden third blank, testlet 10 has sub-questions 1
    // (S, answers 1 to 2) and 2 (M, answers 3 to 5), simlet 11 has three sub-questions, simulator
    // 12 has two commands and an 'NA' row, and match question 13 has DragNDrop rows 131 and 132.
    t.exec(R"(
INSERT INTO Categories VALUES (1, 'Routing'), (2, 'Switching');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES
  (1, 'Which one?', 'S', 1), (2, 'Which ones?', 'M', 1), (3, 'Drag', 'DT', 2), (4, 'Drag on picture', 'DT1', 2),
  (5, 'Fill', 'F1', 1), (6, 'Fill on picture', 'F2', 2), (7, 'Click', 'HS', 1), (8, 'Click too', 'HS', 2),
  (9, 'Tree', 'TW', 1), (10, 'Testlet', 'TL', 2), (11, 'Simlet', 'SML', 1), (12, 'Router', 'SIM', 2),
  (13, 'Match', 'D', 1);
INSERT INTO Answers ("Index", QId, Answer, CorrectAns) VALUES
  (11, 1, 'a', 1), (12, 1, 'b', 0), (13, 1, 'c', 0), (21, 2, 'a', 1), (22, 2, 'b', 1), (23, 2, 'c', 0);
INSERT INTO dragdroptype (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno) VALUES (3, 1, 1, 2), (3, 2, 1, 1), (3, 3, 0, 0);
INSERT INTO DragDropType1 (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno) VALUES (4, 1, 1, 1), (4, 2, 1, 2);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES
  (5, 1, 'router', 1), (5, 2, '10:30', 1), (5, 3, 'hidden', 0);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (6, 1, '80', 1), (6, 2, '443', 1);
INSERT INTO ImgCoord (Qid, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES
  (7, 'Image', 100, 100, 500, 500), (8, 'Image', 100, 100, 500, 500);
INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES (9, 1, 0, 'Layers'), (9, 10, 1, 'Transport'),
  (9, 20, 1, 'Network');
INSERT INTO NodeAns (Qid, AnsId, LinkNodeid) VALUES (9, 1, 10), (9, 2, 20);
INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (10, 2);
INSERT INTO Testlet_ScsubQus (SubQid, subqtype, Qid) VALUES (1, 'S', 10), (2, 'M', 10);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, CorrectAns) VALUES
  (10, 1, 1, 1), (10, 1, 2, 0), (10, 2, 3, 1), (10, 2, 4, 1), (10, 2, 5, 0);
INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (11, 3);
INSERT INTO Simlet_SubQus (Qid, SubQid, SQtype) VALUES (11, 1, 'S'), (11, 2, 'M'), (11, 3, 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, CorrectAns) VALUES
  (11, 1, 1, 1), (11, 1, 2, 0), (11, 2, 3, 1), (11, 2, 4, 1), (11, 3, 5, 1), (11, 3, 6, 0);
INSERT INTO Simulator_commands ("Index", QId, Command) VALUES (121, 12, 'enable'), (122, 12, 'conf t'), (123, 12, 'NA');
INSERT INTO DragNDrop ("Index", QId) VALUES (131, 13), (132, 13);
)");
}

// The candidate's answers to that test, as the exam window leaves them: some right, some
// wrong, a blank never filled in, a hotspot question without a marker.
void answerTheTest(TestDb& t)
{
    // Worked values: question 1 picks 11, its correct option, while question 2 picks only 21 of
    // the correct 21 and 22. Drag 3 gets AnsRnd 2 and 3 with AnsSel 2 and 1, matching
    // Dispcoranssrno. Fill-in 5 is 'Router' against 'router' plus a matching '10:30', and blank 2
    // of question 6 stays null. Question 8 is unattempted and has no HsIconCoord row. The testlet
    // scores sub-question 1 as 1 and 2 as 0, the simlet scores 3 as 0, and DragNDrop gets AnsRand
    // 2 and 1 with AnsSel 131 and 0.
    t.exec(R"(
INSERT INTO QuestIds ("Index", QId, Attempted) VALUES (1, 1, 1), (2, 3, 1), (3, 2, 1), (4, 4, 1), (5, 5, 1), (6, 6, 1),
  (7, 7, 1), (8, 8, 0), (9, 9, 1), (10, 10, 1), (11, 11, 1), (12, 12, 1), (13, 13, 1);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 12, 1), (2, 11, 1), (3, 13, 1), (4, 23, 2), (5, 21, 2), (6, 22, 2);
INSERT INTO AnsSelected VALUES (1, 11), (2, 21);
UPDATE dragdroptype SET AnsRnd = AnsSrNo + 1, AnsSel = Dispcoranssrno WHERE QID = 3 AND AnsCtlVisible = 1;
UPDATE DragDropType1 SET AnsRnd = 2, AnsSel = 1 WHERE QID = 4;
UPDATE FillNBlankType1 SET AnsSel = 'Router' WHERE QID = 5 AND AnsSrNo = 1;
UPDATE FillNBlankType1 SET AnsSel = '10:30' WHERE QID = 5 AND AnsSrNo = 2;
UPDATE FillNBlankType2 SET AnsSel = '80' WHERE QID = 6 AND AnsSrNo = 1;
INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) VALUES
  ('Pichsicon', 'PictureBox', 200, 300, 240, 240, 7, 'Imageicon.jpg', 1);
INSERT INTO TvwAnsSelected VALUES (9, 10, 1), (9, 20, 2);
UPDATE Testlet_ScAns SET AnsSel = AnsId WHERE Qid = 10 AND AnsId IN (1, 3);
UPDATE Testlet_ScsubQus SET score = CASE SubQid WHEN 1 THEN 1 ELSE 0 END;
UPDATE Simlet_Ans SET AnsSel = AnsId WHERE Qid = 11 AND AnsId IN (1, 3, 4);
UPDATE Simlet_SubQus SET Score = CASE SubQid WHEN 3 THEN 0 ELSE 1 END;
UPDATE Simulator_commands SET CmdTyped = 1 WHERE "Index" IN (121, 122);
UPDATE DragNDrop SET AnsRand = 3 - ("Index" - 130), AnsSel = CASE "Index" WHEN 131 THEN 131 ELSE 0 END;
)");
}

// Each test drives the real windows through their user actions and reads both the grids and the
// database of the WindowTest fixture, so a window left loaded can carry state into the next case;
// the loops call unloadAllWindows for that reason.
class SavedResultsWindowTest : public WindowTest {
protected:
    // The fixed screen metrics, the reset resize store and the English (US) locale keep sizes,
    // dates such as "5 Jan 2013" and digit grouping such as "20,000,003" the same on any machine.
    // The grade window's four score fields are zeroed so that tests can check a failed reopening
    // leaves them at 0. The user name "tester" decides which ResultsBrief rows the list shows.
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 1280, 1024);
        Modresizeform::resetStoreForTests();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        frmGrade.mintScoreObt = frmGrade.mintPerObt = frmGrade.mintMaxScore = frmGrade.mintPassScore = 0;
        gstrUserName = QStringLiteral("tester");
        gintExamMins = 180;
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // Restores the system locale so that the English default set in SetUp does not leak into
        // tests outside this fixture.
        QLocale::setDefault(QLocale::system());
    }

    // Result files live here as the stored FileName plus ".erf"; the folder sits inside the test
    // database's directory, so a stored name beginning with "../" points at that directory.
    QString resultsDir() { return db.dir() + "/results"; }
    // Creates any missing parent folders first. A failed open ends only this helper, not the
    // calling test, and the test then fails on its own checks.
    void writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
        f.write(content);
    }
    // A saved result of user with its summary row and, unless no content is given, its file.
    void addResult(int index, const QString& user, const QString& fileName, const QByteArray& content = "qid : 1\r\nqtype : S\r\n",
                   const QString& result = QStringLiteral("Pass"), const QString& date = QStringLiteral("2013-01-05"),
                   const QString& time = QStringLiteral("09:05:03"))
    {
        // Score is 10 times the index and Percentage equals the index, so row 2 shows Score 20 and
        // Percentage 2. PassScore 700 and MaxScore 1000 are the same for every row.
        db.db().Execute("INSERT INTO ResultsBrief (Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,PassScore,"
                        "MaxScore,Percentage,Result,FileName) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                        {index, "Cand " + QString::number(index), user, "Exam & Practice", date, time, 10 * index, 700,
                         1000, index, result, fileName});
        // Only a null QByteArray skips the file. An empty but non-null array would still write an
        // empty file.
        if (!content.isNull())
            writeFile(resultsDir() + "/" + fileName + ".erf", content);
    }
    QStringList column(int col)
    {
        QStringList out;
        // Row 0 is the heading. Empty padding rows come back as empty strings, so the list's
        // length equals Rows() - 1.
        for (int r = 1; r < frmResBrief.msgResults->Rows(); ++r)
            out << frmResBrief.msgResults->TextMatrix(r, col);
        return out;
    }
    QStringList rows(const QString& sql) { return bank::rows(db, sql); }
    // The answer state a reopening rebuilds, table by table. The options of a choice question
    // are compared in their order, not by their position numbers, which the file does not keep.
    QStringList answerState()
    {
        QStringList out;
        // Each entry is "query => rows", with the rows joined by " ; ", so a difference names its
        // table. In FillNBlankType2, coalesce makes a null answer distinct from an empty text,
        // which the reopening test depends on.
        for (const char* sql : {
                 "SELECT Index, QId, Incorrect, Bookmarked FROM QuestIds ORDER BY Index",
                 "SELECT Qid, AnsId FROM AnsIds ORDER BY Index",
                 "SELECT QId, Answer FROM AnsSelected ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType1 ORDER BY rowid",
                 "SELECT QID, AnsSrNo, coalesce(AnsSel, '(nothing typed)') FROM FillNBlankType2 ORDER BY rowid",
                 "SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor FROM HsIconCoord",
                 "SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY rowid",
                 "SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY rowid",
                 "SELECT Qid, SubQid, score FROM Testlet_ScsubQus ORDER BY rowid",
                 "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY rowid",
                 "SELECT Qid, SubQid, Score FROM Simlet_SubQus ORDER BY rowid",
                 "SELECT Index, CmdTyped FROM Simulator_commands ORDER BY Index",
                 "SELECT Index, AnsRand, AnsSel FROM DragNDrop ORDER BY Index",
             })
            out << QString::fromLatin1(sql) + " => " + rows(QString::fromLatin1(sql)).join(" ; ");
        return out;
    }
    // Skips the heading row and keeps the first three columns joined by '|', e.g. "1|Routing|100".
    QStringList gradeGrid()
    {
        QStringList out;
        for (int r = 1; r < frmGrade.msgReview->Rows(); ++r)
            out << frmGrade.msgReview->TextMatrix(r, 0) + "|" + frmGrade.msgReview->TextMatrix(r, 1) + "|" +
                       frmGrade.msgReview->TextMatrix(r, 2);
        return out;
    }
    // Shows the list and fails the test unless it became visible. Show builds the grid from
    // ResultsBrief at that moment, so rows must be added before this call.
    void openList()
    {
        frmResBrief.Show();
        ASSERT_TRUE(frmResBrief.Visible());
    }
};

// The grid keeps a heading row plus at least nine body rows and, from nine results on, one empty
// row past the last: 0 or 8 results give 10 rows, 9 give 11 and 20 give 22.
TEST_F(SavedResultsWindowTest, TheListShowsTheCandidatesResultsWithOneEmptyRowFromTheNinthOn)
{
    struct Case {
        int results;
        int gridRows;
    };
    for (const Case c : {Case{0, 10}, Case{8, 10}, Case{9, 11}, Case{20, 22}}) {
        SCOPED_TRACE(c.results);
        // Each case starts from an empty ResultsBrief and, through unloadAllWindows at the end,
        // from an unloaded list.
        db.exec("DELETE FROM ResultsBrief;");
        // A result of another login of the same candidate name is not listed.
        addResult(100, "other", "other_1", QByteArray());
        for (int i = 1; i <= c.results; ++i)
            addResult(i, "tester", "tester_" + QString::number(i), QByteArray());
        openList();
        Grid* grid = frmResBrief.msgResults.operator->();
        EXPECT_EQ(grid->Rows(), c.gridRows);
        EXPECT_EQ(grid->Cols(), 7);
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->FixedCols(), 0);
        QStringList names;
        for (int i = 1; i <= c.results; ++i)
            names << "Cand " + QString::number(i);
        // Pads the expected names with empty strings for the trailing empty rows.
        while (names.size() < c.gridRows - 1)
            names << QString();
        EXPECT_EQ(column(0), names);
        EXPECT_TRUE(frmResBrief.cmdDelRes->Enabled());
        EXPECT_TRUE(gblnSavedResRev);
        unloadAllWindows();
    }
}

TEST_F(SavedResultsWindowTest, ARowShowsTheResultAsStored)
{
    addResult(1, "tester", "tester_1", QByteArray(), "Fail");
    addResult(2, "tester", "tester_2", QByteArray(), "Pass", "2012-12-25", "14:30:00");
    openList();
    Grid* grid = frmResBrief.msgResults.operator->();
    QStringList headings;
    // Headings are trimmed before comparison, so padding around the heading text does not count.
    for (int c = 0; c < 7; ++c)
        headings << grid->TextMatrix(0, c).trimmed();
    EXPECT_EQ(headings, QStringList({"Candidate Name", "Exam Name", "Date", "Time", "Score", "Percentage", "Result"}));
    QStringList first, second;
    for (int c = 0; c < 7; ++c) {
        first << grid->TextMatrix(1, c);
        second << grid->TextMatrix(2, c);
    }
    // The date is rewritten as day, short month and year, and the time loses its leading zeros:
    // "09:05:03" becomes "9:5:3" and "14:30:00" becomes "14:30:0".
    EXPECT_EQ(first, QStringList({"Cand 1", "Exam & Practice", "5 Jan 2013", "9:5:3", "10", "1", "Fail"}));
    EXPECT_EQ(second, QStringList({"Cand 2", "Exam & Practice", "25 Dec 2012", "14:30:0", "20", "2", "Pass"}));
    EXPECT_EQ(frmResBrief.Caption(), "Saved Results");
    EXPECT_EQ(grid->ToolTipText(), "Double Click to view the Grade screen");
    EXPECT_EQ(frmResBrief.lblNote->Caption(), "Note: Please double click on any saved results to view more details.");
}

// The list opens with the focus in the grid, and the focused cell shows it, as the candidate's
// arrows then move it: rows alike in every column but the one marked differ only by the mark.
TEST_F(SavedResultsWindowTest, TheListOpensWithTheFocusedCellMarked)
{
    for (int i = 1; i <= 3; ++i)
        addResult(i, "tester", "tester_" + QString::number(i), QByteArray());
    // Makes the three rows identical in every column, so any pixel difference between their cells
    // can only come from the focus mark.
    db.exec("UPDATE ResultsBrief SET CandidateName = 'Cand', Score = 10, Percentage = 1;");
    openList();
    // Clearing and then setting the active window makes Qt hand the focus to the window's focus
    // widget, which must be the grid's table.
    QApplication::setActiveWindow(nullptr);
    frmResBrief.window()->activateWindow();
    QApplication::setActiveWindow(frmResBrief.window());
    Grid* grid = frmResBrief.msgResults.operator->();
    auto* table = static_cast<QTableWidget*>(grid->widget());
    ASSERT_EQ(QApplication::focusWidget(), table);
    // Grabs the on-screen pixels of one cell by mapping its viewport rectangle into table
    // coordinates.
    auto cellImage = [&](int r, int c) {
        const QRect cell = table->visualRect(table->model()->index(r, c));
        return table->grab(QRect(table->viewport()->mapTo(table, cell.topLeft()), cell.size())).toImage();
    };
    const int col = grid->Col();
    EXPECT_EQ(grid->Row(), 1);
    // Row 1 holds the focus, so its cell differs from row 2, while rows 2 and 3, both unfocused,
    // render alike.
    EXPECT_NE(cellImage(1, col), cellImage(2, col));
    EXPECT_EQ(cellImage(2, col), cellImage(3, col));

    // A Down key moves the focus to row 2 in the same column, and the mark moves with it.
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), col);
    EXPECT_NE(cellImage(2, col), cellImage(1, col));
    EXPECT_EQ(cellImage(1, col), cellImage(3, col));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SavedResultsWindowTest, DeleteRemovesTheRowAndItsFileAndTheRowsBelowMoveUp)
{
    for (int i = 1; i <= 5; ++i)
        addResult(i, "tester", "tester_" + QString::number(i));
    openList();
    Grid* grid = frmResBrief.msgResults.operator->();

    // The first attempt answers No, so neither the row count nor the grid's 10 rows may change.
    ASSERT_TRUE(grid->userClickCell(3, 2));
    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());
    EXPECT_EQ(lastPrompt(), "Do You Want to Delete the Selected Result");
    EXPECT_EQ(lastMessage().title, "Resuts");
    EXPECT_EQ(lastMessage().buttons, (int)vbYesNo);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ResultsBrief").toInt(), 5);
    EXPECT_EQ(grid->Rows(), 10);

    // Both passes click row 3: the first deletes Cand 3, after which Cand 4 has moved up into row
    // 3 and is deleted by the second.
    for (const char* gone : {"tester_3", "tester_4"}) {
        SCOPED_TRACE(gone);
        ASSERT_TRUE(grid->userClickCell(3, 4));
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());
        EXPECT_FALSE(QFile::exists(resultsDir() + "/" + gone + ".erf"));
        EXPECT_TRUE(db.scalar("SELECT count(*) FROM ResultsBrief WHERE FileName = ?", {gone}).toInt() == 0);
    }
    // Deleting removes grid rows instead of rebuilding the list: 10 - 2 = 8 rows, so three names
    // and four empty rows, below the ten a fresh list would show.
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_EQ(column(0), QStringList({"Cand 1", "Cand 2", "Cand 5", "", "", "", ""}));
    EXPECT_EQ(QDir(resultsDir()).entryList(QDir::Files), QStringList({"tester_1.erf", "tester_2.erf", "tester_5.erf"}));
    EXPECT_EQ(prompts().size(), 3);  // the three questions, nothing after a deletion
}

TEST_F(SavedResultsWindowTest, DeleteOfAnEmptyRowAsksForARowAndAMissingOrStrayFileChangesNothingElse)
{
    openList();
    // With no results every row is empty, so Delete only asks for a row and asks no confirmation.
    ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());
    EXPECT_EQ(lastPrompt(), "Please Select a Row to Delete");
    EXPECT_EQ(lastMessage().title, "Results");
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    unloadAllWindows();

    // A row whose file is gone, and a row whose stored name would lead out of the folder.
    addResult(1, "tester", "tester_1", QByteArray());
    // The stored name "../victim" would resolve to victim.erf in the database directory, which is
    // written next so that the test can check it survives.
    addResult(2, "tester", "../victim", QByteArray());
    writeFile(db.dir() + "/victim.erf", "keep me\r\n");
    openList();
    Grid* grid = frmResBrief.msgResults.operator->();
    // Row 1 is clicked twice: the first pass deletes tester_1, whose file is missing, and the
    // second deletes the "../victim" row, which has moved up into row 1.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(grid->userClickCell(1, 0));
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());
    }
    // Both rows go and no error is shown, as the prompt list below proves, yet the file outside
    // the folder stays.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ResultsBrief").toInt(), 0);
    EXPECT_TRUE(QFile::exists(db.dir() + "/victim.erf"));
    EXPECT_EQ(prompts(), QStringList({"Please Select a Row to Delete", "Do You Want to Delete the Selected Result",
                                      "Do You Want to Delete the Selected Result"}));
}

// Deleting works in the results folder as the program opens it: a folder that is a link to
// another, or a link at the result file's name, has nothing removed through it. The file behind
// the link stays byte for byte, the result keeps its row and its place in the list, and the
// candidate is told, as every refusal of a link is told.
TEST_F(SavedResultsWindowTest, DeleteRemovesNothingThroughALinkAndSaysSo)
{
    QTemporaryDir outside;
    const QString behind = outside.filePath("tester_1.erf");
    const QByteArray content = "qid : 1\r\nqtype : S\r\nansid : 11\r\n";
    // In each case the planted link makes resultsDir()/tester_1.erf reach the file behind, and
    // named is the path the refusal message must quote.
    const struct {
        const char* what;
        std::function<void()> plant;
        QString named;
    } cases[] = {
        {"the results folder a link to a folder holding a file of the same name",
         [&] { ASSERT_TRUE(QFile::link(outside.path(), resultsDir())); }, resultsDir()},
        {"a link at the result file's name",
         [&] {
             ASSERT_TRUE(QDir().mkpath(resultsDir()));
             ASSERT_TRUE(QFile::link(behind, resultsDir() + "/tester_1.erf"));
         },
         resultsDir() + "/tester_1.erf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The link of the previous case is removed first, so that removeRecursively then meets at
        // most a real folder.
        QFile::remove(resultsDir());
        QDir(resultsDir()).removeRecursively();
        db.exec("DELETE FROM ResultsBrief;");
        // The file behind the link is rewritten each case, so that the byte comparison below
        // checks this case alone.
        writeFile(behind, content);
        addResult(1, "tester", "tester_1", QByteArray());
        addResult(2, "tester", "tester_2", QByteArray());
        c.plant();
        // Clears earlier message boxes so that lastPrompt and lastMessage refer to this deletion.
        msgboxscript::clearShown();
        openList();
        ASSERT_TRUE(frmResBrief.msgResults->userClickCell(1, 0));
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());

        // The whole message is compared, including its numeric prefix and the quoted path.
        EXPECT_EQ(lastPrompt(), "The result could not be deleted.\r\n\r\n76-" + c.named +
                                    " is a link (or a second name of a file, or stands in a linked folder), which the "
                                    "program neither reads nor writes through; it was left as it is.");
        EXPECT_EQ(lastMessage().title, "Results");
        EXPECT_EQ(lastMessage().icon, (int)vbExclamation);
        QFile f(behind);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), content);
        // Hidden files are listed too, so any temporary or renamed copy left beside the file would
        // fail the check.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"tester_1.erf"}));
        // Whichever link was planted must still exist after the refusal.
        EXPECT_TRUE(QFileInfo(resultsDir() + "/tester_1.erf").isSymLink() || QFileInfo(resultsDir()).isSymLink());
        EXPECT_EQ(rows("SELECT FileName FROM ResultsBrief ORDER BY Index"), QStringList({"tester_1", "tester_2"}));
        EXPECT_EQ(column(0).mid(0, 2), QStringList({"Cand 1", "Cand 2"}));
        unloadAllWindows();
    }
}

// The row and its file go together or not at all: when the deletion of the row cannot be
// committed, the file keeps its name and its bytes and the row stays; once the cause is gone,
// Delete removes both and leaves nothing behind.
TEST_F(SavedResultsWindowTest, ADeletionThatCannotBeCommittedKeepsTheFileAndTheRow)
{
    const QByteArray content = "qid : 1\r\nqtype : S\r\n";
    addResult(1, "tester", "tester_1", content);
    openList();
    // Lists hidden and system entries as well, so that a renamed or temporary copy of the file
    // would show up.
    const auto allEntries = [&] {
        return QDir(resultsDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    // A commit hook that returns nonzero makes SQLite turn the commit into a rollback, so the row
    // deletion fails after the window has begun its work.
    sqlite3_commit_hook(db.db().handle(), [](void*) { return 1; }, nullptr);
    ASSERT_TRUE(frmResBrief.msgResults->userClickCell(1, 0));
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());
    // The hook is removed so that the second attempt below can commit.
    sqlite3_commit_hook(db.db().handle(), nullptr, nullptr);

    EXPECT_EQ(lastPrompt(), "The result could not be deleted.\r\n\r\n3146-constraint failed");
    EXPECT_EQ(allEntries(), QStringList({"tester_1.erf"}));
    QFile f(resultsDir() + "/tester_1.erf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ResultsBrief").toInt(), 1);
    EXPECT_EQ(column(0).first(), "Cand 1");

    ASSERT_TRUE(frmResBrief.msgResults->userClickCell(1, 0));
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmResBrief.cmdDelRes->userClick());
    // Once committing works, both the row and the file go and the folder is left empty.
    EXPECT_TRUE(allEntries().isEmpty()) << allEntries().join(",").toStdString();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ResultsBrief").toInt(), 0);
}

TEST_F(SavedResultsWindowTest, ASavedTestReopenedAfterAnotherTestShowsItsTablesAndItsGradeAsSaved)
{
    makeBankOfEveryType(db);
    answerTheTest(db);
    // An apostrophe in the candidate name checks that the name passes through saving and listing
    // unchanged.
    gstrCandName = QStringLiteral("Cand O'Hara");
    gstrExamName = QStringLiteral("Kestrune Practice Tests");
    gvarExamDate = QDate(2012, 12, 5);
    gvarExamTime = QTime(9, 7, 33);
    // The grade window grades the tables as answerTheTest left them, and Save writes both the row
    // and the file. The state, percentage, score caption and grid are recorded to compare with the
    // reopened copy.
    frmGrade.Show();
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    ASSERT_EQ(lastPrompt(), "Result Saved");
    const QStringList saved = answerState();
    const int percent = frmGrade.mintPerObt;
    const QString score = frmGrade.lblScoreObt->Caption();
    const QStringList grid = gradeGrid();
    ASSERT_EQ(frmGrade.result(), "Fail");
    ASSERT_TRUE(frmGrade.cmdClose->userClick());
    ASSERT_TRUE(frmLogin.Visible());
    unloadAllWindows();

    // Another test: the exam window's start resets every answer, and other answers follow.
    db.exec("DELETE FROM QuestIds; INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 2), (2, 1), (3, 10);");
    frmExam.Load();
    unloadAllWindows();
    db.exec("INSERT INTO AnsSelected VALUES (1, 12), (2, 22); UPDATE Testlet_ScAns SET AnsSel = AnsId;"
            "UPDATE Testlet_ScsubQus SET score = 1; UPDATE FillNBlankType2 SET AnsSel = 'x';"
            "INSERT INTO HsIconCoord (QID, CtlTop, CtlLeft, AnsCor) VALUES (8, 300, 300, 1);");
    // Confirms the tables now differ, so that the later equality can only come from the reopening.
    ASSERT_NE(answerState(), saved);
    // The globals are cleared, so that the grade window's name labels must come from the saved
    // row.
    gstrCandName = gstrExamName = QString();

    msgboxscript::clearShown();
    openList();
    ASSERT_EQ(column(6).first(), "Fail");
    ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(1, 1));

    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_TRUE(frmGrade.Visible());
    EXPECT_TRUE(frmResBrief.isLoaded());
    EXPECT_FALSE(frmResBrief.Visible());
    EXPECT_TRUE(gblnSavedResRev);
    // The tables are the saved test's again, with the sub-question scores and the marker's
    // verdict derived from the rows. A blank never filled in comes back as an empty text.
    QStringList expected = saved;
    // The one difference expected: the blank never filled in comes back as an empty text instead
    // of null.
    expected.replaceInStrings("6|2|(nothing typed)", "6|2|");
    EXPECT_EQ(answerState(), expected);
    // Question 2's options are numbered 6 to 8 after reopening, not 4 to 6 as answerTheTest wrote
    // them.
    EXPECT_EQ(rows("SELECT Index FROM AnsIds WHERE Qid = 2 ORDER BY Index"), QStringList({"6", "7", "8"}));
    // The grade window shows what was saved.
    EXPECT_EQ(frmGrade.mintPerObt, percent);
    EXPECT_EQ(frmGrade.lblScoreObt->Caption(), score);
    EXPECT_EQ(frmGrade.lblResultDsip->Caption(), "Fail");
    EXPECT_EQ(frmGrade.lblResultDsip->ForeColor(), kRed);
    EXPECT_EQ(gradeGrid(), grid);
    EXPECT_EQ(frmGrade.lblCandName1->Caption(), "Cand O'Hara");
    EXPECT_EQ(frmGrade.lblExamName1->Caption(), "Kestrune Practice Tests");
    // The grade window shows the time zero-padded ("09:07:33"), unlike the list's "9:5:3" form.
    EXPECT_EQ(frmGrade.lblDate1->Caption(), "5 Dec 2012");
    EXPECT_EQ(frmGrade.lblTime1->Caption(), "09:07:33");
    // When a saved result is reopened, the Save button becomes the review button and the
    // review-incorrect button is hidden.
    EXPECT_EQ(frmGrade.cmdSave->Caption(), "&Review Questions");
    EXPECT_FALSE(frmGrade.cmdrevincor->Visible());

    // From there the questions are replayed read-only, from the first.
    int shownQuestion = 0;
    QString endCaption;
    // The first modal window the review opens is captured: the question shown, the caption of its
    // end button, and then it is closed.
    modalscript::onNextModal([&](Form& f) {
        shownQuestion = gintQId;
        endCaption = static_cast<CommandButton*>(f.findControl("cmdEndExam"))->Caption();
        f.userClose();
    });
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    EXPECT_EQ(shownQuestion, 1);
    EXPECT_EQ(endCaption, "Close");
    // Replaying the questions leaves every table exactly as the reopening restored it.
    EXPECT_EQ(answerState(), expected);

    // Closing the grade window shows the list again, as it was.
    ASSERT_TRUE(frmGrade.cmdClose->userClick());
    EXPECT_TRUE(frmResBrief.Visible());
    EXPECT_EQ(column(0).first(), "Cand O'Hara");
}

TEST_F(SavedResultsWindowTest, AStoredVerdictShowsInItsColourAndAnEmptyRowReopensNothing)
{
    makeBankOfEveryType(db);
    // A pass percentage of 90 would fail the stored 1 %, so a "Pass" verdict here can only come
    // from the stored row.
    db.exec("UPDATE AdminConfig SET PassPercentage = 90;");
    // Written by hand in the original form: both label forms, an unknown line, an empty line.
    addResult(1, "tester", "tester_12512_0907",
              "qid : 1\r\nqtype : S\r\nansid : 11\r\nansid:12\r\n\r\nselansid : 11\r\nnote: nothing\r\n"
              "qid : 2\r\nqtype : M\r\nansid : 21\r\nselansid:21\r\nselansid : 22\r\n",
              "Pass");
    frmGrade.mintPerObt = 0;
    openList();
    ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(1, 0));
    ASSERT_TRUE(frmGrade.Visible());
    // Stored as a pass although today's pass percentage would make it a fail.
    EXPECT_EQ(frmGrade.lblResultDsip->Caption(), "Pass");
    EXPECT_EQ(frmGrade.lblResultDsip->ForeColor(), kGreen);
    // The percentage and score come from the row (Percentage 1, Score 10 for index 1), not from
    // the file. Both questions lie in Routing and are fully right, so the grid has one row at 100.
    EXPECT_EQ(frmGrade.mintPerObt, 1);
    EXPECT_EQ(frmGrade.lblScoreObt->Caption(), "Score Obtained : 10");
    EXPECT_EQ(gradeGrid(), QStringList({"1|Routing|100"}));
    EXPECT_EQ(rows("SELECT QId, Answer FROM AnsSelected ORDER BY rowid"), QStringList({"1|11", "2|21", "2|22"}));
    ASSERT_TRUE(frmGrade.cmdClose->userClick());

    const QStringList before = rows("SELECT QId, Answer FROM AnsSelected ORDER BY rowid");
    msgboxscript::clearShown();
    // Row 2 is an empty padding row: it opens nothing and leaves AnsSelected as it was.
    ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(2, 0));
    EXPECT_EQ(lastPrompt(), "No Results Found");
    EXPECT_EQ(lastMessage().title, "Results");
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    EXPECT_FALSE(frmGrade.isLoaded());
    EXPECT_EQ(rows("SELECT QId, Answer FROM AnsSelected ORDER BY rowid"), before);

    // An other verdict text is shown as stored, in the colour the grading gave it.
    unloadAllWindows();
    db.exec("UPDATE ResultsBrief SET Result = 'R&D';");
    openList();
    ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(1, 0));
    // The "&" of "R&D" is treated as an access-key marker in the label caption, so the marker is
    // stripped before comparison.
    EXPECT_EQ(stripAccessKey(frmGrade.lblResultDsip->Caption()), "R&D");
    EXPECT_EQ(frmGrade.lblResultDsip->ForeColor(), kRed);  // 1 % against 90
}

TEST_F(SavedResultsWindowTest, AnotherResultReopenedWhileAGradeWindowIsOpenIsGradedAfresh)
{
    makeBankOfEveryType(db);
    addResult(1, "tester", "tester_1", "qid : 1\r\nqtype : S\r\nansid : 11\r\nselansid : 11\r\n", "Pass");
    // The two files differ only in the selected option: 11, which is correct, and 12, which is
    // not.
    addResult(2, "tester", "tester_2", "qid : 1\r\nqtype : S\r\nansid : 11\r\nselansid : 12\r\n", "Fail");
    frmMode.Show();
    ASSERT_TRUE(frmMode.mnuSavRes->userClick());
    ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(1, 0));
    ASSERT_EQ(gradeGrid(), QStringList({"1|Routing|100"}));

    // The list comes back through the mode window's menu while the grade window stays open.
    ASSERT_TRUE(frmMode.mnuSavRes->userClick());
    ASSERT_TRUE(frmResBrief.Visible());
    ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(2, 0));
    EXPECT_TRUE(frmGrade.Visible());
    EXPECT_FALSE(frmResBrief.Visible());
    EXPECT_EQ(gradeGrid(), QStringList({"1|Routing|0"}));
    EXPECT_EQ(frmGrade.lblScoreObt->Caption(), "Score Obtained : 20");
    EXPECT_EQ(frmGrade.lblResultDsip->Caption(), "Fail");
    EXPECT_TRUE(gblnSavedResRev);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(SavedResultsWindowTest, AResultThatCannotBeReopenedChangesNothingAndSaysWhy)
{
    makeBankOfEveryType(db);
    answerTheTest(db);
    gstrCandName = QStringLiteral("Earlier Candidate");
    struct Case {
        const char* what;
        QString fileName;
        std::function<void(const QString& path)> make;
        QString reason;
    };
    // Every case stores the row without a file and then builds the file itself; each reason is
    // appended to the same fixed opening line.
    const Case cases[] = {
        {"missing", "tester_1", [](const QString&) {}, "The result file \"tester_1.erf\" is missing from the results folder."},
        {"outside the folder", "../outside",
         [&](const QString&) { writeFile(db.dir() + "/outside.erf", "qid : 1\r\nqtype : S\r\n"); },
         "The result's file name \"../outside\" does not name a file in the results folder."},
        {"oversized", "tester_1",
         [](const QString& path) {
             QDir().mkpath(QFileInfo(path).absolutePath());
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // Extends the file with zeros to one byte over SavedResult::kMaxFileBytes, so only
             // its size is wrong.
             ASSERT_TRUE(f.resize(SavedResult::kMaxFileBytes + 1));
         },
         "The result file \"tester_1.erf\" is larger than 32 MB, too large to be a result file."},
        {"corrupt", "tester_1", [&](const QString& path) { writeFile(path, "qid : 1\r\nqtype : S\r\nansid : eleven\r\n"); },
         "The result file \"tester_1.erf\" is damaged at line 3: \"ansid\" holds \"eleven\" where a whole number belongs."},
        {"a value of 20 MB", "tester_1",
         [&](const QString& path) {
             // The value is "205" plus 20,000,000 ones, 20,000,003 characters in all; the message
             // quotes the first 40, "205" and 37 ones, followed by "...".
             writeFile(path, "qid : 1\r\nqtype : S\r\nansid : 205" + QByteArray(20'000'000, '1') + "\r\n");
         },
         "The result file \"tester_1.erf\" is damaged at line 3: \"ansid\" holds \"205" + QString(37, '1') +
             "...\" (the first 40 of 20,000,003 characters) where a whole number belongs."},
        {"a line end turned into another byte", "tester_1",
         [&](const QString& path) { writeFile(path, "qid : 1\r\nqtype : S\r\nansid : 104\x8D\nselansid : 11\r\n"); },
         "The result file \"tester_1.erf\" is damaged at line 3: \"ansid\" holds \"104\\x8D\" where a whole number belongs."},
        {"truncated", "tester_1", [&](const QString& path) { writeFile(path, "qid : 1\r\nqtype : S\r\nansid : 1"); },
         "The result file \"tester_1.erf\" is incomplete: its last line is cut off."},
        {"a question named twice", "tester_1",
         [&](const QString& path) {
             writeFile(path, "qid : 1\r\nqtype : S\r\nansid : 11\r\nselansid : 11\r\nqid : 2\r\nqtype : M\r\n"
                             "qid : 1\r\nqtype : S\r\nselansid : 12\r\n");
         },
         "The result file \"tester_1.erf\" is damaged at line 7: question 1 is named a second time."},
        {"a picture fill-in saved as drag and drop", "tester_1",
         [&](const QString& path) {
             // The bank has question 6 as a picture fill-in, so a drag-and-drop entry for it means
             // a different bank.
             writeFile(path, "qid : 1\r\nqtype : S\r\nansid : 11\r\nqid : 6\r\nqtype : DT\r\nansid : 1\r\n"
                             "ansrand : 2\r\nanssel : 1\r\n");
         },
         "The result file \"tester_1.erf\" was saved against a different question bank and cannot be opened with this one."},
        {"a question the bank does not have", "tester_1",
         [&](const QString& path) { writeFile(path, "qid : 14\r\nqtype : F1\r\nansid:1\r\nanssel:router\r\n"); },
         "The result file \"tester_1.erf\" was saved against a different question bank and cannot be opened with this one."},
        {"an option the question does not have", "tester_1",
         [&](const QString& path) { writeFile(path, "qid : 1\r\nqtype : S\r\nansid : 11\r\nansid : 956\r\n"); },
         "The result file \"tester_1.erf\" was saved against a different question bank and cannot be opened with this one."},
        {"an option chosen twice", "tester_1",
         [&](const QString& path) {
             writeFile(path, "qid : 2\r\nqtype : M\r\nansid : 21\r\nselansid : 21\r\nselansid : 21\r\n");
         },
         "The result file \"tester_1.erf\" is damaged at line 5: question 2 names the choice of option 21 a second time."},
        {"a stray byte beside UTF-8 text", "tester_1",
         [&](const QString& path) {
             writeFile(path, "qid : 5\r\nqtype : F1\r\nansid:1\r\nanssel:Z\xc3\xbcrich\r\nnote \xff\r\n");
         },
         "The result file \"tester_1.erf\" is damaged at line 5: the line holds bytes that are not UTF-8 in a file of "
         "UTF-8 text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM ResultsBrief;");
        QDir(resultsDir()).removeRecursively();
        addResult(1, "tester", c.fileName, QByteArray());
        c.make(resultsDir() + "/" + c.fileName + ".erf");
        // The snapshot is taken after the file is made, so the comparison checks only what the
        // double-click does.
        const QStringList before = answerState();
        msgboxscript::clearShown();

        openList();
        ASSERT_TRUE(frmResBrief.msgResults->userDblClickCell(1, 0));

        // Exactly one message: the refusal, with no second prompt and no grade window.
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_EQ(lastPrompt(), "The saved result could not be opened.\r\n\r\n" + c.reason);
        EXPECT_EQ(lastMessage().title, "Results");
        EXPECT_EQ(answerState(), before);
        EXPECT_FALSE(frmGrade.isLoaded());
        EXPECT_TRUE(frmResBrief.Visible());
        // Neither the candidate-name global nor the grade window's percentage may change when a
        // reopening fails.
        EXPECT_EQ(gstrCandName, "Earlier Candidate");
        EXPECT_EQ(frmGrade.mintPerObt, 0);
        unloadAllWindows();
    }
}

TEST_F(SavedResultsWindowTest, ClosingReturnsToTheModeWindowAndItsMenuLeadsBackToTheList)
{
    makeBankOfEveryType(db);
    addResult(1, "tester", "tester_1", QByteArray());
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    // The two ways out: the Close button and the window's close box.
    const Case cases[] = {
        {"Close button", [] { ASSERT_TRUE(frmResBrief.cmdBack->userClick()); }},
        {"close box", [] { ASSERT_TRUE(frmResBrief.userClose()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmMode.Show();
        ASSERT_TRUE(frmMode.mnuSavRes->userClick());
        ASSERT_TRUE(frmResBrief.Visible());
        EXPECT_EQ(column(0).first(), "Cand 1");
        EXPECT_TRUE(gblnSavedResRev);
        // While the list is open, the mode window's frame is disabled and gblnSavedResRev is set;
        // closing in either way must undo both and unload the list.
        EXPECT_FALSE(frmMode.fraMode->Enabled());

        c.close();
        EXPECT_FALSE(frmResBrief.isLoaded());
        EXPECT_FALSE(gblnSavedResRev);
        EXPECT_TRUE(frmMode.Visible());
        EXPECT_TRUE(frmMode.fraMode->Enabled());
        unloadAllWindows();
    }
}

}  // namespace
