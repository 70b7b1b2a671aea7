// Single- and multiple-choice questions on a window of the tests' own: the options in the test's
// option order with the option map beside them, the saved choice put back, the read-only colours
// and marks, the column's layout, scrolling and resizing, a click on an option's text, and the
// text size commands.
#include "presenters/TestHostWindow.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QtTest/QTest>
#include <QWidget>

#include <vector>

using namespace rt;

namespace {

TestHostWindow frmTestHost;

constexpr OleColor kGreen = 0xC0FFC0;
constexpr OleColor kRed = 0xC0C0FF;

struct Option {
    int index;  // Answers.Index
    const char* text;
    bool correct;
};

class ChoicePresenterTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"));
    }

    // A question whose options are offered in the order listed (AnsIds), whatever their ids.
    void addChoice(int qid, const QString& type, const QString& text, const std::vector<Option>& options,
                   const QString& expln = QStringLiteral("NA"))
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, '%2', '%3', 1, 'NA', '%4');")
                    .arg(qid)
                    .arg(text, type, expln));
        for (const Option& o : options) {
            db.exec(QStringLiteral("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (%1, %2, '%3', %4);"
                                   "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES "
                                   "((SELECT count(*) + 1 FROM AnsIds), %1, %2);")
                        .arg(o.index)
                        .arg(qid)
                        .arg(QString::fromUtf8(o.text))
                        .arg(o.correct ? 1 : 0));
        }
    }
    void choose(int qid, std::initializer_list<int> options)
    {
        for (int o : options)
            db.exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (%1, %2);").arg(qid).arg(o));
    }
    void show(int qid)
    {
        frmTestHost.Show();
        frmTestHost.show(qid);
    }
    // What the candidate sees of option i: chosen, and the colour behind its text.
    bool chosen(int i)
    {
        if (frmTestHost.strQuestType == "M")
            return frmTestHost.chkAnswer(i)->Value() == vbChecked;
        return frmTestHost.optAnswer(i)->Value();
    }
    OleColor colour(int i) { return frmTestHost.lblAnswers(i)->BackColor(); }
    double bottom(const Control* c) { return c->Top() + c->Height(); }
    OleColor plain() { return frmTestHost.lblAnswers(0)->BackColor(); }

    // Three options of a single-choice question, offered as 73, 71, 72; 72 is right.
    void routingQuestion()
    {
        addChoice(7, "S", "Which protocol encrypts remote logins?",
                  {{73, "HTTP", false}, {71, "Telnet", false}, {72, "SSH", true}});
    }
    // A multiple-choice question: 51 and 53 are right.
    void rangesQuestion()
    {
        addChoice(5, "M", "Which two are private ranges? (Choose two.)",
                  {{51, "10.0.0.0/8", true}, {52, "8.8.8.0/24", false}, {53, "192.168.0.0/16", true}});
    }
};

TEST_F(ChoicePresenterTest, OptionsAppearInTheTestsOrderWithTheMapBesideThem)
{
    routingQuestion();
    show(7);
    EXPECT_EQ(frmTestHost.strQuestType, "S");
    EXPECT_EQ(frmTestHost.intQuestLbls, 1);
    EXPECT_EQ(frmTestHost.intAnsLbls, 3);
    EXPECT_EQ(frmTestHost.intOptAnsId, (std::vector<int>{0, 73, 71, 72}));
    EXPECT_EQ(frmTestHost.lblAnswers(1)->Caption(), "HTTP");
    EXPECT_EQ(frmTestHost.lblAnswers(2)->Caption(), "Telnet");
    EXPECT_EQ(frmTestHost.lblAnswers(3)->Caption(), "SSH");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(frmTestHost.optAnswer(i)->isShowing());
        EXPECT_TRUE(frmTestHost.optAnswer(i)->Enabled());
        EXPECT_FALSE(chosen(i));
        EXPECT_EQ(colour(i), plain());
    }
    EXPECT_FALSE(frmTestHost.chkAnswer.exists(1));
    // The templates stay out of sight; the stored tops are the template's, the question's and
    // one per option text.
    EXPECT_FALSE(frmTestHost.optAnswer(0)->Visible());
    EXPECT_FALSE(frmTestHost.lblAnswers(0)->Visible());
    ASSERT_EQ(frmTestHost.intQuesTops.size(), 5u);
    EXPECT_EQ(frmTestHost.intQuesTops[1], 250);
    EXPECT_EQ(frmTestHost.intQuesTops[4], (int)frmTestHost.lblAnswers(3)->Top());
}

TEST_F(ChoicePresenterTest, TheColumnStandsUnderTheQuestionAtItsGaps)
{
    addChoice(9, "M", "Which of these are routing protocols? Choose every one that applies to interior routing.",
              {{91, "OSPF, a link-state protocol that floods link-state advertisements within an area and computes "
                    "shortest paths with the Dijkstra algorithm",
                true},
               {92, "RIP", true},
               {93, "HTTP", false}});
    show(9);
    const Label* question = frmTestHost.lblQuest(1);
    const double panel = frmTestHost.fraQuestion->Width();
    EXPECT_EQ(question->Width(), panel - 1860);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const CheckBox* box = frmTestHost.chkAnswer(i);
        const Label* text = frmTestHost.lblAnswers(i);
        EXPECT_EQ(box->Left(), question->Left() + 240);
        // A check box is 250 wide from the display on, though its template is designed 255.
        EXPECT_EQ(box->Width(), 250);
        const double above = i == 1 ? bottom(question) + 170 : bottom(frmTestHost.lblAnswers(i - 1)) + 100;
        EXPECT_EQ(box->Top(), above);
        EXPECT_EQ(text->Top(), box->Top());
        EXPECT_EQ(text->Left(), box->Left() + box->Width() + 50);
        EXPECT_EQ(text->Width(), panel - 2500);
    }
    // The long text wraps, so the option under it starts lower than under a one-line text.
    EXPECT_GT(frmTestHost.lblAnswers(1)->Height(), frmTestHost.lblAnswers(2)->Height());
}

TEST_F(ChoicePresenterTest, TheSavedChoiceComesBack)
{
    routingQuestion();
    rangesQuestion();
    choose(7, {72});
    choose(5, {51, 53, 53, 999});  // a repeated row counts once; an option not offered shows nothing
    show(7);
    EXPECT_FALSE(chosen(1));
    EXPECT_FALSE(chosen(2));
    EXPECT_TRUE(chosen(3));
    EXPECT_EQ(colour(3), plain());
    frmTestHost.clear();
    show(5);
    EXPECT_EQ(frmTestHost.strQuestType, "M");
    EXPECT_TRUE(chosen(1));
    EXPECT_FALSE(chosen(2));
    EXPECT_TRUE(chosen(3));
    EXPECT_EQ(frmTestHost.intOptAnsId, (std::vector<int>{0, 51, 52, 53}));
}

// The column as one read per option (its text, then whether it was chosen) would show it,
// against the column the presenter shows from its reads of the whole question: the same
// options in the same order, with the same texts and the same choices marked.
TEST_F(ChoicePresenterTest, TheColumnShowsWhatOneReadPerOptionFinds)
{
    routingQuestion();
    rangesQuestion();
    // An order entry naming another question's option, one naming none and one naming an option
    // offered already; choices stored as a repeated row, a text, a fraction and nothing.
    db.exec("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (20, 51, 7), (21, NULL, 7), (22, 4040, 5), (23, 53, 5);"
            "INSERT INTO AnsSelected (QId, Answer) VALUES (7, 71), (7, 71), (7, 'x72'), (7, 72.5), (7, NULL),"
            " (5, 52), (5, 53), (5, 51.0), (7, 51);");
    for (int qid : {7, 5}) {
        SCOPED_TRACE(qid);
        std::vector<int> ids{0};
        QStringList texts;
        std::vector<bool> marked;
        Recordset order = db.db().OpenRecordset(QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? Order by Index "),
                                                {qid});
        for (; !order.Eof(); order.MoveNext()) {
            if (order["AnsId"].IsNull())
                continue;
            Recordset rs = db.db().OpenRecordset(QStringLiteral("SELECT Answer,Index FROM Answers WHERE Index = ? and Qid=?"),
                                                 {order["AnsId"].toInt(), qid});
            if (rs.Eof())
                continue;
            ids.push_back(rs["Index"].toInt());
            texts << rs["Answer"].toString();
            marked.push_back(db.scalar(QStringLiteral("SELECT count (*) FROM AnsSelected WHERE QId = ? and Answer = ? "),
                                       {qid, ids.back()})
                                 .toInt() != 0);
        }
        frmTestHost.clear();
        show(qid);
        EXPECT_EQ(frmTestHost.intOptAnsId, ids);
        ASSERT_EQ(frmTestHost.intAnsLbls, (int)texts.size());
        for (int i = 1; i <= frmTestHost.intAnsLbls; ++i) {
            EXPECT_EQ(frmTestHost.lblAnswers(i)->Caption(), texts[i - 1]) << i;
            EXPECT_EQ(chosen(i), marked[i - 1]) << i;
        }
    }
    // What the fixture is there for: a choice the per-option reads find, and texts they skip.
    EXPECT_TRUE(chosen(2));
}

TEST_F(ChoicePresenterTest, AGradedTestShowsTheChoicesColouredAndTheCorrectOptionsMarked)
{
    routingQuestion();
    rangesQuestion();
    addChoice(8, "S", "Which is the loopback address?", {{81, "127.0.0.1", true}, {82, "::1", true}, {83, "0.0.0.0", false}});
    struct Case {
        const char* what;
        bool savedResult;  // else the review after grading
        int qid;
        std::vector<int> chosenIds;
        std::vector<OleColor> colours;  // 0: the plain background
        std::vector<bool> chosen;
    };
    const Case cases[] = {
        // The wrong choice red, the right option green and selected in its place.
        {"saved, single, wrong", true, 7, {71}, {0, kRed, kGreen}, {false, false, true}},
        {"saved, single, right", true, 7, {72}, {0, 0, kGreen}, {false, false, true}},
        {"after grading, single, wrong", false, 7, {73}, {kRed, 0, kGreen}, {false, false, true}},
        // One right tick, one wrong tick, one correct option missed.
        {"after grading, multiple", false, 5, {51, 52}, {kGreen, kRed, kGreen}, {true, true, true}},
        // A right tick that is not the first correct option: red by the choice, green by the mark.
        {"saved, multiple", true, 5, {53}, {kGreen, 0, kGreen}, {true, false, true}},
        // Two correct rows on a single-choice question: only the first counts.
        {"saved, single, two correct rows", true, 8, {82}, {kGreen, kRed, 0}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM AnsSelected;");
        for (int id : c.chosenIds)
            choose(c.qid, {id});
        gblnSavedResRev = c.savedResult;
        gblnRevAfterGrade = !c.savedResult;
        show(c.qid);
        EXPECT_FALSE(frmTestHost.lblQuest(1)->Enabled());
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(colour(i), c.colours[i - 1] ? c.colours[i - 1] : plain());
            EXPECT_EQ(chosen(i), c.chosen[i - 1]);
            EXPECT_FALSE(frmTestHost.lblAnswers(i)->Enabled());
            // Locked for reading: the focus reaches the option, which takes no change.
            const Control* option = c.qid == 5 ? (Control*)frmTestHost.chkAnswer(i) : frmTestHost.optAnswer(i);
            EXPECT_TRUE(option->Enabled());
            EXPECT_TRUE(option->Locked());
        }
        frmTestHost.clear();
        unloadAllWindows();
    }
}

TEST_F(ChoicePresenterTest, AGradedTestAddsTheExplanationUnderTheLastOption)
{
    addChoice(4, "S", "Which port does SSH use?", {{41, "22", true}, {42, "23", false}}, "SSH listens on TCP port 22 & nothing else.");
    addChoice(6, "S", "Which port does DNS use?", {{61, "53", true}});
    gblnSavedResRev = true;
    show(4);
    const Label* explanation = frmTestHost.lblexplninrev(0);
    EXPECT_TRUE(explanation->isShowing());
    EXPECT_EQ(explanation->Caption(), "Explanation\r\nSSH listens on TCP port 22 && nothing else.");
    EXPECT_EQ(explanation->Top(), bottom(frmTestHost.lblAnswers(2)) + 200);
    EXPECT_EQ(explanation->Left(), frmTestHost.optAnswer(2)->Left());
    EXPECT_EQ(explanation->Width(), frmTestHost.fraQuestion->Width() - 1860);

    // "NA": an empty explanation, still placed under the last option.
    frmTestHost.clear();
    show(6);
    EXPECT_EQ(explanation->Caption(), "");
    EXPECT_TRUE(explanation->Visible());
    EXPECT_EQ(explanation->Top(), bottom(frmTestHost.lblAnswers(1)) + 200);

    // Outside the graded modes there is none.
    frmTestHost.clear();
    gblnSavedResRev = false;
    show(4);
    EXPECT_FALSE(explanation->Visible());
}

TEST_F(ChoicePresenterTest, TheScrollBarShowsOnlyWhenTheColumnRunsBelowThePanel)
{
    routingQuestion();
    show(7);
    EXPECT_FALSE(frmTestHost.vsbQuestion->Visible());
    const double end = bottom(frmTestHost.lblAnswers(3));
    ASSERT_EQ(end, std::round(end)) << "whole twips at 15 per pixel";

    frmTestHost.fraQuestion->setHeight(end);
    frmTestHost.frame.SetQuesScroll();
    EXPECT_FALSE(frmTestHost.vsbQuestion->Visible());

    frmTestHost.fraQuestion->setHeight(end - 1);
    frmTestHost.frame.SetQuesScroll();
    EXPECT_TRUE(frmTestHost.vsbQuestion->Visible());
    EXPECT_EQ(frmTestHost.vsbQuestion->Max(), (int)end);
    EXPECT_EQ(frmTestHost.vsbQuestion->Min(), 0);
    EXPECT_EQ(frmTestHost.vsbQuestion->SmallChange(), 360);
    EXPECT_EQ(frmTestHost.vsbQuestion->LargeChange(), 360);

    // A layout that fits again hides the bar at 0.
    frmTestHost.fraQuestion->setHeight(end);
    frmTestHost.choice.ArrangeQuestNOpts();
    EXPECT_FALSE(frmTestHost.vsbQuestion->Visible());
    EXPECT_EQ(frmTestHost.vsbQuestion->Value(), 0);
}

TEST_F(ChoicePresenterTest, ScrollingMovesTheQuestionAndTheColumnFollows)
{
    routingQuestion();
    show(7);
    frmTestHost.fraQuestion->setHeight(600);
    frmTestHost.frame.SetQuesScroll();
    ASSERT_TRUE(frmTestHost.vsbQuestion->Visible());
    const Label* question = frmTestHost.lblQuest(1);
    const double questionTop = question->Top();
    const double firstTop = frmTestHost.optAnswer(1)->Top();

    frmTestHost.vsbQuestion->setValue(360);
    EXPECT_EQ(question->Top(), questionTop - 360);
    EXPECT_EQ(frmTestHost.optAnswer(1)->Top(), firstTop - 360);
    EXPECT_EQ(frmTestHost.lblAnswers(1)->Top(), firstTop - 360);
    EXPECT_EQ(frmTestHost.optAnswer(2)->Top(), bottom(frmTestHost.lblAnswers(1)) + 100);

    // At Max the whole column has moved above the panel's top edge.
    frmTestHost.vsbQuestion->setValue(frmTestHost.vsbQuestion->Max());
    EXPECT_LE(bottom(frmTestHost.lblAnswers(3)), 0);

    frmTestHost.vsbQuestion->setValue(0);
    EXPECT_EQ(question->Top(), questionTop);
    EXPECT_EQ(frmTestHost.optAnswer(1)->Top(), firstTop);
}

// A single-choice question longer than its panel, as a window with it lays it out: the option Tab
// and the arrows reach is scrolled into view by the panel's bar, as a candidate scrolling would
// bring it, so that the option chosen is one the candidate sees. The bar and the column agree:
// the question text stands at its laid-out place less the bar's value.
TEST_F(ChoicePresenterTest, AnOptionReachedWithTheKeysIsScrolledIntoView)
{
    QStringList lines;
    for (int k = 1; k <= 40; ++k)
        lines << QStringLiteral("Line %1 of the exhibit's configuration.").arg(k);
    addChoice(9, "S", lines.join(QStringLiteral("\r\n")).replace(QLatin1Char('\''), QStringLiteral("''")),
              {{91, "Telnet", false}, {92, "SSH", true}, {93, "HTTP", false}, {94, "FTP", false}});
    show(9);
    frmTestHost.frame.SetQuesScroll();
    ScrollBar* bar = frmTestHost.vsbQuestion.operator->();
    ASSERT_TRUE(bar->Visible());
    ASSERT_EQ(bar->Value(), 0);
    const double frame = frmTestHost.fraQuestion->Height();
    ASSERT_GT(frmTestHost.optAnswer(1)->Top(), frame);  // below the panel's bottom edge
    const double questionTop = frmTestHost.lblQuest(1)->Top();
    auto inView = [frame](const Control* c) { return c->Top() >= 0 && c->Top() + c->Height() <= frame; };
    auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    };

    // The group's Tab stop takes the focus as Tab gives it.
    frmTestHost.window()->activateWindow();
    QApplication::setActiveWindow(frmTestHost.window());
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    frmTestHost.optAnswer(1)->widget()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frmTestHost.optAnswer(1)->widget());
    EXPECT_GT(bar->Value(), 0);
    EXPECT_TRUE(inView(frmTestHost.optAnswer(1)));
    EXPECT_DOUBLE_EQ(frmTestHost.lblQuest(1)->Top(), questionTop - bar->Value());

    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), frmTestHost.optAnswer(3)->widget());
    EXPECT_TRUE(chosen(3));
    EXPECT_TRUE(inView(frmTestHost.optAnswer(3)));
    EXPECT_DOUBLE_EQ(frmTestHost.lblQuest(1)->Top(), questionTop - bar->Value());
    EXPECT_EQ(static_cast<QScrollBar*>(bar->widget())->value(), bar->Value());

    // Scrolled back to its top by the bar, the panel follows the arrows down again.
    bar->setValue(0);
    ASSERT_FALSE(inView(frmTestHost.optAnswer(3)));
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), frmTestHost.optAnswer(3)->widget());
    EXPECT_TRUE(inView(frmTestHost.optAnswer(3)));
    EXPECT_DOUBLE_EQ(frmTestHost.lblQuest(1)->Top(), questionTop - bar->Value());
    // A click on an option in view moves nothing.
    const int value = bar->Value();
    ASSERT_TRUE(frmTestHost.optAnswer(2)->userClick());
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->Value(), value);
}

TEST_F(ChoicePresenterTest, ANarrowerPanelWrapsTheTextsAndTheColumnMovesDown)
{
    addChoice(3, "S", "Which of these statements about the spanning tree protocol are true for a switched network?",
              {{31, "It elects one root bridge per broadcast domain and blocks redundant paths to prevent loops", true},
               {32, "It routes packets", false}});
    show(3);
    const double wide = frmTestHost.lblAnswers(1)->Height();
    const double secondTop = frmTestHost.optAnswer(2)->Top();
    frmTestHost.vsbQuestion->setValue(0);

    frmTestHost.fraQuestion->setWidth(5000);
    frmTestHost.choice.ArrangeQuestNOpts();
    EXPECT_EQ(frmTestHost.lblQuest(1)->Width(), 5000 - 1860);
    EXPECT_EQ(frmTestHost.lblAnswers(1)->Width(), 5000 - 2500);
    EXPECT_GT(frmTestHost.lblAnswers(1)->Height(), wide);
    EXPECT_GT(frmTestHost.optAnswer(2)->Top(), secondTop);
    EXPECT_EQ(frmTestHost.optAnswer(2)->Top(), bottom(frmTestHost.lblAnswers(1)) + 100);
    EXPECT_EQ(frmTestHost.optAnswer(1)->Width(), 255);

    // Narrow and short: the column runs past the panel and the bar appears, its range the column.
    frmTestHost.fraQuestion->setHeight(1200);
    frmTestHost.choice.ArrangeQuestNOpts();
    EXPECT_TRUE(frmTestHost.vsbQuestion->Visible());
    EXPECT_EQ(frmTestHost.vsbQuestion->Max(), (int)std::round(bottom(frmTestHost.lblAnswers(2))));
}

TEST_F(ChoicePresenterTest, ClickingAnOptionsTextChoosesIt)
{
    routingQuestion();
    rangesQuestion();
    show(7);
    ASSERT_TRUE(frmTestHost.lblAnswers(2)->userClick());
    EXPECT_TRUE(chosen(2));
    ASSERT_TRUE(frmTestHost.lblAnswers(2)->userClick());
    EXPECT_TRUE(chosen(2)) << "a second click keeps it chosen";
    ASSERT_TRUE(frmTestHost.lblAnswers(3)->userClick());
    EXPECT_TRUE(chosen(3));
    EXPECT_FALSE(chosen(2));

    frmTestHost.clear();
    show(5);
    ASSERT_TRUE(frmTestHost.lblAnswers(2)->userClick());
    EXPECT_TRUE(chosen(2));
    ASSERT_TRUE(frmTestHost.lblAnswers(2)->userClick());
    EXPECT_FALSE(chosen(2));

    // Read-only: the texts are disabled and a click changes nothing.
    frmTestHost.clear();
    gblnRevAfterGrade = true;
    show(5);
    EXPECT_FALSE(frmTestHost.lblAnswers(2)->userClick());
    EXPECT_FALSE(chosen(2));
}

TEST_F(ChoicePresenterTest, TextsFromTheBankShowAmpersandsAsWritten)
{
    addChoice(2, "S", "TCP & UDP: which one is connectionless?", {{21, "UDP & only UDP", true}});
    show(2);
    EXPECT_EQ(frmTestHost.lblQuest(1)->Caption(), "TCP && UDP: which one is connectionless?");
    EXPECT_EQ(stripAccessKey(frmTestHost.lblQuest(1)->Caption()), "TCP & UDP: which one is connectionless?");
    EXPECT_EQ(frmTestHost.lblAnswers(1)->Caption(), "UDP && only UDP");
    // A screen reader names the option by its text, as written.
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(frmTestHost.optAnswer(1)->widget());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_EQ(option->text(QAccessible::Name), "UDP & only UDP");
}

TEST_F(ChoicePresenterTest, MissingOptionsLeaveTheColumnToWhatExists)
{
    // No option order at all: the question text alone.
    db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                           "VALUES (1, 'Bare', 'S', 1, 'NA', 'NA');"));
    show(1);
    EXPECT_EQ(frmTestHost.intAnsLbls, 0);
    EXPECT_EQ(frmTestHost.intOptAnsId, std::vector<int>{0});
    EXPECT_TRUE(frmTestHost.lblQuest(1)->isShowing());
    EXPECT_TRUE(prompts().isEmpty());

    // An order entry naming an option the bank lacks, or none: left out, the map true to the controls.
    frmTestHost.clear();
    routingQuestion();
    db.exec("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (50, 4040, 7);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (51, NULL, 7);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (52, 72, 9);");
    db.exec("UPDATE AnsIds SET \"Index\" = 0 WHERE AnsId = 4040;");  // first in the order
    show(7);
    EXPECT_EQ(frmTestHost.intOptAnsId, (std::vector<int>{0, 73, 71, 72}));
    EXPECT_EQ(frmTestHost.lblAnswers(1)->Caption(), "HTTP");
    EXPECT_FALSE(frmTestHost.optAnswer.exists(4));
    EXPECT_TRUE(prompts().isEmpty());

    // Read-only: the explanation goes under the templates.
    frmTestHost.clear();
    gblnSavedResRev = true;
    show(1);
    EXPECT_EQ(frmTestHost.lblexplninrev(0)->Top(), bottom(frmTestHost.lblAnswers(0)) + 200);
}

TEST_F(ChoicePresenterTest, TextSizeMovesOnePointWithinElevenToFifteenAndIsStored)
{
    routingQuestion();
    db.exec("UPDATE user_font SET font_size = 12;");
    show(7);
    EXPECT_EQ(frmTestHost.intFontSize, 12);
    EXPECT_EQ(frmTestHost.lblAnswers(1)->FontSize(), 12);
    const double secondTop = frmTestHost.optAnswer(2)->Top();

    ASSERT_TRUE(frmTestHost.mnuDecFont->userClick());
    EXPECT_EQ(frmTestHost.intFontSize, 11);
    EXPECT_EQ(db.scalar("select font_size from user_font").toInt(), 11);
    EXPECT_FALSE(frmTestHost.mnuDecFont->Enabled());
    EXPECT_TRUE(frmTestHost.mnuIncFont->Enabled());
    EXPECT_FALSE(frmTestHost.mnuDecFont->userClick()) << "greyed until Increase Font is used";
    EXPECT_EQ(frmTestHost.lblQuest(1)->FontSize(), 11);
    EXPECT_EQ(frmTestHost.lblAnswers(1)->FontSize(), 11);
    EXPECT_EQ(frmTestHost.optAnswer(1)->FontSize(), 11);
    EXPECT_EQ(frmTestHost.lblAnswers(0)->FontSize(), 10.25) << "the template moves from its own size";
    EXPECT_LT(frmTestHost.optAnswer(2)->Top(), secondTop);
    EXPECT_EQ(frmTestHost.optAnswer(2)->Top(), bottom(frmTestHost.lblAnswers(1)) + 100);

    for (int n = 12; n <= 15; ++n) {
        ASSERT_TRUE(frmTestHost.mnuIncFont->userClick());
        EXPECT_EQ(frmTestHost.intFontSize, n);
        EXPECT_TRUE(frmTestHost.mnuDecFont->Enabled());
    }
    EXPECT_FALSE(frmTestHost.mnuIncFont->Enabled());
    EXPECT_EQ(db.scalar("select font_size from user_font").toInt(), 15);
    EXPECT_EQ(frmTestHost.lblAnswers(3)->FontSize(), 15);

    // The next display reads the stored size again.
    frmTestHost.clear();
    show(7);
    EXPECT_EQ(frmTestHost.lblAnswers(1)->FontSize(), 15);
}

TEST_F(ChoicePresenterTest, TextSizeOnAnotherTypeIsStoredAndChangesNothingOnScreen)
{
    db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                           "VALUES (1, 'Match the ports', 'D', 1, 'NA', 'NA');"
                           "UPDATE user_font SET font_size = 13;"));
    show(1);
    const double templateSize = frmTestHost.lblQuest(0)->FontSize();
    ASSERT_TRUE(frmTestHost.mnuIncFont->userClick());
    EXPECT_EQ(db.scalar("select font_size from user_font").toInt(), 14);
    EXPECT_EQ(frmTestHost.lblQuest(0)->FontSize(), templateSize);
    EXPECT_FALSE(frmTestHost.lblQuest.exists(1));
}

}  // namespace
