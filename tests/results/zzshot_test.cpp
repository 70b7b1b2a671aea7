// The grade window as a candidate meets it: the scores of each mode, PASS or FAIL, the category
// grid, the percentage scale and the pass mark, the header, where closing leads, and Save
// Results with the file and the row it leaves. The last test walks the whole road from the
// login window through a mock exam of the sample bank to a saved result.
#include "exam/frmExam.h"
#include "results/Grader.h"
#include "results/ResultFile.h"
#include "results/frmGrade.h"
#include "results/frmResBrief.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QMainWindow>
#include <QProcess>
#include <QTextCursor>
#include <QTextEdit>

using namespace rt;

namespace {

constexpr OleColor kGreen = 0x0000C000;
constexpr OleColor kRed = 255;

// Fixture for the grade window: each test starts with the grade form's score fields at zero, an
// English US locale, fixed screen metrics and seven categories; its helpers seed questions,
// answers and settings through the fixture's database.
class GradeWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Fixes the screen at 15 twips a pixel on 800 by 600, so layout does not depend on the
        // machine running the test.
        Screen::setMetrics(15, 15, 800, 600);
        Modresizeform::resetStoreForTests();
        // Sets an English US locale so that the formatting of dates, times and numbers in captions
        // and saved rows stays the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // frmGrade is one object shared by all tests, so its totals are zeroed here; otherwise a
        // previous test's scores would carry over.
        frmGrade.mintScoreObt = frmGrade.mintPerObt = frmGrade.mintMaxScore = frmGrade.mintPassScore = 0;
        // Category indices 1 to 7 are the cat values that addSingles and addHalfTestlet refer to.
        db.exec("INSERT INTO Categories VALUES (1, 'Routing'), (2, 'Switching'), (3, 'Services'), (4, 'WAN'),"
                " (5, 'Security & Access'), (6, 'Wireless LAN'), (7, 'Wireless');");
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // Restores the system locale and the primary screen after the base teardown, undoing what
        // SetUp changed.
        QLocale::setDefault(QLocale::system());
        Screen::resetToPrimaryScreen();
    }

    // n single-choice questions of a category from id first on, answered right or wrong.
    void addSingles(int first, int n, int cat, bool right)
    {
        // Guards n of zero or less: each recursive CTE's seed SELECT yields the row first even
        // when first + n - 1 is below it, so without the guard a question would still be created.
        if (n <= 0)
            return;
        // Each of the four statements rebuilds the id range with the same CTE. Each question's
        // only correct answer has Index i*10+1, and the selection is i*10+1 when right or i*10+2
        // when wrong. For example, first 3, n 1 and wrong gives question 3, correct answer 31 and
        // selected answer 32.
        db.exec(QStringLiteral("WITH RECURSIVE q(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM q WHERE i < %2) "
                               "INSERT INTO Questions (QId, QName, QType, CatInd) SELECT i, 'q', 'S', %3 FROM q;"
                               "WITH RECURSIVE q(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM q WHERE i < %2) "
                               "INSERT INTO QuestIds (QId) SELECT i FROM q;"
                               "WITH RECURSIVE q(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM q WHERE i < %2) "
                               "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) SELECT i * 10 + 1, i, 'a', 1 FROM q;"
                               "WITH RECURSIVE q(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM q WHERE i < %2) "
                               "INSERT INTO AnsSelected SELECT i, i * 10 + %4 FROM q;")
                    .arg(first)
                    .arg(first + n - 1)
                    .arg(cat)
                    .arg(right ? 1 : 2));
    }
    // A testlet with one of its two sub-questions right: credit 0.5.
    void addHalfTestlet(int qid, int cat)
    {
        // Adds no Answers or AnsSelected rows: the testlet's result rests only on its sub-question
        // scores of 1 and 0 and its count of 2.
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (%1, 'q', 'TL', %2);"
                               "INSERT INTO QuestIds (QId) VALUES (%1);"
                               "INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (%1, 2);"
                               "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1), (2, %1, 0);")
                    .arg(qid)
                    .arg(cat));
    }
    void configure(int maxScore, int passPercentage)
    {
        // The UPDATE has no WHERE, so it sets the score and the pass percentage on every
        // AdminConfig row.
        db.db().Execute("UPDATE AdminConfig SET MaxScore = ?, PassPercentage = ?", {maxScore, passPercentage});
    }
    void clearTest()
    {
        // Also empties ResultsBrief, so that rows() counts only the rows saved after this call.
        db.exec("DELETE FROM Questions; DELETE FROM QuestIds; DELETE FROM Answers; DELETE FROM AnsSelected;"
                "DELETE FROM Testlet_Scmqus; DELETE FROM Testlet_ScsubQus; DELETE FROM ResultsBrief;");
    }
    void closeAll()
    {
        Form::destroyAllWindows();
        // Windows destroyed above are deleted later, so flushDeletes runs those deletions before
        // the test goes on.
        flushDeletes();
    }
    QStringList gridColumn(int col)
    {
        QStringList out;
        // Starts at row 1 so that the header row 0 is left out of the returned column.
        for (int r = 1; r < frmGrade.msgReview->Rows(); ++r)
            out << frmGrade.msgReview->TextMatrix(r, col);
        return out;
    }
    // The test of the save examples: tester on 5 Dec 2012 at 09:07:33, three questions.
    void gradedTest(const QString& user = QStringLiteral("tester"))
    {
        // Seeds only an empty test, so that questions a caller added first are kept. The default
        // is questions 1 and 2 in category 1 answered right and question 3 in category 2 answered
        // wrong.
        if (db.scalar("SELECT count(*) FROM QuestIds").toInt() == 0) {
            addSingles(1, 2, 1, true);
            addSingles(3, 1, 2, false);
        }
        gstrUserName = user;
        // These names contain apostrophes, so the saved text and rows must carry a quote mark
        // through.
        gstrCandName = QStringLiteral("Cand O'Hara");
        gstrExamName = QStringLiteral("Exam's Practice Tests");
        gvarExamDate = QDate(2012, 12, 5);
        gvarExamTime = QTime(9, 7, 33);
        frmGrade.Load();
        frmGrade.Show();
    }
    QString resultsDir() { return db.dir() + "/results"; }
    // Counts hidden files as well, so that a result file whose name starts with a dot still shows
    // up.
    QStringList resultFiles() { return QDir(resultsDir()).entryList(QDir::Files | QDir::Hidden); }
    QByteArray fileText(const QString& path)
    {
        QFile f(path);
        // A file that cannot be read yields "(no file)", so a failing comparison shows that text
        // instead of an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    int rows() { return db.scalar("SELECT count(*) FROM ResultsBrief").toInt(); }
};

TEST_F(GradeWindowTest, Shot)
{
    // The sample bank, built afresh into this test's program folder.
    gconODBC = nullptr;
    const QString bank = db.dir() + "/sample.mdb";
    QProcess makebank;
    makebank.start(QStringLiteral(TRIVANE_PROGRAM_DIR "/../makebank"), {"--out", bank, "--sample"});
    // Gives the bank builder up to 60 seconds; on a non-zero exit code its standard error is
    // printed with the failure.
    ASSERT_TRUE(makebank.waitForFinished(60000));
    ASSERT_EQ(makebank.exitCode(), 0) << makebank.readAllStandardError().toStdString();
    std::unique_ptr<Connection> sample = Connection::open(bank);
    // The global holds only a raw pointer while sample owns the connection, so it must be pointed
    // back at the fixture's database before sample is destroyed.
    gconODBC = sample.get();

    // Logs in as Default User, picks Exam mode with the first exam, and Next opens the exam
    // window.
    frmLogin.Show();
    frmLogin.cboUname->setText("Default User");
    ASSERT_TRUE(frmLogin.cmdEnter->userClick());
    ASSERT_TRUE(frmMode.isLoaded());
    ASSERT_TRUE(frmMode.optExam->userClick());
    ASSERT_TRUE(frmMode.optExamNum(1)->userClick());
    ASSERT_TRUE(frmMode.cmdNext->userClick());
    ASSERT_TRUE(frmExam.Visible());

    // The candidate answers the question on screen right, then ends the exam.
    const int answered = gintQId;
    const QString type = frmExam.strQuestType;
    ASSERT_TRUE(type == "S" || type == "M") << type.toStdString();
    // Option slot 0 is skipped. Each option's id is looked up in Answers, and only correct options
    // are clicked, which covers both S and M questions.
    for (size_t i = 1; i < frmExam.intOptAnsId.size(); ++i) {
        const bool correct =
            sample->OpenRecordset("SELECT CorrectAns FROM Answers WHERE Index = ?", {frmExam.intOptAnsId[i]})
                .Fields(0)
                .toInt() == 1;
        if (correct) {
            ASSERT_TRUE(frmExam.lblAnswers((int)i)->userClick());
        }
    }
    // Queues a Yes for the confirmation that ending the exam raises.
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    ASSERT_TRUE(frmGrade.Visible());

    // One question of the hundred is right: 1 %, 10 of 1000, and the grid lists the exam's
    // categories in index order, the answered question's category with its share.
    EXPECT_EQ(frmGrade.lblScoreObt->Caption(), "Score Obtained : 10");
    EXPECT_EQ(frmGrade.lblMaxScore->Caption(), "Maximum Score : 1000");
    EXPECT_EQ(frmGrade.lblPassScore->Caption(), "Pass Score : 700");
    EXPECT_EQ(frmGrade.lblResultDsip->Caption(), "FAIL");
    EXPECT_EQ(frmGrade.lblCandName1->Caption(), "Default User");
    EXPECT_EQ(frmGrade.lblDate1->Caption(), "5 Mar 2024");
    EXPECT_EQ(frmGrade.lblTime1->Caption(), "14:30:15");
    QStringList names, percents;
    const int answeredCat =
        sample->OpenRecordset("SELECT CatInd FROM Questions WHERE QId = ?", {answered}).Fields(0).toInt();
    // Builds the expected grid from the bank: one row per category in index order, with the
    // answered category's share equal to roundHalfEven(100 / its question count) and every other
    // share 0. For example, 8 questions give 12.5, which becomes 12.
    for (Recordset rs = sample->OpenRecordset(
             "SELECT c.CatName, count(*), c.Index FROM QuestIds q INNER JOIN Questions x ON x.QId = q.QId "
             "INNER JOIN Categories c ON c.Index = x.CatInd GROUP BY c.Index ORDER BY c.Index");
         !rs.Eof(); rs.MoveNext()) {
        names << rs.Fields(0).toString();
        percents << QString::number(rs.Fields(2).toInt() == answeredCat ? Grader::roundHalfEven(100.0 / rs.Fields(1).toInt())
                                                                         : 0);
    }
    // Requires at least two rows, so that the order check compares more than one entry.
    EXPECT_GE(names.size(), 2);
    EXPECT_EQ(gridColumn(1), names);
    EXPECT_EQ(gridColumn(2), percents);

    // Saves an image of the window to /tmp before pressing Save.
    frmGrade.window()->grab().save("/tmp/grade_shot.png"); ASSERT_TRUE(frmGrade.cmdSave->userClick());
    EXPECT_EQ(lastPrompt(), "Result Saved");
    const QString fileName = "Default%20User_3524_1430";
    const QByteArray file = fileText(resultsDir() + "/" + fileName + ".erf");
    // The file holds one "qid : " record per exam question, 100 in all, with CRLF line ends.
    EXPECT_EQ(file.count("qid : "), 100);
    EXPECT_TRUE(file.startsWith("qid : " + QByteArray::number(answered) + "\r\nqtype : " + type.toUtf8() + "\r\n"));
    EXPECT_EQ(ResultFile::parse(file).size(), 100u);
    Recordset rs = sample->OpenRecordset(
        "SELECT Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,Percentage,Result,FileName FROM ResultsBrief");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["Index"].toInt(), 1);
    EXPECT_EQ(rs["UserName"].toString(), "Default User");
    EXPECT_EQ(rs["CandidateName"].toString(), "Default User");
    EXPECT_EQ(rs["ExamName"].toString(), "Kestrune 410-525 Practice Tests");
    EXPECT_EQ(rs["ExDate"].toString(), "2024-03-05");
    EXPECT_EQ(rs["ExTime"].toString(), "14:30:15");
    EXPECT_EQ(rs["Score"].toInt(), 10);
    EXPECT_EQ(rs["Percentage"].toInt(), 1);
    EXPECT_EQ(rs["Result"].toString(), "Fail");
    EXPECT_EQ(rs["FileName"].toString(), fileName);

    // Closing the grade window leads back to the login window.
    ASSERT_TRUE(frmGrade.cmdClose->userClick());
    EXPECT_TRUE(frmLogin.Visible());
    closeAll();
    // Points the global back at the fixture's database before sample goes out of scope.
    gconODBC = &db.db();
}

}  // namespace
