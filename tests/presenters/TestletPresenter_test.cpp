// Testlets in the exam window: the scenario with its count and picture, the sub-question buttons,
// the options in AnsId order with the stored choice put back after a switch and after Next and
// Previous, the choices and scores stored per sub-question, Show Ans and Reset, the clearing
// before the next question, the scrolling of both panels, the read-only modes, and the grading
// of what was stored.
#include "exam/frmReview.h"
#include "presenters/ScenarioFixture.h"
#include "results/Grader.h"
#include "results/frmGrade.h"

#include <QWidget>

#include <algorithm>
#include <functional>

using namespace rt;

namespace {

class TestletTest : public ScenarioTest {
protected:
    std::vector<OleColor> buttonColours() { return coloursOf(frmExam.cmdscqus); }
    std::vector<bool> buttonsEnabled() { return enabledOf(frmExam.cmdscqus); }
    // A second testlet (qid) with the content of the first, replacing any earlier copy.
    void copyTestletAs(int qid)
    {
        db.exec(QStringLiteral(
                    "DELETE FROM Questions WHERE QId = %1; DELETE FROM Testlet_Scmqus WHERE Qid = %1;"
                    "DELETE FROM Testlet_ScsubQus WHERE Qid = %1; DELETE FROM Testlet_ScAns WHERE Qid = %1;"
                    "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                    "VALUES (%1, 'Testlet', 'TL', 1, 'NA', 'NA');"
                    "INSERT INTO Testlet_Scmqus SELECT %1, ScenarioText, NoofQus, Exp_Path FROM Testlet_Scmqus WHERE Qid = 10;"
                    "INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) "
                    "SELECT SubQid, SubQname, subqtype, %1 FROM Testlet_ScsubQus WHERE Qid = 10;"
                    "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) "
                    "SELECT %1, SubQid, AnsId, Answer, CorrectAns FROM Testlet_ScAns WHERE Qid = 10;")
                    .arg(qid));
    }
    // Sub-question 3 gets eight more wrong options before its correct one, so that the
    // correct option lies below the panel.
    void lengthenSubQuestion3()
    {
        for (int id = 10; id < 18; ++id)
            db.exec(QStringLiteral("INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) "
                                   "VALUES (10, 3, %1, 'Telnet on port %1', 0);")
                        .arg(id));
        db.exec(QStringLiteral("UPDATE Testlet_ScAns SET AnsId = 20 WHERE Qid = 10 AND SubQid = 3 AND AnsId = 2;"));
    }
};

TEST_F(TestletTest, ATestletShowsItsScenarioItsButtonsAndItsFirstSubQuestion)
{
    open({kTestlet});

    EXPECT_EQ(frmExam.strQuestType, "TL");
    EXPECT_TRUE(frmExam.frascnario->isShowing());
    EXPECT_TRUE(frmExam.fratestletqus->isShowing());
    EXPECT_FALSE(frmExam.fraQuestion->Visible());
    EXPECT_FALSE(frmExam.framsimletqus->Visible());
    EXPECT_EQ(frmExam.lblscqu(0)->Caption(),
              "This kind of task involves a scenario based testlet. It consists of the description of the scenario and "
              "questions based on the scenario. It contains 3 questions that relate to the scenario below\r\n");
    // The scenario shows its ampersand as written, right under the introduction.
    EXPECT_EQ(stripAccessKey(frmExam.lblscqu1(0)->Caption()), "Branch R1 & HQ share the link 10.0.0.0/30.");
    EXPECT_DOUBLE_EQ(frmExam.lblscqu1(0)->Top(), bottomOf(frmExam.lblscqu(0)));
    EXPECT_FALSE(frmExam.picscqus->Visible());
    EXPECT_FALSE(frmExam.HScTestletQus->Visible());

    EXPECT_EQ(frmExam.txttestletqus->Text(), "Select Question Number");
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kGreen, syscolor::WindowBackground,
                                                      syscolor::WindowBackground, kGrey}));
    EXPECT_EQ(frmExam.cmdscqus(3)->Caption(), "3");

    EXPECT_EQ(frmExam.lbltestletsubqus(0)->Caption(), "Which mask has the link?");
    // In AnsId order, whatever order the rows were stored in; each option keeps its AnsId.
    EXPECT_EQ(optionTexts(frmExam.lbltestltans), (QStringList{"255.255.255.0", "/30", "255.255.255.252"}));
    EXPECT_EQ(frmExam.chkansoptn.Count(), 1);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        OptionButton* option = frmExam.optansoptn(i);
        Label* text = frmExam.lbltestltans(i);
        EXPECT_EQ(option->Tag(), QString::number(i));
        // A screen reader names the option by the text beside it.
        EXPECT_EQ(option->widget()->accessibleName(), stripAccessKey(text->Caption()));
        EXPECT_FALSE(option->Value());
        EXPECT_TRUE(option->isShowing());
        EXPECT_DOUBLE_EQ(option->Top(), text->Top());
        EXPECT_DOUBLE_EQ(text->Left(), option->Left() + option->Width() + 100);
        const double expectedTop = i == 1 ? frmExam.lbltestltans(0)->Top() + 100 : bottomOf(frmExam.lbltestltans(i - 1)) + 200;
        EXPECT_DOUBLE_EQ(text->Top(), expectedTop);
    }
    EXPECT_DOUBLE_EQ(frmExam.lbltestltans(0)->Top(), bottomOf(frmExam.lbltestletsubqus(0)) + 100);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(TestletTest, IncompleteContentShowsWhatExists)
{
    struct Case {
        const char* name;
        const char* change;
        std::vector<bool> enabled;
        QStringList options;
    };
    const Case cases[] = {
        {"fewer sub-question rows than its count", "DELETE FROM Testlet_ScsubQus WHERE Qid = 11 AND SubQid = 3;",
         {true, true, false, false}, {"255.255.255.0", "/30", "255.255.255.252"}},
        {"no main row", "DELETE FROM Testlet_Scmqus WHERE Qid = 11;", {false, false, false, false},
         {"255.255.255.0", "/30", "255.255.255.252"}},
        {"no sub-question rows", "DELETE FROM Testlet_ScsubQus WHERE Qid = 11;", {false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A testlet with everything, shown first, leaves nothing behind for the incomplete one.
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        copyTestletAs(11);
        db.exec(QString::fromLatin1(c.change));
        open({kTestlet, 11, kChoice});
        ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_EQ(gintQId, 11);

        EXPECT_EQ(buttonsEnabled(), c.enabled);
        EXPECT_EQ(optionTexts(frmExam.lbltestltans), c.options);
        if (!c.options.isEmpty()) {
            ASSERT_TRUE(frmExam.optansoptn(2)->userClick());
        }
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        EXPECT_EQ(stored("Testlet_ScAns", 11), c.options.isEmpty() ? QStringList{} : QStringList{"1:2"});
        EXPECT_TRUE(stored("Testlet_ScAns", kTestlet).isEmpty()) << "nothing lands on the testlet before";
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
    }
}

TEST_F(TestletTest, ChoicesComeBackAfterASwitchAndAfterNextAndPrevious)
{
    open({kTestlet, kChoice});
    ASSERT_TRUE(frmExam.optansoptn(1)->userClick());  // 255.255.255.0
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());

    EXPECT_EQ(frmExam.lbltestletsubqus(0)->Caption(), "Which two addresses can the routers use? (Choose two.)");
    EXPECT_EQ(optionTexts(frmExam.lbltestltans), (QStringList{"10.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    EXPECT_EQ(frmExam.optansoptn.Count(), 1);
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kWhite, kGreen, kWhite, kGrey}));
    EXPECT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"1:1"}));
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 10"), 1);

    ASSERT_TRUE(frmExam.chkansoptn(2)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(4)->userClick());
    // The button of the sub-question on screen stores it and shows it again as it was.
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    EXPECT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"1:1", "2:2", "2:4"}));
    EXPECT_EQ(frmExam.chkansoptn(2)->Value(), (int)vbChecked);
    EXPECT_EQ(frmExam.chkansoptn(4)->Value(), (int)vbChecked);

    ASSERT_TRUE(frmExam.cmdscqus(1)->userClick());
    EXPECT_TRUE(frmExam.optansoptn(1)->Value());
    // Another choice replaces the first one.
    ASSERT_TRUE(frmExam.optansoptn(3)->userClick());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(gintQId, kChoice);
    EXPECT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"1:3", "2:2", "2:4"}));
    EXPECT_EQ(frmExam.cmdscqus(1)->BackColor(), kGrey);

    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    EXPECT_EQ(gintQId, kTestlet);
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kGreen, syscolor::WindowBackground,
                                                      syscolor::WindowBackground, kGrey}));
    EXPECT_FALSE(frmExam.optansoptn(1)->Value());
    EXPECT_TRUE(frmExam.optansoptn(3)->Value());
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    std::vector<int> ticked;
    for (int i = 1; i <= 4; ++i)
        ticked.push_back(frmExam.chkansoptn(i)->Value());
    EXPECT_EQ(ticked, (std::vector<int>{vbUnchecked, vbChecked, vbUnchecked, vbChecked}));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// Tab walks the check boxes of the sub-question on screen in the order shown, after every switch;
// its option buttons are one stop where the check boxes stand.
TEST_F(TestletTest, TabWalksTheOptionsOfTheSubQuestionOnScreen)
{
    open({kTestlet, kChoice});
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    QWidget* onward = expectTabWalk(frmExam.chkansoptn);
    ASSERT_TRUE(frmExam.cmdscqus(1)->userClick());
    expectOneStop(frmExam.optansoptn, onward);
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    EXPECT_EQ(expectTabWalk(frmExam.chkansoptn), onward);
}

// A single-answer sub-question answered with the keyboard only: Down chooses the next option,
// and Next stores and scores it as after a click.
TEST_F(TestletTest, ASubQuestionAnsweredWithTheKeyboardIsStoredAndScored)
{
    open({kTestlet, kChoice});
    chooseWithKeys(frmExam.optansoptn, 1);
    EXPECT_EQ(QApplication::focusWidget(), frmExam.optansoptn(2)->widget());
    EXPECT_FALSE(frmExam.optansoptn(1)->Value());
    EXPECT_TRUE(frmExam.optansoptn(2)->Value());
    EXPECT_FALSE(frmExam.optansoptn(3)->Value());
    nextWithKeys();
    ASSERT_EQ(gintQId, kChoice);
    EXPECT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"1:2"}));
    EXPECT_EQ(scores("Testlet_ScsubQus", kTestlet), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 10"), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(TestletTest, EachSubQuestionIsScoredFromItsStoredChoice)
{
    struct Case {
        const char* name;
        int sub;
        std::vector<int> positions;  // options clicked, by their place on screen
        int score;
        int attempted;
    };
    const Case cases[] = {
        // Of two correct rows the first in the order shown decides, as Show Ans marks it.
        {"first correct option shown", 1, {2}, 1, 1},
        {"the other correct row", 1, {3}, 0, 1},
        {"wrong option", 1, {1}, 0, 1},
        {"nothing chosen", 1, {}, 0, 0},
        {"exactly the correct boxes", 2, {2, 3}, 1, 1},
        {"correct boxes and a wrong one", 2, {2, 3, 4}, 0, 1},
        {"one correct box of two", 2, {3}, 0, 1},
        {"no box", 2, {}, 0, 0},
        {"right option of the last sub-question", 3, {2}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        open({kTestlet});
        if (c.sub != 1) {
            ASSERT_TRUE(frmExam.cmdscqus(c.sub)->userClick());
        }
        for (int position : c.positions) {
            Control* option = c.sub == 2 ? static_cast<Control*>(frmExam.chkansoptn(position))
                                         : static_cast<Control*>(frmExam.optansoptn(position));
            ASSERT_TRUE(option->userClick());
        }
        ASSERT_TRUE(frmExam.cmdscqus(c.sub)->userClick());

        std::vector<int> expected{0, 0, 0};
        expected[c.sub - 1] = c.score;
        EXPECT_EQ(scores("Testlet_ScsubQus", kTestlet), expected);
        EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 10"), c.attempted);
        unloadAllWindows();
    }
}

TEST_F(TestletTest, ShowAnsMarksTheCorrectOptionsAndAPressMoreTakesThemAway)
{
    open({kTestlet});
    ASSERT_TRUE(frmExam.optansoptn(1)->userClick());
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    ASSERT_TRUE(frmExam.cmdscqus(1)->userClick());
    ASSERT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"1:1"}));

    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), kWhite);
    // Of the two correct rows only the first shown is marked; the wrong choice leaves the screen.
    EXPECT_FALSE(frmExam.optansoptn(1)->Value());
    EXPECT_TRUE(frmExam.optansoptn(2)->Value());
    EXPECT_FALSE(frmExam.optansoptn(3)->Value());
    EXPECT_EQ(frmExam.lbltestltans(1)->BackColor(), syscolor::WindowBackground);
    EXPECT_EQ(frmExam.lbltestltans(2)->BackColor(), kLightGreen);
    EXPECT_EQ(frmExam.lbltestltans(3)->BackColor(), syscolor::WindowBackground);
    EXPECT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"1:1"})) << "Show Ans writes nothing";

    // A press more takes the answer away, with every stored choice and score of the testlet.
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_FALSE(frmExam.optansoptn(2)->Value());
    EXPECT_EQ(frmExam.lbltestltans(2)->BackColor(), syscolor::WindowBackground);
    EXPECT_TRUE(stored("Testlet_ScAns", kTestlet).isEmpty());

    // Multiple choice: every correct box ticked and marked, every other box unticked.
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(1)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(2)->userClick());
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    std::vector<int> ticked;
    std::vector<OleColor> colours;
    for (int i = 1; i <= 4; ++i) {
        ticked.push_back(frmExam.chkansoptn(i)->Value());
        colours.push_back(frmExam.lbltestltans(i)->BackColor());
    }
    EXPECT_EQ(ticked, (std::vector<int>{vbUnchecked, vbChecked, vbChecked, vbUnchecked}));
    EXPECT_EQ(colours, (std::vector<OleColor>{syscolor::WindowBackground, kLightGreen, kLightGreen,
                                              syscolor::WindowBackground}));

    // A switch stores the shown answer as the candidate's and ends the shown state.
    ASSERT_TRUE(frmExam.cmdscqus(3)->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_EQ(stored("Testlet_ScAns", kTestlet), (QStringList{"2:2", "2:3"}));
    EXPECT_EQ(scores("Testlet_ScsubQus", kTestlet), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// Show Ans puts the panel back at its top, then scrolls it only as far as the marked option
// needs to show whole with its text: one below the panel comes up to its bottom edge, and one in
// view moves nothing, so the sub-question and its buttons stay where they are.
TEST_F(TestletTest, ShowAnsScrollsTheSubQuestionPanelJustFarEnoughToShowTheCorrectOption)
{
    lengthenSubQuestion3();
    struct Case {
        const char* name;
        int subQuestion;
        int correct;  // the option Show Ans marks
        bool inView;  // before Show Ans
    };
    const Case cases[] = {{"below the panel", 3, 10, false}, {"in view", 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"
                               "UPDATE Testlet_ScAns SET CorrectAns = (AnsId = 1) WHERE Qid = 10 AND SubQid = 1;"));
        open({kTestlet});
        if (c.subQuestion != 1) {
            ASSERT_TRUE(frmExam.cmdscqus(c.subQuestion)->userClick());
        }
        ScrollBar* bar = frmExam.VSctestletsubqus.operator->();
        Frame* panel = frmExam.fratestletqus.operator->();
        // The part of the panel the window shows.
        const double shown = std::min(panel->Height(), frmExam.ScaleHeight() - panel->Top());
        ASSERT_EQ(bar->Value(), 0);
        const double questionTop = frmExam.lbltestletsubqus(0)->Top();
        const double rowTop = frmExam.txttestletqus->Top();
        Label* text = frmExam.lbltestltans(c.correct);
        ASSERT_EQ(text->Top() >= 0 && bottomOf(text) <= shown, c.inView);
        if (!c.inView) {
            // The bar reaches past the lowest option, its button or its wrapped text, by the
            // height the sub-question text takes above the answer area.
            double lowest = 0;
            for (int i : frmExam.optansoptn.indexes())
                if (i >= 1)
                    lowest = std::max({lowest, bottomOf(frmExam.optansoptn(i)), bottomOf(frmExam.lbltestltans(i))});
            ASSERT_GT(lowest, panel->Height());
            EXPECT_EQ(bar->Max(), presenters::wholeTwips(lowest + questionTop + frmExam.lbltestletsubqus(0)->Height()));
        }

        ASSERT_TRUE(frmExam.cmdShowAns->userClick());
        EXPECT_TRUE(frmExam.optansoptn(c.correct)->Value());
        EXPECT_EQ(text->BackColor(), kLightGreen);
        EXPECT_GE(text->Top(), 0);
        EXPECT_LE(bottomOf(text), shown);
        EXPECT_LE(bottomOf(frmExam.optansoptn(c.correct)), shown);
        if (c.inView) {
            EXPECT_EQ(bar->Value(), 0);
        } else {
            EXPECT_GT(bottomOf(text), shown - 1);
        }
        // The panel moved as a whole, and the bar shows the way back.
        EXPECT_DOUBLE_EQ(frmExam.lbltestletsubqus(0)->Top(), questionTop - bar->Value());
        EXPECT_DOUBLE_EQ(frmExam.txttestletqus->Top(), rowTop - bar->Value());
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
    }
}

// An option of a sub-question below the panel's bottom, reached with Tab and the arrows, is
// scrolled into view by the panel's bar, which the sub-question's text follows.
TEST_F(TestletTest, AnOptionReachedWithTheKeysIsScrolledIntoView)
{
    lengthenSubQuestion3();
    open({kTestlet});
    ASSERT_TRUE(frmExam.cmdscqus(3)->userClick());
    ScrollBar* bar = frmExam.VSctestletsubqus.operator->();
    ASSERT_TRUE(bar->Visible());
    ASSERT_EQ(bar->Value(), 0);
    const double frame = frmExam.fratestletqus->Height();
    const double questionTop = frmExam.lbltestletsubqus(0)->Top();
    auto inView = [frame](const Control* c) { return c->Top() >= 0 && c->Top() + c->Height() <= frame; };
    const int last = frmExam.optansoptn.UBound();
    ASSERT_FALSE(inView(frmExam.optansoptn(last)));

    chooseWithKeys(frmExam.optansoptn, last - 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frmExam.optansoptn(last)->widget());
    EXPECT_TRUE(frmExam.optansoptn(last)->Value());
    EXPECT_GT(bar->Value(), 0);
    EXPECT_TRUE(inView(frmExam.optansoptn(last)));
    EXPECT_DOUBLE_EQ(frmExam.lbltestletsubqus(0)->Top(), questionTop - bar->Value());
    // Round to the first option: the panel scrolls back up to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frmExam.optansoptn(1)->Value());
    EXPECT_TRUE(inView(frmExam.optansoptn(1)));
    EXPECT_DOUBLE_EQ(frmExam.lbltestletsubqus(0)->Top(), questionTop - bar->Value());
}

TEST_F(TestletTest, ResetClearsTheSubQuestionOnScreenAndEveryStoredChoiceOfTheTestlet)
{
    open({kTestlet});
    ASSERT_TRUE(frmExam.optansoptn(2)->userClick());
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(2)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(3)->userClick());
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    ASSERT_EQ(scores("Testlet_ScsubQus", kTestlet), (std::vector<int>{1, 1, 0}));

    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(frmExam.chkansoptn(2)->Value(), (int)vbChecked);
    EXPECT_EQ(scores("Testlet_ScsubQus", kTestlet), (std::vector<int>{1, 1, 0}));

    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(lastPrompt(), "Do you want to reset the answers?");
    EXPECT_EQ(lastMessage().title, "Reset");
    EXPECT_EQ(frmExam.chkansoptn(2)->Value(), (int)vbUnchecked);
    EXPECT_EQ(frmExam.chkansoptn(3)->Value(), (int)vbUnchecked);
    EXPECT_TRUE(stored("Testlet_ScAns", kTestlet).isEmpty());
    EXPECT_EQ(scores("Testlet_ScsubQus", kTestlet), (std::vector<int>{0, 0, 0}));
    // The question stays attempted.
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 10"), 1);
    ASSERT_TRUE(frmExam.cmdscqus(1)->userClick());
    EXPECT_FALSE(frmExam.optansoptn(2)->Value());
}

TEST_F(TestletTest, TheNextQuestionFindsThePanelCleared)
{
    struct Case {
        const char* name;
        std::function<bool()> leave;
    };
    const Case cases[] = {
        {"Next", [] { return frmExam.cmdnext->userClick(); }},
        {"a double-click in the review list",
         [] {
             modalscript::onNextModal([](Form&) { frmReview.msgReview->userDblClickCell(2, 2); });
             return frmExam.cmdReview->userClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        open({kTestlet, kChoice});
        ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
        ASSERT_TRUE(c.leave());

        EXPECT_EQ(frmExam.strQuestType, "S");
        EXPECT_FALSE(frmExam.frascnario->Visible());
        EXPECT_FALSE(frmExam.fratestletqus->Visible());
        for (int i = 0; i <= 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(frmExam.cmdscqus(i)->Enabled());
            EXPECT_EQ(frmExam.cmdscqus(i)->BackColor(), kGrey);
        }
        EXPECT_EQ(frmExam.optansoptn.Count(), 1);
        EXPECT_EQ(frmExam.chkansoptn.Count(), 1);
        EXPECT_EQ(frmExam.lbltestltans.Count(), 1);
        EXPECT_FALSE(frmExam.picscqus->Visible());
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
    }
}

TEST_F(TestletTest, TheScenarioPictureComesFromTheProgramFolderOnly)
{
    writePicture(QStringLiteral("tl.png"), 300, 100);
    writePicture(QStringLiteral("wide.png"), 1200, 100);
    struct Case {
        const char* path;
        bool shown;
        bool wide;
    };
    const Case cases[] = {
        {"pictures/tl.png", true, false},
        {"pictures\\wide.png", true, true},
        {"NA", false, false},
        {"pictures/missing.png", false, false},
        {"../pictures/tl.png", false, false},
        {"kestrune-trivane.mdb", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        gconODBC->Execute(QStringLiteral("UPDATE Testlet_Scmqus SET Exp_Path = ? WHERE Qid = 10"), {QString::fromLatin1(c.path)});
        open({kTestlet});
        PictureBox* picture = frmExam.picscqus.operator->();
        EXPECT_EQ(picture->Visible(), c.shown);
        EXPECT_EQ(frmExam.HScTestletQus->Visible(), c.wide);
        if (c.shown) {
            // Right under the scenario text, at its designed Left.
            EXPECT_DOUBLE_EQ(picture->Top(), bottomOf(frmExam.lblscqu1(0)));
            EXPECT_DOUBLE_EQ(picture->Left(), 480);
            // The text fits and the picture runs below the panel: the bar reaches the picture's
            // bottom, past the text by the picture's height.
            ASSERT_LT(bottomOf(frmExam.lblscqu1(0)), frmExam.frascnario->Height());
            ASSERT_GT(bottomOf(picture), frmExam.frascnario->Height());
            EXPECT_TRUE(frmExam.VScTestletQus->Visible());
            EXPECT_EQ(frmExam.VScTestletQus->Max(), presenters::wholeTwips(bottomOf(picture)));
        }
        if (c.wide) {
            EXPECT_EQ(frmExam.HScTestletQus->Max(), 18000);
        }
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
    }
}

// The bars stand with their panels. A scenario text running below the panel gives the upper bar
// a range past the text by the picture's height; a testlet that fits has nothing to scroll, also
// after one that had.
TEST_F(TestletTest, TheBarsStandWithTheirPanelsAndAFittingTestletHasNothingToScroll)
{
    writePicture(QStringLiteral("tl.png"), 300, 100);
    copyTestletAs(11);
    copyTestletAs(12);
    QString longText;
    for (int line = 1; line <= 40; ++line)
        longText += QStringLiteral("Line %1 of the scenario.\r\n").arg(line);
    gconODBC->Execute(QStringLiteral("UPDATE Testlet_Scmqus SET ScenarioText = ?, Exp_Path = ? WHERE Qid = 11"),
                      {longText, QStringLiteral("pictures/tl.png")});
    open({kTestlet, 11, 12});

    ScrollBar* upper = frmExam.VScTestletQus.operator->();
    ScrollBar* lower = frmExam.VSctestletsubqus.operator->();
    EXPECT_TRUE(upper->isShowing());
    EXPECT_EQ(upper->Max(), 0);
    EXPECT_TRUE(lower->isShowing());

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    const Label* scenario = frmExam.lblscqu1(0);
    ASSERT_GT(bottomOf(scenario), frmExam.frascnario->Height());
    const int longRange = presenters::wholeTwips(bottomOf(scenario) + frmExam.picscqus->Height());
    EXPECT_TRUE(upper->isShowing());
    EXPECT_EQ(upper->Max(), longRange);
    // A picture narrower than the panel needs no sideways bar.
    EXPECT_FALSE(frmExam.HScTestletQus->Visible());

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_TRUE(upper->isShowing());
    EXPECT_EQ(upper->Max(), 0);
    EXPECT_TRUE(lower->isShowing());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// The button colours go by the testlet's count of sub-questions, not by the buttons offered.
TEST_F(TestletTest, TheButtonColoursGoByTheCountOfSubQuestions)
{
    db.exec(QStringLiteral("UPDATE Testlet_Scmqus SET NoofQus = 4 WHERE Qid = 10;"));
    open({kTestlet});
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, true, false}));
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kWhite, kGreen, kWhite, kWhite}));
    EXPECT_FALSE(frmExam.cmdscqus(4)->Enabled());
}

TEST_F(TestletTest, TheBarsMoveTheScenarioAndTheSubQuestionWithTheirGaps)
{
    writePicture(QStringLiteral("wide.png"), 1200, 100);
    QString scenario;
    for (int line = 1; line <= 30; ++line)
        scenario += QStringLiteral("Line %1 of the scenario.\r\n").arg(line);
    gconODBC->Execute(QStringLiteral("UPDATE Testlet_Scmqus SET ScenarioText = ?, Exp_Path = 'pictures/wide.png'"),
                      {scenario});
    lengthenSubQuestion3();
    open({kTestlet});

    Label* intro = frmExam.lblscqu(0);
    const double introTop = intro->Top();
    frmExam.VScTestletQus->setValue(360);
    EXPECT_DOUBLE_EQ(intro->Top(), introTop - 360);
    EXPECT_DOUBLE_EQ(frmExam.lblscqu1(0)->Top(), bottomOf(intro));
    EXPECT_DOUBLE_EQ(frmExam.picscqus->Top(), bottomOf(frmExam.lblscqu1(0)));
    // The picture moves sideways from where the display put it, and comes back there.
    const double pictureLeft = frmExam.picscqus->Left();
    frmExam.HScTestletQus->setValue(900);
    EXPECT_DOUBLE_EQ(frmExam.picscqus->Left(), pictureLeft - 900);
    frmExam.HScTestletQus->setValue(0);
    EXPECT_DOUBLE_EQ(frmExam.picscqus->Left(), pictureLeft);

    ASSERT_TRUE(frmExam.cmdscqus(3)->userClick());
    Label* question = frmExam.lbltestletsubqus(0);
    const double questionTop = question->Top();
    const double rowTop = frmExam.txttestletqus->Top();
    frmExam.VSctestletsubqus->setValue(720);
    EXPECT_DOUBLE_EQ(question->Top(), questionTop - 720);
    // The caption and the buttons move with the panel.
    EXPECT_DOUBLE_EQ(frmExam.txttestletqus->Top(), rowTop - 720);
    for (int i = 0; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(frmExam.cmdscqus(i)->Top(), rowTop - 720);
    EXPECT_DOUBLE_EQ(frmExam.lbltestltans(1)->Top(), bottomOf(question) + 100 + 100);
    for (int i = 2; i <= 10; ++i) {
        EXPECT_DOUBLE_EQ(frmExam.lbltestltans(i)->Top(), bottomOf(frmExam.lbltestltans(i - 1)) + 200);
        EXPECT_DOUBLE_EQ(frmExam.optansoptn(i)->Top(), frmExam.lbltestltans(i)->Top());
    }

    // Next puts every bar back to 0 before it leaves the question.
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(frmExam.VScTestletQus->Value(), 0);
    EXPECT_EQ(frmExam.VSctestletsubqus->Value(), 0);
    EXPECT_DOUBLE_EQ(question->Top(), questionTop);
}

TEST_F(TestletTest, TheReadOnlyModesShowTheStoredChoiceDisabledAndStoreNothing)
{
    for (bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "saved result" : "review after grading");
        db.exec(QStringLiteral("DELETE FROM QuestIds;"
                               "UPDATE Testlet_ScAns SET AnsSel = AnsId WHERE SubQid = 1 AND AnsId = 1;"
                               "UPDATE Testlet_ScAns SET AnsSel = AnsId WHERE SubQid = 2 AND AnsId IN (2, 4);"));
        addToTest({kTestlet});
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
        const QString before = answerState();
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        frmExam.Load();
        frmExam.Show();
        if (!savedResult)
            frmExam.rev_incorrectques();

        ASSERT_EQ(frmExam.strQuestType, "TL");
        EXPECT_TRUE(frmExam.optansoptn(1)->Value());
        // The scenario is read, not answered: its bars still scroll it.
        EXPECT_TRUE(frmExam.frascnario->Enabled());
        EXPECT_TRUE(frmExam.VScTestletQus->Enabled());
        EXPECT_FALSE(frmExam.lblscqu(0)->Enabled());
        EXPECT_FALSE(frmExam.lblscqu1(0)->Enabled());
        EXPECT_FALSE(frmExam.lbltestletsubqus(0)->Enabled());
        // The options are locked for reading: the focus reaches them, and they take no change.
        EXPECT_TRUE(frmExam.optansoptn(1)->Enabled());
        EXPECT_TRUE(frmExam.optansoptn(1)->Locked());
        EXPECT_FALSE(frmExam.lbltestltans(1)->Enabled());
        EXPECT_FALSE(frmExam.optansoptn(2)->userClick());

        // The buttons still switch, and the new options come locked with their stored choice.
        ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
        EXPECT_EQ(frmExam.chkansoptn(2)->Value(), (int)vbChecked);
        EXPECT_EQ(frmExam.chkansoptn(4)->Value(), (int)vbChecked);
        EXPECT_TRUE(frmExam.chkansoptn(1)->Locked());
        ASSERT_TRUE(frmExam.cmdscqus(3)->userClick());
        ASSERT_TRUE(frmExam.cmdscqus(1)->userClick());
        EXPECT_EQ(answerState(), before);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

TEST_F(TestletTest, AnsweredSubQuestionsAreGradedAsAShareOfTheQuestionAtMostWhole)
{
    // The simlet counts two sub-questions but offers four: four right answers still earn it whole.
    db.exec(QStringLiteral("UPDATE Simlet_Mqus SET noofqus = 2 WHERE Qid = 30;"));
    open({kTestlet, kSimletOfFour});
    ASSERT_TRUE(frmExam.optansoptn(2)->userClick());   // right
    ASSERT_TRUE(frmExam.cmdscqus(2)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(2)->userClick());
    ASSERT_TRUE(frmExam.chkansoptn(3)->userClick());   // right
    ASSERT_TRUE(frmExam.cmdscqus(3)->userClick());
    ASSERT_TRUE(frmExam.optansoptn(1)->userClick());   // wrong
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    for (int sub = 1; sub <= 4; ++sub) {
        if (sub > 1) {
            ASSERT_TRUE(frmExam.cmdsimletqus(sub)->userClick());
        }
        ASSERT_TRUE(frmExam.optsimans(1)->userClick());
    }
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    ASSERT_TRUE(frmGrade.isLoaded());

    EXPECT_EQ(scores("Testlet_ScsubQus", kTestlet), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(scores("Simlet_SubQus", kSimletOfFour), (std::vector<int>{1, 1, 1, 1}));
    const Grader::Judgement testlet = Grader::judgeQuestion(*gconODBC, kTestlet, QStringLiteral("TL"));
    EXPECT_DOUBLE_EQ(testlet.credit, 2.0 / 3.0);
    const Grader::Judgement simlet = Grader::judgeQuestion(*gconODBC, kSimletOfFour, QStringLiteral("SML"));
    EXPECT_DOUBLE_EQ(simlet.credit, 1.0);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 10"), 1);
    // (2/3 + 1) of 2 questions.
    EXPECT_EQ(frmGrade.mintPerObt, 83);
}

}  // namespace
