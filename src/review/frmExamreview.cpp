#include "review/frmExamreview.h"

#include "exam/ListStepper.h"
#include "exam/SaveBatch.h"
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "presenters/frmDrag.h"
#include "presenters/frmExhibit.h"
#include "presenters/frmFlashCard.h"
#include "presenters/frmsimultor.h"
#include "presenters/AnswerRows.h"
#include "presenters/RouterSim.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "shell/frmfeedback.h"

#include <QFile>
#include <QPixmap>
#include <algorithm>
#include <cmath>

using namespace rt;
using presenters::labelText;
using presenters::readOnlyMode;
using presenters::wholeTwips;

FrmExamreview frmExamreview;

namespace {
const QString kFace = QStringLiteral("Book Antiqua");
constexpr double kTemplatePoints = 11.25;

// A child window is marked open for the countdown while the handler that shows it modally waits.
class OpenMark {
public:
    explicit OpenMark(bool& flag) : m_flag(flag) { m_flag = true; }
    ~OpenMark() { m_flag = false; }
    OpenMark(const OpenMark&) = delete;
    OpenMark& operator=(const OpenMark&) = delete;

private:
    bool& m_flag;
};

int countOf(const QString& sql, const Params& params)
{
    Recordset rs = gconODBC->OpenRecordset(sql, params);
    const int n = rs.Eof() ? 0 : rs.Fields(0).toInt();
    rs.Close();
    return n;
}

const char* kExamCount = "SELECT count(*) FROM BookMarkExam where QId = ? ";
const char* kLearnCount = "SELECT count(*) FROM BookMark where QId = ? ";

template <class T>
void unloadRunTimeElements(ControlArray<T>& arr)
{
    for (int i : arr.indexes())
        if (i >= 1)
            arr.Unload(i);
}

bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
}  // namespace

FrmExamreview::FrmExamreview() : Form(QStringLiteral("frmExamreview"))
{
    // ---- the other types' rows, one block per type ----
    // Storing, clearing, showing and taking away an answer: the same in the exam window.
    presenters::bindAnswerRows({m_dragText, m_dragPicture, m_fill1, m_fill2, m_hotspot, m_tree, m_testlet, m_simlet},
                               {m_saves, m_clears, m_showAns, m_hideAns}, [this] {
                                   cleardrdropcontrol();
                                   lblnote1->setVisible(false);
                                   lblnote2->setVisible(false);
                               });
    // DT
    // The panels and notes are shown and the Tops emptied before the text is laid out.
    m_presenters.bind(QStringLiteral("DT"), [this] {
        m_dragText.beginTextPanel();
        m_dragText.layoutText();
        m_dragText.PopulateDragDropAns();
        m_dragText.RestoreDragDropAns();
    });

    // DT1
    m_presenters.bind(QStringLiteral("DT1"), [this] {
        DispDragType1();
        m_dragPicture.lockForReplay();
    });

    // F1 and F2
    m_presenters.bind(QStringLiteral("F1"), [this] {
        FrafillType1->setVisible(true);
        FrafillType1->ZOrder();
        m_fill1.intFillLineTop.assign(1, 0);
        m_fill1.intFillBoxTop.assign(1, 0);
        m_fill1.PopulateFillType1qus();
        // This window appends its Tops one past the last, so each list ends with a spare element.
        m_fill1.intFillLineTop.resize(m_fill1.intFillLastLine + 2, 0);
        m_fill1.intFillBoxTop.resize(m_fill1.intFillBlanks + 1, 0);
        m_fill1.RestoreFillType1Ans();
    });
    m_presenters.bind(QStringLiteral("F2"), [this] {
        m_fill2.DispFillType2();
        m_fill2.RestoreFillType2Ans();
    });

    // HS and TW
    m_presenters.bind(QStringLiteral("HS"), [this] {
        m_hotspot.PopulateHotspotqus();
        m_hotspot.RestoreHotspotAns();
    });
    m_presenters.bind(QStringLiteral("TW"), [this] {
        m_tree.DispTreeview();
        m_tree.disableForReplay();
    });

    // TL and SML
    m_presenters.bind(QStringLiteral("TL"), [this] {
        m_testlet.DispTestlet();
        m_testlet.disbletestletctl();
    });
    m_presenters.bind(QStringLiteral("SML"), [this] {
        m_simlet.DispSimlet();
        m_simlet.disblesimletctl();
    });

    // SIM: the router simulation
    // The question has no panel: its button opens the simulation window.
    m_presenters.bind(QStringLiteral("SIM"), [this] { cmdSimulator->setVisible(true); });
    m_showAns.bind(QStringLiteral("SIM"), [this] { ShowSimAns(); });
    m_hideAns.bind(QStringLiteral("SIM"), [] { RouterSim::clearTypedCommands(*gconODBC, gintQId); });

    // D: the matching window
    // The answering button is enabled but stays hidden: nothing here shows it.
    m_presenters.bind(QStringLiteral("D"), [this] { cmdDND->setEnabled(true); });
    // The matching window reads the exam window's flag, so opened from here it shows the
    // question as it would to be answered; this window's flag is set all the same.
    m_showAns.bind(QStringLiteral("D"), [this] {
        mblnFromShAns = true;
        cmdDND_Click();
    });
}

// ---------------------------------------------------------------- design

void FrmExamreview::createControls()
{
    setCaption(QStringLiteral("EXAM"));
    setDesignClientSize(11295, 7455);
    setBorderStyle(vbFixedSingle);
    setControlBox(true, true);
    setFormFont(kFace, 9.75);

    // ---- banner ----
    auto* banner = design(picexam, "picexam", nullptr, 0, 0, 11295, 1095);
    Module1::showBanner(banner);

    // ---- upper bar ----
    auto* bar = design(Frame2, "Frame2", nullptr, 0, 1080, 11295, 795);
    bar->setBorderStyle(0);
    auto* qidCaption = design(lblQuestID, "lblQuestID", bar, 120, 195, 1215, 300);
    qidCaption->setFontBold(true);
    qidCaption->setCaption(QStringLiteral("QuestionID:"));
    auto* qid = design(lblQId, "lblQId", bar, 1560, 195, 390, 300);
    qid->setCaption(QStringLiteral("QId"));
    qid->setAutoSize(true);
    auto* srCaption = design(lblsrno, "lblsrno", bar, 120, 480, 525, 255);
    srCaption->setFontBold(true);
    srCaption->setCaption(QStringLiteral("Sl.No."));
    auto* sr = design(lblslno, "lblslno", bar, 1560, 480, 375, 255);
    sr->setCaption(QStringLiteral("slno"));
    sr->setAutoSize(true);
    auto* learnMark = design(chkBookMark, "chkBookMark", bar, 2640, 240, 2460, 330);
    learnMark->setCaption(QStringLiteral("Book Mark this Question"));
    learnMark->Click = [this] { chkBookMark_Click(); };
    auto* examMark = design(BookMark, "BookMark", bar, 2640, 240, 2460, 330);
    examMark->setCaption(QStringLiteral("Book Mark this Question"));
    examMark->Click = [this] { BookMark_Click(); };
    auto* flash = design(cmdFlash, "cmdFlash", bar, 6600, 195, 1455, 375);
    flash->setCaption(QStringLiteral("&Flash Card"));
    flash->Click = [this] { cmdFlash_Click(); };
    auto* pause = design(cmdPauseTim, "cmdPauseTim", bar, 8160, 195, 1455, 375);
    pause->setCaption(QStringLiteral(" P&ause Timer"));
    pause->Click = [this] { cmdPauseTim_Click(); };
    auto* time = design(lblTime, "lblTime", bar, 9840, 195, 570, 315);
    time->setFont(kFace, 12, true);
    time->setCaption(QStringLiteral("Time"));
    timer(tmrExamTime, "tmrExamTime", 1000, true)->TimerEvent = [this] { tmrExamTime_Timer(); };

    // ---- question area: single and multiple choice ----
    auto* panel = design(fraQuestion, "fraQuestion", nullptr, 0, 1710, 11295, 5265);
    panel->setBorderStyle(0);
    panel->setBackColor(syscolor::WindowBackground);
    auto* bar1 = design(vsbQuestion, "vsbQuestion", panel, 10875, 0, 375, 5220, true);
    bar1->setSmallChange(360);
    bar1->setLargeChange(360);
    bar1->setMin(0);
    bar1->setVisible(false);
    bar1->Change = [this] { vsbQuestion_Change(); };
    bar1->Scroll = [this] { vsbQuestion_Scroll(); };
    auto templateLabel = [&](ControlArray<Label>& arr, const char* name, double l, double t, double w,
                             const QString& caption) {
        auto* lbl = designElement(arr, name, 0, panel, l, t, w, 300);
        lbl->setBackColor(syscolor::WindowBackground);
        lbl->setWordWrap(true);
        lbl->setAutoSize(true);
        lbl->setFont(kFace, kTemplatePoints);
        lbl->setCaption(caption);
        lbl->setVisible(false);
        return lbl;
    };
    templateLabel(lblQuest, "lblQuest", 240, 250, 9315, QStringLiteral("Question"));
    auto* opt0 = designElement(optAnswer, "optAnswer", 0, panel, 240, 1080, 255, 255);
    opt0->setBackColor(syscolor::WindowBackground);
    opt0->setFont(kFace, kTemplatePoints);
    opt0->setVisible(false);
    auto* chk0 = designElement(chkAnswer, "chkAnswer", 0, panel, 240, 1560, 255, 255);
    chk0->setBackColor(syscolor::WindowBackground);
    chk0->setFont(kFace, kTemplatePoints);
    chk0->setVisible(false);
    templateLabel(lblAnswers, "lblAnswers", 240, 1920, 1455, QString());
    lblAnswers.Click = [this](int i) { lblAnswers_Click(i); };

    // ---- question area: the other types' panels ----
    auto typePanel = [&](Ctl<Frame>& slot, const char* name, Control* in, double left, double top, double width,
                         double height) {
        auto* f = design(slot, name, in, left, top, width, height);
        f->setBorderStyle(0);
        f->setBackColor(syscolor::WindowBackground);
        f->setVisible(false);
        return f;
    };
    auto panelBar = [&](Ctl<ScrollBar>& slot, const char* name, Frame* in, double l, double t, double w, double h,
                        bool vertical = true) {
        auto* b = design(slot, name, in, l, t, w, h, vertical);
        b->setSmallChange(360);
        b->setLargeChange(360);
        b->setMin(0);
        b->setVisible(false);
        return b;
    };
    // The text drag-and-drop panel lies inside the choice panel here.
    panelBar(VScdragdrop, "VScdragdrop", typePanel(FramDragTyp, "FramDragTyp", panel, 0, 0, 11325, 2780), 10890, 120,
             375, 2435);
    typePanel(Fraselectans, "Fraselectans", nullptr, 0, 4440, 11295, 2655)->setBackColor(vbWhite);
    panelBar(VscDragType1, "VscDragType1", typePanel(FraDragType1qus, "FraDragType1qus", nullptr, 0, 1800, 11415, 3615),
             10800, 0, 375, 3615);
    typePanel(FraDragType1Ans, "FraDragType1Ans", nullptr, 0, 5400, 11295, 1575);
    panelBar(VScFillType1, "VScFillType1", typePanel(FrafillType1, "FrafillType1", nullptr, 0, 1890, 11295, 5265), 10800,
             120, 375, 5175);
    panelBar(VScFillType2, "VScFillType2", typePanel(FraFillType2, "FraFillType2", nullptr, 0, 1890, 11295, 5265), 10680,
             120, 375, 5175);
    panelBar(VSchotspot, "VSchotspot", typePanel(FraHSType, "FraHSType", nullptr, 0, 1890, 11295, 5265), 10800, 120, 375,
             5175);
    panelBar(VSctreeview, "VSctreeview", typePanel(FraTreeviewType, "FraTreeviewType", nullptr, 0, 1890, 11295, 5265),
             10560, 120, 375, 5175);
    auto* scenario = typePanel(frascnario, "frascnario", nullptr, 0, 1920, 11295, 3015);
    panelBar(VScTestletQus, "VScTestletQus", scenario, 11040, 120, 255, 3015);
    panelBar(HScTestletQus, "HScTestletQus", scenario, 0, 2880, 11055, 255, false);
    panelBar(VSctestletsubqus, "VSctestletsubqus", typePanel(fratestletqus, "fratestletqus", nullptr, 0, 4920, 11295, 2055),
             11040, 120, 255, 1935);
    panelBar(VScsiminst, "VScsiminst", typePanel(framsiminst, "framsiminst", nullptr, 0, 1800, 4215, 3015), 4080, 120,
             135, 2895);
    auto* sim = typePanel(Framsimactx, "Framsimactx", nullptr, 4200, 1800, 7095, 3015);
    auto* simExhibit = design(Command1, "Command1", sim, 5760, 2520, 1215, 375);
    simExhibit->setCaption(QStringLiteral("Ex&hibit"));
    simExhibit->Click = [this] { Command1_Click(); };
    panelBar(VScsimletqus, "VScsimletqus", typePanel(framsimletqus, "framsimletqus", nullptr, 0, 4800, 11295, 2175), 10920,
             120, 255, 2055);

    // ---- the presenters design their controls inside their panels, one block per type ----
    // DT
    // The text panel keeps its place inside the choice panel, and the option panel and its
    // second note their places here.
    m_dragText.designControls(*this);
    FramDragTyp->Move(0, 0, 11325, 2780);
    VScdragdrop->Move(10890, 120, 375, 2435);
    Fraselectans->Move(0, 4440, 11295, 2655);
    Fraselectans->setBackColor(vbWhite);
    lblnote2->Move(1080, 2160, 8205, 255);
    lblnote2->setBackColor(vbWhite);

    // DT1
    m_dragPicture.designControls(*this);
    FraDragType1qus->Move(0, 1800, 11415, 3615);
    VscDragType1->Move(10800, 0, 375, 3615);
    FraDragType1Ans->Move(0, 5400, 11295, 1575);

    // F1 and F2
    m_fill1.designControls(*this);
    m_fill2.designControls(*this);
    Picfilltype2->Move(480, 1080, 7095, 3855);

    // HS and TW
    m_hotspot.designControls(*this);
    Pichstype->Move(600, 600, 8085, 3885);
    m_tree.designControls(*this);
    // This window's tree marks its nodes with three plain squares: pink, green and blue.
    ImageList1.clear();
    for (OleColor colour : {OleColor(0xFFC0FF), OleColor(0x80FF80), OleColor(0xFF8080)}) {
        QPixmap square(7, 7);
        square.fill(toQColor(colour));
        ImageList1.add(square);
    }
    TvwQuestion->Move(480, 1800, 2895, 3255);
    lstanswer->Move(6360, 1920, 2775, 3090);

    // TL and SML
    m_testlet.designControls(*this);
    m_simlet.designControls(*this);
    // This window's sub-question text of a simlet starts higher and further in.
    lblsimletqus(0)->Move(240, 720, 4965, 255);

    // ---- lower bar ----
    auto* lower = design(Frame1, "Frame1", nullptr, 0, 6720, 11295, 645);
    lower->setBorderStyle(0);
    auto* simButton = design(cmdSimulator, "cmdSimulator", lower, 240, 240, 1335, 375);
    simButton->setCaption(QStringLiteral(" &Simulator"));
    simButton->Click = [this] { cmdSimulator_Click(); };
    auto* feedback = design(lblsendfeedback, "lblsendfeedback", lower, 240, 240, 1155, 240);
    feedback->setCaption(QStringLiteral("Send feedback"));
    feedback->setFont(kFace, 9);
    feedback->setFontUnderline(true);
    feedback->setForeColor(vbBlue);
    feedback->setToolTipText(QStringLiteral("Click here to send the question feedback"));
    feedback->Click = [this] { lblsendfeedback_Click(); };
    auto* dnd = design(cmdDND, "cmdDND", lower, 1560, 240, 1335, 375);
    dnd->setCaption(QStringLiteral(" &Drag && Drop"));
    dnd->setEnabled(false);
    dnd->setVisible(false);
    dnd->Click = [this] { cmdDND_Click(); };
    auto* showAns = design(cmdShowAns, "cmdShowAns", lower, 1560, 240, 1335, 375);
    showAns->setCaption(QStringLiteral("S&how Ans"));
    showAns->Click = [this] { cmdShowAns_Click(); };
    auto* exhibit = design(cmdExhibit, "cmdExhibit", lower, 3000, 240, 1215, 375);
    exhibit->setCaption(QStringLiteral(" &Exhibit"));
    exhibit->Click = [this] { cmdExhibit_Click(); };
    auto* prev = design(cmdPrev, "cmdPrev", lower, 4440, 240, 1215, 375);
    prev->setCaption(QStringLiteral(" &Previous"));
    prev->Click = [this] { cmdPrev_Click(); };
    auto* next = design(cmdnext, "cmdnext", lower, 5640, 240, 1335, 375);
    next->setCaption(QStringLiteral("&Next"));
    next->Click = [this] { cmdnext_Click(); };
    auto* review = design(cmdReview, "cmdReview", lower, 7440, 240, 1455, 375);
    review->setCaption(QStringLiteral("Re&view"));
    review->Click = [this] { cmdReview_Click(); };
    auto* end = design(cmdEndExam, "cmdEndExam", lower, 8880, 240, 1455, 375);
    end->setCaption(QStringLiteral("End E&xam"));
    end->Click = [this] { cmdEndExam_Click(); };

    // ---- menus: the exam window's, item for item ----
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
}

// ---------------------------------------------------------------- life cycle

void FrmExamreview::Form_Initialize()
{
    strQuestType.clear();
    intAnsLbls = intQuestLbls = mintCurQuesInd = 0;
    mblnFromShAns = false;
    intHrs = intMins = intSecs = 0;
    blnSimOpen = blnDragOpen = blnExhibitOpen = blnReviewOpen = blnFlashOpen = false;
    intPrevQuesInd = 0;
    intQuesCtlTop.assign(1, 0);
    intOptAnsId.assign(1, 0);
    m_ending = false;
}

void FrmExamreview::Form_Load()
{
    // The window sits where it was designed, at its fixed size, on every screen.
    Move(300, 615);
    ArrangeExamFrames();
    SetReadOnlyMode();
}

void FrmExamreview::ArrangeExamFrames()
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

void FrmExamreview::SetReadOnlyMode()
{
    cmdReview->setEnabled(false);
    cmdShowAns->setEnabled(false);
    lblTime->setVisible(false);
    cmdPauseTim->setEnabled(false);
    cmdFlash->setCaption(QStringLiteral("&Explanation"));
    chkBookMark->setVisible(false);
    BookMark->setVisible(false);
    cmdEndExam->setCaption(QStringLiteral("&Close"));
    tmrExamTime->setEnabled(false);
}

// However the window goes, the program ends with it.
void FrmExamreview::Form_Unload(int& cancel)
{
    (void)cancel;
    if (m_ending)
        return;
    m_ending = true;
    rt::endProgram(0);
}

void FrmExamreview::cmdEndExam_Click()
{
    gblnRevAfterGrade = false;
    frmGrade.Load();
    frmGrade.Show();
    rt::Unload(*this);
}

void FrmExamreview::exit_Click()
{
    m_ending = true;
    rt::endProgram(0);
}

void FrmExamreview::DeleteSimufile()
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

// ---------------------------------------------------------------- the question display

void FrmExamreview::DispQuestNOpts(int intCurQId)
{
    strQuestType = QStringLiteral("UA");
    intAnsLbls = 0;
    intQuestLbls = 0;
    intQuesCtlTop.assign(1, wholeTwips(lblQuest(0)->Top()));
    intOptAnsId.assign(1, 0);
    // ---- the Top lists of the text panels go back to their single element, one block per type ----
    // DT
    m_dragText.intDragLineTop.assign(1, 0);
    m_dragText.intDragTargetTop.assign(1, 0);

    // F1
    m_fill1.intFillLineTop.assign(1, 0);
    m_fill1.intFillBoxTop.assign(1, 0);

    cmdSimulator->setVisible(false);
    cmdDND->setEnabled(false);
    for (Ctl<Frame>* f : {&FramDragTyp, &Fraselectans})
        (*f)->setVisible(false);
    for (Ctl<ScrollBar>* b : {&vsbQuestion, &VScdragdrop, &VScFillType1, &VScFillType2, &VSctreeview, &VSchotspot,
                              &VscDragType1})
        (*b)->setVisible(false);
    for (Ctl<Frame>* f : {&FraDragType1qus, &FraDragType1Ans, &FrafillType1, &FraHSType, &FraTreeviewType,
                          &FraFillType2, &Framsimactx, &framsiminst, &framsimletqus, &frascnario, &fratestletqus})
        (*f)->setVisible(false);
    HScTestletQus->setVisible(false);
    if (gblnSavedResRev)
        cmdShowAns->setEnabled(false);

    Recordset question = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, Questions.QType,Questions.ExhibitPath,"
                       "Questions.Expln FROM Categories INNER JOIN Questions ON Categories.Index = Questions.CatInd where "
                       "Questions.QId = ? "),
        {intCurQId});
    // A question the bank lacks: the header stays empty and the tail still names the question.
    const bool found = !question.Eof();
    const QString expln = found ? question["Expln"].toString() : QStringLiteral("NA");
    if (found) {
        intQuestLbls = 1;
        lblQuest.Load(1);
        Label* text = lblQuest(1);
        if (readOnlyMode())
            text->setEnabled(false);
        text->setWidth(fraQuestion->Width() - 1860);
        text->setCaption(labelText(question["QName"].toString()));
        text->setVisible(true);
        intQuesCtlTop.push_back(wholeTwips(text->Top()));
        const QVariant exhibit = question["ExhibitPath"].Value();
        cmdExhibit->setVisible(!exhibit.isNull() && exhibit.toString() != QLatin1String("NA"));
        strQuestType = question["QType"].toString();
    }
    gintQId = intCurQId;

    if (found) {
        if (strQuestType == QLatin1String("S"))
            dispChoices(false, intCurQId);
        else if (strQuestType == QLatin1String("M"))
            dispChoices(true, intCurQId);
        else
            m_presenters.present(strQuestType);
    }

    // ---- the tail ----
    if (!gblnExamMode) {
        cmdFlash->setVisible(true);
        if (expln == QLatin1String("NA"))
            cmdFlash->setVisible(false);
    }
    question.Close();
    setPanelBars();
    for (Control* t : std::initializer_list<Control*>{lblQuest(0), lblAnswers(0), chkAnswer(0), optAnswer(0)})
        t->setVisible(false);
    lblQId->setCaption(QString::number(gintQId));
    lblslno->setCaption(QString::number(mintCurQuesInd) + QStringLiteral(" of ") + QString::number(gintQuestCount));
    LoadBookMarkState();
}

void FrmExamreview::dispChoices(bool multiple, int qid)
{
    Recordset order =
        gconODBC->OpenRecordset(QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? Order by Index "), {qid});
    for (int k = 1; !order.Eof(); order.MoveNext()) {
        Recordset option = gconODBC->OpenRecordset(
            QStringLiteral("SELECT Answer,Index FROM Answers WHERE Index = ? and Qid=?"), {order["AnsId"].Value(), qid});
        // An order row whose option is missing shows nothing for it.
        if (option.Eof())
            continue;
        // The option map holds 16-bit option ids, as the saves store them.
        const qlonglong optionId = option["Index"].Value().toLongLong();
        if (optionId < -32768 || optionId > 32767)
            throw RtError(err::Overflow, QStringLiteral("Overflow"));
        Control* box = nullptr;
        if (multiple) {
            chkAnswer.Load(k);
            box = chkAnswer(k);
        } else {
            optAnswer.Load(k);
            box = optAnswer(k);
        }
        if (readOnlyMode())
            box->setEnabled(false);
        box->setVisible(true);
        if (k == 1)
            box->setTop(lblQuest(1)->Top() + lblQuest(1)->Height() + 100);
        else
            box->setTop(lblAnswers(k - 1)->Top() + lblAnswers(k - 1)->Height() + 100);
        intAnsLbls += 1;
        lblAnswers.Load(k);
        Label* text = lblAnswers(k);
        text->setCaption(labelText(option["Answer"].toString()));
        if (readOnlyMode())
            text->setEnabled(false);
        text->setVisible(true);
        text->Move(box->Left() + box->Width() + 50, box->Top(), fraQuestion->Width() - 2500);
        intQuesCtlTop.push_back(wholeTwips(text->Top()));
        intOptAnsId.push_back((int)optionId);
        const int chosen = countOf(QStringLiteral("SELECT count (*) FROM AnsSelected WHERE QId = ? and Answer = ? "),
                                   {qid, (int)optionId});
        if (chosen != 0) {
            m_markingByCode = true;
            if (multiple)
                chkAnswer(k)->setValue(vbChecked);
            else
                optAnswer(k)->setValue(true);
            m_markingByCode = false;
        }
        ++k;
    }
}

void FrmExamreview::setPanelBars()
{
    auto check = [](double bottom, double height, Ctl<ScrollBar>& bar) {
        if (bottom > height) {
            bar->setVisible(true);
            bar->setMax(wholeTwips(bottom));
        }
    };
    Label* last = intAnsLbls > 0 && lblAnswers.exists(intAnsLbls) ? lblAnswers(intAnsLbls) : lblAnswers(0);
    check(last->Top() + last->Height(), fraQuestion->Height(), vsbQuestion);
    // ---- the other panels' checks, one block per type ----
    // DT
    m_dragText.SetDragDropScroll();

    // DT1
    m_dragPicture.SetDragType1Scroll();

    // F1 and F2
    m_fill1.rangeScrollBar();
    check(Picfilltype2->Top() + Picfilltype2->Height(), FraFillType2->Height(), VScFillType2);

    // HS and TW
    m_hotspot.setHotspotScroll();
    m_tree.SetTreeviewScroll();
}

void FrmExamreview::DispDragType1()
{
    try {
        m_dragPicture.fillDragType1();
    } catch (const RtError& e) {
        MsgBox(e.numberDescription(), vbOKOnly);
    } catch (const std::exception& e) {
        MsgBox(QString::number(err::InvalidProcedureCall) + QLatin1Char('-') + QString::fromUtf8(e.what()), vbOKOnly);
    }
}

// ---------------------------------------------------------------- moving through the list

void FrmExamreview::moveInList(bool forward)
{
    ResetQuesView();
    const exam::Pass pass = exam::activePass(forward);
    const int step = forward ? 1 : -1;
    Ctl<CommandButton>& onward = forward ? cmdnext : cmdPrev;
    Ctl<CommandButton>& back = forward ? cmdPrev : cmdnext;
    for (;;) {
        if (!back->Enabled())
            back->setEnabled(true);
        intPrevQuesInd = mintCurQuesInd;
        {
            SaveBatch batch;
            SaveBookMark();
            if (!gblnRevAfterGrade)
                SaveAnswer(strQuestType);
            SetBookmarkedFlag();
            batch.commit();
        }
        int qid = 0, index = 0;
        if (exam::firstRow(exam::moveSql(pass, forward), mintCurQuesInd, qid, index)) {
            ClearQuesControls(strQuestType);
            mintCurQuesInd = index;
            DispQuestNOpts(qid);
            LoadBookMarkState();
            return;
        }
        intPrevQuesInd = mintCurQuesInd;
        onward->setEnabled(false);
        MsgBox(forward ? QStringLiteral("You are at the last question") : QStringLiteral("You are at the first question"),
               vbOKOnly | vbInformation);
        if (!isLoaded())
            return;
        // Stepping back finds something only while the pass keeps a question at or beyond this
        // position on the side the move came from; otherwise the question on screen stays.
        int keptQid = 0, keptIndex = 0;
        if (!exam::firstRow(exam::moveSql(pass, !forward), intPrevQuesInd + step, keptQid, keptIndex))
            return;
        mintCurQuesInd = intPrevQuesInd - step;
    }
}

void FrmExamreview::ClearQuesControls(const QString& type)
{
    unloadRunTimeElements(lblQuest);
    intQuestLbls = 0;
    const bool single = type == QLatin1String("S");
    if (single || type == QLatin1String("M")) {
        for (int i = 1; i <= intAnsLbls; ++i) {
            if (single && optAnswer.exists(i))
                optAnswer.Unload(i);
            if (!single && chkAnswer.exists(i))
                chkAnswer.Unload(i);
            if (lblAnswers.exists(i))
                lblAnswers.Unload(i);
        }
        intAnsLbls = 0;
        return;
    }
    m_clears.present(type);
}

void FrmExamreview::SaveAnswer(const QString& type)
{
    SaveBatch batch;
    if (type == QLatin1String("S"))
        SaveSingleAns();
    else if (type == QLatin1String("M"))
        SaveMultAns();
    else
        m_saves.present(type);
    batch.commit();
}

// The review window's saves store the choice and the attempt only; they leave the question's
// Incorrect flag as the grading set it.
void FrmExamreview::SaveSingleAns()
{
    gconODBC->Execute(QStringLiteral("DELETE * from AnsSelected where QId = ? "), {gintQId});
    for (int i = 1; i <= intAnsLbls && i < (int)intOptAnsId.size(); ++i) {
        if (!optAnswer.exists(i) || !optAnswer(i)->Value())
            continue;
        gconODBC->Execute(QStringLiteral("INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)"), {gintQId, intOptAnsId[i]});
        SetAttempted();
    }
}

void FrmExamreview::SaveMultAns()
{
    gconODBC->Execute(QStringLiteral("DELETE * from AnsSelected where QId = ? "), {gintQId});
    bool chosen = false;
    for (int i = 1; i <= intAnsLbls && i < (int)intOptAnsId.size(); ++i) {
        if (!chkAnswer.exists(i) || chkAnswer(i)->Value() != vbChecked)
            continue;
        gconODBC->Execute(QStringLiteral("INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)"), {gintQId, intOptAnsId[i]});
        chosen = true;
    }
    if (chosen)
        SetAttempted();
}

void FrmExamreview::SetAttempted() { presenters::SetAttempted(); }

void FrmExamreview::panelBarsToTop()
{
    for (Ctl<ScrollBar>* b : {&vsbQuestion, &VScdragdrop, &VSctreeview, &VSchotspot, &VScFillType2, &VScFillType1,
                              &VscDragType1, &VScTestletQus, &HScTestletQus, &VScsiminst, &VSctestletsubqus,
                              &VScsimletqus})
        (*b)->setValue(0);
}

void FrmExamreview::ResetQuesView()
{
    panelBarsToTop();
    if (cmdShowAns->BackColor() == vbWhite) {
        cmdShowAns->setBackColor(syscolor::ButtonFace);
        // ---- the picture types' targets and boxes get their own colour back, one block per type ----
        // DT1
        m_dragPicture.repaintTargets();

        // F2
        m_fill2.repaintBoxes();
    }
}

// Unlike the exam window's, it leaves Next and Previous as they are.
void FrmExamreview::ResetScrollNNav()
{
    panelBarsToTop();
    if (cmdShowAns->BackColor() == vbWhite)
        cmdShowAns->setBackColor(syscolor::ButtonFace);
}

// ---------------------------------------------------------------- the passes

void FrmExamreview::rev_bookmarkques()
{
    Recordset rs =
        gconODBC->OpenRecordset(QStringLiteral("select Index,Qid from QuestIds where Bookmarked=Yes order by Index "));
    if (rs.Eof()) {
        MsgBox(QStringLiteral("Bookmarked questions are not available"), vbOKOnly);
        gblnRevBookmark = false;
        return;
    }
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["Qid"].toInt();
    rs.Close();
    // The box of the mode is ticked for the question about to show; ticking it by code stores
    // nothing for the question still on screen.
    m_markingByCode = true;
    (gblnExamMode ? BookMark : chkBookMark)->setValue(vbChecked);
    m_markingByCode = false;
    ClearQuesControls(strQuestType);
    DispQuestNOpts(qid);
}

void FrmExamreview::rev_unansques()
{
    Recordset rs =
        gconODBC->OpenRecordset(QStringLiteral("select Index,Qid from QuestIds where Attempted=0 order by Index "));
    if (rs.Eof()) {
        MsgBox(QStringLiteral("Unanswered questions are not available"), vbOKOnly);
        gblnRevUnans = false;
        return;
    }
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["Qid"].toInt();
    rs.Close();
    ClearQuesControls(strQuestType);
    DispQuestNOpts(qid);
}

void FrmExamreview::rev_incorrectques()
{
    Recordset rs =
        gconODBC->OpenRecordset(QStringLiteral("select Index,Qid from QuestIds where Incorrect=1 order by Index "));
    if (rs.Eof()) {
        MsgBox(QStringLiteral("Incorrect questions are not available"), vbOKOnly);
        gblnRevAfterGrade = false;
        return;
    }
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["Qid"].toInt();
    rs.Close();
    DispQuestNOpts(qid);
}

// ---------------------------------------------------------------- bookmarks

void FrmExamreview::BookMark_Click()
{
    if (m_markingByCode)
        return;
    if (BookMark->Value() == vbChecked) {
        if (countOf(QString::fromLatin1(kExamCount), {gintQId}) == 0)
            gconODBC->Execute(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (?)"), {gintQId});
    } else {
        gconODBC->Execute(QStringLiteral("Delete from BookMarkExam where QId = ? "), {gintQId});
    }
}

void FrmExamreview::chkBookMark_Click()
{
    if (m_markingByCode)
        return;
    if (chkBookMark->Value() == vbChecked) {
        if (countOf(QString::fromLatin1(kLearnCount), {gintQId}) == 0)
            gconODBC->Execute(QStringLiteral("INSERT INTO BookMark (QId) VALUES (?)"), {gintQId});
    } else {
        gconODBC->Execute(QStringLiteral("Delete from BookMark where QId = ? "), {gintQId});
    }
}

void FrmExamreview::LoadBookMarkState()
{
    const int exam = countOf(QString::fromLatin1(kExamCount), {gintQId});
    const int learn = countOf(QString::fromLatin1(kLearnCount), {gintQId});
    m_markingByCode = true;
    BookMark->setValue(exam == 1 ? vbChecked : vbUnchecked);
    chkBookMark->setValue(learn == 1 ? vbChecked : vbUnchecked);
    m_markingByCode = false;
}

void FrmExamreview::SaveBookMark()
{
    struct Box {
        CheckBox* box;
        const char* count;
        const char* insert;
    };
    for (const Box& b : {Box{&*chkBookMark, kLearnCount, "INSERT INTO BookMark (QId) VALUES (?)"},
                         Box{&*BookMark, kExamCount, "INSERT INTO BookMarkExam (QId) VALUES (?)"}}) {
        if (b.box->Value() != vbChecked)
            continue;
        m_markingByCode = true;
        b.box->setValue(vbUnchecked);
        m_markingByCode = false;
        if (countOf(QString::fromLatin1(b.count), {gintQId}) == 0)
            gconODBC->Execute(QString::fromLatin1(b.insert), {gintQId});
    }
}

void FrmExamreview::SetBookmarkedFlag()
{
    if (countOf(QString::fromLatin1(gblnExamMode ? kExamCount : kLearnCount), {gintQId}) != 0)
        gconODBC->Execute(QStringLiteral("update QuestIds set Bookmarked=1 where Qid=?"), {gintQId});
}

void FrmExamreview::RemBookMark()
{
    if (MsgBox(QStringLiteral("Do You Want to Remove Book Mark for this Question"), vbYesNo,
               QStringLiteral("BookMarking")) == vbYes)
        gconODBC->Execute(QStringLiteral("UPDATE BookMark SET Deleted  = 1 where QId = ? "), {gintQId});
}

// ---------------------------------------------------------------- commands

void FrmExamreview::cmdReview_Click()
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

void FrmExamreview::cmdShowAns_Click()
{
    panelBarsToTop();
    if (cmdShowAns->BackColor() == vbWhite) {
        cmdShowAns->setBackColor(syscolor::ButtonFace);
        if (strQuestType == QLatin1String("S") || strQuestType == QLatin1String("M"))
            hideChoiceAns(strQuestType == QLatin1String("M"));
        else
            m_hideAns.present(strQuestType);
        return;
    }
    if (cmdShowAns->BackColor() == syscolor::ButtonFace)
        cmdShowAns->setBackColor(vbWhite);
    if (!m_showAns.present(strQuestType))
        showChoiceAns();
}

void FrmExamreview::showChoiceAns()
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
            if (box && box->Top() + box->Height() > fraQuestion->Height())
                vsbQuestion->setValue(wholeTwips(box->Top()));
            break;
        }
        order.Close();
        if (single)
            break;
        correct.MoveNext();
    }
    correct.Close();
}

void FrmExamreview::hideChoiceAns(bool multiple)
{
    if (multiple) {
        for (int i : chkAnswer.indexes()) {
            if (chkAnswer(i)->Value() != vbChecked)
                continue;
            chkAnswer(i)->setValue(vbUnchecked);
            if (Label* text = lblAnswers.peek(i))
                text->setBackColor(syscolor::WindowBackground);
        }
        return;
    }
    for (int i : optAnswer.indexes()) {
        if (!optAnswer(i)->Value())
            continue;
        optAnswer(i)->setValue(false);
        if (Label* text = lblAnswers.peek(i))
            text->setBackColor(syscolor::WindowBackground);
        break;
    }
}

void FrmExamreview::cmdPauseTim_Click()
{
    if (tmrExamTime->Enabled()) {
        tmrExamTime->setEnabled(false);
        cmdPauseTim->setCaption(QStringLiteral("&Restart Timer"));
    } else {
        tmrExamTime->setEnabled(true);
        cmdPauseTim->setCaption(QStringLiteral("P&ause Timer"));
    }
}

void FrmExamreview::cmdExhibit_Click()
{
    frmExhibit.Load();
    OpenMark open(blnExhibitOpen);
    frmExhibit.Show(vbModal);
}

void FrmExamreview::cmdFlash_Click()
{
    OpenMark open(blnFlashOpen);
    frmFlashCard.Load();
    frmFlashCard.Show(vbModal);
}

void FrmExamreview::cmdDND_Click()
{
    // ---- D: the matching window ----
    OpenMark open(blnDragOpen);
    frmDrag.setOpener(&frmExam.dragOpener());
    frmDrag.Load();
    frmDrag.Show(vbModal);
}

void FrmExamreview::cmdSimulator_Click()
{
    // ---- SIM: the router simulation ----
    OpenMark open(blnSimOpen);
    frmsimultor.Load();
    frmsimultor.Show(vbModal);
}

// The simulation window reads the exam window's flag, not this one's, so opened from here it
// shows the question as it would to be answered.
void FrmExamreview::ShowSimAns()
{
    mblnFromShAns = true;
    OpenMark open(blnSimOpen);
    frmsimultor.Load();
    frmsimultor.Show(vbModal);
}

void FrmExamreview::lblsendfeedback_Click() { frmfeedback.Show(vbModal); }

void FrmExamreview::lblAnswers_Click(int index)
{
    if (strQuestType == QLatin1String("S") && optAnswer.exists(index) && optAnswer(index)->Enabled())
        optAnswer(index)->setValue(true);
    else if (strQuestType == QLatin1String("M") && chkAnswer.exists(index) && chkAnswer(index)->Enabled())
        chkAnswer(index)->setValue(chkAnswer(index)->Value() == vbChecked ? vbUnchecked : vbChecked);
}

void FrmExamreview::mnuCont_Click() { ShowHelpContents(); }

// The size lives only in the choice panel's fonts: nothing is stored and nothing moves.
void FrmExamreview::changeFont(int delta)
{
    (delta > 0 ? mnuDecFont : mnuIncFont)->setEnabled(true);
    auto step = [delta](Control* c) { c->setFontSize(c->FontSize() + delta); };
    for (Control* t : std::initializer_list<Control*>{lblQuest(0), optAnswer(0), chkAnswer(0), lblAnswers(0)})
        step(t);
    for (int i = 1; i <= intQuestLbls; ++i)
        if (lblQuest.exists(i))
            step(lblQuest(i));
    for (int i = 1; i <= intAnsLbls; ++i) {
        if (strQuestType == QLatin1String("S") && optAnswer.exists(i))
            step(optAnswer(i));
        else if (strQuestType == QLatin1String("M") && chkAnswer.exists(i))
            step(chkAnswer(i));
    }
    for (int i = 1; i <= intAnsLbls; ++i)
        if (lblAnswers.exists(i))
            step(lblAnswers(i));
    // Before any question the template alone gives the bound.
    auto passes = [delta](double points) { return delta > 0 ? points + 1 > 15 : points - 1 < 11; };
    Ctl<Menu>& self = delta > 0 ? mnuIncFont : mnuDecFont;
    if (passes(lblQuest(0)->FontSize()))
        self->setEnabled(false);
    if (lblQuest.exists(1) && passes(lblQuest(1)->FontSize()))
        self->setEnabled(false);
}

void FrmExamreview::vsbQuestion_Change()
{
    const int v = vsbQuestion->Value();
    auto top = [this](int i) { return i < (int)intQuesCtlTop.size() ? intQuesCtlTop[i] : 0; };
    for (int n = 1; n <= intQuestLbls; ++n)
        if (lblQuest.exists(n))
            lblQuest(n)->setTop(top(intQuestLbls) - v);
    const bool single = strQuestType == QLatin1String("S");
    for (int i = 1; i <= intAnsLbls; ++i) {
        const double at = top(intQuestLbls + i) - v;
        if (single && optAnswer.exists(i))
            optAnswer(i)->setTop(at);
        else if (!single && chkAnswer.exists(i))
            chkAnswer(i)->setTop(at);
        if (lblAnswers.exists(i))
            lblAnswers(i)->setTop(at);
    }
}

// ---------------------------------------------------------------- the countdown

void FrmExamreview::tmrExamTime_Timer()
{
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
                intHrs = intMins = intSecs = 0;
                TimeOut();
                return;
            }
        }
    }
    const QString shown = FrmExam::timeText(intHrs, intMins, intSecs);
    lblTime->setCaption(shown);
    // ---- the open child window's time, in the order the windows are tested ----
    // SIM
    if (blnSimOpen && frmsimultor.isLoaded())
        frmsimultor.lblTime->setCaption(shown);

    // D
    if (blnDragOpen && frmDrag.isLoaded())
        frmDrag.lblTime->setCaption(shown);
    else if (blnExhibitOpen && frmExhibit.isLoaded())
        frmExhibit.lblTime->setCaption(shown);
    else if (blnReviewOpen && frmReview.isLoaded())
        frmReview.lblTime->setCaption(shown);
    else if (blnFlashOpen && frmFlashCard.isLoaded())
        frmFlashCard.lblTime->setCaption(shown);
}

void FrmExamreview::TimeOut()
{
    tmrExamTime->setEnabled(false);
    MsgBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"), vbOKOnly | vbInformation,
           QStringLiteral("Exam Time..."));
    bool childOpen = true;
    // ---- the router simulation and the matching window close first, one block each ----
    // SIM
    if (blnSimOpen) {
        blnSimOpen = false;
        frmsimultor.cmdsimuclose_Click();
    } else

    // D
    if (blnDragOpen) {
        blnDragOpen = false;
        dispatch([] { frmDrag.cmdClose_Click(); });
    } else if (blnExhibitOpen) {
        blnExhibitOpen = false;
        frmExhibit.cmdClose_Click();
    } else if (blnFlashOpen) {
        blnFlashOpen = false;
        frmFlashCard.cmdClose_Click();
    } else if (blnReviewOpen) {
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
    frmGrade.Load();
    frmGrade.Show();
    rt::Unload(*this);
}

// ---------------------------------------------------------------- the pickers nothing calls

void FrmExamreview::RemControls()
{
    for (int i = 1; i <= intQuestLbls; ++i)
        if (lblQuest.exists(i))
            lblQuest.Unload(i);
    const bool single = strQuestType == QLatin1String("S");
    if (single || strQuestType == QLatin1String("M"))
        for (int i = 1; i <= intAnsLbls; ++i) {
            if (single && optAnswer.exists(i))
                optAnswer.Unload(i);
            if (!single && chkAnswer.exists(i))
                chkAnswer.Unload(i);
            if (lblAnswers.exists(i))
                lblAnswers.Unload(i);
        }
    intAnsLbls = 0;
    intQuestLbls = 0;
}

bool FrmExamreview::chkanscor() { return Grader::judgeQuestion(*gconODBC, gintQId, strQuestType).right; }

void FrmExamreview::FetchNormQues()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds where Index > ? ORDER BY Index "),
                                           {mintCurQuesInd});
    if (rs.Eof()) {
        cmdnext->setEnabled(false);
        MsgBox(gblnRevUnans ? QStringLiteral("You are at the Last Unaswered Question") : QStringLiteral("You are at the Last Question"),
               vbOKOnly, QStringLiteral("Exam Questions"));
        return;
    }
    const int qid = rs["QId"].toInt();
    const int index = rs["Index"].toInt();
    rs.Close();
    RemControls();
    ClearQuesControls(strQuestType);
    mintCurQuesInd = index;
    DispQuestNOpts(qid);
}

void FrmExamreview::FetchNormQues1(int qdd)
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds where Index > ? ORDER BY Index "),
                                           {mintCurQuesInd});
    if (rs.Eof())
        return;
    const int index = rs["Index"].toInt();
    rs.Close();
    ClearQuesControls(strQuestType);
    intAnsLbls = intQuestLbls = 0;
    mintCurQuesInd = index;
    DispQuestNOpts(qdd);
}

// The level-driven picker: one step on from the question on screen, by its grade, to the first
// unattempted question of the next level, falling back to the other levels; at the end of the
// test it says so and stays.
void FrmExamreview::FetchAdapQues()
{
    Recordset cur = gconODBC->OpenRecordset(QStringLiteral("SELECT DiffLvl FROM QuestIds where QId = ?"), {gintQId});
    const QString level = cur.Eof() ? QStringLiteral("I") : cur.Fields(0).toString();
    cur.Close();
    const bool right = chkanscor();
    if (right) {
        const int weight = level == QLatin1String("E") ? 3 : level == QLatin1String("I") ? 2 : 1;
        gintAdapScore += weight;
    }
    QStringList order;
    if (level == QLatin1String("B"))
        order = right ? QStringList{"I", "B", "E"} : QStringList{"B", "I", "E"};
    else if (level == QLatin1String("E"))
        order = right ? QStringList{"E", "I", "B"} : QStringList{"I", "B", "E"};
    else
        order = right ? QStringList{"E", "I", "B"} : QStringList{"B", "I", "E"};
    for (const QString& l : order) {
        Recordset rs = gconODBC->OpenRecordset(
            QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = ? and Attempted = 0 ORDER BY Index "), {l});
        if (rs.Eof())
            continue;
        const int index = rs["Index"].toInt();
        const int qid = rs["QId"].toInt();
        rs.Close();
        const int served = countOf(QStringLiteral("SELECT max(ExamQIdsOrder) FROM QuestIds"), {}) + 1;
        gconODBC->Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1,ExamQIdsOrder = ? where Index = ?"), {served, index});
        RemControls();
        ClearQuesControls(strQuestType);
        mintCurQuesInd = index;
        DispQuestNOpts(qid);
        return;
    }
    cmdnext->setEnabled(false);
    MsgBox(QStringLiteral("You are at the Last Question"), vbOKOnly, QStringLiteral("Exam Score"));
}
