#include "review/frmExamreview.h"

#include "exam/ListStepper.h"
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "exam/frmDrag.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmsimultor.h"
#include "presenters/AnswerRows.h"
#include "exam/RouterSim.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/Database.h"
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

using exam::countOf;
using exam::kFace;
using exam::OpenMark;
using exam::unloadRunTimeElements;

namespace {
constexpr double kTemplatePoints = exam::kPoints;
}  // namespace

FrmExamreview::FrmExamreview() : ExamCore(QStringLiteral("frmExamreview"))
{
    // Every change of a bookmark box's value is stored, as a click on it is.
    m_everyBookmarkChangeStores = true;
    // The choices are stored without the Incorrect flag, which stays as the grading set it.
    m_registry.of(qtype::kSingle).save = [this] { storeChoiceAns(false); };
    m_registry.of(qtype::kMultiple).save = [this] { storeChoiceAns(true); };
    // The other types' answer steps and the displays that are the same in the exam window.
    bindAnswerRows(m_fill1, m_hotspot, m_tree);

    // ---- this window's own displays, one block per type ----
    // DT1
    m_registry.of(qtype::kDragPicture).display = [this] {
        DispDragType1();
        m_dragPicture.lockForReview();
    };

    // F1
    m_registry.of(qtype::kFillText).display = [this] {
        FrafillType1->setVisible(true);
        FrafillType1->ZOrder();
        m_fill1.intFillLineTop.assign(1, 0);
        m_fill1.intFillBoxTop.assign(1, 0);
        m_fill1.PopulateFillType1qus();
        // This window appends its Tops one past the last, so each list ends with a spare element.
        m_fill1.intFillLineTop.resize(m_fill1.intFillLastLine + 2, 0);
        m_fill1.intFillBoxTop.resize(m_fill1.intFillBlanks + 1, 0);
        m_fill1.RestoreFillType1Ans();
    };

    // TW
    m_registry.of(qtype::kTree).display = [this] {
        m_tree.DispTreeview();
        m_tree.disableForReview();
    };

    // SIM: the router simulation
    // The question has no panel: its button opens the simulation window.
    m_registry.of(qtype::kRouterSim).display = [this] { offerAnswerWindow(cmdSimulator); };

    // D: the matching window
    // The question has no panel: its button opens the matching window.
    m_registry.of(qtype::kMatching).display = [this] { offerAnswerWindow(cmdDND); };
    // The matching window reads the exam window's flag, so opened from here it shows the
    // question as it would to be answered; this window's flag is set all the same.
    m_registry.of(qtype::kMatching).showAnswer = [this] {
        mblnFromShAns = true;
        cmdDND_Click();
    };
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
    designQuestionCaptions(bar, {120, 195, 1215, 300}, {1560, 195, 390, 300}, {120, 480, 525, 255},
                           {1560, 480, 375, 255});
    designBookmarks(bar, {2640, 240, 2460, 330}, QStringLiteral("Book Mark this Question"));
    designCommand(cmdFlash, "cmdFlash", bar, {6600, 195, 1455, 375});
    designCommand(cmdPauseTim, "cmdPauseTim", bar, {8160, 195, 1455, 375});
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
    bar1->setTabStop(true);
    bar1->Change = [this] { m_choice.vsbQuestion_Change(); };
    bar1->Scroll = [this] { m_choice.vsbQuestion_Scroll(); };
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
        b->setTabStop(true);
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
    // This window's options wait narrower than the exam window's, the first two taller.
    for (int i = 0; i < 12; ++i)
        lblansoption(i)->Move(lblansoption(i)->Left(), lblansoption(i)->Top(), 825, i < 2 ? 315 : 270);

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
    designCommand(cmdSimulator, "cmdSimulator", lower, {240, 240, 1335, 375});
    auto* feedback = design(lblsendfeedback, "lblsendfeedback", lower, 240, 240, 1155, 240);
    feedback->setCaption(QStringLiteral("Send feedback"));
    feedback->setFont(kFace, 9);
    feedback->setFontUnderline(true);
    feedback->setForeColor(vbBlue);
    feedback->setToolTipText(QStringLiteral("Click here to send the question feedback"));
    feedback->Click = [this] { lblsendfeedback_Click(); };
    designCommand(cmdDND, "cmdDND", lower, {1560, 240, 1335, 375});
    designCommand(cmdShowAns, "cmdShowAns", lower, {1560, 240, 1335, 375});
    designCommand(cmdExhibit, "cmdExhibit", lower, {3000, 240, 1215, 375});
    designCommand(cmdPrev, "cmdPrev", lower, {4440, 240, 1215, 375});
    designCommand(cmdnext, "cmdnext", lower, {5640, 240, 1335, 375});
    designCommand(cmdReview, "cmdReview", lower, {7440, 240, 1455, 375});
    designCommand(cmdEndExam, "cmdEndExam", lower, {8880, 240, 1455, 375});

    // ---- menus: the exam window's, item for item ----
    designMenuBar();

    // Each bar takes the focus after the controls of its panel, as in the exam window.
    placeBarsAfterPanelStops(*this);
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
    forgetAnswersAndMarks();
    m_ending = false;
    m_timedOut = false;
}

void FrmExamreview::Form_Load()
{
    // The window sits where it was designed, at its fixed size, on every screen.
    Move(300, 615);
    ArrangeExamFrames();
    SetReadOnlyMode();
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

// ---------------------------------------------------------------- the question display

void FrmExamreview::DispQuestNOpts(int intCurQId)
{
    strQuestType = qtype::kNone;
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
    cmdDND->setVisible(false);
    hideTypePanels();
    m_frame.choicePanel().toTop();
    m_frame.choicePanel().unrange();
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
        text->setCaption(labelText(question["QName"].toString()));
        text->setVisible(true);
        const QVariant exhibit = question["ExhibitPath"].Value();
        cmdExhibit->setVisible(!exhibit.isNull() && exhibit.toString() != QLatin1String("NA"));
        strQuestType = question["QType"].toString();
    }
    gintQId = intCurQId;

    if (found) {
        if (strQuestType == qtype::kSingle)
            dispChoices(false, intCurQId);
        else if (strQuestType == qtype::kMultiple)
            dispChoices(true, intCurQId);
        else {
            m_choice.layOutColumn();
            m_registry.display(strQuestType);
        }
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
            box->setLocked(true);
        box->setVisible(true);
        intAnsLbls += 1;
        lblAnswers.Load(k);
        Label* text = lblAnswers(k);
        text->setCaption(labelText(option["Answer"].toString()));
        if (readOnlyMode())
            text->setEnabled(false);
        text->setVisible(true);
        box->setLabelBeside(text);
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
    m_choice.ArrangeQuestNOpts();
}

void FrmExamreview::setPanelBars()
{
    // ---- the other panels' checks, one block per type ----
    // DT
    m_dragText.SetDragDropScroll();

    // DT1
    m_dragPicture.SetDragType1Scroll();

    // F1 and F2
    m_fill1.rangeScrollBar();
    m_fill2.setPictureRange();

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

void FrmExamreview::ClearQuesControls(const QString& type)
{
    unloadRunTimeElements(lblQuest);
    intQuestLbls = 0;
    const bool single = type == qtype::kSingle;
    if (single || type == qtype::kMultiple) {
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
    m_registry.clear(type);
}

// A saved result too stores the answer on screen again as it moves.
bool FrmExamreview::storesOnMove() const { return !gblnRevAfterGrade; }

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
    // The box of the mode is ticked before the question changes: its click stores a bookmark
    // for the question still on screen.
    (gblnExamMode ? BookMark : chkBookMark)->setValue(vbChecked);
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

// ---------------------------------------------------------------- commands

void FrmExamreview::cmdDND_Click()
{
    // ---- D: the matching window ----
    OpenMark open(blnDragOpen);
    frmDrag.setOpener(&frmExam.dragOpener());
    frmDrag.Load();
    frmDrag.Show(vbModal);
}

void FrmExamreview::lblAnswers_Click(int index)
{
    // Only an option that takes a change is changed through its text.
    auto takes = [](const Control* c) { return c->Enabled() && !c->Locked(); };
    if (strQuestType == qtype::kSingle && optAnswer.exists(index) && takes(optAnswer(index)))
        optAnswer(index)->setValue(true);
    else if (strQuestType == qtype::kMultiple && chkAnswer.exists(index) && takes(chkAnswer(index)))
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
        if (strQuestType == qtype::kSingle && optAnswer.exists(i))
            step(optAnswer(i));
        else if (strQuestType == qtype::kMultiple && chkAnswer.exists(i))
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

// ---------------------------------------------------------------- the countdown

void FrmExamreview::endAfterTimeOut()
{
    frmGrade.Load();
    frmGrade.Show();
    rt::Unload(*this);
}

