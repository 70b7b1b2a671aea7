// Simlets in the exam window: the instructions with the simlet's own text, the buttons of a
// simlet of two and of four, the options in the table's order with the stored choice put back,
// the choices and scores stored per sub-question, Show Ans and Reset, the scrolling, the options
// reached with the keys brought into view, and the two read-only modes, both of which disable the
// panel; the panel's own Exhibit.
#include "presenters/ScenarioFixture.h"

#include "exam/frmExhibit.h"

using namespace rt;

namespace {

class SimletTest : public ScenarioTest {
protected:
    std::vector<OleColor> buttonColours() { return coloursOf(frmExam.cmdsimletqus); }
    std::vector<bool> buttonsEnabled() { return enabledOf(frmExam.cmdsimletqus); }
};

TEST_F(SimletTest, ASimletShowsTheInstructionsWithItsTextAndItsFirstSubQuestion)
{
    open({kSimletOfTwo});

    EXPECT_EQ(frmExam.strQuestType, "SML");
    for (Ctl<Frame>* f : {&frmExam.framsiminst, &frmExam.Framsimactx, &frmExam.framsimletqus})
        EXPECT_TRUE((*f)->isShowing());
    EXPECT_FALSE(frmExam.frascnario->Visible());
    EXPECT_EQ(frmExam.lblsiminstr1->Caption(), "Simlet");
    EXPECT_EQ(stripAccessKey(frmExam.lblsiminstr(0)->Caption()),
              "This task involves router simulations. The functionality of this simulation may not match the "
              "functionality of the  actual routers, but you will be able to complete all the tasks with available "
              "commands. All necessary commands are available from privileged mode. Issue necessory show commands to "
              "see the configuration of the particular question.\r\n\r\nR1# show ip route & more");
    EXPECT_TRUE(frmExam.Command1->isShowing());

    EXPECT_EQ(frmExam.txtsimletqus->Text(), "Select Question Number");
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kGreen, kWhite, kGrey, kGrey}));
    EXPECT_EQ(frmExam.lblsimletqus(0)->Caption(), "Which route does R1 use?");
    // In the table's order, not by AnsId.
    EXPECT_EQ(optionTexts(frmExam.lblsimltans), (QStringList{"static", "OSPF"}));
    EXPECT_EQ(frmExam.optsimans(1)->Tag(), "2");
    EXPECT_EQ(frmExam.optsimans(2)->Tag(), "1");
    EXPECT_DOUBLE_EQ(frmExam.lblsimltans(0)->Top(), bottomOf(frmExam.lblsimletqus(0)) + 100);
    EXPECT_DOUBLE_EQ(frmExam.lblsimltans(1)->Top(), frmExam.lblsimltans(0)->Top() + 100);
    EXPECT_DOUBLE_EQ(frmExam.lblsimltans(2)->Top(), bottomOf(frmExam.lblsimltans(1)) + 200);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// The simulation panel's own Exhibit opens the question's exhibit as the lower bar's Exhibit does,
// and cannot be pressed on a simlet that has none.
TEST_F(SimletTest, TheSimletsExhibitOpensTheQuestionsExhibitAndIsDisabledWithoutOne)
{
    writePicture(QStringLiteral("sim_topology.png"), 200, 120);
    db.exec(QStringLiteral("UPDATE Questions SET ExhibitPath = 'pictures/sim_topology.png' WHERE QId = 20;"));
    open({kSimletOfTwo, kSimletOfFour});
    ASSERT_EQ(gintQId, kSimletOfTwo);
    ASSERT_TRUE(frmExam.cmdExhibit->isShowing());
    EXPECT_EQ(frmExam.Command1->Caption(), "Ex&hibit");
    EXPECT_TRUE(frmExam.Command1->Enabled());

    QString shownFor;
    bool picture = false;
    modalscript::onNextModal([&](Form& shown) {
        EXPECT_EQ(&shown, &frmExhibit);
        shownFor = frmExhibit.lblQId->Caption();
        picture = !frmExhibit.picExhibitImg->Picture().isNull();
        ASSERT_TRUE(frmExhibit.cmdClose->userClick());
    });
    ASSERT_TRUE(frmExam.Command1->userClick());
    EXPECT_EQ(shownFor, "20");
    EXPECT_TRUE(picture);
    EXPECT_FALSE(frmExhibit.isLoaded());
    EXPECT_EQ(modalscript::pending(), 0);

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(gintQId, kSimletOfFour);
    EXPECT_FALSE(frmExam.cmdExhibit->isShowing());
    EXPECT_TRUE(frmExam.Command1->isShowing());
    EXPECT_FALSE(frmExam.Command1->Enabled());
    EXPECT_FALSE(frmExam.Command1->userClick());
    EXPECT_FALSE(frmExhibit.isLoaded());

    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    EXPECT_TRUE(frmExam.Command1->Enabled());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(SimletTest, ASimletOfFourOffersFourButtonsAndKeepsEachChoice)
{
    open({kSimletOfTwo, kSimletOfFour});
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(gintQId, kSimletOfFour);
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kGreen, kWhite, kWhite, kWhite}));

    // yes, no, yes, no: one option per sub-question, every switch storing the one it leaves.
    for (int sub = 1; sub <= 4; ++sub) {
        if (sub > 1) {
            ASSERT_TRUE(frmExam.cmdsimletqus(sub)->userClick());
        }
        EXPECT_EQ(frmExam.lblsimletqus(0)->Caption(), QStringList({"First?", "Second?", "Third?", "Fourth?"})[sub - 1]);
        ASSERT_TRUE(frmExam.optsimans(sub % 2 == 1 ? 1 : 2)->userClick());
    }
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kWhite, kWhite, kWhite, kGreen}));
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(stored("Simlet_Ans", kSimletOfFour), (QStringList{"1:1", "2:2", "3:1", "4:2"}));
    EXPECT_EQ(scores("Simlet_SubQus", kSimletOfFour), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(frmExam.optsimans(1)->Value());
    ASSERT_TRUE(frmExam.cmdsimletqus(2)->userClick());
    EXPECT_TRUE(frmExam.optsimans(2)->Value());
    EXPECT_FALSE(frmExam.optsimans(1)->Value());
}

// Tab walks the check boxes of the sub-question on screen in the order shown, after every switch;
// its option buttons are one stop where the check boxes stand.
TEST_F(SimletTest, TabWalksTheOptionsOfTheSubQuestionOnScreen)
{
    open({kSimletOfTwo, kChoice});
    ASSERT_TRUE(frmExam.cmdsimletqus(2)->userClick());
    QWidget* onward = expectTabWalk(frmExam.chksimans);
    ASSERT_TRUE(frmExam.cmdsimletqus(1)->userClick());
    expectOneStop(frmExam.optsimans, onward);
    ASSERT_TRUE(frmExam.cmdsimletqus(2)->userClick());
    EXPECT_EQ(expectTabWalk(frmExam.chksimans), onward);
}

TEST_F(SimletTest, ButtonsFollowTheSubQuestionRowsThatExist)
{
    // The simlet counts four sub-questions but has two rows: only their buttons are offered,
    // while the colours go by the count and reach the two buttons that are not.
    db.exec(QStringLiteral("UPDATE Simlet_Mqus SET noofqus = 4 WHERE Qid = 20;"));
    open({kSimletOfTwo});
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, false, false}));
    ASSERT_TRUE(frmExam.cmdsimletqus(2)->userClick());
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kWhite, kGreen, kWhite, kWhite}));
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, false, false}));
}

// With fewer counted than rows, a button above the count shows its sub-question and leaves the
// colours as they were.
TEST_F(SimletTest, AButtonAboveTheCountChangesNoColour)
{
    db.exec(QStringLiteral("UPDATE Simlet_Mqus SET noofqus = 2 WHERE Qid = 30;"));
    open({kSimletOfFour});
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, true, true}));
    ASSERT_TRUE(frmExam.cmdsimletqus(3)->userClick());
    EXPECT_EQ(frmExam.lblsimletqus(0)->Caption(), "Third?");
    EXPECT_EQ(buttonColours(), (std::vector<OleColor>{kGreen, kWhite, kWhite, kWhite}));
}

// The instruction bar is always offered and reaches the bottom of the text, also when the text
// fits its panel; the lower bar stands with its panel.
TEST_F(SimletTest, TheInstructionBarReachesTheTextAndTheLowerBarStandsWithItsPanel)
{
    open({kSimletOfTwo, kSimletOfFour});
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        if (step == 1) {
            // A panel tall enough for the whole text.
            frmExam.framsiminst->setHeight(30000);
            ASSERT_TRUE(frmExam.cmdnext->userClick());
            ASSERT_LT(bottomOf(frmExam.lblsiminstr(0)), frmExam.framsiminst->Height());
        }
        EXPECT_TRUE(frmExam.VScsiminst->isShowing());
        EXPECT_EQ(frmExam.VScsiminst->Max(), presenters::wholeTwips(bottomOf(frmExam.lblsiminstr(0))));
        EXPECT_TRUE(frmExam.VScsimletqus->isShowing());
    }
}

// A single-answer sub-question answered with the keyboard only: Down goes round the options,
// choosing each, and Next stores and scores the one chosen last, as after a click.
TEST_F(SimletTest, ASubQuestionAnsweredWithTheKeyboardIsStoredAndScored)
{
    open({kSimletOfTwo, kChoice});
    chooseWithKeys(frmExam.optsimans, 1);
    EXPECT_EQ(QApplication::focusWidget(), frmExam.optsimans(2)->widget());
    EXPECT_TRUE(frmExam.optsimans(2)->Value());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // round to the first, "static"
    EXPECT_EQ(QApplication::focusWidget(), frmExam.optsimans(1)->widget());
    EXPECT_TRUE(frmExam.optsimans(1)->Value());
    EXPECT_FALSE(frmExam.optsimans(2)->Value());
    nextWithKeys();
    ASSERT_EQ(gintQId, kChoice);
    EXPECT_EQ(stored("Simlet_Ans", kSimletOfTwo), (QStringList{"1:2"}));
    EXPECT_EQ(scores("Simlet_SubQus", kSimletOfTwo), (std::vector<int>{1, 0}));
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 20"), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// At 800 x 600 a sub-question's options run below its panel. Each option chosen with the arrow
// keys is brought wholly into view: its button and the taller text beside it, to the pixel,
// whether the panel has to move down to it or, going round to the first, back up.
TEST_F(SimletTest, AnOptionChosenWithTheArrowKeysStandsWhollyInItsPanel)
{
    db.exec(QStringLiteral(
        "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES (60, 'Simlet', 'SML', 1, 'NA', 'NA');"
        "INSERT INTO Simlet_Mqus VALUES (60, 'R3# show ip route', 'hostname R3', 1);"
        "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES "
        "(60, 1, 'How does R3 forward packets to 10.5.1.1?', 'S');"
        "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES "
        "(60, 1, 1, 'Only through 10.0.0.2', 0), (60, 1, 2, 'Only through 10.0.0.4', 0), "
        "(60, 1, 3, 'It drops them.', 0), "
        "(60, 1, 4, 'It shares them between 10.0.0.4 and 10.0.0.2, which offer equal-cost paths.', 1);"));
    open({60});
    QWidget* panel = frmExam.framsimletqus->widget();
    auto rectIn = [panel](const Control* c) { return QRect(c->widget()->mapTo(panel, QPoint()), c->widget()->size()); };
    auto line = [&](int i) { return rectIn(frmExam.optsimans(i)).united(rectIn(frmExam.lblsimltans(i))); };
    ASSERT_GT(rectIn(frmExam.lblsimltans(1)).height(), rectIn(frmExam.optsimans(1)).height());
    ASSERT_FALSE(panel->rect().contains(line(4)));
    ASSERT_EQ(frmExam.VScsimletqus->Value(), 0);
    const double questionTop = frmExam.lblsimletqus(0)->Top();

    chooseWithKeys(frmExam.optsimans, 0);
    for (int i : {1, 2, 3, 4, 1}) {
        SCOPED_TRACE(i);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), frmExam.optsimans(i)->widget());
        EXPECT_TRUE(panel->rect().contains(line(i)))
            << line(i).top() << ".." << line(i).bottom() << " in 0.." << panel->rect().bottom();
        // The sub-question moved with its options.
        EXPECT_DOUBLE_EQ(frmExam.lblsimletqus(0)->Top(), questionTop - frmExam.VScsimletqus->Value());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(SimletTest, EachSubQuestionIsScoredFromItsStoredChoice)
{
    struct Case {
        const char* name;
        int sub;
        std::vector<int> positions;  // options clicked, by their place on screen
        int score;
    };
    const Case cases[] = {
        {"right option", 1, {1}, 1},
        {"wrong option", 1, {2}, 0},
        {"nothing chosen", 1, {}, 0},
        {"exactly the correct boxes", 2, {2, 3}, 1},
        {"correct boxes and a wrong one", 2, {1, 2, 3}, 0},
        {"one correct box of two", 2, {2}, 0},
        {"no box", 2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        open({kSimletOfTwo});
        if (c.sub != 1) {
            ASSERT_TRUE(frmExam.cmdsimletqus(c.sub)->userClick());
        }
        for (int position : c.positions) {
            Control* option = c.sub == 2 ? static_cast<Control*>(frmExam.chksimans(position))
                                         : static_cast<Control*>(frmExam.optsimans(position));
            ASSERT_TRUE(option->userClick());
        }
        ASSERT_TRUE(frmExam.cmdsimletqus(c.sub)->userClick());
        std::vector<int> expected{0, 0};
        expected[c.sub - 1] = c.score;
        EXPECT_EQ(scores("Simlet_SubQus", kSimletOfTwo), expected);
        EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 20"), c.positions.empty() ? 0 : 1);
        unloadAllWindows();
    }
}

TEST_F(SimletTest, ShowAnsAndResetWorkOnTheSubQuestionOnScreen)
{
    open({kSimletOfTwo});
    ASSERT_TRUE(frmExam.optsimans(2)->userClick());
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_TRUE(frmExam.optsimans(1)->Value());
    EXPECT_FALSE(frmExam.optsimans(2)->Value());
    EXPECT_EQ(frmExam.lblsimltans(1)->BackColor(), kLightGreen);
    EXPECT_EQ(frmExam.lblsimltans(2)->BackColor(), syscolor::WindowBackground);

    // The switch stores what Show Ans put on screen.
    ASSERT_TRUE(frmExam.cmdsimletqus(2)->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_EQ(stored("Simlet_Ans", kSimletOfTwo), (QStringList{"1:2"}));
    ASSERT_TRUE(frmExam.chksimans(1)->userClick());
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    std::vector<int> ticked;
    for (int i = 1; i <= 3; ++i)
        ticked.push_back(frmExam.chksimans(i)->Value());
    EXPECT_EQ(ticked, (std::vector<int>{vbUnchecked, vbChecked, vbChecked}));
    EXPECT_EQ(frmExam.lblsimltans(3)->BackColor(), kLightGreen);

    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(frmExam.chksimans(i)->Value(), (int)vbUnchecked);
    EXPECT_EQ(frmExam.lblsimltans(2)->BackColor(), syscolor::WindowBackground);
    EXPECT_TRUE(stored("Simlet_Ans", kSimletOfTwo).isEmpty());
    EXPECT_EQ(scores("Simlet_SubQus", kSimletOfTwo), (std::vector<int>{0, 0}));
}

TEST_F(SimletTest, TheBarsMoveTheInstructionsAndTheSubQuestion)
{
    open({kSimletOfTwo});
    // Each bar moves its panel as a whole from where the display laid it out, and back at 0 the
    // panel stands there again: the text under the heading, the buttons over the sub-question.
    Label* heading = frmExam.lblsiminstr1.operator->();
    Label* instructions = frmExam.lblsiminstr(0);
    const double instructionsTop = instructions->Top();
    frmExam.VScsiminst->setValue(360);
    EXPECT_DOUBLE_EQ(heading->Top(), 240 - 360);
    EXPECT_DOUBLE_EQ(instructions->Top(), instructionsTop - 360);
    frmExam.VScsiminst->setValue(0);
    EXPECT_DOUBLE_EQ(heading->Top(), 240);
    EXPECT_DOUBLE_EQ(instructions->Top(), instructionsTop);

    Label* question = frmExam.lblsimletqus(0);
    const double answerTop = frmExam.lblsimltans(1)->Top();
    frmExam.VScsimletqus->setValue(360);
    EXPECT_DOUBLE_EQ(question->Top(), 1320 - 360);
    EXPECT_DOUBLE_EQ(frmExam.cmdsimletqus(1)->Top(), 240 - 360);
    EXPECT_DOUBLE_EQ(frmExam.txtsimletqus->Top(), 240 - 360);
    EXPECT_DOUBLE_EQ(frmExam.lblsimltans(1)->Top(), answerTop - 360);
    frmExam.VScsimletqus->setValue(0);
    EXPECT_DOUBLE_EQ(question->Top(), 1320);
    EXPECT_DOUBLE_EQ(frmExam.cmdsimletqus(1)->Top(), 240);
    EXPECT_DOUBLE_EQ(frmExam.txtsimletqus->Top(), 240);
    EXPECT_DOUBLE_EQ(frmExam.lblsimltans(1)->Top(), bottomOf(question) + 200);
}

// Both read-only modes show the stored choice: the simlet's options take no click, the
// instructions still scroll, the sub-question buttons still switch, and nothing is stored.
TEST_F(SimletTest, BothReadOnlyModesDisableTheSimletAndNeitherStores)
{
    for (bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "saved result" : "review after grading");
        db.exec(QStringLiteral("DELETE FROM QuestIds;"
                               "UPDATE Simlet_Ans SET AnsSel = AnsId WHERE Qid = 20 AND SubQid = 1 AND AnsId = 1;"));
        addToTest({kSimletOfTwo, kChoice});
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
        const QString before = answerState();
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        frmExam.Load();
        frmExam.Show();
        if (!savedResult)
            frmExam.rev_incorrectques();

        ASSERT_EQ(frmExam.strQuestType, "SML");
        EXPECT_TRUE(frmExam.optsimans(2)->Value());  // OSPF, AnsId 1
        EXPECT_TRUE(frmExam.framsiminst->Enabled());
        EXPECT_TRUE(frmExam.VScsiminst->Enabled());
        EXPECT_FALSE(frmExam.lblsiminstr(0)->Enabled());
        EXPECT_FALSE(frmExam.Framsimactx->Enabled());
        EXPECT_FALSE(frmExam.lblsimletqus(0)->Enabled());
        EXPECT_TRUE(frmExam.optsimans(1)->Enabled());
        EXPECT_TRUE(frmExam.optsimans(1)->Locked());
        EXPECT_FALSE(frmExam.lblsimltans(1)->Enabled());
        EXPECT_FALSE(frmExam.optsimans(1)->userClick());
        EXPECT_TRUE(frmExam.optsimans(2)->Value());
        ASSERT_TRUE(frmExam.cmdsimletqus(2)->userClick());
        EXPECT_TRUE(frmExam.chksimans(1)->Locked());
        ASSERT_TRUE(frmExam.cmdsimletqus(1)->userClick());
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        EXPECT_EQ(answerState(), before);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

}  // namespace
