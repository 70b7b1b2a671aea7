#include "exam/frmExam.h"

#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"

#include <QFile>
#include <QTimer>
#include <cmath>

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
}  // namespace

FrmExam::FrmExam() : Form(QStringLiteral("frmExam"))
{
    m_presenters.bind(QStringLiteral("S"), [this] { m_choice.DispSingleAns(); });
    m_presenters.bind(QStringLiteral("M"), [this] { m_choice.DispMultAns(); });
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
    try {
        banner->LoadPicture(Module1::programFolder() + QStringLiteral("/pictures/banner.png"));
        mark->LoadPicture(Module1::programFolder() + QStringLiteral("/pictures/icon.png"));
    } catch (const RtError&) {
        // The banner is decoration; a missing picture leaves the strip empty.
    }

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
    auto* examMark = design(BookMark, "BookMark", bar, 5040, 150, 3135, 360);
    examMark->setCaption(QStringLiteral("Bookmark this Question"));
    auto* time = design(lblTime, "lblTime", bar, 9720, 120, 2175, 405);
    time->setFont(kFace, 14.25, true);
    time->setAlignment(vbRightJustify);
    time->setCaption(QStringLiteral("Time"));
    auto* reset = design(cmdReset, "cmdReset", bar, 240, 600, 1215, 375);
    reset->setCaption(QStringLiteral("Rese&t"));
    reset->setToolTipText(QStringLiteral("Unchecks answer selected by the candidate for this particular question."));
    design(cmdFlash, "cmdFlash", bar, 1575, 600, 1455, 375)->setCaption(QStringLiteral("&Flash Card"));
    design(cmdPauseTim, "cmdPauseTim", bar, 3150, 600, 1575, 375)->setCaption(QStringLiteral(" P&ause Timer"));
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
    timer(tmrExamTime, "tmrExamTime", 1000, true);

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
    auto* tip = design(revtooltip, "revtooltip", nullptr, 6120, 2400, 4095, 1335);
    tip->setLocked(true);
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
    design(Command1, "Command1", sim, 1080, 1320, 1815, 435)->setCaption(QStringLiteral("Ex&hibit"));

    // ---- lower bar ----
    auto* lower = design(Frame1, "Frame1", nullptr, 0, 6945, 12135, 1005);
    lower->setBorderStyle(0);
    design(cmdShowAns, "cmdShowAns", lower, 240, 120, 1335, 435)->setCaption(QStringLiteral("S&how Ans"));
    design(cmdExhibit, "cmdExhibit", lower, 1695, 120, 1335, 435)->setCaption(QStringLiteral(" &Exhibit"));
    design(cmdSimulator, "cmdSimulator", lower, 3150, 120, 1335, 435)->setCaption(QStringLiteral(" &Simulator"));
    auto* dnd = design(cmdDND, "cmdDND", lower, 3150, 120, 1335, 435);
    dnd->setCaption(QStringLiteral(" &Drag && Drop"));
    dnd->setEnabled(false);
    dnd->setVisible(false);
    design(cmdPrev, "cmdPrev", lower, 6120, 120, 1335, 435)->setCaption(QStringLiteral(" &Previous"));
    design(cmdnext, "cmdnext", lower, 7575, 120, 1335, 435)->setCaption(QStringLiteral("&Next"));
    design(cmdReview, "cmdReview", lower, 9030, 120, 1335, 435)->setCaption(QStringLiteral("Re&view"));
    auto* end = design(cmdEndExam, "cmdEndExam", lower, 10485, 120, 1455, 435);
    end->setCaption(QStringLiteral("End E&xam"));
    end->Click = [this] { cmdEndExam_Click(); };
    auto* feedback = design(lblsendfeedback, "lblsendfeedback", lower, 240, 660, 1575, 300);
    feedback->setCaption(QStringLiteral("Send feedback"));
    feedback->setFontUnderline(true);
    feedback->setForeColor(vbBlue);
    feedback->setToolTipText(QStringLiteral("Click here to send the question feedback"));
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
    // The answer columns of every question of the bank go back to unanswered, not only those of
    // this test's questions: the tables hold one test at a time. One transaction, so that the
    // bank is reset as a whole or not at all, and with one write to disk.
    static const char* const resets[] = {
        "DELETE * from AnsSelected",
        "UPDATE DragNDrop SET AnsRand  = 0,AnsSel = 0",
        "UPDATE Simulator_commands SET CmdTyped  = 0",
        "UPDATE dragdroptype SET AnsRnd  = 0,AnsSel = 0",
        "update DragDropType1 set AnsRnd=0,AnsSel=0",
        "update FillNblankType1 set AnsSel=Null",
        "update FillNBlankType2 set AnsSel=Null",
        "Delete * from HsIconCoord",
        "Delete * from TvwAnsSelected",
        "update Testlet_ScAns set AnsSel=0",
        "update Testlet_ScsubQus set score=0",
        "update Simlet_Ans set Anssel=0",
        "update Simlet_SubQus set Score=0",
    };
    gconODBC->beginTransaction();
    try {
        for (const char* sql : resets)
            gconODBC->Execute(QString::fromLatin1(sql));
        DeleteSimufile();
        gconODBC->commit();
    } catch (...) {
        gconODBC->rollback();
        throw;
    }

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
    if (reviewCount)
        lblslno->setCaption(QString::number(intRevPos) + QStringLiteral(" of ") + QString::number(intRevCount));
    else
        lblslno->setCaption(QString::number(mintCurQuesInd) + QStringLiteral(" of ") + QString::number(gintQuestCount));
    LoadBookMarkState();
}

void FrmExam::ArrangeQuestNOpts() { m_choice.ArrangeQuestNOpts(); }

void FrmExam::mnuIncFont_Click() { m_choice.mnuIncFont_Click(); }
void FrmExam::mnuDecFont_Click() { m_choice.mnuDecFont_Click(); }

// ---------------------------------------------------------------- bookmarks and answers

void FrmExam::LoadBookMarkState()
{
    const int exam = countOf(QStringLiteral("SELECT count(*) FROM BookMarkExam where QId = ? "), {gintQId});
    BookMark->setValue(exam == 1 ? vbChecked : vbUnchecked);
    const int learn = countOf(QStringLiteral("SELECT count(*) FROM BookMark where QId = ? "), {gintQId});
    chkBookMark->setValue(learn == 1 ? vbChecked : vbUnchecked);
}

void FrmExam::SaveBookMark()
{
    if (chkBookMark->Value() == vbChecked) {
        chkBookMark->setValue(vbUnchecked);
        if (countOf(QStringLiteral("SELECT count(*) FROM BookMark where QId = ? "), {gintQId}) == 0)
            gconODBC->Execute(QStringLiteral("INSERT INTO BookMark (QId) VALUES (?)"), {gintQId});
    }
    if (BookMark->Value() == vbChecked) {
        BookMark->setValue(vbUnchecked);
        if (countOf(QStringLiteral("SELECT count(*) FROM BookMarkExam where QId = ? "), {gintQId}) == 0)
            gconODBC->Execute(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (?)"), {gintQId});
    }
}

void FrmExam::SaveAnswer(const QString& type)
{
    // The other types are written by their own presenters' saves, or by their own windows.
    if (type == QLatin1String("S"))
        SaveSingleAns();
    else if (type == QLatin1String("M"))
        SaveMultAns();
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

void FrmExam::SetIncorrectS()
{
    // Right when the stored choice is the question's first correct option; a question whose
    // content names no correct option cannot be answered right.
    Recordset correct = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Index FROM Answers where QId = ? and CorrectAns = 1  "), {gintQId});
    Recordset chosen = gconODBC->OpenRecordset(QStringLiteral("SELECT Answer FROM AnsSelected where QId = ? "), {gintQId});
    const bool right = !correct.Eof() && !chosen.Eof() && chosen["Answer"].toInt() == correct["Index"].toInt();
    gconODBC->Execute(right ? QStringLiteral("update QuestIds set Incorrect=0 where Qid=?")
                            : QStringLiteral("update QuestIds set Incorrect=1 where Qid=?"),
                      {gintQId});
    correct.Close();
    chosen.Close();
}

void FrmExam::SetIncorrectM()
{
    // Right only when the ticked options are exactly the correct ones: ticking every option is
    // not an answer.
    const int correctCount = countOf(QStringLiteral("SELECT count(*) FROM Answers where QId = ? and CorrectAns = 1  "),
                                     {gintQId});
    const int chosenCount =
        countOf(QStringLiteral("SELECT count(DISTINCT Answer) FROM AnsSelected where QId = ? "), {gintQId});
    const int chosenCorrect = countOf(QStringLiteral("SELECT count(DISTINCT Answer) FROM AnsSelected where QId = ? and Answer in "
                                                     "(SELECT Index FROM Answers where QId = ? and CorrectAns = 1)"),
                                      {gintQId, gintQId});
    const bool right = chosenCorrect == correctCount && chosenCount == correctCount;
    gconODBC->Execute(right ? QStringLiteral("update QuestIds set Incorrect=0 where Qid=?")
                            : QStringLiteral("update QuestIds set Incorrect=1 where Qid=?"),
                      {gintQId});
}

void FrmExam::SetAttempted()
{
    gconODBC->Execute(QStringLiteral("update QuestIds set Attempted=1 where Qid=?"), {gintQId});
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
    if (MsgBox(QStringLiteral("Do you want to end the exam"), vbYesNo, QStringLiteral("End Exam")) == vbNo) {
        cancel = -1;
        return;
    }
    // The countdown stops first, so that no tick runs while the test is handed over.
    tmrExamTime->setEnabled(false);
    SaveBookMark();
    SaveAnswer(strQuestType);
    gconODBC->Execute(QStringLiteral("DELETE * from BookMark where Deleted = 1 "));
    gconODBC->Execute(QStringLiteral("DELETE * from BookMarkExam"));
    ClearRevFlags();
    // Touching the grade window loads it, and its load grades the answers just saved.
    frmGrade.setWindowState(gradeState);
    frmGrade.Load();
    frmGrade.Show();
}

void FrmExam::cmdEndExam_Click() { rt::Unload(*this); }

void FrmExam::exit_Click() { ExitToLauncher(); }

void FrmExam::mnuCont_Click() { ShowHelpContents(); }
void FrmExam::mnuDisc_Click() { ShowDisclaimer(); }
void FrmExam::mnuAbout_Click() { frmAbout.Show(); }
