// The review copy of the exam window with every question type: each shown through the exam
// window's presenters with its read-only state for no flag, a replayed saved result and the review
// after grading, nothing written by showing it; the buttons of matching questions and router
// simulations and their windows opened from here; the saves of the other types when the candidate
// moves on.
#include "review/frmExamreview.h"

#include "presenters/EveryTypeFixture.h"
#include "exam/frmDrag.h"
#include "exam/frmsimultor.h"
#include "results/frmGrade.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace rt;

namespace {

enum class Mode { None, SavedResult, AfterGrade };
const Mode kModes[] = {Mode::None, Mode::SavedResult, Mode::AfterGrade};

const char* modeName(Mode m)
{
    switch (m) {
    case Mode::None:
        return "no flag";
    case Mode::SavedResult:
        return "saved result";
    case Mode::AfterGrade:
        return "after grading";
    }
    return "";
}

// Which read-only modes disable a type's controls.
enum class DisabledIn { Never, BothModes };
// What the read-only modes make of the control that shows a type's answer: disabled (a text or a
// picture, which has no focus or scrolling of its own) or locked for reading (a box, a tree, an
// option: it takes no change, and the focus, its keys and its bar still go through it).
enum class ReadOnlyAs { Answerable, Disabled, Locked };

bool disabled(DisabledIn rule, Mode m)
{
    switch (rule) {
    case DisabledIn::Never:
        return false;
    case DisabledIn::BothModes:
        return m != Mode::None;
    }
    return false;
}

class ReviewTypesTest : public EveryTypeTest {
protected:
    void setMode(Mode m)
    {
        gblnSavedResRev = m == Mode::SavedResult;
        gblnRevAfterGrade = m == Mode::AfterGrade;
    }
    void showAt(int index, int qid)
    {
        frmExamreview.Load();
        frmExamreview.mintCurQuesInd = index;
        frmExamreview.DispQuestNOpts(qid);
        frmExamreview.Show();
    }
    int resultFiles() { return (int)QDir(db.dir() + QStringLiteral("/Simures")).entryList(QDir::Files).size(); }
    // Opens the simulation window through `open`; `inside` runs while it is shown.
    void whileSimOpen(const std::function<void()>& open, const std::function<void(FrmSimultor&)>& inside)
    {
        bool shown = false;
        modalscript::onNextModal([&](Form& f) {
            EXPECT_EQ(&f, &frmsimultor);
            shown = true;
            inside(frmsimultor);
        });
        open();
        EXPECT_TRUE(shown);
    }
};

// The frames of the other types, none of which a choice, router-simulation or matching
// question shows.
std::vector<Ctl<Frame>*> typeFrames()
{
    FrmExamreview& w = frmExamreview;
    return {&w.FramDragTyp,  &w.Fraselectans,    &w.FraDragType1qus, &w.FraDragType1Ans, &w.FrafillType1,
            &w.FraFillType2, &w.FraHSType,       &w.FraTreeviewType, &w.frascnario,      &w.fratestletqus,
            &w.framsiminst,  &w.framsimletqus,   &w.Framsimactx};
}

struct TypeCase {
    const char* code;
    int qid;
    // The control that shows the type's answer and what the read-only modes make of it.
    std::function<Control*()> answer;
    ReadOnlyAs answerRule;
    // The frames the type shows (none: no panel) and the modes that disable the first of them.
    std::function<std::vector<Control*>()> frames;
    DisabledIn frameRule;
    // What the stored answer puts on screen.
    std::function<void()> checkStored = [] {};
};

TEST_F(ReviewTypesTest, EveryTypeShowsItsStoredAnswerWithItsReadOnlyStateAndWritesNothing)
{
    FrmExamreview& w = frmExamreview;
    using Frames = std::vector<Control*>;
    const std::vector<TypeCase> cases = {
        {"S", kSingle, [&] { return (Control*)w.optAnswer(1); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.fraQuestion.peek()}; }, DisabledIn::Never,
         [&] { EXPECT_TRUE(w.optAnswer(1)->Value()); }},
        {"M", kMultiple, [&] { return (Control*)w.chkAnswer(1); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.fraQuestion.peek()}; }, DisabledIn::Never,
         [&] { EXPECT_EQ(w.chkAnswer(1)->Value(), (int)vbChecked); }},
        {"TL", kTestlet, [&] { return (Control*)w.optansoptn(1); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.frascnario.peek(), w.fratestletqus.peek()}; }, DisabledIn::BothModes},
        {"SML", kSimletOfTwo, [&] { return (Control*)w.optsimans(1); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.framsiminst.peek(), w.framsimletqus.peek(), w.Framsimactx.peek()}; },
         DisabledIn::BothModes},
        {"SIM", kSim, [&] { return (Control*)w.cmdSimulator.peek(); }, ReadOnlyAs::Answerable, [] { return Frames{}; },
         DisabledIn::Never},
        {"F1", kFillText, [&] { return (Control*)w.txtfillans(1); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.FrafillType1.peek()}; }, DisabledIn::Never,
         [&] {
             EXPECT_EQ(w.txtfillans(0)->Text(), QStringLiteral("pkts"));
             EXPECT_EQ(w.txtfillans(1)->Text(), QString());
             EXPECT_EQ(w.txtfillans(1)->Locked(), presenters::readOnlyMode());
         }},
        {"F2", kFillPicture, [&] { return (Control*)w.txtfilltype2(0); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.FraFillType2.peek()}; }, DisabledIn::Never,
         [&] { EXPECT_EQ(w.txtfilltype2(0)->Text(), QStringLiteral("R9")); }},
        {"DT", kDragText, [&] { return (Control*)w.lblsetanswer(0); }, ReadOnlyAs::Disabled,
         [&] { return Frames{w.FramDragTyp.peek(), w.Fraselectans.peek()}; }, DisabledIn::Never,
         [&] {
             EXPECT_EQ(w.lblsetanswer(0)->Caption(), QStringLiteral("frames"));
             EXPECT_EQ(w.lblnote2->Enabled(), !presenters::readOnlyMode());
         }},
        {"DT1", kDragPicture, [&] { return (Control*)w.lblsetans(0); }, ReadOnlyAs::Disabled,
         [&] { return Frames{w.FraDragType1qus.peek(), w.FraDragType1Ans.peek()}; }, DisabledIn::BothModes},
        {"HS", kHotspot, [&] { return (Control*)w.Pichstype.peek(); }, ReadOnlyAs::Disabled,
         [&] { return Frames{w.FraHSType.peek()}; }, DisabledIn::BothModes,
         [&] {
             EXPECT_TRUE(w.Pichsicon->Visible());
             EXPECT_EQ(w.Pichsicon->Left(), 400);
             EXPECT_EQ(w.Pichsicon->Top(), 300);
         }},
        {"TW", kTree, [&] { return (Control*)w.TvwQuestion.peek(); }, ReadOnlyAs::Locked,
         [&] { return Frames{w.FraTreeviewType.peek()}; }, DisabledIn::Never,
         [&] {
             ASSERT_NE(w.TvwQuestion->node(QStringLiteral("P2CH5")), nullptr);
             EXPECT_EQ(w.TvwQuestion->node(QStringLiteral("P2CH5"))->Image(), 3);
             EXPECT_TRUE(w.lstanswer->Enabled());
             EXPECT_EQ(w.lstanswer->Locked(), presenters::readOnlyMode());
             EXPECT_EQ(w.lbltreequs(0)->Enabled(), !presenters::readOnlyMode());
             EXPECT_EQ(w.cmdtreeadd->Enabled(), !presenters::readOnlyMode());
             EXPECT_EQ(w.cmdtreeremove->Enabled(), !presenters::readOnlyMode());
         }},
        {"D", kMatching, [] { return (Control*)nullptr; }, ReadOnlyAs::Answerable, [] { return Frames{}; },
         DisabledIn::Never},
    };
    std::vector<int> qids;
    for (const TypeCase& c : cases)
        qids.push_back(c.qid);
    addToTest(qids);
    for (Mode m : kModes) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const TypeCase& c = cases[k];
            SCOPED_TRACE(std::string(c.code) + " with " + modeName(m));
            unloadAllWindows();
            setMode(m);
            const QString before = everything();
            showAt((int)k + 1, c.qid);
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(w.strQuestType, QLatin1String(c.code));
            EXPECT_EQ(w.lblQId->Caption(), QString::number(c.qid));
            EXPECT_EQ(w.lblslno->Caption(), QStringLiteral("%1 of %2").arg(k + 1).arg(cases.size()));
            const std::vector<Control*> frames = c.frames();
            for (Ctl<Frame>* f : typeFrames()) {
                if (std::find(frames.begin(), frames.end(), (*f).peek()) == frames.end()) {
                    EXPECT_FALSE((*f)->Visible()) << (*f)->Name().toStdString();
                }
            }
            for (Control* f : frames) {
                EXPECT_TRUE(f->Visible()) << f->Name().toStdString();
            }
            // A panel the mode disables is read, not answered: what it shows is disabled, and
            // its bars still scroll it.
            if (!frames.empty()) {
                EXPECT_TRUE(frames[0]->Enabled());
                for (Control* in : w.controlsNoLoad()) {
                    if (in->Container() != frames[0])
                        continue;
                    const bool bar = in->kind() == ControlKind::VScrollBar || in->kind() == ControlKind::HScrollBar;
                    if (bar) {
                        EXPECT_TRUE(in->Enabled()) << in->Name().toStdString();
                    } else if (disabled(c.frameRule, m)) {
                        EXPECT_FALSE(in->Enabled()) << in->Name().toStdString();
                    }
                }
            }
            if (Control* a = c.answer()) {
                const bool readOnly = m != Mode::None;
                EXPECT_TRUE(a->Visible());
                EXPECT_EQ(a->Enabled(), !readOnly || c.answerRule != ReadOnlyAs::Disabled);
                EXPECT_EQ(a->Locked(), readOnly && c.answerRule == ReadOnlyAs::Locked);
            }
            c.checkStored();
            // The matching and router-simulation questions offer the button of their own window.
            EXPECT_EQ(w.cmdSimulator->Visible(), c.qid == kSim);
            EXPECT_EQ(w.cmdDND->Visible(), c.qid == kMatching);
            EXPECT_EQ(w.cmdDND->Enabled(), c.qid == kMatching);
        }
    }
}

// A graded test in the review copy, a saved result replayed or the incorrect questions reviewed
// after grading: each type shows its stored answer and takes none of what a candidate does to
// answer it (typing into the boxes, dragging options onto the targets, pressing the picture,
// placing and taking away tree items, clicking options); moving on leaves the answers stored as
// they were.
TEST_F(ReviewTypesTest, AGradedTestTakesNoAnswerOfAnyType)
{
    FrmExamreview& w = frmExamreview;
    const std::vector<Answering> cases = answeringTest();
    for (Mode m : {Mode::SavedResult, Mode::AfterGrade}) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const Answering& c = cases[k];
            SCOPED_TRACE(std::string(c.code) + " with " + modeName(m));
            unloadAllWindows();
            setMode(m);
            const QString stored = answers();
            showAt((int)k + 1, c.qid);
            ASSERT_NO_FATAL_FAILURE(answerInVain(w, c));
            ASSERT_TRUE(w.cmdnext->userClick());
            EXPECT_NE(gintQId, c.qid);
            EXPECT_EQ(answers(), stored);
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        }
    }
}

TEST_F(ReviewTypesTest, ThePresentersControlsStandWhereThisWindowDesignsThem)
{
    FrmExamreview& w = frmExamreview;
    w.Load();
    struct Place {
        Control* control;
        Control* container;
        double left, top, width, height;
    };
    const std::vector<Place> places = {
        {w.lblsimletqus(0), w.framsimletqus.peek(), 240, 720, 4965, 255},
        {w.Pichstype.peek(), w.FraHSType.peek(), 600, 600, 8085, 3885},
        {w.TvwQuestion.peek(), w.FraTreeviewType.peek(), 480, 1800, 2895, 3255},
        {w.lstanswer.peek(), w.FraTreeviewType.peek(), 6360, 1920, 2775, 3090},
        {w.FramDragTyp.peek(), w.fraQuestion.peek(), 0, 0, 11325, 2780},
        {w.VScdragdrop.peek(), w.FramDragTyp.peek(), 10890, 120, 375, 2435},
        {w.lblnote2.peek(), w.Fraselectans.peek(), 1080, 2160, 8205, 255},
        {w.VscDragType1.peek(), w.FraDragType1qus.peek(), 10800, 0, 375, 3615},
        {w.Picfilltype2.peek(), w.FraFillType2.peek(), 480, 1080, 7095, 3855},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->Name().toStdString());
        EXPECT_EQ(p.control->Container(), p.container);
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
        EXPECT_EQ(p.control->Width(), p.width);
        EXPECT_EQ(p.control->Height(), p.height);
    }
}

// As in the exam window, every bar a panel shows is a Tab stop after the panel's controls, once,
// and a hidden one is passed over.
TEST_F(ReviewTypesTest, EveryShownBarTakesTheFocusAfterItsPanelsControls)
{
    FrmExamreview& w = frmExamreview;
    struct Case {
        int qid;
        Ctl<ScrollBar>* bar;
        int panelStops;  // the stops of the bar's own panel that Tab reaches before it
    };
    const Case cases[] = {
        {kSingle, &w.vsbQuestion, 1},        {kFillText, &w.VScFillType1, 2},   {kFillPicture, &w.VScFillType2, 1},
        {kTree, &w.VSctreeview, 4},          {kTestlet, &w.VScTestletQus, 0},   {kTestlet, &w.VSctestletsubqus, 5},
        {kSimletOfTwo, &w.VScsiminst, 0},    {kSimletOfTwo, &w.VScsimletqus, 4},
    };
    auto cycle = [&] {
        std::vector<QWidget*> out;
        QWidget* next = w.cmdnext->widget();
        w.window()->activateWindow();
        QApplication::setActiveWindow(w.window());
        next->setFocus(Qt::OtherFocusReason);
        for (int tabs = 0; tabs < 80; ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == next)
                break;
            out.push_back(QApplication::focusWidget());
        }
        return out;
    };
    for (const Case& c : cases) {
        unloadAllWindows();
        showAt(1, c.qid);
        ScrollBar* bar = c.bar->operator->();
        SCOPED_TRACE(bar->Name().toStdString());
        ASSERT_TRUE(bar->Container()->isShowing());
        if (!bar->Visible()) {
            bar->setMax(2000);
            bar->setVisible(true);
        }
        const std::vector<QWidget*> stops = cycle();
        ASSERT_NO_FATAL_FAILURE(expectBarAfterPanelStops(stops, bar, c.panelStops));
        std::vector<QWidget*> without = stops;
        std::erase(without, bar->widget());
        bar->setVisible(false);
        EXPECT_EQ(cycle(), without);
    }
}

TEST_F(ReviewTypesTest, TheNextQuestionOfAnotherTypeHidesTheSimulatorButtonAgain)
{
    addToTest({kSim, kSingle});
    showAt(1, kSim);
    EXPECT_TRUE(frmExamreview.cmdSimulator->Visible());
    ASSERT_TRUE(frmExamreview.cmdnext->userClick());
    EXPECT_EQ(frmExamreview.strQuestType, QStringLiteral("S"));
    EXPECT_FALSE(frmExamreview.cmdSimulator->Visible());
    EXPECT_TRUE(prompts().isEmpty());
}

// In both graded modes the review copy's Drag & Drop and Simulator open their windows as the exam
// window's do: the stored answer shown to its end, nothing taken, and however they close, not a
// row or a result file changed, also after Next.
TEST_F(ReviewTypesTest, TheMatchingAndSimulationButtonsOpenTheirWindowsReadOnlyAndNothingIsStored)
{
    FrmExamreview& w = frmExamreview;
    storeOwnWindowAnswers();
    addToTest({kMatching, kSim, kSingle});
    // After grading Next visits the incorrect questions only.
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    for (const Mode m : {Mode::SavedResult, Mode::AfterGrade}) {
        for (const CloseBy way : {CloseBy::Button, CloseBy::OtherButton, CloseBy::CloseBox}) {
            SCOPED_TRACE(std::string(modeName(m)) + ", " + closeName(way));
            unloadAllWindows();
            setMode(m);
            const QString before = storedWithFiles();
            showAt(1, kMatching);
            EXPECT_TRUE(w.cmdDND->isShowing());
            EXPECT_TRUE(w.cmdDND->Enabled());
            ASSERT_NO_FATAL_FAILURE(readMatchingWindow(w.cmdDND.peek(), way));
            EXPECT_EQ(storedWithFiles(), before);

            ASSERT_TRUE(w.cmdnext->userClick());
            ASSERT_EQ(gintQId, kSim);
            EXPECT_FALSE(w.cmdDND->isShowing());
            EXPECT_TRUE(w.cmdSimulator->isShowing());
            EXPECT_TRUE(w.cmdSimulator->Enabled());
            ASSERT_NO_FATAL_FAILURE(readSimulationWindow(w.cmdSimulator.peek(), way));
            EXPECT_EQ(storedWithFiles(), before);

            ASSERT_TRUE(w.cmdnext->userClick());
            EXPECT_EQ(gintQId, kSingle);
            EXPECT_EQ(storedWithFiles(), before);
            EXPECT_TRUE(w.isLoaded());
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        }
    }
}

TEST_F(ReviewTypesTest, TheSimulatorButtonOpensTheSimulationWindowWhichSavesOnlyOutsideAGradedTest)
{
    struct Case {
        Mode mode;
        int files;
    };
    // The simulation window itself decides: a graded test on screen keeps it from writing.
    for (const Case& c : {Case{Mode::None, 1}, Case{Mode::SavedResult, 0}, Case{Mode::AfterGrade, 0}}) {
        SCOPED_TRACE(modeName(c.mode));
        unloadAllWindows();
        db.exec(QStringLiteral("DELETE FROM QuestIds; UPDATE Simulator_Confpath SET Simuresfilename = NULL;"));
        for (const QString& f : QDir(db.dir() + QStringLiteral("/Simures")).entryList(QDir::Files))
            QFile::remove(db.dir() + QStringLiteral("/Simures/") + f);
        addToTest({kSim});
        setMode(c.mode);
        showAt(1, kSim);
        whileSimOpen([] { ASSERT_TRUE(frmExamreview.cmdSimulator->userClick()); },
                     [](FrmSimultor& sim) { ASSERT_TRUE(sim.cmdsimuclose->userClick()); });
        EXPECT_FALSE(frmsimultor.isLoaded());
        EXPECT_EQ(resultFiles(), c.files);
        EXPECT_TRUE(frmExamreview.isLoaded());
    }
}

TEST_F(ReviewTypesTest, ShowAnsOfARouterSimulationSetsThisWindowsFlagWhichTheSimulationWindowDoesNotRead)
{
    addToTest({kSim});
    showAt(1, kSim);
    whileSimOpen([] { frmExamreview.cmdShowAns_Click(); },
                 [](FrmSimultor& sim) { ASSERT_TRUE(sim.cmdsimuclose->userClick()); });
    // The window was opened as for answering: it made the result file and left both flags.
    EXPECT_EQ(resultFiles(), 1);
    EXPECT_TRUE(frmExamreview.mblnFromShAns);
    EXPECT_FALSE(frmExam.mblnFromShAns);
    EXPECT_EQ(frmExamreview.cmdShowAns->BackColor(), vbWhite);
}

TEST_F(ReviewTypesTest, TheTimeOutClosesTheSimulationWindowThroughItsSaveBeforeGrading)
{
    addToTest({kSim});
    showAt(1, kSim);
    QString seen;
    EXPECT_THROW(whileSimOpen([] { frmExamreview.cmdSimulator_Click(); },
                              [&](FrmSimultor& sim) {
                                  seen = sim.lblTime->Caption();
                                  frmExamreview.tmrExamTime_Timer();
                              }),
                 ProgramEnded);
    EXPECT_EQ(prompts(), QStringList{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(resultFiles(), 1);
    EXPECT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(endedWith, 0);
}

// Next stores the sub-question on screen like any other answer, also while a saved result is
// shown; only the review of the incorrect questions after grading stores none.
TEST_F(ReviewTypesTest, NextStoresTheSubQuestionChoicesOfTestletsAndSimletsUnlessReviewingAfterGrading)
{
    FrmExamreview& w = frmExamreview;
    for (Mode m : kModes) {
        SCOPED_TRACE(modeName(m));
        unloadAllWindows();
        db.exec(QStringLiteral("DELETE FROM QuestIds; UPDATE Testlet_ScAns SET AnsSel = 0; UPDATE Simlet_Ans SET AnsSel = 0;"));
        addToTest({kTestlet, kSimletOfTwo, kSingle});
        // After grading Next visits the incorrect questions only.
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
        setMode(m);
        showAt(1, kTestlet);
        w.optansoptn(1)->setValue(true);
        ASSERT_TRUE(w.cmdnext->userClick());
        EXPECT_EQ(w.strQuestType, QStringLiteral("SML"));
        w.optsimans(2)->setValue(true);  // OSPF, the table's second row
        ASSERT_TRUE(w.cmdnext->userClick());
        EXPECT_EQ(w.strQuestType, QStringLiteral("S"));
        const bool writes = m != Mode::AfterGrade;
        EXPECT_EQ(stored("Testlet_ScAns", kTestlet), writes ? QStringList{"1:1"} : QStringList{});
        EXPECT_EQ(stored("Simlet_Ans", kSimletOfTwo), writes ? QStringList{"1:1"} : QStringList{});
        // The panels of the questions left are cleared.
        EXPECT_FALSE(w.frascnario->Visible());
        EXPECT_FALSE(w.framsiminst->Visible());
        EXPECT_EQ(w.optansoptn.Count(), 1);
        EXPECT_EQ(w.optsimans.Count(), 1);
    }
}

TEST_F(ReviewTypesTest, NextStoresWhatIsTypedInTheBoxesOfFillInQuestions)
{
    FrmExamreview& w = frmExamreview;
    addToTest({kFillText, kFillPicture, kSingle});
    showAt(1, kFillText);
    w.txtfillans(1)->setText(QStringLiteral("frames"));
    ASSERT_TRUE(w.cmdnext->userClick());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 80 AND AnsSrNo = 2")).toString(),
              QStringLiteral("frames"));
    EXPECT_EQ(w.strQuestType, QStringLiteral("F2"));
    EXPECT_FALSE(w.FrafillType1->Visible());
    w.txtfilltype2(0)->setText(QStringLiteral("R1"));
    ASSERT_TRUE(w.cmdnext->userClick());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AnsSel FROM FillNBlankType2 WHERE QID = 90 AND AnsSrNo = 1")).toString(),
              QStringLiteral("R1"));
    EXPECT_FALSE(w.txtfilltype2(0)->Visible());
}

// The F1 panel's position lists end with one spare element: one Top per line and per box, and
// one more; showing the same question again gives the same lists.
TEST_F(ReviewTypesTest, TheFillInTextsPositionListsHoldOneTopPerLineAndBoxAndOneMore)
{
    FrmExamreview& w = frmExamreview;
    db.exec(QStringLiteral(
        "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES "
        "(81, 'No blank at all', 'F1', 1, 'NA', 'NA'), (82, 'Hubs forward ***************.', 'F1', 1, 'NA', 'NA');"
        "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (82, 1, 'bits', 1);"));
    addToTest({kFillText, kFillText, kFillPicture, kFillText, 81, 82});
    struct Case {
        int index, qid;
        std::size_t lines, boxes;
    };
    const Case cases[] = {{1, kFillText, 3, 3}, {5, 81, 2, 1}, {6, 82, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qid);
        unloadAllWindows();
        showAt(c.index, c.qid);
        EXPECT_EQ(w.fillLineTops().size(), c.lines);
        EXPECT_EQ(w.fillBoxTops().size(), c.boxes);
    }
    // The same question again, and again after a question of another type.
    unloadAllWindows();
    showAt(1, kFillText);
    const std::vector<int> lines = w.fillLineTops();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(w.cmdnext->userClick());
        if (w.strQuestType != QLatin1String("F1"))
            continue;
        EXPECT_EQ(w.fillLineTops(), lines);
        EXPECT_EQ(w.fillBoxTops().size(), 3u);
        EXPECT_EQ(w.fillBoxTops()[1], (int)w.txtfillans(1)->Top());
    }
}

TEST_F(ReviewTypesTest, ShowAnsOfAMatchingQuestionOpensTheMatchingWindowForTheExamWindowsFlag)
{
    addToTest({kMatching});
    showAt(1, kMatching);
    bool shown = false;
    modalscript::onNextModal([&](Form& f) {
        EXPECT_EQ(&f, &frmDrag);
        shown = true;
        frmDrag.cmdClose_Click();
    });
    frmExamreview.cmdShowAns_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_TRUE(frmExamreview.mblnFromShAns);
    EXPECT_FALSE(frmExam.mblnFromShAns);
    // Its Close turns the exam window's button back, not this one's.
    EXPECT_EQ(frmExamreview.cmdShowAns->BackColor(), vbWhite);
}

TEST_F(ReviewTypesTest, NextStoresTheHotspotMarkerAndTheTreeItems)
{
    FrmExamreview& w = frmExamreview;
    db.exec(QStringLiteral("DELETE FROM HsIconCoord; DELETE FROM TvwAnsSelected;"));
    addToTest({kHotspot, kTree, kSingle});
    showAt(1, kHotspot);
    EXPECT_FALSE(w.Pichsicon->Visible());
    ASSERT_TRUE(w.Pichstype->MouseDown);
    w.Pichstype->MouseDown(vbLeftButton, 0, 500, 600);
    ASSERT_TRUE(w.cmdnext->userClick());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CtlLeft FROM HsIconCoord WHERE QID = 100")).toInt(), 500);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CtlTop FROM HsIconCoord WHERE QID = 100")).toInt(), 600);
    EXPECT_EQ(w.strQuestType, QStringLiteral("TW"));
    EXPECT_FALSE(w.Pichsicon->Visible());
    ASSERT_TRUE(w.TvwQuestion->userClickNode(w.TvwQuestion->node(QStringLiteral("P2"))));
    w.lstanswer->setListIndex(0);
    ASSERT_TRUE(w.cmdtreeadd->userClick());
    ASSERT_TRUE(w.cmdnext->userClick());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LinkNodeid || ':' || AnsId FROM TvwAnsSelected WHERE Qid = 110")).toString(),
              QStringLiteral("2:5"));
    EXPECT_EQ(w.TvwQuestion->NodeCount(), 0);
}

}  // namespace
