// The grade window as a candidate meets it: the scores of each mode, PASS or FAIL, the category
// grid, the percentage scale and the pass mark, the header, where closing leads, and Save
// Results with the file and the row it leaves. The last test walks the whole road from the
// login window through a mock exam of the sample bank to a saved result.
#include "exam/frmExam.h"
#include "results/Grader.h"
#include "results/ResultFile.h"
#include "results/frmGrade.h"
#include "results/frmResBrief.h"
#include "runtime/Help.h"
#include "runtime/Printer.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "support/AssistiveTool.h"
#include "support/Files.h"
#include "support/Pdf.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <sqlite3.h>
#include <QTextLayout>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest/QTest>

using namespace rt;

namespace {

// OLE colours keep red in the low byte and blue in the high one, so 0x0000C000 is a mid green and
// 255 a pure red. The tests compare ForeColor and BackColor with these two values to tell PASS
// from FAIL.
constexpr OleColor kGreen = 0x0000C000;
constexpr OleColor kRed = 255;

// Each test runs against a fresh test database with seven categories, an 800 x 600 pixel screen at
// 15 twips per pixel and a US English locale. The helpers write a finished test's questions and
// answers straight into the tables that frmGrade reads when it loads and grades.
class GradeWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Screen::setMetrics takes twips per pixel in x and y, then the screen size in pixels.
        // Every size in twips asserted below depends on these 15 twips per pixel.
        Screen::setMetrics(15, 15, 800, 600);
        // The resize module's stored state is cleared, so a window state or size saved by an
        // earlier test cannot shape this one.
        Modresizeform::resetStoreForTests();
        // The locale is fixed so that captions such as the date in the header and numbers in the
        // grid read the same on every machine. TearDown puts the system locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // frmGrade is a global form whose fields outlive unloading. Zeroing them keeps scores from
        // an earlier test out of the saved-result view, which shows the preset fields as they
        // stand instead of grading.
        frmGrade.mintScoreObt = frmGrade.mintPerObt = frmGrade.mintMaxScore = frmGrade.mintPassScore = 0;
        // The grid orders its rows by this index, not by name. This is why the category with index
        // 2 comes before the one with index 5 in the grid tests.
        db.exec("INSERT INTO Categories VALUES (1, 'Routing'), (2, 'Switching'), (3, 'Services'), (4, 'WAN'),"
                " (5, 'Security & Access'), (6, 'Wireless LAN'), (7, 'Wireless');");
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // n single-choice questions of a category from id first on, answered right or wrong.
    void addSingles(int first, int n, int cat, bool right)
    {
        // The guard is needed because the anchor SELECT of the recursive query always yields the
        // first id. Without it, n = 0 would still insert one question.
        if (n <= 0)
            return;
        // Question i gets a single correct answer with index i * 10 + 1. The selected answer is i
        // * 10 + 1 when right and i * 10 + 2 when wrong, an index with no row. For example, first
        // = 3, n = 1, right = false gives question 3, answer 31 and selection 32.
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
        // The testlet row says it has two sub-questions, and the sub-question scores are 1 and 0.
        // The grade counts it as half a question right, which is the 0.5 in the worked cases.
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (%1, 'q', 'TL', %2);"
                               "INSERT INTO QuestIds (QId) VALUES (%1);"
                               "INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (%1, 2);"
                               "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1), (2, %1, 0);")
                    .arg(qid)
                    .arg(cat));
    }
    void configure(int maxScore, int passPercentage)
    {
        // The two values are bound as parameters of a single UPDATE, so every row of AdminConfig
        // takes them.
        db.db().Execute("UPDATE AdminConfig SET MaxScore = ?, PassPercentage = ?", {maxScore, passPercentage});
    }
    void clearTest()
    {
        // Only the tables of one finished test and the saved summaries are emptied. Categories and
        // AdminConfig stay as SetUp and configure left them.
        db.exec("DELETE FROM Questions; DELETE FROM QuestIds; DELETE FROM Answers; DELETE FROM AnsSelected;"
                "DELETE FROM Testlet_Scmqus; DELETE FROM Testlet_ScsubQus; DELETE FROM ResultsBrief;");
    }
    QStringList gridColumn(int col)
    {
        QStringList out;
        // Row 0 is the heading row, so the column's values start at row 1.
        for (int r = 1; r < frmGrade.msgReview->Rows(); ++r)
            out << frmGrade.msgReview->TextMatrix(r, col);
        return out;
    }
    // The test of the save examples: tester on 5 Dec 2012 at 09:07:33, three questions.
    void gradedTest(const QString& user = QStringLiteral("tester"))
    {
        // The three default questions are seeded only when no test is in the database. A test that
        // seeded its own questions first keeps them. The default is two right in category 1 and
        // one wrong in category 2: 2 of 3 is 66.67, rounded to 67 per cent and 670 points, below
        // the pass score of 700, so Fail.
        if (db.scalar("SELECT count(*) FROM QuestIds").toInt() == 0) {
            addSingles(1, 2, 1, true);
            addSingles(3, 1, 2, false);
        }
        // The header fields and the saved file's name come from these globals. The exam date and
        // time give the date and time parts of the name, and the user name gives its first part.
        gstrUserName = user;
        gstrCandName = QStringLiteral("Cand O'Hara");
        gstrExamName = QStringLiteral("Exam's Practice Tests");
        gvarExamDate = QDate(2012, 12, 5);
        gvarExamTime = QTime(9, 7, 33);
        // Load runs first so that the globals above are in place before Show grades and fills the
        // window.
        frmGrade.Load();
        frmGrade.Show();
    }
    QString resultsDir() { return db.dir() + "/results"; }
    // Hidden entries are listed too, so a stray dot file written by a save would show up in the
    // comparisons.
    QStringList resultFiles() { return QDir(resultsDir()).entryList(QDir::Files | QDir::Hidden); }
    QByteArray fileText(const QString& path)
    {
        QFile f(path);
        // A missing file reads as a marker text that no expected content equals, so the comparison
        // fails instead of the test crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    // Counts the saved summaries. The failure tests use it to prove that no row survived.
    int rows() { return db.scalar("SELECT count(*) FROM ResultsBrief").toInt(); }
};

TEST_F(GradeWindowTest, TheScoresOfEachModeFollowTheWorkedExamples)
{
    struct Case {
        const char* name;
        bool examMode;
        int right, halves, wrong;
        int examSize, maxScore, passPercentage;
        int perObt, scoreObt, passScore, maxScoreShown;
        bool pass;
    };
    // Worked cases, with the percentage rounded half to even. 5 + 0.5 of 8 is 68.75, giving 69 per
    // cent and 690 of 1000. 1 of 8 is 12.5, giving 12. In learn mode the maximum shown stays 1000
    // even when 800 is configured. In exam mode, 72.5 becomes 72 and 69.5 becomes 70, which with a
    // maximum of 800 scores 560, equal to the pass score of 560, so PASS. The last case has no
    // wrong rows, but the exam size of 100 is the divisor: 60 of 100.
    const Case cases[] = {
        {"Learn Mode 5.5 of 8", false, 5, 1, 2, 0, 1000, 70, 69, 690, 700, 1000, false},
        {"Learn Mode 1 of 8", false, 1, 0, 7, 0, 1000, 70, 12, 120, 700, 1000, false},
        {"Learn Mode 7 of 10 with pass 70", false, 7, 0, 3, 0, 800, 70, 70, 700, 700, 1000, true},
        {"Learn Mode empty test", false, 0, 0, 0, 0, 1000, 70, 0, 0, 700, 1000, false},
        {"Exam Mode 72.5 of 100", true, 72, 1, 27, 100, 1000, 70, 72, 720, 700, 1000, true},
        {"Exam Mode 69.5 of 100, max 800", true, 69, 1, 30, 100, 800, 70, 70, 560, 560, 800, true},
        {"Exam Mode 60 right of an exam of 100", true, 60, 0, 0, 100, 1000, 70, 60, 600, 700, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrong questions start at id 1000 and testlets at 2000, so their ids never meet the right
        // ones. With zero right or wrong, addSingles adds nothing.
        clearTest();
        addSingles(1, c.right, 1, true);
        addSingles(1000, c.wrong, 2, false);
        for (int i = 0; i < c.halves; ++i)
            addHalfTestlet(2000 + i, 3);
        configure(c.maxScore, c.passPercentage);
        // The mode, the exam size and the adaptive score are globals that Show reads or writes
        // while grading.
        gblnExamMode = c.examMode;
        gintAdapQuesCount = c.examSize;
        gintAdapScore = 0;
        frmGrade.Show();

        EXPECT_EQ(frmGrade.mintPerObt, c.perObt);
        EXPECT_EQ(frmGrade.mintScoreObt, c.scoreObt);
        EXPECT_EQ(frmGrade.mintPassScore, c.passScore);
        EXPECT_EQ(frmGrade.mintMaxScore, c.maxScoreShown);
        if (c.examMode) {
            // The adaptive score is the percentage scaled back to the exam size with integer
            // division. For example, 72 * 100 / 100 gives 72 questions.
            EXPECT_EQ(gintAdapScore, c.perObt * c.examSize / 100);
        }
        EXPECT_EQ(frmGrade.lblScoreObt->Caption(), "Score Obtained : " + QString::number(c.scoreObt));
        EXPECT_EQ(frmGrade.lblPassScore->Caption(), "Pass Score : " + QString::number(c.passScore));
        EXPECT_EQ(frmGrade.lblMaxScore->Caption(), "Maximum Score : " + QString::number(c.maxScoreShown));
        EXPECT_EQ(frmGrade.lblResultDsip->Caption(), c.pass ? "PASS" : "FAIL");
        EXPECT_EQ(frmGrade.lblResultDsip->ForeColor(), c.pass ? kGreen : kRed);
        EXPECT_EQ(frmGrade.rtfPass->BackColor(), c.pass ? kGreen : kRed);
        EXPECT_EQ(frmGrade.result(), c.pass ? "Pass" : "Fail");
        EXPECT_EQ(frmGrade.cmdSave->Caption(), "&Save Results");
        // In a live grade the button saves and the review button is shown. In the saved-result
        // view the same button replays the test and the review button is hidden.
        EXPECT_TRUE(frmGrade.cmdrevincor->Visible());
        // Unloading makes the next Show load and grade afresh from the changed tables.
        unloadAllWindows();
    }
}

TEST_F(GradeWindowTest, TheGridListsEveryCategoryInIndexOrderAndEndsWithTheLast)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        QStringList sno, names, percents;
    };
    // In the second case, category 7 has 2 of 2 right (100), category 2 has 2 of 3 (66.67, giving
    // 67) and category 5 has 1 of 8 (12.5, giving 12 by rounding half to even). The rows come in
    // index order 2, 5, 7, and the numbers count the rows, not the category indices.
    const Case cases[] = {
        {"one category, both right", [&] { addSingles(1, 2, 1, true); }, {"1"}, {"Routing"}, {"100"}},
        {"categories 7, 2, 5",
         [&] {
             addSingles(1, 2, 7, true);
             addSingles(10, 1, 2, true);
             addSingles(11, 1, 2, false);
             addSingles(12, 1, 2, true);
             addSingles(20, 1, 5, true);
             addSingles(21, 7, 5, false);
         },
         {"1", "2", "3"},
         {"Switching", "Security & Access", "Wireless"},
         {"67", "12", "100"}},
        {"five categories",
         [&] {
             for (int cat = 1; cat <= 5; ++cat)
                 addSingles(cat * 10, 1, cat, cat % 2 == 1);
         },
         {"1", "2", "3", "4", "5"},
         {"Routing", "Switching", "Services", "WAN", "Security & Access"},
         {"100", "0", "100", "0", "100"}},
        {"six categories",
         [&] {
             for (int cat = 1; cat <= 6; ++cat)
                 addSingles(cat * 10, 1, cat, true);
         },
         {"1", "2", "3", "4", "5", "6"},
         {"Routing", "Switching", "Services", "WAN", "Security & Access", "Wireless LAN"},
         {"100", "100", "100", "100", "100", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTest();
        c.make();
        frmGrade.Show();
        // operator-> of the form's control handle gives the raw Grid pointer that the checks below
        // use.
        Grid* grid = frmGrade.msgReview.operator->();
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->FixedCols(), 0);
        EXPECT_EQ(grid->Cols(), 3);
        EXPECT_EQ(grid->TextMatrix(0, 0).trimmed(), "S.No");
        EXPECT_EQ(grid->TextMatrix(0, 1).trimmed(), "Category");
        EXPECT_EQ(grid->TextMatrix(0, 2).trimmed(), "Score obtained");
        // One heading row plus one row per category present in the test, with no blank row after
        // the last.
        EXPECT_EQ(grid->Rows(), c.sno.size() + 1);  // no empty row after the last category
        EXPECT_EQ(gridColumn(0), c.sno);
        EXPECT_EQ(gridColumn(1), c.names);
        EXPECT_EQ(gridColumn(2), c.percents);
        unloadAllWindows();
    }
}

TEST_F(GradeWindowTest, TheScaleShowsTheRulerTheBarsAndThePassMark)
{
    struct Case {
        int perObt, passPercentage;
        bool passShown;
        double passLeft, passWidth;
        bool failShown;
        double failLeft, failWidth;
        double markLeft;
        bool pass;
    };
    // The pass bar grows by 59 twips per percent from a left of 300: 72 * 59 = 4248, 49 * 59 =
    // 2891, 48 * 59 = 2832. The grey bar starts where it ends, for example at 300 + 4248 = 4548.
    // At 0 per cent the pass bar is hidden, and at 100 the grey one is. A percentage equal to the
    // pass percentage passes (49 of 49), and one below it fails.
    const Case cases[] = {
        {72, 70, true, 300, 4248, true, 4548, 1707, 4420, true},
        {0, 70, false, 240, 195, true, 300, 5895, 4420, false},
        {100, 50, true, 300, 5875, false, 855, 195, 3540, true},
        {49, 49, true, 300, 2891, true, 3191, 3064, 2246, true},
        {48, 49, true, 300, 2832, true, 3132, 3123, 2246, false},
    };
    addSingles(1, 1, 1, true);
    // A reopened saved result brings its scores along: the scale and PASS or FAIL follow them.
    gblnSavedResRev = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perObt);
        configure(1000, c.passPercentage);
        frmGrade.mintPerObt = c.perObt;
        // The preset pass score of 650 differs from the configured 70 per cent of 1000. The
        // captions below therefore prove that they come from the presets, while PASS or FAIL
        // follows the percentage against the configured pass percentage.
        frmGrade.mintScoreObt = c.perObt * 10;
        frmGrade.mintPassScore = 650;
        frmGrade.mintMaxScore = 1000;
        frmGrade.Show();

        EXPECT_EQ(frmGrade.rtfPass->Visible(), c.passShown);
        EXPECT_EQ(frmGrade.rtfPass->Left(), c.passLeft);
        EXPECT_EQ(frmGrade.rtfPass->Width(), c.passWidth);
        EXPECT_EQ(frmGrade.rtfFail->Visible(), c.failShown);
        EXPECT_EQ(frmGrade.rtfFail->Left(), c.failLeft);
        EXPECT_EQ(frmGrade.rtfFail->Width(), c.failWidth);
        EXPECT_EQ(frmGrade.rtfPass->BackColor(), c.pass ? kGreen : kRed);
        // The remainder bar is always grey and the pass mark always magenta, whatever the result.
        // Only the pass bar changes between green and red.
        EXPECT_EQ(frmGrade.rtfFail->BackColor(), 0x00C0C0C0u);
        EXPECT_EQ(frmGrade.RichTextBox1->Left(), c.markLeft);
        EXPECT_EQ(frmGrade.RichTextBox1->BackColor(), 0x00C000C0u);
        EXPECT_EQ(frmGrade.lblResultDsip->Caption(), c.pass ? "PASS" : "FAIL");
        // The presets are shown as they are, and the button replays the result.
        EXPECT_EQ(frmGrade.lblScoreObt->Caption(), "Score Obtained : " + QString::number(c.perObt * 10));
        EXPECT_EQ(frmGrade.lblPassScore->Caption(), "Pass Score : 650");
        EXPECT_EQ(frmGrade.cmdSave->Caption(), "&Review Questions");
        EXPECT_FALSE(frmGrade.cmdrevincor->Visible());
        unloadAllWindows();
    }

    // Shown once more with the saved-result flag still set, only to read the scale's text and
    // formatting.
    frmGrade.Show();
    const QString ruler = FrmGrade::scaleRuler();
    // One character per percent from 0 to 100 gives 101 characters, with a bar at each multiple of
    // ten, which makes 11 bars.
    EXPECT_EQ(ruler.size(), 101);
    EXPECT_EQ(ruler.count('|'), 11);
    EXPECT_EQ(frmGrade.rtfScale->Text(),
              ruler + "\r\n0      10       20     30      40     50     60      70     80    90    100"
                      "\r\n                        Percentage --->");
    // The ruler stands on a line; the numbers under it do not.
    auto* edit = qobject_cast<QTextEdit*>(frmGrade.rtfScale->widget());
    ASSERT_NE(edit, nullptr);
    QTextCursor cursor(edit->document());
    // Position 5 lies inside the ruler. The underline may come either from the character format or
    // from the widget's own font, so both are accepted.
    cursor.setPosition(5);
    EXPECT_TRUE(cursor.charFormat().fontUnderline() || edit->font().underline());
    // A position just past the ruler and its line break, inside the line of figures, which must
    // not be underlined.
    cursor.setPosition(ruler.size() + 3);
    EXPECT_FALSE(cursor.charFormat().fontUnderline());
    // The figures fit the box: "100" is not cut off.
    const QTextBlock figures = edit->document()->findBlockByNumber(1);
    // Asking for the block's bounding rectangle makes the document lay the block out, so its
    // layout has lines to measure.
    edit->document()->documentLayout()->blockBoundingRect(figures);
    ASSERT_GT(figures.layout()->lineCount(), 0);
    // The first laid-out line of figures must be no wider than the viewport. Otherwise the "100"
    // at its end would be cut off or wrapped.
    EXPECT_LE(figures.layout()->lineAt(0).naturalTextWidth(), edit->viewport()->width());
}

// Every character of the ruler takes one per cent of the scale, so that its bars stand at the
// tens; the box shows its text from the first line, at every load.
TEST_F(GradeWindowTest, TheRulerBarsStandAtTheTensAndTheBoxShowsItsFirstLine)
{
    addSingles(1, 3, 1, true);
    configure(1000, 70);
    // Two loads are made because the cursor and scroll positions must be reset on a second load of
    // the same window as well as the first.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        frmGrade.Show();
        auto* edit = qobject_cast<QTextEdit*>(frmGrade.rtfScale->widget());
        ASSERT_NE(edit, nullptr);
        const QTextBlock ruler = edit->document()->firstBlock();
        edit->document()->documentLayout()->blockBoundingRect(ruler);
        ASSERT_GT(ruler.layout()->lineCount(), 0);
        const QTextLine line = ruler.layout()->lineAt(0);
        for (int tens = 0; tens <= 10; ++tens) {
            SCOPED_TRACE(tens);
            EXPECT_EQ(ruler.text().at(tens * 10), QLatin1Char('|'));
            // Within half a pixel: the layout keeps positions in 64ths of one.
            EXPECT_NEAR(line.cursorToX(tens * 10) - line.cursorToX(0), tens * 10 * 59.0 / 15, 0.5);
        }
        // The cursor is at the start and both scroll bars at zero, so the box opens on the ruler's
        // first line and first column.
        EXPECT_EQ(edit->textCursor().position(), 0);
        EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
        EXPECT_EQ(edit->horizontalScrollBar()->value(), 0);
        unloadAllWindows();
    }
}

// The scale is there to be read and printed: what an assistive tool writes into it changes
// neither its text nor the places of its ruler's bars.
TEST_F(GradeWindowTest, TheScaleKeepsItsTextWhateverAnAssistiveToolWrites)
{
    addSingles(1, 3, 1, true);
    configure(1000, 70);
    frmGrade.Show();
    auto* edit = qobject_cast<QTextEdit*>(frmGrade.rtfScale->widget());
    ASSERT_NE(edit, nullptr);
    // Where each tens bar of the ruler stands, in pixels of the box.
    const auto bars = [edit] {
        const QTextBlock ruler = edit->document()->firstBlock();
        edit->document()->documentLayout()->blockBoundingRect(ruler);
        QStringList out;
        for (int tens = 0; tens <= 10 && ruler.layout()->lineCount() > 0; ++tens)
            out << QString::number(ruler.layout()->lineAt(0).cursorToX(tens * 10), 'f', 2);
        return out;
    };
    const QString text = frmGrade.rtfScale->Text();
    const QStringList atLoad = bars();
    ASSERT_EQ(atLoad.size(), 11);
    // Text typed in through the assistive route must leave the scale's text and bar positions as
    // they were, without raising a message box.
    writeAsAssistiveTool(edit, QStringLiteral("ATK9"));
    EXPECT_EQ(frmGrade.rtfScale->Text(), text);
    EXPECT_EQ(bars(), atLoad);
    EXPECT_TRUE(prompts().isEmpty());
}

// The bars of the scale and the pass mark are boxes of one colour without text, as painted.
TEST_F(GradeWindowTest, TheScaleBarsPaintTheirColoursWithoutText)
{
    addSingles(1, 3, 1, true);
    addSingles(4, 2, 1, false);
    configure(1000, 70);
    frmGrade.Show();
    // Three of five right is 60 per cent, below the pass mark of 70, so the pass bar is painted
    // red rather than green.
    const struct {
        rt::Label* bar;
        QColor colour;
    } bars[] = {{frmGrade.rtfPass.operator->(), QColor(255, 0, 0)},
                {frmGrade.rtfFail.operator->(), QColor(0xC0, 0xC0, 0xC0)},
                {frmGrade.RichTextBox1.operator->(), QColor(0xC0, 0, 0xC0)}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar->Name().toStdString());
        EXPECT_TRUE(b.bar->Visible());
        EXPECT_EQ(b.bar->Caption(), "");
        // The grabbed image is checked at its centre and at two opposite corners. Any caption text
        // or border drawn over the fill would differ from the bar's colour there.
        const QImage painted = b.bar->widget()->grab().toImage();
        ASSERT_FALSE(painted.isNull());
        for (const QPoint at : {QPoint(painted.width() / 2, painted.height() / 2), QPoint(0, 0),
                                QPoint(painted.width() - 1, painted.height() - 1)})
            EXPECT_EQ(painted.pixelColor(at), b.colour) << at.x() << "," << at.y();
    }
}

// The banner stands on the window at every load; its file is decoded once in a run and the
// picture shared by the later loads.
TEST_F(GradeWindowTest, TheBannerShowsAtEveryLoadFromOneDecodedPicture)
{
    QDir().mkpath(db.dir() + "/pictures");
    // The banner is copied into the test's program folder, under the pictures folder from which
    // the window loads it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRIVANE_SOURCE_DIR "/data/pictures/banner.png"), db.dir() + "/pictures/banner.png"));
    addSingles(1, 1, 1, true);
    frmGrade.Show();
    const QPixmap first = frmGrade.Picture1->Picture();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(761, 73));
    unloadAllWindows();
    frmGrade.Show();
    const QPixmap again = frmGrade.Picture1->Picture();
    EXPECT_EQ(again.size(), QSize(761, 73));
    // An equal cache key means the second load uses the same pixmap data instead of decoding the
    // file again.
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    // The shown picture is compared pixel for pixel with the file decoded afresh, after converting
    // it to the same image format.
    EXPECT_EQ(again.toImage(), QImage(db.dir() + "/pictures/banner.png").convertToFormat(again.toImage().format()));
}

TEST_F(GradeWindowTest, TheHeaderShowsCandidateExamDateAndTime)
{
    addSingles(1, 1, 1, true);
    // The ampersand in the name would read as an access-key marker. The caption is therefore
    // compared after stripAccessKey, which must give back the name as typed.
    gstrCandName = QStringLiteral("R&D Candidate");
    gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    gvarExamDate = QDate(2012, 3, 5);
    // The time carries 250 milliseconds. Show writes the global back without them, and the header
    // shows only hours, minutes and seconds.
    gvarExamTime = QTime(14, 5, 9, 250);
    gblnRevAfterGrade = true;
    frmGrade.Show();

    EXPECT_EQ(frmGrade.Caption(), "Grade");
    EXPECT_EQ(stripAccessKey(frmGrade.lblCandName1->Caption()), "R&D Candidate");
    EXPECT_EQ(frmGrade.lblExamName1->Caption(), "Kestrune 410-525 Practice Tests");
    EXPECT_EQ(frmGrade.lblDate1->Caption(), "5 Mar 2012");
    EXPECT_EQ(frmGrade.lblTime1->Caption(), "14:05:09");
    EXPECT_EQ(gvarExamTime, QTime(14, 5, 9));
    // Showing the grade clears the flag that an earlier review after grading left set.
    EXPECT_FALSE(gblnRevAfterGrade);
    EXPECT_EQ(frmGrade.lblResultDsip->Caption(), "PASS");
}

TEST_F(GradeWindowTest, ClosingLeadsToTheLoginWindowOrBackToTheSavedResults)
{
    addSingles(1, 1, 1, false);
    struct Case {
        const char* how;
        bool savedResult;
        bool reviewOpen;
        std::function<void()> close;
    };
    // Each way of closing is run once. The last two cases run with a saved result reopened from
    // the list of saved results.
    const Case cases[] = {
        {"Close button", false, false, [] { ASSERT_TRUE(frmGrade.cmdClose->userClick()); }},
        {"close box", false, false, [] { frmGrade.userClose(); }},
        {"unloaded by another window", false, false, [] { rt::Unload(frmGrade); }},
        {"review of incorrect questions still open", false, true, [] { frmGrade.userClose(); }},
        {"saved result, Close button", true, false, [] { ASSERT_TRUE(frmGrade.cmdClose->userClick()); }},
        {"saved result, close box", true, false, [] { frmGrade.userClose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        msgboxscript::clearShown();
        gblnExamMode = true;
        if (c.savedResult) {
            // Loading the list of saved results sets the saved-result flag. The assertion makes
            // sure the saved-result cases really run in that view.
            frmResBrief.Load();  // the list a saved result was reopened from, hidden beneath
            ASSERT_TRUE(gblnSavedResRev);
        }
        frmGrade.Show();
        if (c.reviewOpen) {
            gblnRevAfterGrade = true;
            frmExam.Show();
        }
        // After closing, exam mode is off and neither the grade window nor the exam window stays
        // loaded. The login window opens, or the saved-results list shows again.
        c.close();

        EXPECT_FALSE(gblnExamMode);
        EXPECT_FALSE(frmGrade.isLoaded());
        EXPECT_FALSE(frmExam.isLoaded());
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        if (c.savedResult) {
            EXPECT_TRUE(frmResBrief.Visible());
            EXPECT_FALSE(frmLogin.isLoaded());
        } else {
            EXPECT_TRUE(frmLogin.isLoaded());
            EXPECT_TRUE(frmLogin.Visible());
        }
        unloadAllWindows();
        // The flag is reset by hand because unloading the windows leaves it as the saved-result
        // case set it.
        gblnSavedResRev = false;
    }
}

TEST_F(GradeWindowTest, ResizingScalesTheWindowButNotTheScaleAndRemembersTheState)
{
    addSingles(1, 1, 1, true);
    frmGrade.Show();
    const double scaleLeft = frmGrade.rtfScale->Left(), scaleWidth = frmGrade.rtfScale->Width();
    const double frameWidth = frmGrade.Frame1->Width();
    frmGrade.setWindowState(vbMaximized);
    // The stored window state follows the VB values: "2" for maximised and "0" for normal.
    EXPECT_EQ(gstrWinState, "2");
    EXPECT_GT(frmGrade.Frame1->Width(), frameWidth);
    // Maximising widens the frame around the report, but the scale keeps its left and width. This
    // is what keeps the 59 twips per percent of its bars true.
    EXPECT_EQ(frmGrade.rtfScale->Left(), scaleLeft);
    EXPECT_EQ(frmGrade.rtfScale->Width(), scaleWidth);
    frmGrade.setWindowState(vbNormal);
    EXPECT_EQ(gstrWinState, "0");
    EXPECT_EQ(frmGrade.Frame1->Width(), frameWidth);
}

// The captions of the report's labels and buttons that do not show whole: wider or taller than
// what is seen of them, inside their frames and the window's inner area.
QStringList cutTexts()
{
    // Only shown labels and command buttons with a non-empty caption, once the access-key marker
    // is stripped, are checked.
    QStringList out;
    for (Control* c : frmGrade.Controls()) {
        if ((c->kind() != ControlKind::Label && c->kind() != ControlKind::CommandButton) || !c->isShowing())
            continue;
        const QString text = stripAccessKey(c->kind() == ControlKind::Label ? static_cast<Label*>(c)->Caption()
                                                                              : static_cast<CommandButton*>(c)->Caption())
                                 .trimmed();
        if (text.isEmpty())
            continue;
        const QWidget* w = c->widget();
        QRect seen = w->rect();
        // Walks from the control up to the window's client area, intersecting its rectangle with
        // each parent's rectangle mapped into the control's own coordinates. What remains is the
        // part not clipped by frames or the window.
        for (const QWidget* in = w; in != frmGrade.clientArea() && in->parentWidget(); in = in->parentWidget())
            seen = seen.intersected(in->parentWidget()->rect().translated(-w->mapTo(in->parentWidget(), QPoint(0, 0))));
        const QFontMetrics fm(w->font());
        // A caption counts as cut when the visible part is narrower than the text's advance or
        // lower than one line of its font.
        if (seen.width() < fm.horizontalAdvance(text) || seen.height() < fm.height())
            out << QStringLiteral("%1 '%2' shows %3 x %4 of %5 x %6")
                       .arg(c->Name(), text)
                       .arg(seen.width())
                       .arg(seen.height())
                       .arg(fm.horizontalAdvance(text))
                       .arg(fm.height());
    }
    return out;
}

// Made smaller than its designed inner area, by code or by the window system, the window stays at
// that area at the screen's scale (in whole pixels), every text of the report whole; on a screen
// smaller than that it keeps the screen's size. Larger sizes are the candidate's, and the
// maximised window takes the screen as before.
TEST_F(GradeWindowTest, MadeSmallerTheWindowKeepsItsLeastSizeWithEveryTextWhole)
{
    struct Case {
        const char* screen;
        double twipsPerPixel;
        int widthPx, heightPx;
        bool holdsTheArea;  // false: the screen is smaller than the designed area
        double leastWidth, leastHeight;  // the inner area kept, twips
    };
    // The least inner area is 11880 x 8055 twips, which is 792 x 537 pixels at 15 twips per pixel.
    // At 12 twips per pixel, 8055 / 12 = 671.25 is rounded up to 672 whole pixels, which is 8064
    // twips. A 640 x 480 screen is smaller than 792 x 537, so there the window takes the screen's
    // size.
    const Case cases[] = {
        {"800 x 600", 15, 800, 600, true, 11880, 8055},
        {"1920 x 1080", 15, 1920, 1080, true, 11880, 8055},
        {"1280 x 1024 at 12 twips a pixel", 12, 1280, 1024, true, 11880, 8064},
        {"640 x 480", 15, 640, 480, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen::setMetrics(c.twipsPerPixel, c.twipsPerPixel, c.widthPx, c.heightPx);
        // The store is cleared again after the metrics change, so each screen starts without a
        // size remembered from the screen before it.
        Modresizeform::resetStoreForTests();
        gradedTest();
        ASSERT_EQ(frmGrade.WindowState(), vbNormal);
        // Checked after every shrink. On a screen that holds the area, the inner size, the pixel
        // size, the window system's minimum and the captions must all be whole. On a smaller
        // screen the window matches the screen. Either way it is still in the normal state.
        const auto expectLeast = [&](const char* how) {
            SCOPED_TRACE(how);
            if (c.holdsTheArea) {
                EXPECT_DOUBLE_EQ(frmGrade.ScaleWidth(), c.leastWidth);
                EXPECT_DOUBLE_EQ(frmGrade.ScaleHeight(), c.leastHeight);
                const QSize least(Screen::toPixelsX(c.leastWidth), Screen::toPixelsY(c.leastHeight));
                EXPECT_EQ(frmGrade.clientArea()->size(), least);
                // The window system is given that size as the least, so that a drag stops there.
                const QMainWindow* w = frmGrade.window();
                // The main window's minimum includes its menu bar, so the bar's height is taken
                // off before it is compared with the least inner area.
                EXPECT_EQ(w->minimumSize() - QSize(0, w->menuBar()->sizeHint().height()), least);
                const QStringList cut = cutTexts();
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            } else {
                EXPECT_DOUBLE_EQ(frmGrade.Width(), Screen::Width());
                EXPECT_DOUBLE_EQ(frmGrade.Height(), Screen::Height());
            }
            EXPECT_EQ(gstrWinState, "0");
        };
        expectLeast("as opened");
        const double width = frmGrade.Width(), height = frmGrade.Height();
        // Shrinking is tried by code (Move, setWidth, setHeight) and through the window system
        // (resize of the main window). Both routes must stop at the same least area.
        frmGrade.Move(frmGrade.Left(), frmGrade.Top(), width * 0.75, height * 0.75);
        expectLeast("75 per cent by code");
        frmGrade.setWidth(200 * c.twipsPerPixel);
        frmGrade.setHeight(150 * c.twipsPerPixel);
        expectLeast("200 x 150 pixels by code");
        frmGrade.window()->resize(frmGrade.window()->width() * 6 / 10, frmGrade.window()->height() * 6 / 10);
        expectLeast("60 per cent by the window system");
        frmGrade.window()->resize(200, 150);
        expectLeast("200 x 150 pixels by the window system");

        if (c.holdsTheArea) {
            // Larger is the candidate's, and maximised and restored the window is back at the least.
            const double wider = std::min(width + 1500, Screen::Width()), taller = std::min(height + 900, Screen::Height());
            frmGrade.Move(0, 0, wider, taller);
            EXPECT_DOUBLE_EQ(frmGrade.Width(), wider);
            EXPECT_DOUBLE_EQ(frmGrade.Height(), taller);
            frmGrade.setWindowState(vbMaximized);
            EXPECT_EQ(gstrWinState, "2");
            EXPECT_DOUBLE_EQ(frmGrade.ScaleWidth(), Screen::Width());
            frmGrade.setWindowState(vbNormal);
            frmGrade.Move(0, 0, width, height);
            expectLeast("restored");
        }
        unloadAllWindows();
        clearTest();
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// A candidate who maximises the window, scrolls the category grid to its last row and restores
// the window still reads the headings above the rows, and no category is chosen: only the cell
// that holds the focus shows it.
TEST_F(GradeWindowTest, AfterMaximiseAndRestoreTheGridShowsItsHeadingsAndOnlyTheFocusedCellMarked)
{
    // Seven categories with one question each, odd ones right and even ones wrong. There are
    // enough rows that the grid must scroll in its normal size.
    for (int cat = 1; cat <= 7; ++cat)
        addSingles(cat * 10, 1, cat, cat % 2 == 1);
    gradedTest();
    Grid* grid = frmGrade.msgReview.operator->();
    auto* table = static_cast<QTableWidget*>(grid->widget());
    frmGrade.setWindowState(vbMaximized);
    // Scrolling to the last row while maximised, then restoring, is the sequence that could leave
    // the heading scrolled out or a row selected.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    frmGrade.setWindowState(vbNormal);
    // The window active with the grid holding the focus, as a candidate who answered the end of
    // the exam with the keyboard finds it (the focus then shows as keyboard focus).
    frmGrade.window()->activateWindow();
    QApplication::setActiveWindow(frmGrade.window());
    // This attribute makes the focused cell paint as keyboard focus, which is how a candidate who
    // ended the exam with the keyboard sees it.
    frmGrade.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    grid->SetFocus();
    ASSERT_TRUE(table->hasFocus());
    ASSERT_LT(grid->Height(), grid->fullHeight());  // the rows do not all fit: the grid scrolls

    // What the grid shows: the heading row in the fixed colour at the top, then white rows.
    const QImage shown = table->grab().toImage();
    const int frame = table->frameWidth();
    // The middle of the heading row in widget pixels, below the table's frame. It is sampled 40
    // pixels left of the centre.
    const int headingMiddle = frame + Screen::toPixelsY(grid->RowHeight(0)) / 2;
    EXPECT_EQ(shown.pixelColor(shown.width() / 2 - 40, headingMiddle), toQColor(grid->BackColorFixed()));
    EXPECT_TRUE(grid->RowIsVisible(0));
    // Row 0 must start at the frame's top edge, in twips, within one pixel. If it did not, the
    // heading would have scrolled away.
    EXPECT_NEAR(grid->RowPos(0), Screen::toTwipsY(frame), Screen::TwipsPerPixelY());
    // Every category row in view is painted alike, but for the focused cell.
    const int inViewport = table->viewport()->mapTo(table, QPoint(0, 0)).y();
    int rowsSeen = 0;
    ASSERT_TRUE(grid->RowIsVisible(grid->Row()));
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        if (!grid->RowIsVisible(r))
            continue;
        ++rowsSeen;
        const int y = inViewport + table->rowViewportPosition(r) + table->rowHeight(r) / 2;
        for (int c = 0; c < grid->Cols(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(c).toStdString());
            // Each cell is sampled 6 pixels inside its right edge, away from the text at its left.
            // Every cell must then show the plain back colour except the one holding the focus.
            const int x = table->viewport()->mapTo(table, QPoint(table->columnViewportPosition(c) + table->columnWidth(c) - 6, 0)).x();
            if (r == grid->Row() && c == grid->Col())
                EXPECT_NE(shown.pixelColor(x, y), toQColor(grid->BackColor()));
            else
                EXPECT_EQ(shown.pixelColor(x, y), toQColor(grid->BackColor()));
        }
    }
    EXPECT_GT(rowsSeen, 1);
    // An empty selection confirms that no category row is chosen, whatever the focus shows.
    EXPECT_TRUE(table->selectedItems().isEmpty());
}

// ---------------------------------------------------------------- Save Results

TEST_F(GradeWindowTest, SaveResultsWritesTheFileAndTheSummaryRow)
{
    gradedTest();
    // The results folder does not exist before the first save. The save creates it.
    EXPECT_FALSE(QDir(resultsDir()).exists());
    ASSERT_TRUE(frmGrade.cmdSave->userClick());

    EXPECT_EQ(lastPrompt(), "Result Saved");
    EXPECT_EQ(lastMessage().title, "Results");
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    // The file is named from the user name, then month, day and two-digit year with no leading
    // zeros, then hours and minutes as four digits, with the .erf extension.
    EXPECT_EQ(resultFiles(), QStringList({"tester_12512_0907.erf"}));
    // Each question writes three CRLF-ended lines: qid, qtype and the selected answer's index.
    // Question 3, answered wrong, shows the selection 32 that addSingles gave it.
    EXPECT_EQ(fileText(resultsDir() + "/tester_12512_0907.erf"),
              "qid : 1\r\nqtype : S\r\nselansid : 11\r\nqid : 2\r\nqtype : S\r\nselansid : 21\r\n"
              "qid : 3\r\nqtype : S\r\nselansid : 32\r\n");

    Recordset rs = db.db().OpenRecordset(
        "SELECT Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,PassScore,MaxScore,Percentage,Result,FileName "
        "FROM ResultsBrief");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["Index"].toInt(), 1);
    EXPECT_EQ(rs["CandidateName"].toString(), "Cand O'Hara");
    EXPECT_EQ(rs["UserName"].toString(), "tester");
    EXPECT_EQ(rs["ExamName"].toString(), "Exam's Practice Tests");
    EXPECT_EQ(rs["ExDate"].toString(), "2012-12-05");
    EXPECT_EQ(rs["ExTime"].toString(), "09:07:33");
    // 67 per cent of a maximum of 1000 gives 670. That is below the pass score of 700 (70 per cent
    // of 1000), hence Fail.
    EXPECT_EQ(rs["Score"].toInt(), 670);
    EXPECT_EQ(rs["PassScore"].toInt(), 700);
    EXPECT_EQ(rs["MaxScore"].toInt(), 1000);
    EXPECT_EQ(rs["Percentage"].toInt(), 67);
    EXPECT_EQ(rs["Result"].toString(), "Fail");
    // The stored file name leaves out the .erf extension that the file on disk carries.
    EXPECT_EQ(rs["FileName"].toString(), "tester_12512_0907");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(GradeWindowTest, ASecondPressForTheSameTestSavesNothingMore)
{
    gradedTest();
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    const QByteArray first = fileText(resultsDir() + "/tester_12512_0907.erf");
    // With the selections gone, any second write would produce different content. An unchanged
    // file therefore proves that the second press wrote nothing.
    db.exec("DELETE FROM AnsSelected;");  // whatever happens now, the saved file must not change
    ASSERT_TRUE(frmGrade.cmdSave->userClick());

    EXPECT_EQ(prompts(), QStringList({"Result Saved", "Result Already Saved"}));
    EXPECT_EQ(lastMessage().title, "Results");
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(resultFiles(), QStringList({"tester_12512_0907.erf"}));
    EXPECT_EQ(fileText(resultsDir() + "/tester_12512_0907.erf"), first);
}

TEST_F(GradeWindowTest, TheNewRowTakesTheHighestIndexPlusOne)
{
    // The existing indices are 3, 7 and 5, so the new row takes 7 + 1 = 8. This is not the row
    // count plus one, which would be 4.
    db.exec("INSERT INTO ResultsBrief (\"Index\", UserName, FileName) VALUES (3, 'x', 'x_1'), (7, 'x', 'x_2'),"
            " (5, 'x', 'x_3');");
    gradedTest();
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    EXPECT_EQ(db.scalar("SELECT Index FROM ResultsBrief WHERE FileName = 'tester_12512_0907'").toInt(), 8);
}

TEST_F(GradeWindowTest, ADifferentTestWithTheSameNameIsSavedWithANumberAfterIt)
{
    // A test of 25 Jan 2012 at 09:07 is already saved under the name this one comes to.
    db.exec("INSERT INTO ResultsBrief (\"Index\", UserName, ExDate, FileName) VALUES (1, 'tester', '2012-01-25',"
            " 'tester_12512_0907');");
    QDir().mkpath(resultsDir());
    {
        QFile other(resultsDir() + "/tester_12512_0907.erf");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("qid : 9\r\nqtype : S\r\n");
    }
    gradedTest();
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    unloadAllWindows();
    gradedTest();  // and one more test of the same minute
    ASSERT_TRUE(frmGrade.cmdSave->userClick());

    EXPECT_EQ(prompts(), QStringList({"Result Saved", "Result Saved"}));
    EXPECT_EQ(db.scalar("SELECT group_concat(FileName, ' ') FROM (SELECT FileName FROM ResultsBrief ORDER BY Index)")
                  .toString(),
              "tester_12512_0907 tester_12512_0907_2 tester_12512_0907_3");
    EXPECT_EQ(resultFiles(),
              QStringList({"tester_12512_0907.erf", "tester_12512_0907_2.erf", "tester_12512_0907_3.erf"}));
    EXPECT_EQ(fileText(resultsDir() + "/tester_12512_0907.erf"), "qid : 9\r\nqtype : S\r\n");
    EXPECT_TRUE(fileText(resultsDir() + "/tester_12512_0907_3.erf").startsWith("qid : 1\r\n"));
}

TEST_F(GradeWindowTest, AUserNameWithPathCharactersStaysInsideTheResultsFolder)
{
    // The user name climbs out of the folder with "..", holds slashes and a quote, and must still
    // end up as a single file inside the results folder.
    gradedTest(QStringLiteral("../o'neil/x"));
    // The folder above is shared with whatever else runs: only what the save adds there counts.
    const QStringList aboveBefore = QDir(db.dir() + "/..").entryList({"*.erf"}, QDir::Files);
    ASSERT_TRUE(frmGrade.cmdSave->userClick());

    EXPECT_EQ(lastPrompt(), "Result Saved");
    // The user-name part is percent-encoded: a slash becomes %2F and a quote %27, while the dots
    // stay. No path separator is left in the name. The summary row keeps the user name as typed.
    EXPECT_EQ(resultFiles(), QStringList({"..%2Fo%27neil%2Fx_12512_0907.erf"}));
    EXPECT_EQ(db.scalar("SELECT UserName FROM ResultsBrief").toString(), "../o'neil/x");
    EXPECT_EQ(db.scalar("SELECT FileName FROM ResultsBrief").toString(), "..%2Fo%27neil%2Fx_12512_0907");
    // Nothing was written anywhere else.
    QStringList written;
    // Lists every file under the program folder. The database file and any file named after it are
    // dropped, so only what the save wrote remains.
    for (QDirIterator it(db.dir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        written << QDir(db.dir()).relativeFilePath(it.next());
    written.removeIf([](const QString& f) { return f.startsWith("kestrune-trivane.mdb"); });
    EXPECT_EQ(written, QStringList({"results/..%2Fo%27neil%2Fx_12512_0907.erf"}));
    EXPECT_EQ(QDir(db.dir() + "/..").entryList({"*.erf"}, QDir::Files), aboveBefore);
}

// A symbolic link never carries a result out of the results folder: neither a link under the
// name the next result gets nor a results folder that is itself a link. The link's target is
// left untouched, the candidate is told, and neither file nor row is saved.
TEST_F(GradeWindowTest, AResultIsNeverWrittenThroughALink)
{
    // The file to protect lives outside the program folder. Neither case may change its content or
    // add anything beside it.
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.txt");
    files::writeAll(victim, "keep me");
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const std::vector<Case> cases = {
        {"a link under the next result's name",
         [&] {
             QDir().mkpath(resultsDir());
             ASSERT_TRUE(QFile::link(victim, resultsDir() + "/tester_12512_0907.erf"));
         }},
        {"the results folder a link", [&] { ASSERT_TRUE(QFile::link(outside.path(), resultsDir())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both a link and a real folder left by the previous case are removed, so each case plants
        // into an empty place.
        QFile::remove(resultsDir());
        QDir(resultsDir()).removeRecursively();
        c.plant();
        msgboxscript::clearShown();
        gradedTest();
        ASSERT_TRUE(frmGrade.cmdSave->userClick());

        EXPECT_TRUE(lastPrompt().startsWith("The result could not be saved.")) << lastPrompt().toStdString();
        EXPECT_TRUE(lastPrompt().contains("link")) << lastPrompt().toStdString();
        EXPECT_EQ(lastMessage().title, "Results");
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(fileText(victim), "keep me");
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"victim.txt"}));
        unloadAllWindows();
    }
}

// A result of a candidate with a very long user name is saved under a name cut to a length
// every file system takes.
TEST_F(GradeWindowTest, AVeryLongUserNameSavesUnderACappedName)
{
    // A user name of 10000 characters would give a file name far longer than a file system takes.
    gradedTest(QString(10000, 'n'));
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    EXPECT_EQ(lastPrompt(), "Result Saved");
    ASSERT_EQ(resultFiles().size(), 1);
    const QString file = resultFiles().first();
    // 255 bytes is the usual limit for one name in a file system, measured in the encoding used
    // for file names.
    EXPECT_LE(QFile::encodeName(file).size(), 255);
    // The row's file name plus .erf must equal the file on disk, so the row points at the capped
    // name and not at the full user name.
    EXPECT_EQ(db.scalar("SELECT FileName FROM ResultsBrief").toString() + ".erf", file);
    EXPECT_EQ(db.scalar("SELECT UserName FROM ResultsBrief").toString(), QString(10000, 'n'));
}

// A save whose row cannot be committed takes its file away again, in the folder it was written
// into: a results folder swapped for a link meanwhile has nothing removed through it, and a
// file of the same name behind the link stays as it was.
TEST_F(GradeWindowTest, ASaveThatCannotBeCommittedTakesItsOwnFileAwayAndNothingThroughALink)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath("tester_12512_0907.erf");
    files::writeAll(victim, "keep me");
    gradedTest();
    ASSERT_TRUE(QDir().mkpath(resultsDir()));
    struct Swap {
        QString results, moved, outside;
    } swap{resultsDir(), db.dir() + "/results.moved", outside.path()};
    // The commit swaps the folder for a link to the other, and then fails.
    sqlite3_commit_hook(
        db.db().handle(),
        [](void* p) {
            const Swap* s = static_cast<Swap*>(p);
            if (!QFileInfo(s->results).isSymLink()) {
                QDir().rename(s->results, s->moved);
                QFile::link(s->outside, s->results);
            }
            return 1;
        },
        &swap);
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    // The hook is removed straight after the press, so the later checks and teardown can commit
    // again.
    sqlite3_commit_hook(db.db().handle(), nullptr, nullptr);

    EXPECT_EQ(lastPrompt(), "The result could not be saved.\r\n\r\n3146-constraint failed");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(fileText(victim), "keep me");
    // The moved folder is the one the file was written into. It must end empty, which shows the
    // file was removed there and not through the link, where the outside file of the same name
    // keeps its text.
    EXPECT_TRUE(QDir(swap.moved).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << QDir(swap.moved).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(",").toStdString();
}

TEST_F(GradeWindowTest, AFailedInsertLeavesNeitherFileNorRow)
{
    // The trigger aborts every insert into ResultsBrief with the message 'disk full'. The window
    // is expected to show that message after its own opening line.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    gradedTest();
    ASSERT_TRUE(frmGrade.cmdSave->userClick());

    EXPECT_TRUE(lastPrompt().startsWith("The result could not be saved.")) << lastPrompt().toStdString();
    EXPECT_TRUE(lastPrompt().contains("disk full"));
    EXPECT_EQ(lastMessage().title, "Results");
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(resultFiles().isEmpty()) << resultFiles().join(",").toStdString();

    // Nothing was kept, so the candidate can try again once the cause is gone.
    db.exec("DROP TRIGGER refuse;");
    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    EXPECT_EQ(lastPrompt(), "Result Saved");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(resultFiles(), QStringList({"tester_12512_0907.erf"}));
}

TEST_F(GradeWindowTest, InTheSavedResultViewThePressReplaysTheTestReadOnly)
{
    addSingles(1, 2, 1, true);
    gblnSavedResRev = true;
    // The stored window state is preset to normal, so the replayed exam window opens in the normal
    // state.
    gstrWinState = "0";
    frmGrade.mintPerObt = 100;
    frmGrade.Show();
    ASSERT_EQ(frmGrade.cmdSave->Caption(), "&Review Questions");

    QString shown, endCaption;
    bool modal = false, reviewEnabled = true;
    // The callback runs when the next modal window is shown. It records the window's name, whether
    // it is application-modal, the end button's caption and whether review is enabled, then closes
    // it so the click returns.
    modalscript::onNextModal([&](Form& f) {
        shown = f.Name();
        modal = f.window() && f.window()->windowModality() == Qt::ApplicationModal;
        if (Control* end = f.findControl("cmdEndExam"))
            endCaption = static_cast<CommandButton*>(end)->Caption();
        if (Control* review = f.findControl("cmdReview"))
            reviewEnabled = review->Enabled();
        f.userClose();
    });
    // In the saved-result view this press replays the test read-only. It must neither save a row
    // nor create the results folder.
    ASSERT_TRUE(frmGrade.cmdSave->userClick());

    EXPECT_EQ(shown, "frmExam");
    EXPECT_TRUE(modal);
    EXPECT_EQ(endCaption, "Close");
    EXPECT_FALSE(reviewEnabled);
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_TRUE(frmGrade.Visible());
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(QDir(resultsDir()).exists());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// ---------------------------------------------------------------- Print, Print Screen

// The printer dialog as a candidate fills it in: a PDF file, an orientation, a number of copies.
void choosePdf(const QString& path, QPageLayout::Orientation orientation, int copies)
{
    // The script stands in for the candidate at the printer dialog. Returning true answers OK,
    // with the PDF file, orientation and copy count as set.
    printer::setDialogScript([=](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
        p.setPageOrientation(orientation);
        p.setCopyCount(copies);
        return true;
    });
}

TEST_F(GradeWindowTest, PrintPutsTheGradeWindowOnOnePageWithItsTexts)
{
    addSingles(1, 2, 1, true);
    addSingles(3, 1, 1, false);
    gradedTest();
    const QString path = db.dir() + "/grade.pdf";
    choosePdf(path, QPageLayout::Landscape, 3);
    ASSERT_TRUE(frmGrade.cmdPrint->userClick());

    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    // Three copies were asked for, yet the grade prints once, on one landscape page.
    EXPECT_EQ(pdf::pages(path), 1);  // the copies of the dialog are not used
    const QSizeF page = pdf::pageSize(path);
    EXPECT_GT(page.width(), page.height());
    const QString text = pdf::text(path);
    for (const char* shown : {"Cand O'Hara", "Exam's Practice Tests", "FAIL", "Score Obtained : 670", "Pass Score : 700",
                              "Maximum Score : 1000", "Routing", "67", "5 Dec 2012", "09:07:33"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " not in:\n" << text.toStdString();
    // The window's own menus are not part of its image.
    EXPECT_FALSE(text.contains("Options"));
}

TEST_F(GradeWindowTest, CancelInThePrinterDialogPrintsNothing)
{
    gradedTest();
    const QString path = db.dir() + "/grade.pdf";
    choosePdf(path, QPageLayout::Portrait, 1);
    ASSERT_TRUE(frmGrade.cmdPrint->userClick());
    ASSERT_TRUE(QFile::remove(path));

    int dialogs = 0;
    // Returning false answers Cancel. Both Print and Print Screen must open the dialog and then
    // print nothing.
    printer::setDialogScript([&](QPrinter&) {
        ++dialogs;
        return false;
    });
    ASSERT_TRUE(frmGrade.cmdPrint->userClick());
    ASSERT_TRUE(frmGrade.mnuScreen->userClick());
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(GradeWindowTest, APrinterThatFailsIsReportedByPrintAndPassedOverByPrintScreen)
{
    gradedTest();
    // A folder that does not exist makes the PDF output fail. Print must report it with its
    // message, and Print Screen must pass over it silently.
    choosePdf(db.dir() + "/no/such/folder/grade.pdf", QPageLayout::Portrait, 2);
    ASSERT_TRUE(frmGrade.cmdPrint->userClick());
    EXPECT_EQ(prompts(), QStringList({"482-Printer errorPlease connect the Printer"}));
    EXPECT_EQ(lastMessage().title, "Trivane");
    EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
    EXPECT_EQ(lastMessage().icon, 0);

    ASSERT_TRUE(frmGrade.mnuScreen->userClick());
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_TRUE(frmGrade.Visible());
}

TEST_F(GradeWindowTest, PrintScreenPrintsTheWindowOncePerCopy)
{
    gradedTest();
    const QString path = db.dir() + "/screen.pdf";
    choosePdf(path, QPageLayout::Portrait, 3);
    ASSERT_TRUE(frmGrade.mnuScreen->userClick());
    // Print Screen prints the window once per copy: three copies give three pages, each with the
    // candidate's name.
    EXPECT_EQ(pdf::pages(path), 3);
    EXPECT_EQ(pdf::text(path).count("Cand O'Hara"), 3);
    EXPECT_TRUE(prompts().isEmpty());
}

// ---------------------------------------------------------------- Review Incorrect questions

// Review Incorrect questions has no access key: a keyboard candidate reaches it with Tab, out of
// the category grid as from any control, and Enter presses it.
TEST_F(GradeWindowTest, TabFromTheCategoryGridReachesReviewIncorrectQuestionsAndEnterPressesIt)
{
    addSingles(1, 2, 1, true);
    addSingles(3, 1, 2, false);
    gintExamMins = 180;
    frmGrade.Show();
    frmGrade.window()->activateWindow();
    QApplication::setActiveWindow(frmGrade.window());
    QWidget* cells = frmGrade.msgReview->widget();
    // The focus enters the grid as by Tab. One more Tab must move it out at once, instead of
    // stepping from cell to cell.
    cells->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(cells->hasFocus());
    QTest::keyClick(cells, Qt::Key_Tab);
    EXPECT_FALSE(cells->hasFocus());  // Tab leaves the grid at once
    int tabs = 1;
    // At most 20 Tabs are tried, so a focus chain that never reaches the button ends the loop and
    // fails the assertion instead of hanging.
    while (tabs < 20 && QApplication::focusWidget() != frmGrade.cmdrevincor->widget()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_EQ(QApplication::focusWidget(), frmGrade.cmdrevincor->widget()) << tabs;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    EXPECT_TRUE(gblnRevAfterGrade);
    // Question 3 is the only wrong one, so the review opens there.
    EXPECT_EQ(frmExam.mintCurQuesInd, 3);
}

TEST_F(GradeWindowTest, ReviewIncorrectQuestionsOpensTheExamWindowAtTheLowestIncorrectQuestion)
{
    // Positions 1 to 8, wrong at 3 and 7.
    addSingles(1, 2, 1, true);
    addSingles(3, 1, 1, false);
    addSingles(4, 3, 1, true);
    addSingles(7, 1, 2, false);
    addSingles(8, 1, 2, true);
    gintExamMins = 180;
    frmGrade.Show();
    frmGrade.setWindowState(vbMaximized);
    ASSERT_TRUE(frmGrade.cmdrevincor->userClick());

    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    EXPECT_EQ(frmExam.mintCurQuesInd, 3);
    EXPECT_EQ(gintQId, 3);
    EXPECT_TRUE(gblnRevAfterGrade);
    EXPECT_EQ(frmExam.WindowState(), (int)vbMaximized);
    EXPECT_TRUE(frmGrade.Visible());
    // Nothing of the test was reset by opening the review.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM AnsSelected").toInt(), 8);

    // The review moves on to 7; the button starts it over at 3.
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(frmExam.mintCurQuesInd, 7);
    ASSERT_TRUE(frmGrade.cmdrevincor->userClick());
    EXPECT_EQ(frmExam.mintCurQuesInd, 3);
    EXPECT_EQ(gintQId, 3);

    // Closing the review leaves the grade window, whose button works again.
    ASSERT_TRUE(frmExam.userClose());
    EXPECT_FALSE(frmExam.isLoaded());
    // Closing the review clears the review-after-grade flag, so a later press opens a fresh
    // review.
    EXPECT_FALSE(gblnRevAfterGrade);
    EXPECT_TRUE(frmGrade.Visible());
    ASSERT_TRUE(frmGrade.cmdrevincor->userClick());
    EXPECT_EQ(frmExam.mintCurQuesInd, 3);

    // Closing the grade window closes the review without a question and leads to the login.
    ASSERT_TRUE(frmGrade.cmdClose->userClick());
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_TRUE(frmLogin.Visible());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(GradeWindowTest, ReviewIncorrectQuestionsVisitsEveryQuestionTheScoreCountsWrong)
{
    // Positions 1 to 8: a right single choice, then matching, fill-in, picture fill-in (right),
    // picture fill-in, hotspot, tree and single choice, each of the last six answered wrong.
    addSingles(1, 1, 1, true);
    // One question of each other type, all in category 1. Matching has its two selections swapped,
    // the fill-in has the wrong word and the first picture fill-in has the expected text. The
    // second picture fill-in has a transposed number, and the hotspot and tree questions are
    // answered wrong.
    db.exec(R"(
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (2, 'Match', 'D', 1), (3, 'Fill', 'F1', 1),
  (4, 'Fill on picture', 'F2', 1), (5, 'Fill on picture too', 'F2', 1), (6, 'Click', 'HS', 1), (7, 'Tree', 'TW', 1);
INSERT INTO QuestIds (QId) VALUES (2), (3), (4), (5), (6), (7);
INSERT INTO DragNDrop ("Index", QId, AnsSel) VALUES (21, 2, 22), (22, 2, 21);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (3, 1, 'router', 1, 'switch');
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (4, 1, '80', 1, '80'), (5, 1, '443', 1, '433');
INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (4, 'pictures/f2.png'), (5, 'pictures/f2.png');
INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (4, 'PictureBox', 1, 0, 0, 3000, 4500), (4, 'TextBox', 1, 200, 1500, 375, 1800),
  (5, 'PictureBox', 1, 0, 0, 3000, 4500), (5, 'TextBox', 1, 200, 1500, 375, 1800);
INSERT INTO NodeAns (Qid, AnsId, LinkNodeid) VALUES (7, 1, 10);
INSERT INTO TvwAnsSelected VALUES (7, 20, 1);
)");
    addSingles(8, 1, 1, false);
    QDir(db.dir()).mkdir("pictures");
    // A plain white picture is written where the picture fill-ins look for it, so those questions
    // load without a missing-file prompt.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(db.dir() + "/pictures/f2.png"));
    frmGrade.Show();
    // Two of eight right: the score is as it was.
    EXPECT_EQ(gridColumn(2), QStringList({"25"}));
    ASSERT_TRUE(frmGrade.cmdrevincor->userClick());
    ASSERT_TRUE(frmExam.isLoaded());

    std::vector<int> visited = {frmExam.mintCurQuesInd};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        visited.push_back(frmExam.mintCurQuesInd);
    }
    // The review visits every question the score counts wrong, from 2 through 8 except the right
    // picture fill-in at 4.
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 5, 6, 7, 8}));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    // A Next past the last incorrect question gives this prompt and stays at 8.
    EXPECT_EQ(lastPrompt(), "You are at the last question");
    EXPECT_EQ(frmExam.mintCurQuesInd, 8);
}

TEST_F(GradeWindowTest, WithNoIncorrectQuestionThereIsNothingToReview)
{
    addSingles(1, 3, 1, true);
    frmGrade.Show();
    ASSERT_TRUE(frmGrade.cmdrevincor->userClick());
    EXPECT_EQ(prompts(), QStringList({"Incorrect questions are not available"}));
    EXPECT_EQ(lastMessage().title, "Trivane");
    EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
    EXPECT_FALSE(gblnRevAfterGrade);
    EXPECT_FALSE(frmExam.isLoaded());
}

// ---------------------------------------------------------------- menus

TEST_F(GradeWindowTest, TheMenuItemsAreAsDesignedAndDoWhatTheySay)
{
    addSingles(1, 1, 1, true);
    frmGrade.Show();
    struct Item {
        Menu* menu;
        const char* caption;
        bool enabled;
    };
    // Captions and enabled states of every menu item. Manage Saved Results, User, Admin and Text
    // Size are disabled in the grade window.
    const Item items[] = {
        {frmGrade.mnuFile.operator->(), "&File", true},
        {frmGrade.mnuTrivane.operator->(), "T&rivane", false},
        {frmGrade.mnuExit.operator->(), "&Exit", true},
        {frmGrade.mnuOptions.operator->(), "&Options", true},
        {frmGrade.mnuSavRes.operator->(), "&Manage Saved Results", false},
        {frmGrade.mnuUser.operator->(), "User", false},
        {frmGrade.mnuAdminConfig.operator->(), "Admin", false},
        {frmGrade.mnuSize.operator->(), "Text Si&ze", false},
        {frmGrade.mnuScreen.operator->(), "&Print Screen", true},
        {frmGrade.mnuHelp.operator->(), "&Help", true},
        {frmGrade.mnuCont.operator->(), "C&ontents", true},
        {frmGrade.mnuDisc.operator->(), "&Disclaimer", true},
        {frmGrade.mnuAbout.operator->(), "&About", true},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.caption);
        EXPECT_EQ(i.menu->Caption(), i.caption);
        EXPECT_EQ(i.menu->Enabled(), i.enabled);
    }
    EXPECT_TRUE(frmGrade.mnuUser->Checked());
    // Text Size never runs: its item is disabled.
    EXPECT_FALSE(frmGrade.mnuSize->userClick());

    ASSERT_TRUE(frmGrade.mnuAbout->userClick());
    EXPECT_TRUE(frmAbout.Visible());
    EXPECT_TRUE(frmGrade.isLoaded());

    const QString chm = QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm");
    // The help checks run only when the help file exists in the source tree. The file is copied
    // into the program folder's help folder, from which the menu opens it.
    if (QFile::exists(chm)) {
        QDir().mkpath(db.dir() + "/help");
        ASSERT_TRUE(QFile::copy(chm, db.dir() + "/help/Trivane.chm"));
        ASSERT_TRUE(frmGrade.mnuDisc->userClick());
        EXPECT_EQ(help::currentTopic(), "/software_license_agreement.htm");
        ASSERT_TRUE(frmGrade.mnuCont->userClick());
        EXPECT_EQ(help::currentTopic(), ChmFile::open(chm)->defaultTopic());
        help::reset();
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(GradeWindowTest, ExitEndsTheProgramAfterStartingTheSuiteLauncherWhenThereIsOne)
{
    addSingles(1, 1, 1, true);
    // The program folder sits in an Exams folder inside the suite folder, and the launcher file
    // lies in the suite folder itself.
    const QString suite = db.dir() + "/Apps/Velsund";
    QDir().mkpath(suite + "/Exams");
    {
        QFile launcher(suite + "/Ulmax");
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString folder;
        QStringList started;
    };
    const Case cases[] = {
        {suite + "/Exams", {suite + "/Ulmax"}},
        {db.dir() + "/Apps/velsund/Exams", {}},
        {db.dir(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        started.clear();
        endedWith = -1;
        gblnExamMode = true;
        frmGrade.Show();
        Module1::setProgramFolder(c.folder);
        // Exit ends the program with code 0 by throwing ProgramEnded. No window's unload ran, so
        // exam mode stays on and the login window never loads.
        EXPECT_THROW(frmGrade.mnuExit->userClick(), ProgramEnded);
        EXPECT_EQ(endedWith, 0);
        EXPECT_EQ(started, c.started);
        // No window's closing ran: the grade window did not lead to the login window.
        EXPECT_TRUE(gblnExamMode);
        EXPECT_FALSE(frmLogin.isLoaded());
        Module1::setProgramFolder(db.dir());
        unloadAllWindows();
    }
}

// ---------------------------------------------------------------- the whole road

TEST_F(GradeWindowTest, ACandidateTakesAMockExamOfTheSampleBankAndSavesTheResult)
{
    // The sample bank, built afresh into this test's program folder.
    gconODBC = nullptr;
    const QString bank = db.dir() + "/sample.mdb";
    QProcess makebank;
    makebank.start(QStringLiteral(TRIVANE_PROGRAM_DIR "/../makebank"), {"--out", bank, "--sample"});
    // Building the bank may take up to 60 seconds. A non-zero exit code fails the test and shows
    // the tool's error output.
    ASSERT_TRUE(makebank.waitForFinished(60000));
    ASSERT_EQ(makebank.exitCode(), 0) << makebank.readAllStandardError().toStdString();
    std::unique_ptr<Connection> sample = Connection::open(bank);
    gconODBC = sample.get();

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
    // Option indices start at 1. Each option whose answer row is marked correct is clicked, so the
    // question on screen ends up right.
    for (size_t i = 1; i < frmExam.intOptAnsId.size(); ++i) {
        const bool correct =
            sample->OpenRecordset("SELECT CorrectAns FROM Answers WHERE Index = ?", {frmExam.intOptAnsId[i]})
                .Fields(0)
                .toInt() == 1;
        if (correct) {
            ASSERT_TRUE(frmExam.lblAnswers((int)i)->userClick());
        }
    }
    // The scripted Yes answers the confirmation that ending the exam asks for.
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
    for (Recordset rs = sample->OpenRecordset(
             "SELECT c.CatName, count(*), c.Index FROM QuestIds q INNER JOIN Questions x ON x.QId = q.QId "
             "INNER JOIN Categories c ON c.Index = x.CatInd GROUP BY c.Index ORDER BY c.Index");
         !rs.Eof(); rs.MoveNext()) {
        names << rs.Fields(0).toString();
        // The answered question's category gets 1 right of its question count, rounded half to
        // even. For example, 1 of 8 is 12.5, giving 12. Every other category scores 0.
        percents << QString::number(rs.Fields(2).toInt() == answeredCat ? Grader::roundHalfEven(100.0 / rs.Fields(1).toInt())
                                                                         : 0);
    }
    EXPECT_GE(names.size(), 2);
    EXPECT_EQ(gridColumn(1), names);
    EXPECT_EQ(gridColumn(2), percents);

    ASSERT_TRUE(frmGrade.cmdSave->userClick());
    EXPECT_EQ(lastPrompt(), "Result Saved");
    // The user name's space is percent-encoded as %20. The rest follows the name pattern of the
    // save tests.
    const QString fileName = "Default%20User_3524_1430";
    const QByteArray file = fileText(resultsDir() + "/" + fileName + ".erf");
    // One qid line per question of the hundred. The answered question comes first, and the file
    // must parse back into 100 entries.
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

    ASSERT_TRUE(frmGrade.cmdClose->userClick());
    EXPECT_TRUE(frmLogin.Visible());
    unloadAllWindows();
    // The global connection is put back on the test database before the sample bank's connection
    // is destroyed at the end of scope.
    gconODBC = &db.db();
}

}  // namespace

