#include "exam/frmExam.h"

#include "exam/ListStepper.h"
#include "exam/NewTestReset.h"
#include "exam/SaveBatch.h"
#include "exam/frmReview.h"
#include "presenters/AnswerRows.h"
#include "presenters/RouterSim.h"
#include "presenters/frmDrag.h"
#include "presenters/frmExhibit.h"
#include "presenters/frmFlashCard.h"
#include "presenters/frmsimultor.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "shell/frmfeedback.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace rt;
using presenters::labelText;
using presenters::readOnlyMode;

FrmExam frmExam;

namespace {
// The smallest size the window keeps while it is shown normally, in twips.
constexpr double kMinWidth = 12255;
constexpr double kMinHeight = 8760;
// The screen the window was laid out for, in pixels.
constexpr float kDesignScreenWidth = 800;
constexpr float kDesignScreenHeight = 600;

const QString kFace = QStringLiteral("Book Antiqua");
constexpr double kPoints = 11.25;

// A result file is named by a bare file name inside its folder; anything else names no file of
// ours and is left alone.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

int countOf(const QString& sql, const Params& params)
{
    Recordset rs = gconODBC->OpenRecordset(sql, params);
    const int n = rs.Eof() ? 0 : rs.Fields(0).toInt();
    rs.Close();
    return n;
}

const QString kReviewTip = QStringLiteral(
    "Lists all the questions for this exam and allows to select a specific question. Also allows retaking "
    "unanswered,bookmarked, & incorrect questions.");

// The window's own empty area has no control of its own to report a move of the pointer: this
// reports the moves that reach the client area itself, not those passed up from a control on it.
class EmptyAreaMoves : public QObject {
public:
    EmptyAreaMoves(QWidget* area, std::function<void(int, int, double, double)> moved)
        : QObject(area), m_area(area), m_moved(std::move(moved))
    {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_area || event->type() != QEvent::MouseMove)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = me->position().toPoint();
        if (m_area->childAt(at))
            return false;
        m_moved(mouseButtonsOf(me->buttons()), shiftStateOf(me->modifiers()), Screen::toTwipsX(at.x()),
                Screen::toTwipsY(at.y()));
        return false;
    }

private:
    QWidget* m_area;
    std::function<void(int, int, double, double)> m_moved;
};

// A child window is marked open for the countdown while the handler that shows it modally waits;
// the mark goes when the handler resumes, also when the window's load or show failed.
class OpenMark {
public:
    explicit OpenMark(bool& flag) : m_flag(flag) { m_flag = true; }
    ~OpenMark() { m_flag = false; }
    OpenMark(const OpenMark&) = delete;
    OpenMark& operator=(const OpenMark&) = delete;

private:
    bool& m_flag;
};
}  // namespace

FrmExam::FrmExam() : Form(QStringLiteral("frmExam"))
{
    m_presenters.bind(QStringLiteral("S"), [this] { m_choice.DispSingleAns(); });
    m_presenters.bind(QStringLiteral("M"), [this] { m_choice.DispMultAns(); });
    m_saves.bind(QStringLiteral("S"), [this] { SaveSingleAns(); });
    m_saves.bind(QStringLiteral("M"), [this] { SaveMultAns(); });
    m_clears.bind(QStringLiteral("S"), [this] { clearChoiceControls(false); });
    m_clears.bind(QStringLiteral("M"), [this] { clearChoiceControls(true); });
    m_showAns.bind(QStringLiteral("S"), [this] { showChoiceAns(); });
    m_showAns.bind(QStringLiteral("M"), [this] { showChoiceAns(); });
    m_hideAns.bind(QStringLiteral("S"), [this] { hideChoiceAns(false); });
    m_hideAns.bind(QStringLiteral("M"), [this] { hideChoiceAns(true); });
    m_resets.bind(QStringLiteral("S"), [this] { ResetSAns(); });
    m_resets.bind(QStringLiteral("M"), [this] { ResetMAns(); });

    // ---- the other types' rows, one block per type ----
    // Storing, clearing, showing and taking away an answer: the same in the review copy.
    presenters::bindAnswerRows({m_dragText, m_dragPicture, m_fill1, m_fill2, m_hotspot, m_tree, m_testlet, m_simlet},
                               {m_saves, m_clears, m_showAns, m_hideAns}, [this] {
                                   cleardrdropcontrol();
                                   lblnote1->setVisible(false);
                                   lblnote2->setVisible(false);
                               });
    // DT
    m_presenters.bind(QStringLiteral("DT"), [this] { m_dragText.Display(); });
    m_resets.bind(QStringLiteral("DT"), [this] { m_dragText.ResetDTAns(); });

    // DT1
    m_presenters.bind(QStringLiteral("DT1"), [this] { m_dragPicture.DispDragType1(); });
    // Reset clears the picture types and the tree as taking a shown answer away does; the next
    // save stores what is left.
    m_resets.bind(QStringLiteral("DT1"), [this] { m_dragPicture.HideDragType1Ans(); });

    // F1 and F2
    m_presenters.bind(QStringLiteral("F1"), [this] {
        m_fill1.PopulateFillType1qus();
        m_fill1.RestoreFillType1Ans();
    });
    m_presenters.bind(QStringLiteral("F2"), [this] {
        m_fill2.DispFillType2();
        m_fill2.RestoreFillType2Ans();
    });
    m_resets.bind(QStringLiteral("F1"), [this] { m_fill1.ResetF1Ans(); });
    m_resets.bind(QStringLiteral("F2"), [this] { m_fill2.HideFillType2Ans(); });

    // HS and TW
    m_presenters.bind(QStringLiteral("HS"), [this] {
        m_hotspot.PopulateHotspotqus();
        m_hotspot.RestoreHotspotAns();
    });
    m_presenters.bind(QStringLiteral("TW"), [this] { m_tree.DispTreeview(); });
    m_resets.bind(QStringLiteral("HS"), [this] { m_hotspot.hideMarker(); });
    m_resets.bind(QStringLiteral("TW"), [this] { m_tree.removeAnswerNodes(); });

    // TL and SML
    m_presenters.bind(QStringLiteral("TL"), [this] {
        m_testlet.DispTestlet();
        m_testlet.disbletestletctl();
    });
    m_presenters.bind(QStringLiteral("SML"), [this] {
        m_simlet.DispSimlet();
        m_simlet.disblesimletctl();
    });
    m_resets.bind(QStringLiteral("TL"), [this] { m_testlet.ResetTLAns(); });
    m_resets.bind(QStringLiteral("SML"), [this] { m_simlet.ResetSMLAns(); });

    // D: the matching window
    m_showAns.bind(QStringLiteral("D"), [this] { openDragWindow(true); });

    // SIM: the router simulation
    // The question has no panel here: its window opens from Show Ans, and the marks of its
    // commands go when the answer is taken away or reset.
    m_presenters.bind(QStringLiteral("SIM"), [] {});
    m_showAns.bind(QStringLiteral("SIM"), [this] { ShowSimAns(); });
    m_hideAns.bind(QStringLiteral("SIM"), [] { RouterSim::clearTypedCommands(*gconODBC, gintQId); });
    m_resets.bind(QStringLiteral("SIM"), [] { RouterSim::clearTypedCommands(*gconODBC, gintQId); });
}

void FrmExam::createControls()
{
    setCaption(QStringLiteral("EXAM"));
    setDesignClientSize(12135, 7950);
    setFormFont(kFace, kPoints);

    // ---- banner ----
    // The banner's blue runs on to the window's right edge, where the program's mark stands.
    const OleColor bannerBlue = RGB(0x24, 0x68, 0x96);
    auto* banner = design(picexam, "picexam", nullptr, 0, 0, 12135, 1095);
    banner->setBorderStyle(0);
    banner->setBackColor(bannerBlue);
    auto* mark = design(Picture1, "Picture1", nullptr, 11280, 188, 720, 720);
    mark->setBorderStyle(0);
    mark->setBackColor(bannerBlue);
    mark->setStretch(true);
    Module1::showBanner(banner);
    Module1::showProgramIcon(mark);

    // ---- upper bar ----
    auto* bar = design(Frame2, "Frame2", nullptr, 0, 1095, 12135, 1065);
    bar->setBorderStyle(0);
    auto* qidCaption = design(lblQuestID, "lblQuestID", bar, 240, 180, 1380, 300);
    qidCaption->setFontBold(true);
    qidCaption->setCaption(QStringLiteral("QuestionID:"));
    auto* qid = design(lblQId, "lblQId", bar, 1680, 180, 600, 300);
    qid->setCaption(QStringLiteral("QId"));
    qid->setAutoSize(true);
    auto* srCaption = design(lblsrno, "lblsrno", bar, 2760, 180, 780, 300);
    srCaption->setFontBold(true);
    srCaption->setCaption(QStringLiteral("Sl.No."));
    auto* sr = design(lblslno, "lblslno", bar, 3600, 180, 900, 300);
    sr->setCaption(QStringLiteral("slno"));
    sr->setAutoSize(true);
    auto* learnMark = design(chkBookMark, "chkBookMark", bar, 5040, 150, 3135, 360);
    learnMark->setCaption(QStringLiteral("Bookmark this Question"));
    learnMark->Click = [this] { chkBookMark_Click(); };
    auto* examMark = design(BookMark, "BookMark", bar, 5040, 150, 3135, 360);
    examMark->setCaption(QStringLiteral("Bookmark this Question"));
    examMark->Click = [this] { BookMark_Click(); };
    auto* time = design(lblTime, "lblTime", bar, 9720, 120, 2175, 405);
    time->setFont(kFace, 14.25, true);
    time->setAlignment(vbRightJustify);
    time->setCaption(QStringLiteral("Time"));
    auto* reset = design(cmdReset, "cmdReset", bar, 240, 600, 1215, 375);
    reset->setCaption(QStringLiteral("Rese&t"));
    reset->setToolTipText(QStringLiteral("Unchecks answer selected by the candidate for this particular question."));
    reset->Click = [this] { cmdReset_Click(); };
    auto* flash = design(cmdFlash, "cmdFlash", bar, 1575, 600, 1455, 375);
    flash->setCaption(QStringLiteral("&Flash Card"));
    flash->Click = [this] { cmdFlash_Click(); };
    auto* pause = design(cmdPauseTim, "cmdPauseTim", bar, 3150, 600, 1575, 375);
    pause->setCaption(QStringLiteral(" P&ause Timer"));
    pause->Click = [this] { cmdPauseTim_Click(); };
    auto* green = design(lblgreen, "lblgreen", bar, 5160, 660, 255, 255);
    green->setBackColor(presenters::kCorrectColour);
    green->setBorderStyle(1);
    design(lblcorans, "lblcorans", bar, 5520, 630, 1815, 300)->setCaption(QStringLiteral("Correct Answer"));
    auto* red = design(lblred, "lblred", bar, 7560, 660, 255, 255);
    red->setBackColor(presenters::kWrongColour);
    red->setBorderStyle(1);
    design(lblincorans, "lblincorans", bar, 7920, 630, 1935, 300)->setCaption(QStringLiteral("Incorrect Answer"));
    for (Label* l : {green, lblcorans.peek(), red, lblincorans.peek()})
        l->setVisible(false);
    timer(tmrExamTime, "tmrExamTime", 1000, true)->TimerEvent = [this] { tmrExamTime_Timer(); };

    // ---- question area: single and multiple choice ----
    auto* panel = design(fraQuestion, "fraQuestion", nullptr, 0, 2160, 12135, 4785);
    panel->setBorderStyle(0);
    panel->setBackColor(syscolor::WindowBackground);
    panel->setVisible(false);
    auto* bar1 = design(vsbQuestion, "vsbQuestion", panel, 11880, 0, 255, 4740, true);
    bar1->setSmallChange(360);
    bar1->setLargeChange(360);
    bar1->setMin(0);
    bar1->setVisible(false);
    bar1->Change = [this] { m_choice.vsbQuestion_Change(); };
    bar1->Scroll = [this] { m_choice.vsbQuestion_Scroll(); };
    auto templateLabel = [&](ControlArray<Label>& arr, const char* name, double l, double t, double w,
                             const QString& caption) {
        auto* lbl = designElement(arr, name, 0, panel, l, t, w, 300);
        lbl->setBackColor(syscolor::WindowBackground);
        lbl->setWordWrap(true);
        lbl->setAutoSize(true);
        lbl->setCaption(caption);
        lbl->setVisible(false);
        return lbl;
    };
    templateLabel(lblQuest, "lblQuest", 240, 250, 9315, QStringLiteral("Question"));
    auto* opt0 = designElement(optAnswer, "optAnswer", 0, panel, 480, 1080, 255, 300);
    opt0->setBackColor(syscolor::WindowBackground);
    opt0->setVisible(false);
    auto* chk0 = designElement(chkAnswer, "chkAnswer", 0, panel, 480, 1560, 255, 300);
    chk0->setBackColor(syscolor::WindowBackground);
    chk0->setVisible(false);
    templateLabel(lblAnswers, "lblAnswers", 240, 1920, 1455, QStringLiteral("Answer"));
    lblAnswers.Click = [this](int i) { m_choice.lblAnswers_Click(i); };
    templateLabel(lblexplninrev, "lblexplninrev", 240, 2400, 1215, QStringLiteral("Explanation"));
    auto* tip = design(revtooltip, "revtooltip", panel, 8640, 2880, 2775, 1815);
    tip->setFont(kFace, 10);
    tip->setLocked(true);
    tip->setText(kReviewTip);
    tip->setVisible(false);

    // ---- question area: the other types' panels, empty until their presenters fill them ----
    auto typePanel = [&](Ctl<Frame>& slot, const char* name, double top, double height) {
        auto* f = design(slot, name, nullptr, 0, top, 12135, height);
        f->setBorderStyle(0);
        f->setBackColor(syscolor::WindowBackground);
        f->setVisible(false);
        return f;
    };
    auto panelBar = [&](Ctl<ScrollBar>& slot, const char* name, Frame* in, double height, bool vertical = true) {
        auto* b = vertical ? design(slot, name, in, 11880, 0, 255, height, true)
                           : design(slot, name, in, 0, height - 255, 11880, 255, false);
        b->setSmallChange(360);
        b->setLargeChange(360);
        b->setMin(0);
        b->setVisible(false);
        return b;
    };
    panelBar(VScdragdrop, "VScdragdrop", typePanel(FramDragTyp, "FramDragTyp", 2160, 3105), 3105);
    typePanel(Fraselectans, "Fraselectans", 5265, 1680);
    panelBar(VscDragType1, "VscDragType1", typePanel(FraDragType1qus, "FraDragType1qus", 2160, 3345), 3345);
    typePanel(FraDragType1Ans, "FraDragType1Ans", 5505, 1440);
    panelBar(VScFillType1, "VScFillType1", typePanel(FrafillType1, "FrafillType1", 2160, 4785), 4785);
    panelBar(VScFillType2, "VScFillType2", typePanel(FraFillType2, "FraFillType2", 2160, 4785), 4785);
    panelBar(VSchotspot, "VSchotspot", typePanel(FraHSType, "FraHSType", 2160, 4785), 4785);
    panelBar(VSctreeview, "VSctreeview", typePanel(FraTreeviewType, "FraTreeviewType", 2160, 4785), 4785);
    auto* scenario = typePanel(frascnario, "frascnario", 2160, 2145);
    panelBar(VScTestletQus, "VScTestletQus", scenario, 1890);
    panelBar(HScTestletQus, "HScTestletQus", scenario, 2145, false);
    panelBar(VSctestletsubqus, "VSctestletsubqus", typePanel(fratestletqus, "fratestletqus", 4305, 2640), 2640);
    panelBar(VScsiminst, "VScsiminst", typePanel(framsiminst, "framsiminst", 2160, 1575), 1575);
    auto* simletQus = typePanel(framsimletqus, "framsimletqus", 3735, 3210);
    simletQus->setWidth(8055);
    auto* simletBar = panelBar(VScsimletqus, "VScsimletqus", simletQus, 3210);
    simletBar->setLeft(7800);
    auto* sim = typePanel(Framsimactx, "Framsimactx", 3735, 3210);
    sim->setLeft(8055);
    sim->setWidth(4080);
    auto* simExhibit = design(Command1, "Command1", sim, 1080, 1320, 1815, 435);
    simExhibit->setCaption(QStringLiteral("Ex&hibit"));
    simExhibit->Click = [this] { Command1_Click(); };

    // ---- the presenters design their controls inside their panels, one block per type ----
    // DT
    m_dragText.designControls(*this);

    // DT1
    m_dragPicture.designControls(*this);

    // F1 and F2
    m_fill1.designControls(*this);
    m_fill2.designControls(*this);

    // HS and TW
    m_hotspot.designControls(*this);
    m_tree.designControls(*this);

    // TL and SML
    m_testlet.designControls(*this);
    m_simlet.designControls(*this);

    // ---- lower bar ----
    auto* lower = design(Frame1, "Frame1", nullptr, 0, 6945, 12135, 1005);
    lower->setBorderStyle(0);
    auto* showAns = design(cmdShowAns, "cmdShowAns", lower, 240, 120, 1335, 435);
    showAns->setCaption(QStringLiteral("S&how Ans"));
    showAns->Click = [this] { cmdShowAns_Click(); };
    auto* exhibit = design(cmdExhibit, "cmdExhibit", lower, 1695, 120, 1335, 435);
    exhibit->setCaption(QStringLiteral(" &Exhibit"));
    exhibit->Click = [this] { cmdExhibit_Click(); };
    auto* simulator = design(cmdSimulator, "cmdSimulator", lower, 3150, 120, 1335, 435);
    simulator->setCaption(QStringLiteral(" &Simulator"));
    simulator->Click = [this] { cmdSimulator_Click(); };
    auto* dnd = design(cmdDND, "cmdDND", lower, 3150, 120, 1335, 435);
    dnd->setCaption(QStringLiteral(" &Drag && Drop"));
    dnd->setEnabled(false);
    dnd->setVisible(false);
    dnd->Click = [this] { cmdDND_Click(); };
    auto* prev = design(cmdPrev, "cmdPrev", lower, 6120, 120, 1335, 435);
    prev->setCaption(QStringLiteral(" &Previous"));
    prev->Click = [this] { cmdPrev_Click(); };
    auto* next = design(cmdnext, "cmdnext", lower, 7575, 120, 1335, 435);
    next->setCaption(QStringLiteral("&Next"));
    next->Click = [this] { cmdnext_Click(); };
    auto* review = design(cmdReview, "cmdReview", lower, 9030, 120, 1335, 435);
    review->setCaption(QStringLiteral("Re&view"));
    review->Click = [this] { cmdReview_Click(); };
    auto* end = design(cmdEndExam, "cmdEndExam", lower, 10485, 120, 1455, 435);
    end->setCaption(QStringLiteral("End E&xam"));
    end->Click = [this] { cmdEndExam_Click(); };
    auto* feedback = design(lblsendfeedback, "lblsendfeedback", lower, 240, 660, 1575, 300);
    feedback->setCaption(QStringLiteral("Send feedback"));
    feedback->setFontUnderline(true);
    feedback->setForeColor(vbBlue);
    feedback->setToolTipText(QStringLiteral("Click here to send the question feedback"));
    feedback->Click = [this] { lblsendfeedback_Click(); };
    auto* examName = design(lblExamName, "lblExamName", lower, 4200, 660, 7695, 300);
    examName->setAlignment(vbRightJustify);
    examName->setFontBold(true);
    examName->setCaption(QStringLiteral("Exam Name"));

    // ---- menus ----
    auto* fileMenu = menu(file, "file", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", fileMenu, QStringLiteral("T&rivane"));
    trivane->setEnabled(false);
    menu(mnuLM, "mnuLM", trivane, QStringLiteral("&Learn Mode"));
    auto* cmLin = menu(mnuCMLin, "mnuCMLin", trivane, QStringLiteral("&Cert Mode(Linear)"));
    menuElement(mnuExamLin, "mnuExamLin", 0, cmLin, QStringLiteral("Exam"));
    auto* cmAdap = menu(mnuCMAdap, "mnuCMAdap", trivane, QStringLiteral("&Cert Mode(Adaptive)"));
    menuElement(mnuExamAdap, "mnuExamAdap", 0, cmAdap, QStringLiteral("Exam"));
    menu(mnuln, "mnuln", fileMenu, QStringLiteral("-"));
    menu(exit, "exit", fileMenu, QStringLiteral("&Exit"))->Click = [this] { exit_Click(); };

    auto* optionsMenu = menu(options, "options", nullptr, QStringLiteral("&Options"));
    menu(mnuSavRes, "mnuSavRes", optionsMenu, QStringLiteral("&Manage Saved Results"))->setEnabled(false);
    auto* user = menu(mnuUser, "mnuUser", optionsMenu, QStringLiteral("User"));
    user->setChecked(true);
    user->setEnabled(false);
    menu(mnuAdminConfig, "mnuAdminConfig", optionsMenu, QStringLiteral("Admin"))->setEnabled(false);
    auto* size = menu(mnuTxtSize, "mnuTxtSize", optionsMenu, QStringLiteral("Text Si&ze"));
    auto* inc = menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"));
    inc->setShortcut(QStringLiteral("Ctrl+I"));
    inc->Click = [this] { mnuIncFont_Click(); };
    auto* dec = menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"));
    dec->setShortcut(QStringLiteral("Ctrl+D"));
    dec->Click = [this] { mnuDecFont_Click(); };
    menu(mnuPrint, "mnuPrint", optionsMenu, QStringLiteral("&Print Screen"))->setEnabled(false);

    auto* helpMenu = menu(help, "help", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", helpMenu, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", helpMenu, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", helpMenu, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };

    // ---- the review tooltip follows the pointer ----
    review->MouseMove = [this](int, int, double, double) { showReviewTip(true); };
    for (Ctl<CommandButton>* b : {&cmdEndExam, &cmdnext, &cmdPrev, &cmdShowAns})
        (*b)->MouseMove = [this](int, int, double, double) { showReviewTip(false); };
    for (Control* c : std::initializer_list<Control*>{lower, bar, panel})
        c->MouseMove = [this, c](int, int, double x, double y) { containerMouseMove(c, x, y); };
    new EmptyAreaMoves(clientArea(), [this](int button, int shift, double x, double y) {
        dispatch([&] { Form_MouseMove(button, shift, x, y); });
    });
}

// ---------------------------------------------------------------- creation and load

void FrmExam::Form_Initialize()
{
    // The window starts from nothing: whatever the last load held went with its controls.
    strQuestType = QStringLiteral("UA");
    intAnsLbls = intQuestLbls = mintCurQuesInd = 0;
    mblnFromShAns = false;
    intHrs = intMins = intSecs = 0;
    blnSimOpen = blnDragOpen = blnExhibitOpen = blnReviewOpen = blnFlashOpen = false;
    intRevCount = intRevPos = 0;
    strWinState.clear();
    intQuesTops.assign(1, 0);
    intExplTops.assign(1, 0);
    intOptAnsId.assign(1, 0);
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
    sngXScale = gintScreenPixels[0] / kDesignScreenWidth;
    sngYScale = gintScreenPixels[1] / kDesignScreenHeight;
    setScaleMode(1);
    bool flag = true;
    ScaleFormControls(sngXScale, sngYScale, *this, flag);
    setTop(0);
}

void FrmExam::Form_Load()
{
    ++m_loadGeneration;
    if (!gstrWinState.isEmpty() && gstrWinState.toInt() == vbMaximized)
        ResizeForm(*this);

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
    revtooltip->setVisible(false);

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
    // The answer columns of this test's questions go back to unanswered. One transaction, so
    // that the reset happens as a whole or not at all, and with one write to disk.
    gconODBC->beginTransaction();
    try {
        NewTestReset::run(*gconODBC);
        DeleteSimufile();
        gconODBC->commit();
    } catch (...) {
        gconODBC->rollback();
        throw;
    }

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
    // The console transcript exists and is empty at the start of every test. Nothing during the
    // test reads it, so a folder that cannot take it does not keep the test from starting.
    QFile transcript(Module1::programFolder() + QStringLiteral("/SimCmds.txt"));
    if (transcript.open(QIODevice::WriteOnly | QIODevice::Truncate))
        transcript.close();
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

QString FrmExam::timeText(int hours, int minutes, int seconds)
{
    auto two = [](int v) { return (v < 10 ? QStringLiteral("0") : QString()) + QString::number(v); };
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

void FrmExam::DeleteSimufile()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select Simuresfilename from Simulator_Confpath where Simuresfilename<>null"));
    const QString folder = Module1::programFolder() + QStringLiteral("/Simures/");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = rs["Simuresfilename"].toString();
        // Only a file of the result folder; one that is already gone is simply not there.
        if (isBareFileName(name))
            QFile::remove(folder + name + QStringLiteral(".txt"));
    }
    rs.Close();
    gconODBC->Execute(QStringLiteral("update Simulator_Confpath set Simuresfilename = null"));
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
    cmdSimulator->setVisible(false);
    cmdDND->setEnabled(false);
    cmdDND->setVisible(false);
    for (Ctl<Frame>* f : {&FramDragTyp, &Fraselectans, &FraDragType1qus, &FraDragType1Ans, &FrafillType1, &FraHSType,
                          &FraTreeviewType, &FraFillType2, &Framsimactx, &framsiminst, &framsimletqus, &frascnario,
                          &fratestletqus})
        (*f)->setVisible(false);
    for (Ctl<ScrollBar>* b : {&VScdragdrop, &VScFillType1, &VScFillType2, &VSctreeview, &VSchotspot, &VscDragType1,
                              &HScTestletQus})
        (*b)->setVisible(false);
    const bool legend = readOnlyMode();
    for (Ctl<Label>* l : {&lblred, &lblgreen, &lblcorans, &lblincorans})
        (*l)->setVisible(legend);
    m_frame.resetChoicePanel();
}

void FrmExam::DispQuestNOpts(int intCurQId)
{
    HideQuesFrames();
    m_frame.LoadFontSize();
    // A question the bank lacks shows an empty question area with its id and position.
    if (m_frame.PopulateQues(intCurQId))
        m_presenters.present(strQuestType);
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
    LoadBookMarkState();
}

void FrmExam::ArrangeQuestNOpts() { m_choice.ArrangeQuestNOpts(); }

void FrmExam::ArrangeExamFrames()
{
    auto bottom = [](Control* c) { return c->Top() + c->Height(); };
    picexam->setTop(0);
    picexam->setLeft(0);
    Frame2->setLeft(0);
    Frame2->setWidth(Width());
    Frame2->setTop(bottom(picexam.peek()));
    fraQuestion->setTop(bottom(Frame2.peek()));
    fraQuestion->setLeft(0);
    fraQuestion->setWidth(Width());
    for (Ctl<Frame>* f : {&FraHSType, &FraFillType2, &FrafillType1, &FraTreeviewType})
        (*f)->Move(0, fraQuestion->Top(), Width(), fraQuestion->Height());
    Fraselectans->setWidth(Width());
    FraDragType1Ans->setLeft(0);
    FraDragType1Ans->setTop(bottom(FraDragType1qus.peek()));
    FraDragType1Ans->setWidth(Width());
    Frame1->setTop(bottom(fraQuestion.peek()));
    Frame1->setWidth(Width());
    setHeight(8490);
}

void FrmExam::mnuIncFont_Click() { m_choice.mnuIncFont_Click(); }
void FrmExam::mnuDecFont_Click() { m_choice.mnuDecFont_Click(); }

// ---------------------------------------------------------------- bookmarks

namespace {
// The statements of one bookmark table: the Exam Mode box keeps BookMarkExam, the Learn Mode
// box BookMark.
struct MarkTable {
    const char* count;
    const char* insert;
    const char* remove;
};
const MarkTable kExamMarks{"SELECT count(*) FROM BookMarkExam where QId = ? ", "INSERT INTO BookMarkExam (QId) VALUES (?)",
                           "Delete from BookMarkExam where QId = ? "};
const MarkTable kLearnMarks{"SELECT count(*) FROM BookMark where QId = ? ", "INSERT INTO BookMark (QId) VALUES (?)",
                            "Delete from BookMark where QId = ? "};

int markCount(const MarkTable& t) { return countOf(QString::fromLatin1(t.count), {gintQId}); }

// A ticked box leaves exactly one row, whatever the table held.
void keepMark(const MarkTable& t)
{
    if (markCount(t) == 0)
        gconODBC->Execute(QString::fromLatin1(t.insert), {gintQId});
}

void boxClicked(const CheckBox& box, const MarkTable& t)
{
    if (box.Value() == vbChecked)
        keepMark(t);
    else
        gconODBC->Execute(QString::fromLatin1(t.remove), {gintQId});
}

}  // namespace

void FrmExam::BookMark_Click()
{
    if (!m_markingByCode)
        boxClicked(*BookMark, kExamMarks);
}

void FrmExam::chkBookMark_Click()
{
    if (!m_markingByCode)
        boxClicked(*chkBookMark, kLearnMarks);
}

void FrmExam::LoadBookMarkState()
{
    const int exam = markCount(kExamMarks);
    const int learn = markCount(kLearnMarks);
    m_markingByCode = true;
    BookMark->setValue(exam == 1 ? vbChecked : vbUnchecked);
    chkBookMark->setValue(learn == 1 ? vbChecked : vbUnchecked);
    m_markingByCode = false;
}

void FrmExam::SaveBookMark()
{
    // Both boxes, whichever is shown: the hidden one may carry a bookmark of the other mode,
    // which stays as it is. Nothing is ever deleted here.
    for (auto [box, table] : {std::pair{&*chkBookMark, &kLearnMarks}, std::pair{&*BookMark, &kExamMarks}}) {
        if (box->Value() != vbChecked)
            continue;
        m_markingByCode = true;
        box->setValue(vbUnchecked);
        m_markingByCode = false;
        keepMark(*table);
    }
}

void FrmExam::SetBookmarkedFlag()
{
    // The flag only ever goes to 1: a bookmark removed later still leaves the question in the
    // bookmark filter.
    if (markCount(gblnExamMode ? kExamMarks : kLearnMarks) != 0)
        gconODBC->Execute(QStringLiteral("update QuestIds set Bookmarked=1 where Qid=?"), {gintQId});
}

void FrmExam::RemBookMark()
{
    // Kept for marking a lasting bookmark for removal at the end of the test; no command of the
    // window offers it.
    if (MsgBox(QStringLiteral("Do You Want to Remove Book Mark for this Question"), vbYesNo,
               QStringLiteral("BookMarking")) == vbYes)
        gconODBC->Execute(QStringLiteral("UPDATE BookMark SET Deleted  = 1 where QId = ? "), {gintQId});
}

// ---------------------------------------------------------------- answers

void FrmExam::SaveAnswer(const QString& type)
{
    SaveBatch batch;
    m_saves.present(type);
    batch.commit();
}

void FrmExam::SaveSingleAns()
{
    gconODBC->Execute(QStringLiteral("DELETE * from AnsSelected where QId = ? "), {gintQId});
    for (int i : optAnswer.indexes()) {
        if (i < 1 || i >= (int)intOptAnsId.size() || !optAnswer(i)->Value())
            continue;
        gconODBC->Execute(QStringLiteral("INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)"), {gintQId, intOptAnsId[i]});
        SetAttempted();
    }
    SetIncorrectS();
}

void FrmExam::SaveMultAns()
{
    gconODBC->Execute(QStringLiteral("DELETE * from AnsSelected where QId = ? "), {gintQId});
    bool chosen = false;
    for (int i : chkAnswer.indexes()) {
        if (i < 1 || i >= (int)intOptAnsId.size() || chkAnswer(i)->Value() != vbChecked)
            continue;
        gconODBC->Execute(QStringLiteral("INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)"), {gintQId, intOptAnsId[i]});
        chosen = true;
    }
    if (chosen)
        SetAttempted();
    SetIncorrectM();
}

// Both judge the rows just stored by the grading's own rules, so the review of incorrect
// questions and the grade never disagree: single choice is right when the stored choice is the
// question's first correct option (content without a correct option cannot be answered right),
// multiple choice only when the ticked options are exactly the correct ones.
void FrmExam::SetIncorrectS()
{
    Grader::SetIncorrectFlag(*gconODBC, gintQId, Grader::judgeQuestion(*gconODBC, gintQId, QStringLiteral("S")).verdict);
}

void FrmExam::SetIncorrectM()
{
    Grader::SetIncorrectFlag(*gconODBC, gintQId, Grader::judgeQuestion(*gconODBC, gintQId, QStringLiteral("M")).verdict);
}

void FrmExam::SetAttempted() { presenters::SetAttempted(); }

// ---------------------------------------------------------------- show answer and reset

void FrmExam::cmdShowAns_Click()
{
    panelBarsToTop();
    if (cmdShowAns->BackColor() == vbWhite) {
        cmdShowAns->setBackColor(syscolor::ButtonFace);
        m_hideAns.present(strQuestType);
        return;
    }
    if (cmdShowAns->BackColor() == syscolor::ButtonFace)
        cmdShowAns->setBackColor(vbWhite);
    if (!m_showAns.present(strQuestType))
        showChoiceAns();
}

void FrmExam::showChoiceAns()
{
    const bool single = strQuestType == QLatin1String("S");
    const bool multiple = strQuestType == QLatin1String("M");
    Recordset correct = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Index FROM Answers WHERE QId = ? and CorrectAns = 1 "), {gintQId});
    while (!correct.Eof()) {
        const int key = correct.Fields(QStringLiteral("Index")).toInt();
        Recordset order = gconODBC->OpenRecordset(QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? "), {gintQId});
        for (int k = 1; !order.Eof(); ++k, order.MoveNext()) {
            if (order.Fields(QStringLiteral("AnsId")).toInt() != key)
                continue;
            // Content whose option was never loaded on screen has nothing to mark.
            if (Label* text = lblAnswers.peek(k))
                text->setBackColor(presenters::kCorrectColour);
            Control* box = nullptr;
            if (single && optAnswer.exists(k)) {
                optAnswer(k)->setValue(true);
                box = optAnswer(k);
            } else if (multiple && chkAnswer.exists(k)) {
                chkAnswer(k)->setValue(vbChecked);
                box = chkAnswer(k);
            }
            // A correct option below the panel's bottom scrolls the panel to it.
            if (box && box->Top() + box->Height() > fraQuestion->Height())
                vsbQuestion->setValue(presenters::wholeTwips(box->Top()));
            break;
        }
        order.Close();
        if (single)
            break;
        correct.MoveNext();
    }
    correct.Close();
}

void FrmExam::hideChoiceAns(bool multiple)
{
    if (multiple)
        ResetMAns();
    else
        ResetSAns();
}

void FrmExam::cmdReset_Click()
{
    // Show Ans ends before the question, also when the candidate then keeps the answer.
    if (cmdShowAns->BackColor() == vbWhite)
        cmdShowAns->setBackColor(syscolor::ButtonFace);
    if (MsgBox(QStringLiteral("Do you want to reset the answers?"), vbYesNo | vbQuestion, QStringLiteral("Reset")) ==
        vbNo)
        return;
    m_resets.present(strQuestType);
}

void FrmExam::ResetSAns()
{
    for (int i : optAnswer.indexes()) {
        if (!optAnswer(i)->Value())
            continue;
        optAnswer(i)->setValue(false);
        if (Label* text = lblAnswers.peek(i))
            text->setBackColor(syscolor::WindowBackground);
        break;
    }
}

void FrmExam::ResetMAns()
{
    for (int i : chkAnswer.indexes()) {
        if (chkAnswer(i)->Value() != vbChecked)
            continue;
        chkAnswer(i)->setValue(vbUnchecked);
        if (Label* text = lblAnswers.peek(i))
            text->setBackColor(syscolor::WindowBackground);
    }
}

// ---------------------------------------------------------------- moving through the list

using exam::Pass;
using exam::activePass;
using exam::filterActive;
using exam::firstRow;
using exam::moveSql;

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

// A move stores what the candidate did on the question being left before it asks for the
// next one. At the end of the list each empty attempt steps one position back and tries again,
// with the end-of-list message every time, so that the nearest question the filter still keeps
// is shown. When the filter keeps no question at all on that side any more, the stepping could
// never find one: the move then ends at once and the question on screen stays.
void FrmExam::moveInList(bool forward)
{
    ResetQuesView();
    const Pass pass = activePass(forward);
    const int step = forward ? 1 : -1;
    Ctl<CommandButton>& onward = forward ? cmdnext : cmdPrev;
    Ctl<CommandButton>& back = forward ? cmdPrev : cmdnext;
    const int generation = m_loadGeneration;
    for (;;) {
        if (!back->Enabled())
            back->setEnabled(true);
        intPrevQuesInd = mintCurQuesInd;
        {
            SaveBatch batch;
            SaveBookMark();
            if (!gblnRevAfterGrade && !gblnSavedResRev)
                SaveAnswer(strQuestType);
            SetBookmarkedFlag();
            batch.commit();
        }

        int qid = 0, index = 0;
        if (firstRow(moveSql(pass, forward), mintCurQuesInd, qid, index)) {
            ClearQuesControls(strQuestType);
            mintCurQuesInd = index;
            intRevPos += step;
            if (filterActive() && intRevPos < 1)
                intRevPos = 1;
            DispQuestNOpts(qid);  // ticks the bookmark boxes too
            return;
        }

        onward->setEnabled(false);
        MsgBox(forward ? QStringLiteral("You are at the last question") : QStringLiteral("You are at the first question"),
               vbOKOnly | vbInformation);
        // The countdown runs on while the message waits: a test that ran out of time meanwhile
        // has been handed to grading, and this window is gone or holds another test.
        if (!isLoaded() || m_loadGeneration != generation)
            return;
        // Stepping on finds something only while the filter keeps a question at or beyond this
        // position on the side the move came from.
        int keptQid = 0, keptIndex = 0;
        if (!firstRow(moveSql(pass, !forward), intPrevQuesInd + step, keptQid, keptIndex)) {
            showQuestionAt(intPrevQuesInd);
            return;
        }
        mintCurQuesInd = intPrevQuesInd - step;
        intRevPos -= step;
    }
}

void FrmExam::panelBarsToTop()
{
    // Each bar's change handler takes its panel back to the top.
    for (Ctl<ScrollBar>* b : {&vsbQuestion, &VScdragdrop, &VSctreeview, &VSchotspot, &VScFillType2, &VScFillType1,
                              &VscDragType1, &VScTestletQus, &HScTestletQus, &VScsiminst, &VSctestletsubqus,
                              &VScsimletqus})
        (*b)->setValue(0);
}

void FrmExam::ResetQuesView()
{
    panelBarsToTop();
    // The picture types' targets and boxes get their own colour back, one block per type.
    // DT1
    if (cmdShowAns->BackColor() == vbWhite)
        m_dragPicture.repaintTargets();

    // F2
    if (cmdShowAns->BackColor() == vbWhite)
        m_fill2.repaintBoxes();

    // An answer put on screen by Show Ans stops being shown as such; it is not taken away.
    if (cmdShowAns->BackColor() == vbWhite)
        cmdShowAns->setBackColor(syscolor::ButtonFace);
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
    m_clears.present(type);
}

namespace {
// Every element loaded at run time goes; element 0 is the design-time template and stays. A
// question whose controls were removed already (or never loaded) simply has none left.
template <class T>
void unloadRunTimeElements(ControlArray<T>& arr)
{
    for (int i : arr.indexes())
        if (i >= 1)
            arr.Unload(i);
}
}  // namespace

void FrmExam::clearChoiceControls(bool multiple)
{
    unloadRunTimeElements(lblQuest);
    if (multiple)
        unloadRunTimeElements(chkAnswer);
    else
        unloadRunTimeElements(optAnswer);
    unloadRunTimeElements(lblAnswers);
    intAnsLbls = 0;
    intQuestLbls = 0;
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

namespace {
const QString kBasic = QStringLiteral("B");
const QString kIntermediate = QStringLiteral("I");
const QString kExpert = QStringLiteral("E");

bool isLevel(const QString& level) { return level == kBasic || level == kIntermediate || level == kExpert; }

bool nextInList(int index, int& qid, int& foundIndex)
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds where Index > ? ORDER BY Index "),
                                           {index});
    if (rs.Eof())
        return false;
    qid = rs["QId"].toInt();
    foundIndex = rs["Index"].toInt();
    return true;
}

// A comparison with a value that is not there decides nothing: a blank never filled in, or a
// slot nothing was dropped on, does not make the answer wrong.
bool numbersDiffer(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return !(okA && okB && x == y);
}

bool textsDiffer(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return a.toString().toUpper() != b.toString().toUpper();
}

bool scoredNothing(const QVariant& score, const QVariant&)
{
    bool ok = false;
    const double v = score.toDouble(&ok);
    return !score.isNull() && ok && v == 0;
}

// The types this check reads otherwise than the grading does: drag and drop looks at every row,
// item rows without a slot too; a fill-in blank left empty does not count against the answer; a
// testlet or simlet is right when none of its sub-questions scored nothing. Any row that differs
// makes the answer wrong.
struct RowRule {
    const char* type;
    const char* sql;
    bool (*rowWrong)(const QVariant&, const QVariant&);
};
const RowRule kRowRules[] = {
    {"DT", "select AnsSel,dispcoranssrno from dragdroptype where QID=?", numbersDiffer},
    {"DT1", "select AnsSel,Dispcoranssrno from DragDropType1 where QID=?", numbersDiffer},
    {"F1", "select Answer,AnsSel from FillNBlankType1 where QID=? and AnsCtlVisible=1", textsDiffer},
    {"F2", "select Answer,AnsSel from FillNBlankType2 where QID=? and CtlVisible=1", textsDiffer},
    {"TL", "select score from Testlet_ScSubQus where Qid =?", scoredNothing},
    {"SML", "select score from Simlet_SubQus where Qid =?", scoredNothing},
};

// The types this check judges exactly as the grading does. Multiple choice is right only when
// the ticked options are the correct ones, no more and no fewer, as everywhere else.
const char* const kGradedTypes[] = {"S", "M", "SIM", "D", "HS", "TW"};
}  // namespace

void FrmExam::ShowFirstAdapQues()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds where DiffLvl = 'B' ORDER BY Index "));
    if (rs.Eof())
        return;
    strDiffLvl = kBasic;
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["QId"].toInt();
    rs.Close();
    numberAdapQues();
    intAdapDone += 1;
    DispQuestNOpts(qid);
}

void FrmExam::FetchAdapQues()
{
    // The end message was given: the question it left on screen is graded and shown again.
    if (intAdapPos < intAdapOrder) {
        replayAdapQues();
        return;
    }
    const QString level = strDiffLvl;
    const bool right = gradeAdapQues();
    if (isLevel(level)) {
        if (intAdapDone >= gintAdapQuesCount) {
            const int generation = m_loadGeneration;
            cmdnext->setEnabled(false);
            const bool scoreTitle = right ? level != kExpert : level != kBasic;
            MsgBox(QStringLiteral("You are at the Last Question"), vbOKOnly | vbInformation,
                   scoreTitle ? QStringLiteral("Exam Score") : QString());
            // A test that ran out of time meanwhile has gone to grading.
            if (!isLoaded() || m_loadGeneration != generation)
                return;
            intAdapPos -= 1;
            gblnRevUnans = false;
            if (!(right && level == kBasic))
                replayAdapQues();
            return;
        }
        if (pickAdapQues(level, right))
            intAdapDone += 1;
    }
    // With nothing left to pick, the question still on screen takes the next serving number.
    numberAdapQues();
}

bool FrmExam::gradeAdapQues()
{
    const bool right = chkanscor();
    if (right) {
        if (strDiffLvl == kBasic)
            gintAdapScore += gintBeginWeight;
        else if (strDiffLvl == kIntermediate)
            gintAdapScore += gintIntWeight;
        else if (strDiffLvl == kExpert)
            gintAdapScore += gintExpWeight;
    }
    return right;
}

void FrmExam::replayAdapQues()
{
    gradeAdapQues();
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT QId,Index,DiffLvl FROM QuestIds where ExamQIdsOrder > ? ORDER BY ExamQIdsOrder "), {intAdapPos});
    // Only a list rebuilt under a running test lacks the question served after this one: the
    // question on screen then stays.
    if (rs.Eof())
        return;
    strDiffLvl = rs["DiffLvl"].toString();
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["QId"].toInt();
    rs.Close();
    clearQuesOnScreen();
    DispQuestNOpts(qid);
    intAdapPos += 1;
}

bool FrmExam::pickAdapQues(const QString& level, bool right)
{
    // A right answer moves up a level and stays at the top, a wrong one moves down and stays at
    // the bottom; a level used up gives way to the others in this order.
    struct PoolOrder {
        const QString& level;
        bool right;
        const char* pools;
    };
    static const PoolOrder kOrders[] = {
        {kBasic, true, "IEB"},        {kBasic, false, "BIE"},  {kIntermediate, true, "EIB"},
        {kIntermediate, false, "BIE"}, {kExpert, true, "EIB"}, {kExpert, false, "IBE"},
    };
    const char* pools = nullptr;
    for (const PoolOrder& o : kOrders)
        if (o.level == level && o.right == right)
            pools = o.pools;
    if (!pools)
        return false;
    for (const char* p = pools; *p; ++p) {
        QString sql;
        switch (*p) {
        case 'B':
            sql = QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'B' and Attempted = 0 ORDER BY Index ");
            break;
        case 'I':
            sql = QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'I' and Attempted = 0 ORDER BY Index ");
            break;
        default:
            sql = QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'E' and Attempted = 0 ORDER BY Index ");
            break;
        }
        Recordset rs = gconODBC->OpenRecordset(sql);
        if (rs.Eof())
            continue;
        strDiffLvl = rs["DiffLvl"].toString();
        mintCurQuesInd = rs["Index"].toInt();
        const int qid = rs["QId"].toInt();
        rs.Close();
        clearQuesOnScreen();
        DispQuestNOpts(qid);
        return true;
    }
    return false;
}

void FrmExam::numberAdapQues()
{
    intAdapOrder += 1;
    intAdapPos = intAdapOrder;
    gconODBC->Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1,ExamQIdsOrder = ? where Index = ? "),
                      {intAdapOrder, mintCurQuesInd});
}

bool FrmExam::chkanscor()
{
    const int q = gintQId;
    for (const char* t : kGradedTypes)
        if (strQuestType == QLatin1String(t))
            return Grader::judgeQuestion(*gconODBC, q, strQuestType).right;
    for (const RowRule& r : kRowRules) {
        if (strQuestType != QLatin1String(r.type))
            continue;
        Recordset rs = gconODBC->OpenRecordset(QString::fromLatin1(r.sql), {q});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant first = rs.Fields(0).Value();
            const QVariant second = rs.FieldCount() > 1 ? rs.Fields(1).Value() : QVariant();
            if (r.rowWrong(first, second))
                return false;
        }
        return true;
    }
    return false;
}

void FrmExam::RemControls()
{
    if (strQuestType == QLatin1String("M") || strQuestType == QLatin1String("S")) {
        clearChoiceControls(strQuestType == QLatin1String("M"));
        return;
    }
    unloadRunTimeElements(lblQuest);
    intAnsLbls = 0;
    intQuestLbls = 0;
}

// The choice controls are RemControls' own; the panels of the other types are cleared by their
// presenters, so that the next question of any type finds no control of this one still loaded.
void FrmExam::clearQuesOnScreen()
{
    if (strQuestType != QLatin1String("M") && strQuestType != QLatin1String("S"))
        ClearQuesControls(strQuestType);
    RemControls();
}

// At the end of the list each empty attempt gives the message and tries again from a position
// further back (or, in the unanswered pass, from the position before the last move), so that
// the last question is shown again. An attempt that could never find a question (an empty
// list, or nothing beyond the position the pass goes back to) ends the move at once: the
// question on screen stays, and its position with it.
void FrmExam::FetchNormQues()
{
    const int generation = m_loadGeneration;
    const int shownAt = mintCurQuesInd;
    for (;;) {
        int qid = 0, index = 0;
        if (nextInList(mintCurQuesInd, qid, index)) {
            intPrevQuesInd = mintCurQuesInd;
            clearQuesOnScreen();
            mintCurQuesInd = index;
            if (gblnRevUnans && frmReview.chkQuesAnswered(qid))
                intLastAnsQId = qid;
            DispQuestNOpts(qid);
            return;
        }
        const bool unanswered = gblnRevUnans;
        if (unanswered) {
            if (intQuestLbls == 0) {
                clearQuesOnScreen();
                DispQuestNOpts(intLastAnsQId);
            }
            cmdnext->setEnabled(false);
            MsgBox(QStringLiteral("You are at the Last Unaswered Question"), vbOKOnly | vbInformation,
                   QStringLiteral("Exam Questions"));
            mintCurQuesInd = intPrevQuesInd;
        } else {
            intPrevQuesInd = mintCurQuesInd;
            cmdnext->setEnabled(false);
            MsgBox(QStringLiteral("You are at the Last Question"), vbOKOnly | vbInformation,
                   QStringLiteral("Exam Questions"));
            mintCurQuesInd = intPrevQuesInd - 1;
        }
        if (!isLoaded() || m_loadGeneration != generation)
            return;
        // Stepping back one position at a time reaches a question whenever the list holds one.
        const int from = unanswered ? mintCurQuesInd : std::numeric_limits<int>::min();
        if (!nextInList(from, qid, index)) {
            mintCurQuesInd = shownAt;
            return;
        }
    }
}

void FrmExam::FetchNormQues1(int qdd)
{
    int qid = 0, index = 0;
    if (!nextInList(mintCurQuesInd, qid, index))
        return;
    clearQuesOnScreen();
    mintCurQuesInd = index;
    DispQuestNOpts(qdd);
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

void FrmExam::Form_Resize()
{
    // A maximised window takes the screen's size and cannot be sized; only a normal one is kept
    // from shrinking below the size its bands need. A window also covers whole pixels: a size
    // scaled to a fraction of one is taken to the nearest pixel before the layout remembers it,
    // or every band would be laid out a per cent short.
    if (WindowState() == vbNormal) {
        auto wholePixels = [](double twips, double perPixel, double least) {
            double pixels = std::round(twips / perPixel);
            if (pixels * perPixel < least)
                pixels = std::ceil(least / perPixel);
            return pixels * perPixel;
        };
        const double width = wholePixels(Width(), Screen::TwipsPerPixelX(), kMinWidth);
        if (std::abs(width - Width()) > 0.01)
            setWidth(width);
        const double height = wholePixels(Height(), Screen::TwipsPerPixelY(), kMinHeight);
        if (std::abs(height - Height()) > 0.01)
            setHeight(height);
    }
    ResizeForm(*this);
    lblQId->setAutoSize(true);
    lblslno->setAutoSize(true);
    if (strQuestType == QLatin1String("S") || strQuestType == QLatin1String("M"))
        ArrangeQuestNOpts();
    // The rescaling moved the picture and tree panels' controls from where their questions put
    // them; the marker's place in the picture is the candidate's answer.
    if (strQuestType == QLatin1String("HS"))
        m_hotspot.arrangePanel();
    else if (strQuestType == QLatin1String("TW"))
        m_tree.arrangePanel();
    gstrWinState = QString::number(WindowState());
    if (gstrWinState != QLatin1String("2") && gstrWinState != QLatin1String("0"))
        gstrWinState = strWinState;
    else
        strWinState = gstrWinState;
}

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
        SaveBatch batch;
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

void FrmExam::tmrExamTime_Timer()
{
    if (m_timedOut)
        return;
    intSecs -= 1;
    if (intSecs < 0) {
        intMins -= 1;
        if (intMins >= 0) {
            intSecs = 59;
        } else {
            intHrs -= 1;
            if (intHrs >= 0) {
                intMins = 59;
                intSecs = 59;
            } else {
                // Nothing is left. The clock stays at nothing, so that a time-out that waits for
                // a message box to be answered comes with the first tick after it.
                intHrs = intMins = intSecs = 0;
                if (!timeOutMustWait())
                    TimeOut();
                return;
            }
        }
    }
    const QString shown = timeText(intHrs, intMins, intSecs);
    lblTime->setCaption(shown);
    // Only a window that is still loaded: touching the label of a closed one would load it again.
    if (blnSimOpen && frmsimultor.isLoaded())
        frmsimultor.lblTime->setCaption(shown);
    else if (blnDragOpen && frmDrag.isLoaded())
        frmDrag.lblTime->setCaption(shown);
    else if (blnExhibitOpen && frmExhibit.isLoaded())
        frmExhibit.lblTime->setCaption(shown);
    else if (blnReviewOpen && frmReview.isLoaded())
        frmReview.lblTime->setCaption(shown);
    else if (blnFlashOpen && frmFlashCard.isLoaded())
        frmFlashCard.lblTime->setCaption(shown);
}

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

// The answer on screen counts: ending the exam saves it before the grade window grades. The
// windows over this one are closed first, each through its own close handler where it has one,
// and the handler that opened a modal one resumes only to clear its mark.
void FrmExam::TimeOut()
{
    m_timedOut = true;
    tmrExamTime->setEnabled(false);
    MsgBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"), vbOKOnly | vbInformation,
           QStringLiteral("Exam Time..."));

    // The feedback window and the About box carry no time and no mark, but nothing may stay open
    // over a test that has ended.
    for (Form* over : {static_cast<Form*>(&frmfeedback), static_cast<Form*>(&frmAbout)})
        if (over->isLoaded())
            rt::Unload(*over);

    bool childOpen = true;
    if (blnSimOpen) {
        blnSimOpen = false;
        frmsimultor.cmdsimuclose_Click();
    } else if (blnDragOpen) {
        // Its unload stores the matches; a write that fails is reported and the exam still ends.
        blnDragOpen = false;
        dispatch([] { frmDrag.cmdClose_Click(); });
    } else if (blnExhibitOpen) {
        blnExhibitOpen = false;
        frmExhibit.cmdClose_Click();
    } else if (blnFlashOpen) {
        blnFlashOpen = false;
        frmFlashCard.cmdClose_Click();
    } else if (blnReviewOpen) {
        // The list's End Exam ends the exam itself, this window included.
        blnReviewOpen = false;
        frmReview.cmdGrade_Click();
    } else {
        childOpen = false;
    }
    if (!isLoaded())
        return;
    if (!childOpen) {
        cmdnext->setEnabled(false);
        cmdPrev->setEnabled(false);
    }
    rt::Unload(*this);
}

void FrmExam::cmdPauseTim_Click()
{
    if (tmrExamTime->Enabled()) {
        tmrExamTime->setEnabled(false);
        cmdPauseTim->setCaption(QStringLiteral("&Restart Timer"));
    } else {
        tmrExamTime->setEnabled(true);
        cmdPauseTim->setCaption(QStringLiteral("P&ause Timer"));
    }
}

// ---------------------------------------------------------------- windows over the exam window

void FrmExam::cmdExhibit_Click()
{
    frmExhibit.Load();
    OpenMark open(blnExhibitOpen);
    frmExhibit.Show(vbModal);
}

void FrmExam::cmdFlash_Click()
{
    OpenMark open(blnFlashOpen);
    frmFlashCard.Load();
    frmFlashCard.Show(vbModal);
}

// The answer and the bookmark on screen are stored before the list reads them, so the list
// shows this question as it stands; any review pass ends here.
void FrmExam::cmdReview_Click()
{
    ResetScrollNNav();
    {
        SaveBatch batch;
        SaveBookMark();
        SaveAnswer(strQuestType);
        SetBookmarkedFlag();
        batch.commit();
    }
    OpenMark open(blnReviewOpen);
    gblnRevUnans = gblnRevBookmark = gblnRevIncorrect = false;
    frmReview.Load();
    frmReview.Show(vbModal);
}

void FrmExam::Command1_Click() {}

void FrmExam::cmdSimulator_Click()
{
    OpenMark open(blnSimOpen);
    frmsimultor.Load();
    frmsimultor.Show(vbModal);
}

// The router simulation window shows the model answer; its buttons mark the commands typed.
void FrmExam::ShowSimAns()
{
    mblnFromShAns = true;
    OpenMark open(blnSimOpen);
    frmsimultor.Load();
    frmsimultor.Show(vbModal);
}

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

// The countdown neither writes its time into the feedback window nor closes it through a handler
// of its own: the window takes the question and the exam from the program-wide state.
void FrmExam::lblsendfeedback_Click() { frmfeedback.Show(vbModal); }

void FrmExam::showReviewTip(bool shown)
{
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
