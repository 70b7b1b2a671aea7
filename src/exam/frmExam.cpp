#include "exam/frmExam.h"

#include "exam/ListStepper.h"
#include "exam/NewTestReset.h"
#include "exam/frmReview.h"
#include "presenters/AnswerRows.h"
#include "exam/RouterSim.h"
#include "exam/frmDrag.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmsimultor.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/Database.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "shell/frmfeedback.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

using namespace rt;
using presenters::labelText;
using presenters::readOnlyMode;
using exam::countOf;
using exam::kFace;
using exam::kPoints;
using exam::OpenMark;

FrmExam frmExam;

namespace {
// The screen the window was laid out for, in pixels.
constexpr float kDesignScreenWidth = 800;
constexpr float kDesignScreenHeight = 600;
}  // namespace

FrmExam::FrmExam() : ExamCore(QStringLiteral("frmExam"))
{
    m_registry.of(qtype::kSingle).display = [this] { m_choice.DispSingleAns(); };
    m_registry.of(qtype::kMultiple).display = [this] { m_choice.DispMultAns(); };
    m_registry.of(qtype::kSingle).save = [this] { SaveSingleAns(); };
    m_registry.of(qtype::kMultiple).save = [this] { SaveMultAns(); };
    m_registry.of(qtype::kSingle).clear = [this] { clearChoiceControls(false); };
    m_registry.of(qtype::kMultiple).clear = [this] { clearChoiceControls(true); };
    m_registry.of(qtype::kSingle).reset = [this] { ResetSAns(); };
    m_registry.of(qtype::kMultiple).reset = [this] { ResetMAns(); };
    m_registry.of(qtype::kSingle).layOut = m_registry.of(qtype::kMultiple).layOut = [this] {
        m_choice.ArrangeQuestNOpts();
    };
    m_registry.of(qtype::kSingle).placedByPresenter = m_registry.of(qtype::kMultiple).placedByPresenter =
        presenters::ChoicePresenter::placedByPresenter();

    // The other types' answer steps and the displays that are the same in the review copy.
    bindAnswerRows(m_fill1, m_hotspot, m_tree);

    // ---- this window's own displays and resets, one block per type ----
    // DT
    m_registry.of(qtype::kDragText).reset = [this] { m_dragText.ResetDTAns(); };

    // DT1
    m_registry.of(qtype::kDragPicture).display = [this] { m_dragPicture.DispDragType1(); };
    // Reset clears the picture types and the tree as taking a shown answer away does; the next
    // save stores what is left.
    m_registry.of(qtype::kDragPicture).reset = [this] { m_dragPicture.HideDragType1Ans(); };

    // F1 and F2
    m_registry.of(qtype::kFillText).display = [this] {
        m_fill1.PopulateFillType1qus();
        m_fill1.RestoreFillType1Ans();
    };
    m_registry.of(qtype::kFillText).reset = [this] { m_fill1.ResetF1Ans(); };
    m_registry.of(qtype::kFillPicture).reset = [this] { m_fill2.HideFillType2Ans(); };

    // HS and TW
    m_registry.of(qtype::kTree).display = [this] { m_tree.DispTreeview(); };
    m_registry.of(qtype::kHotspot).reset = [this] { m_hotspot.hideMarker(); };
    m_registry.of(qtype::kTree).reset = [this] { m_tree.removeAnswerNodes(); };

    // TL and SML
    m_registry.of(qtype::kTestlet).reset = [this] { m_testlet.ResetTLAns(); };
    m_registry.of(qtype::kSimlet).reset = [this] { m_simlet.ResetSMLAns(); };

    // D: the matching window
    // The question has no panel here: it is answered in its own window, which the lower bar's
    // Drag & Drop opens; Show Ans opens it with the correct pairs.
    m_registry.of(qtype::kMatching).display = [this] { offerAnswerWindow(cmdDND); };
    m_registry.of(qtype::kMatching).showAnswer = [this] { openDragWindow(true); };

    // SIM: the router simulation
    // Answered in its own window, which the lower bar's Simulator opens; Show Ans opens it with
    // the model answer, and the marks of its commands go when the answer is taken away or reset.
    m_registry.of(qtype::kRouterSim).display = [this] { offerAnswerWindow(cmdSimulator); };
    m_registry.of(qtype::kRouterSim).reset = [] {
        RouterSim::clearTypedCommands(*gconODBC, gintQId);
        // The console's lines go too, or the next Save and Close would mark them again.
        const QString left = RouterSim::removeResultFile(*gconODBC, gintQId);
        if (!left.isEmpty())
            throw RtError(err::PathNotFound, left);
    };

    declareLateDesigns();
}

// ---------------------------------------------------------------- creation and load

void FrmExam::Form_Initialize()
{
    // The window starts from nothing: whatever the last load held went with its controls.
    strQuestType = qtype::kNone;
    intAnsLbls = intQuestLbls = mintCurQuesInd = 0;
    mblnFromShAns = false;
    intHrs = intMins = intSecs = 0;
    blnSimOpen = blnDragOpen = blnExhibitOpen = blnReviewOpen = blnFlashOpen = false;
    intRevCount = intRevPos = 0;
    m_resize.forgetState();
    intQuesTops.assign(1, 0);
    intExplTops.assign(1, 0);
    intOptAnsId.assign(1, 0);
    m_frame.forgetFontSize();
    forgetAnswersAndMarks();
    m_timedOut = false;
    m_askingToEnd = false;
    // Every load builds a new set of controls from the design, so each one is scaled afresh.
    ScaleExamForm();
}

void FrmExam::ScaleExamForm()
{
    gblnScaleFlags[0] = true;
    gblnScaleFlags[1] = false;
    gintTwipsPerPixelX = (std::int16_t)Screen::TwipsPerPixelX();
    gintTwipsPerPixelY = (std::int16_t)Screen::TwipsPerPixelY();
    if (gintTwipsPerPixelX <= 0 || gintTwipsPerPixelY <= 0)
        gintTwipsPerPixelX = gintTwipsPerPixelY = 15;
    gintScreenPixels[0] = (std::int16_t)(Screen::Width() / gintTwipsPerPixelX);
    gintScreenPixels[1] = (std::int16_t)(Screen::Height() / gintTwipsPerPixelY);
    const float sngXScale = gintScreenPixels[0] / kDesignScreenWidth;
    const float sngYScale = gintScreenPixels[1] / kDesignScreenHeight;
    setScaleMode(1);
    bool flag = true;
    ScaleFormControls(sngXScale, sngYScale, *this, flag);
    // Scaled to the screen, and shown normally from then on, the window keeps the least size its
    // bands need, and a drag of its frame stops there.
    setLeastSize(exam::ExamResize::kLeastWidth, exam::ExamResize::kLeastHeight);
    m_resize.loaded(sngXScale, sngYScale);
    m_resize.fitBanner(picexam.peek(), Picture1.peek());
    setTop(0);
}

void FrmExam::Form_Load()
{
    ++m_loadGeneration;
    if (!gstrWinState.isEmpty() && gstrWinState.toInt() == vbMaximized)
        m_resize.relayout();

    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Previous,Review FROM AdminConfig where Index = 1 "));
    // Previous starts disabled whatever the configuration says; Next enables it.
    cmdPrev->setEnabled(false);
    cmdReview->setEnabled(true);
    BookMark->setVisible(false);
    if (!rs.Eof() && rs["Review"].toInt() == 0)
        cmdReview->setEnabled(false);
    rs.Close();

    intPrevQuesInd = 0;
    intAdapDone = 0;
    lblExamName->setCaption(labelText(gstrExamName));
    if (RichTextBox* tip = revtooltip.designed())
        tip->setVisible(false);

    if (gblnSavedResRev) {
        gintQuestCount = countOf(QStringLiteral("select count(QId) from QuestIds"), {});
        ShowFirstQuestion();
        SetReadOnlyMode();
    } else if (gblnRevAfterGrade) {
        // The grade window starts the pass over the incorrect questions, which shows the first.
        SetReadOnlyMode();
    } else {
        StartNewTest();
    }
}

void FrmExam::ShowFirstQuestion()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds ORDER BY Index "));
    if (!rs.Eof()) {
        mintCurQuesInd = rs["Index"].toInt();
        const int qid = rs["QId"].toInt();
        rs.Close();
        DispQuestNOpts(qid);
    }
}

void FrmExam::StartNewTest()
{
    // The answer columns of this test's questions go back to unanswered, as a whole or not at
    // all. A window that opens this one with the new test's lists still in its unit (the mode
    // window's Next) has the reset join it, so that both reach the disk with one commit.
    QStringList filesLeft;
    {
        rt::Transaction reset(*gconODBC);
        NewTestReset::run(*gconODBC);
        filesLeft << DeleteSimufile();
        reset.commit();
    }
    // A write stopped before its end left its scratch file behind: it holds no answer of this
    // test and goes now.
    filesLeft << NewTestReset::removeScratchFiles();
    filesLeft.removeAll(QString());
    // A result file left where a link stood is named, and the test goes on.
    if (!filesLeft.isEmpty())
        reportUntrapped([&] { throw RtError(err::PathNotFound, filesLeft.join(QStringLiteral("\r\n"))); });

    if (gblnAdaptive)
        ShowFirstAdapQues();
    else
        ShowFirstQuestion();
    EmptyConsoleTranscript();

    const bool timeLeft = StartCountdown();
    if (timeLeft) {
        lblTime->setCaption(timeText(intHrs, intMins, intSecs));
    } else {
        // A limit of no time: the test does not start. The window asks to end the exam once the
        // load is over, so that whoever opened it finds it loaded and does not open it again.
        tmrExamTime->setEnabled(false);
        lblTime->setCaption(timeText(0, 0, 0));
        MsgBox(QStringLiteral("TIME UP"), vbOKOnly | vbInformation, QStringLiteral("Exam Time"));
        frmLogin.Load();
        frmLogin.Show();
        const int generation = m_loadGeneration;
        QTimer::singleShot(0, controlOwner(), [this, generation] {
            if (isLoaded() && m_loadGeneration == generation)
                dispatch([this] { rt::Unload(*this); });
        });
    }

    if (gblnExamMode) {
        cmdShowAns->setVisible(false);
        chkBookMark->setVisible(false);
        BookMark->setVisible(true);
        cmdPauseTim->setVisible(false);
        cmdFlash->setVisible(false);
    }
    if (gblnAdmin) {
        mnuAdminConfig->setChecked(true);
        mnuUser->setChecked(false);
    }
    gblnRevUnans = gblnRevBookmark = gblnRevIncorrect = false;
}

void FrmExam::EmptyConsoleTranscript()
{
    // The console transcript exists and is empty at the start of every test; a link in its place
    // is reported and left alone.
    reportUntrapped([] { RouterSim::emptyTranscript(); });
}

bool FrmExam::StartCountdown()
{
    intHrs = gintExamMins / 60;
    intSecs = 59;
    intMins = gintExamMins % 60 - 1;
    if (intMins < 0) {
        intHrs -= 1;
        intMins = 59;
    }
    return intHrs >= 0;
}

void FrmExam::SetReadOnlyMode()
{
    cmdReview->setEnabled(false);
    cmdShowAns->setEnabled(false);
    lblTime->setVisible(false);
    cmdPauseTim->setVisible(false);
    cmdFlash->setCaption(QStringLiteral("&Explanation"));
    cmdFlash->setVisible(false);
    chkBookMark->setVisible(false);
    BookMark->setVisible(false);
    cmdEndExam->setCaption(QStringLiteral("&Close"));
    tmrExamTime->setEnabled(false);
    cmdReset->setVisible(false);
}

void FrmExam::ClearRevFlags()
{
    gblnRevUnans = gblnRevIncorrect = gblnRevBookmark = false;
    intRevCount = 0;
    intRevPos = 0;
    gblnRevAfterGrade = false;
}

// ---------------------------------------------------------------- the question display

void FrmExam::HideQuesFrames()
{
    // The buttons of the answer windows are hidden now, or as soon as they are designed; a panel
    // not designed yet is hidden already.
    m_answerButtonsHidden = true;
    if (CommandButton* simulator = cmdSimulator.designed())
        simulator->setVisible(false);
    if (CommandButton* dnd = cmdDND.designed()) {
        dnd->setEnabled(false);
        dnd->setVisible(false);
    }
    hideTypePanels();
    // The legend, designed for the first graded test shown, is hidden already until then.
    const bool legend = readOnlyMode();
    for (Ctl<Label>* l : {&lblred, &lblgreen, &lblcorans, &lblincorans})
        if (Label* shown = legend ? l->operator->() : l->designed())
            shown->setVisible(legend);
    m_frame.resetChoiceColumn();
}

void FrmExam::DispQuestNOpts(int intCurQId)
{
    // The question's controls are placed where its layout puts them, once each.
    const rt::PlaceOnce once;
    // Past a choice question's header and options only the read-only modes read on (each option's
    // verdict, the explanation): those reads share a read transaction, which other types leave early.
    std::optional<rt::Transaction> reads;
    if (readOnlyMode())
        reads.emplace(*gconODBC);
    auto endReads = [&reads] {
        if (reads) {
            reads->commit();
            reads.reset();
        }
    };
    HideQuesFrames();
    m_frame.LoadFontSize();
    // A question the bank lacks shows an empty question area with its id and position.
    const bool found = m_frame.PopulateQues(intCurQId);
    if (strQuestType != qtype::kSingle && strQuestType != qtype::kMultiple)
        endReads();
    if (found)
        m_registry.display(strQuestType);
    if (readOnlyMode())
        m_choice.ShowCorrectAnsRev();
    m_frame.HideQuesTemplates();
    lblQId->setCaption(QString::number(gintQId));
    const bool reviewCount = gblnRevBookmark || gblnRevUnans || gblnRevIncorrect || gblnRevAfterGrade;
    // Within a pass the position stays inside the pass (from 1 to its size), however far an
    // end-of-list move stepped.
    if (reviewCount)
        lblslno->setCaption(QString::number(std::clamp(intRevPos, 1, std::max(intRevCount, 1))) + QStringLiteral(" of ") +
                            QString::number(intRevCount));
    else
        lblslno->setCaption(QString::number(mintCurQuesInd) + QStringLiteral(" of ") + QString::number(gintQuestCount));
    showMarksReadWithHeader(found);
    endReads();
}

void FrmExam::mnuIncFont_Click() { m_choice.mnuIncFont_Click(); }
void FrmExam::mnuDecFont_Click() { m_choice.mnuDecFont_Click(); }

// ---------------------------------------------------------------- bookmarks

// ---------------------------------------------------------------- answers

void FrmExam::SaveSingleAns()
{
    if (storeChoiceAns(false))
        SetIncorrectS();
}

void FrmExam::SaveMultAns()
{
    if (storeChoiceAns(true))
        SetIncorrectM();
}

// Both judge the rows just stored by the grading's own rules, so the review of incorrect
// questions and the grade never disagree: single choice is right when the stored choice is the
// question's first correct option (content without a correct option cannot be answered right),
// multiple choice only when the ticked options are exactly the correct ones.
void FrmExam::SetIncorrectS()
{
    Grader::SetIncorrectFlag(*gconODBC, gintQId, Grader::judgeQuestion(*gconODBC, gintQId, qtype::kSingle).verdict);
}

void FrmExam::SetIncorrectM()
{
    Grader::SetIncorrectFlag(*gconODBC, gintQId, Grader::judgeQuestion(*gconODBC, gintQId, qtype::kMultiple).verdict);
}

// ---------------------------------------------------------------- show answer and reset

void FrmExam::cmdReset_Click()
{
    // Show Ans ends before the question, also when the candidate then keeps the answer.
    if (cmdShowAns->BackColor() == vbWhite)
        cmdShowAns->setBackColor(syscolor::ButtonFace);
    if (MsgBox(QStringLiteral("Do you want to reset the answers?"), vbYesNo | vbQuestion, QStringLiteral("Reset")) ==
        vbNo)
        return;
    m_registry.reset(strQuestType);
}

// ---------------------------------------------------------------- moving through the list

using exam::Pass;
using exam::activePass;
using exam::filterActive;
using exam::firstRow;
using exam::moveSql;

bool FrmExam::storesOnMove() const { return !gblnRevAfterGrade && !gblnSavedResRev; }

void FrmExam::showQuestionAt(int index)
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds where Index = ? "), {index});
    if (rs.Eof()) {
        // No question on screen: there is nothing to show again, only the boxes to restore.
        LoadBookMarkState();
        return;
    }
    const int qid = rs.Fields(0).toInt();
    rs.Close();
    ClearQuesControls(strQuestType);
    DispQuestNOpts(qid);
}

void FrmExam::ResetScrollNNav()
{
    panelBarsToTop();
    if (!cmdnext->Enabled())
        cmdnext->setEnabled(true);
    if (!cmdPrev->Enabled())
        cmdPrev->setEnabled(true);
    if (cmdShowAns->BackColor() == vbWhite)
        cmdShowAns->setBackColor(syscolor::ButtonFace);
}

void FrmExam::ClearQuesControls(const QString& type)
{
    // Next and Previous hand a choice column on to the question that follows instead.
    const bool multiple = type == qtype::kMultiple;
    if (m_columnHandOver && (multiple || type == qtype::kSingle) && m_frame.keepColumn(multiple)) {
        intAnsLbls = 0;
        intQuestLbls = 0;
        return;
    }
    m_registry.clear(type);
}

// ---------------------------------------------------------------- filtered passes

void FrmExam::startPass(const QString& countSql, const QString& listSql, const QString& emptyMessage, bool& flag,
                        bool clearScreen)
{
    intRevCount = 0;
    intRevPos = 0;
    intRevCount = countOf(countSql, {});
    Recordset rs = gconODBC->OpenRecordset(listSql);
    if (rs.Eof()) {
        rs.Close();
        MsgBox(emptyMessage, vbOKOnly);
        flag = false;
        return;
    }
    mintCurQuesInd = rs.Fields(0).toInt();
    const int qid = rs.Fields(1).toInt();
    rs.Close();
    intRevPos = 1;
    if (clearScreen)
        ClearQuesControls(strQuestType);
    DispQuestNOpts(qid);
}

void FrmExam::rev_bookmarkques()
{
    startPass(QStringLiteral("select count(*) from QuestIds where Bookmarked=1"),
              QStringLiteral("select Index,Qid from QuestIds where Bookmarked=1 order by Index LIMIT 1"),
              QStringLiteral("Bookmarked questions are not available"), gblnRevBookmark, true);
}

void FrmExam::rev_unansques()
{
    startPass(QStringLiteral("select count(*) from QuestIds where Attempted=0"),
              QStringLiteral("select Index,Qid from QuestIds where Attempted=0 order by Index LIMIT 1"),
              QStringLiteral("Unanswered questions are not available"), gblnRevUnans, true);
}

void FrmExam::rev_incorrectques()
{
    // The review after grading keeps its own flag. The grade window may start it over while a
    // question of the review is on screen; when the window has just opened for it, nothing is
    // on screen and the clearing has nothing to do.
    const bool afterGrade = gblnRevAfterGrade && !gblnRevIncorrect;
    startPass(QStringLiteral("select count(*) from QuestIds where Incorrect=1"),
              QStringLiteral("select Index,Qid from QuestIds where Incorrect=1 order by Index LIMIT 1"),
              QStringLiteral("Incorrect questions are not available"), afterGrade ? gblnRevAfterGrade : gblnRevIncorrect,
              true);
}

// ---------------------------------------------------------------- the adaptive selection

void FrmExam::ShowFirstAdapQues()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds where DiffLvl = 'B' ORDER BY Index "));
    if (rs.Eof())
        return;
    strDiffLvl = QStringLiteral("B");
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["QId"].toInt();
    rs.Close();
    numberAdapQues();
    intAdapDone += 1;
    DispQuestNOpts(qid);
}

int FrmExam::CountIncorrectQues()
{
    intRevCount = countOf(QStringLiteral("select count(*) from QuestIds where Incorrect=1"), {});
    return intRevCount;
}

int FrmExam::CountUnansQues()
{
    intRevCount = 0;
    intRevPos = 0;
    intRevCount = countOf(QStringLiteral("select count(*) from QuestIds where Attempted=0"), {});
    return intRevCount;
}

int FrmExam::CountBookmarkQues()
{
    intRevCount = countOf(QStringLiteral("select count(*) from QuestIds where Bookmarked=1"), {});
    return intRevCount;
}

// ---------------------------------------------------------------- the window's own events

void FrmExam::Form_Resize() { m_resize.resized(); }

void FrmExam::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode != vbFormControlMenu && unloadMode != vbFormCode)
        return;
    const int gradeState = gstrWinState.toInt();
    if (gblnRevAfterGrade || gblnSavedResRev) {
        // A graded test: nothing to ask and nothing to save.
        ClearRevFlags();
        frmGrade.setWindowState(gradeState);
        return;
    }
    // At the time-out the time is up: the exam ends without asking.
    if (!m_timedOut) {
        m_askingToEnd = true;
        const int answer = MsgBox(QStringLiteral("Do you want to end the exam"), vbYesNo, QStringLiteral("End Exam"));
        m_askingToEnd = false;
        if (answer == vbNo) {
            cancel = -1;
            return;
        }
    }
    // The countdown stops first, so that no tick runs while the test is handed over.
    tmrExamTime->setEnabled(false);
    {
        // The last answer and the end of the exam's bookmarks are stored as one.
        KnownIfStored known(*this);
        rt::Transaction batch(*gconODBC);
        SaveBookMark();
        SaveAnswer(strQuestType);
        gconODBC->Execute(QStringLiteral("DELETE * from BookMark where Deleted = 1 "));
        gconODBC->Execute(QStringLiteral("DELETE * from BookMarkExam"));
        batch.commit();
    }
    ClearRevFlags();
    // Touching the grade window loads it, and its load grades the answers just saved.
    frmGrade.setWindowState(gradeState);
    if (unloadMode == vbFormCode)
        rt::Unload(frmReview);
    // A test that ran out of time offers no review of its incorrect questions.
    if (m_timedOut)
        frmGrade.cmdrevincor->setEnabled(false);
    frmGrade.Load();
    frmGrade.Show();
}

void FrmExam::cmdEndExam_Click() { rt::Unload(*this); }

void FrmExam::exit_Click() { ExitToLauncher(); }

void FrmExam::mnuCont_Click() { ShowHelpContents(); }
void FrmExam::mnuDisc_Click() { ShowDisclaimer(); }
void FrmExam::mnuAbout_Click() { frmAbout.Show(); }

// The review list is built anew at every Review: one left loaded (hidden by a pass it started)
// goes as soon as this window is active again.
void FrmExam::Form_Activate() { rt::Unload(frmReview); }

// ---------------------------------------------------------------- the countdown

bool FrmExam::timeOutMustWait() const
{
    // The handler that asked goes on with its work once the box is answered; ending the exam
    // under it would leave it working on a window that is gone.
    if (m_askingToEnd)
        return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMessageBox*>(w))
            return true;
    return false;
}

// ---------------------------------------------------------------- windows over the exam window

// ---------------------------------------------------------------- D: the matching window

void FrmExam::cmdDND_Click() { openDragWindow(false); }

void FrmExam::openDragWindow(bool toShowAnswer)
{
    OpenMark open(blnDragOpen);
    if (toShowAnswer)
        mblnFromShAns = true;
    frmDrag.setOpener(&m_dragOpener);
    frmDrag.Load();
    frmDrag.Show(vbModal);
}

// Only while this window is loaded: touching its button would load it again.
void FrmExam::dragShowAnsOff()
{
    CommandButton* showAns = cmdShowAns.peek();
    if (showAns && showAns->BackColor() == vbWhite)
        showAns->setBackColor(syscolor::ButtonFace);
}

void FrmExam::showReviewTip(bool shown)
{
    // One not designed yet is hidden already.
    if (!shown && !revtooltip.designed())
        return;
    revtooltip->setVisible(shown);
    // Over the question's own texts, which are placed after it.
    if (shown)
        revtooltip->widget()->raise();
}

void FrmExam::containerMouseMove(Control* container, double x, double y)
{
    QWidget* area = container->widget();
    if (area && area->childAt(Screen::toPixelsX(x), Screen::toPixelsY(y)))
        return;
    showReviewTip(false);
}

void FrmExam::Form_MouseMove(int button, int shift, double x, double y)
{
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    showReviewTip(false);
}

// The feedback window and the About box carry no time and no mark, but nothing may stay open
// over a test that has ended.
void FrmExam::closeUntimedWindows()
{
    for (Form* over : {static_cast<Form*>(&frmfeedback), static_cast<Form*>(&frmAbout)})
        if (over->isLoaded())
            rt::Unload(*over);
}
