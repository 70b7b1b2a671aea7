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
#include <QMouseEvent>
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
    m_registry.of(qtype::kSingle).relaidOut = m_registry.of(qtype::kMultiple).relaidOut = [this] {
        m_choice.takeLaidOutTops();
    };

    // The other types' answer steps and the displays that are the same in the review copy.
    bindAnswerRows(m_fill1, m_hotspot, m_tree);

    // ---- this window's own displays and resets, one block per type ----
    // DT
    m_registry.of(qtype::kDragText).display = [this] { m_dragText.Display(); };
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

    // ---- the other types' panels, each designed with its controls when first used, in the
    // design's order ----
    // DT
    // Every panel and bar ends within the inner area the window has on the screen it was drawn
    // for: 800 pixels less the window's frame, 11880 twips.
    lateGroup(
        [this] {
            designPanelBar(VScdragdrop, "VScdragdrop", designTypePanel(FramDragTyp, "FramDragTyp", 0, 2040, 11880, 2175),
                           11595, 0, 285, 2175);
            designTypePanel(Fraselectans, "Fraselectans", 0, 4320, 11880, 2655);
        },
        [this] { m_dragText.designControls(*this); },
        {&FramDragTyp, &VScdragdrop, &Fraselectans, &lblqusDrag, &lblsetanswer, &lblselectans, &lblnote1, &lblnote2});

    // DT1
    // The question frame ends where the options begin, so neither covers the other.
    lateGroup(
        [this] {
            designPanelBar(VscDragType1, "VscDragType1",
                           designTypePanel(FraDragType1qus, "FraDragType1qus", 240, 2160, 11415, 3120), 11160, 0, 255,
                           3120);
            designTypePanel(FraDragType1Ans, "FraDragType1Ans", 120, 5280, 11295, 1575);
        },
        [this] { m_dragPicture.designControls(*this); },
        {&FraDragType1qus, &VscDragType1, &FraDragType1Ans, &lbldragtype1qus, &PicDragType1, &lblsetans, &lblansoption});

    // F1 and F2
    lateGroup(
        [this] {
            designPanelBar(VScFillType1, "VScFillType1",
                           designTypePanel(FrafillType1, "FrafillType1", 360, 2280, 11175, 4635), 10920, 0, 255, 4635);
        },
        [this] { m_fill1.designControls(*this); }, {&FrafillType1, &VScFillType1, &lblqusfill, &txtfillans});
    lateGroup(
        [this] {
            designPanelBar(VScFillType2, "VScFillType2",
                           designTypePanel(FraFillType2, "FraFillType2", 120, 2160, 11295, 4815), 11040, 0, 255, 4695);
        },
        [this] { m_fill2.designControls(*this); },
        {&FraFillType2, &VScFillType2, &lblfilltype2qus, &Picfilltype2, &txtfilltype2});

    // HS and TW
    lateGroup(
        [this] {
            designPanelBar(VSchotspot, "VSchotspot", designTypePanel(FraHSType, "FraHSType", 120, 2160, 11295, 4815),
                           11040, 0, 255, 4815);
        },
        [this] { m_hotspot.designControls(*this); }, {&FraHSType, &VSchotspot, &lblhsqus, &Pichstype, &Pichsicon});
    lateGroup(
        [this] {
            designPanelBar(VSctreeview, "VSctreeview",
                           designTypePanel(FraTreeviewType, "FraTreeviewType", 0, 2040, 11175, 4935), 10920, 0, 255,
                           4935);
        },
        [this] { m_tree.designControls(*this); },
        {&FraTreeviewType, &VSctreeview, &lbltreequs, &TvwQuestion, &cmdtreeadd, &cmdtreeremove, &lstanswer});

    // TL and SML
    // The simlet puts its instructions at the left, its simulation panel at the right and its
    // sub-questions below them.
    lateGroup(
        [this] {
            // The scenario's bars end where the sub-question frame starts over its last twips.
            auto* scenario = designTypePanel(frascnario, "frascnario", 240, 2160, 11295, 2775);
            designPanelBar(VScTestletQus, "VScTestletQus", scenario, 11040, 120, 255, 2640);
            designPanelBar(HScTestletQus, "HScTestletQus", scenario, 0, 2505, 11040, 255, false);
            designPanelBar(VSctestletsubqus, "VSctestletsubqus",
                           designTypePanel(fratestletqus, "fratestletqus", 120, 4920, 11295, 1815), 11040, 120, 255,
                           1695);
        },
        [this] { m_testlet.designControls(*this); },
        {&frascnario, &VScTestletQus, &HScTestletQus, &fratestletqus, &VSctestletsubqus, &lblscqu, &lblscqu1, &picscqus,
         &txttestletqus, &cmdscqus, &lbltestletsubqus, &optansoptn, &chkansoptn, &lbltestltans});
    lateGroup(
        [this] {
            designPanelBar(VScsiminst, "VScsiminst", designTypePanel(framsiminst, "framsiminst", 120, 2040, 4215, 2775),
                           4080, 120, 135, 2655);
            auto* sim = designTypePanel(Framsimactx, "Framsimactx", 4440, 2160, 7095, 2895);
            auto* simExhibit = design(Command1, "Command1", sim, 5760, 2400, 1215, 375);
            simExhibit->setCaption(QStringLiteral("Ex&hibit"));
            simExhibit->Click = [this] { Command1_Click(); };
            // The sub-questions start under the Exhibit button and the instructions' bar.
            designPanelBar(VScsimletqus, "VScsimletqus",
                           designTypePanel(framsimletqus, "framsimletqus", 120, 4950, 11295, 1935), 11040, 120, 255,
                           1815);
        },
        [this] { m_simlet.designControls(*this); },
        {&framsiminst, &VScsiminst, &Framsimactx, &Command1, &framsimletqus, &VScsimletqus, &lblsiminstr1, &lblsiminstr,
         &txtsimletqus, &cmdsimletqus, &lblsimletqus, &optsimans, &chksimans, &lblsimltans});

    revtooltip.designLate(&m_lateTip);
    for (ControlSlot* slot : std::initializer_list<ControlSlot*>{&lblgreen, &lblcorans, &lblred, &lblincorans})
        slot->designLate(&m_lateLegend);
    cmdSimulator.designLate(&m_lateAnswerButtons);
    cmdDND.designLate(&m_lateAnswerButtons);
}

Frame* FrmExam::designTypePanel(Ctl<Frame>& slot, const char* name, double left, double top, double width,
                                double height)
{
    auto* f = design(slot, name, nullptr, left, top, width, height);
    f->setBorderStyle(0);
    f->setBackColor(syscolor::WindowBackground);
    f->setVisible(false);
    return f;
}

ScrollBar* FrmExam::designPanelBar(Ctl<ScrollBar>& slot, const char* name, Frame* in, double left, double top,
                                   double width, double height, bool vertical)
{
    auto* b = design(slot, name, in, left, top, width, height, vertical);
    b->setSmallChange(360);
    b->setLargeChange(360);
    b->setMin(0);
    b->setVisible(false);
    return b;
}

void FrmExam::lateGroup(std::function<void()> designFrames, std::function<void()> designInside,
                        std::initializer_list<ControlSlot*> controls)
{
    const std::size_t rank = m_latePanels.size();
    auto panel = std::make_unique<LatePanel>(LatePanel{LateDesign([this, rank] { designLatePanel(rank); }),
                                                       std::move(designFrames), std::move(designInside), {}, {}, {}});
    for (ControlSlot* slot : controls)
        slot->designLate(&panel->group);
    m_latePanels.push_back(std::move(panel));
}

namespace {
// The widgets Tab stops at that were added to the window's tab order after `end`, in their order.
std::vector<QWidget*> stopsAfter(QWidget* top, QWidget* end)
{
    std::vector<QWidget*> stops;
    for (QWidget* w = end->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            stops.push_back(w);
    return stops;
}
}  // namespace

void FrmExam::designLatePanel(std::size_t rank)
{
    LatePanel& panel = *m_latePanels[rank];
    QWidget* top = window();
    const std::size_t before = controlsNoLoad().size();
    QWidget* chainEnd = top->previousInFocusChain();
    panel.designFrames();
    const std::size_t framesEnd = controlsNoLoad().size();
    const std::vector<QWidget*> frameStops = stopsAfter(top, chainEnd);
    chainEnd = top->previousInFocusChain();
    panel.designInside();
    const std::vector<QWidget*> insideStops = stopsAfter(top, chainEnd);
    if (!fitLateControls(before))
        return;

    // The panel's frames stand in the question area where the design puts them: under the
    // frames of the panels designed after them, and under the lower bar. A panel shown since
    // was raised over the rest and no longer marks that place.
    QWidget* area = clientArea();
    const QObjectList& order = area->children();
    QWidget* under = m_afterPanelsFrame;
    const qsizetype lowerBar = order.indexOf(under);
    for (std::size_t k = rank + 1; k < m_latePanels.size() && under == m_afterPanelsFrame; ++k)
        for (const QPointer<QWidget>& frame : m_latePanels[k]->frames)
            if (frame && order.indexOf(frame.data()) < lowerBar) {
                under = frame;
                break;
            }
    for (std::size_t i = before; i < framesEnd; ++i) {
        QWidget* w = controlsNoLoad()[i]->widget();
        if (!w || w->parentWidget() != area)
            continue;
        panel.frames.push_back(w);
        if (under)
            w->stackUnder(under);
    }

    // The new controls stand at the end of the tab order; those Tab stops at go where the
    // design puts them: the frames' among the frames, the controls inside among the controls
    // inside, before the first stop of the next panel designed, or after the panels.
    placeStops(frameStops, rank);
    placeStops(insideStops, m_latePanels.size() + rank);
}

QPointer<QWidget>& FrmExam::firstStopOf(std::size_t segment)
{
    const std::size_t n = m_latePanels.size();
    return segment < n ? m_latePanels[segment]->firstFrameStop : m_latePanels[segment - n]->firstInsideStop;
}

void FrmExam::placeStops(const std::vector<QWidget*>& stops, std::size_t segment)
{
    if (stops.empty())
        return;
    firstStopOf(segment) = stops.front();
    placeStopsBefore(stops, firstStopFrom(segment + 1));
}

QWidget* FrmExam::firstStopFrom(std::size_t segment)
{
    for (std::size_t k = segment; k < 2 * m_latePanels.size(); ++k)
        if (QWidget* first = firstStopOf(k))
            return first;
    return m_afterPanels;
}

bool FrmExam::fitLateControls(std::size_t before)
{
    return m_resize.fitLateControls({controlsNoLoad().begin() + (std::ptrdiff_t)before, controlsNoLoad().end()});
}

void FrmExam::placeStopsBefore(const std::vector<QWidget*>& stops, QWidget* next)
{
    QWidget* top = window();
    if (!next)
        return;
    QWidget* after = next->previousInFocusChain();
    while (after && after != top && after->focusPolicy() == Qt::NoFocus)
        after = after->previousInFocusChain();
    if (!after || after == top)
        return;
    for (QWidget* w : stops) {
        QWidget::setTabOrder(after, w);
        after = w;
    }
}

void FrmExam::designReviewTip()
{
    auto* tip = design(revtooltip, "revtooltip", fraQuestion.operator->(), 8640, 2880, 2775, 1815);
    tip->setFont(kFace, 10);
    tip->setLocked(true);
    tip->setText(kReviewTip);
    tip->setVisible(false);
}

void FrmExam::designLateTip()
{
    QWidget* top = window();
    QWidget* chainEnd = top->previousInFocusChain();
    const std::size_t before = controlsNoLoad().size();
    designReviewTip();
    const std::vector<QWidget*> stops = stopsAfter(top, chainEnd);
    if (!fitLateControls(before))
        return;

    // It stands right after the explanation's template, under the question's texts loaded since,
    // and Tab stops at it before the panels.
    QWidget* tip = revtooltip.designed()->widget();
    const QObjectList& order = fraQuestion->widget()->children();
    const Label* anchor = lblexplninrev.peek(0);
    for (qsizetype i = anchor ? order.indexOf(anchor->widget()) + 1 : order.size(); i > 0 && i < order.size(); ++i)
        if (auto* w = qobject_cast<QWidget*>(order.at(i)); w && w != tip) {
            tip->stackUnder(w);
            break;
        }
    if (!stops.empty())
        placeStopsBefore(stops, firstStopFrom(0));
}

void FrmExam::designLateControls(const std::function<void()>& design, Control* next)
{
    QWidget* top = window();
    QWidget* chainEnd = top->previousInFocusChain();
    const std::size_t before = controlsNoLoad().size();
    design();
    const std::vector<QWidget*> stops = stopsAfter(top, chainEnd);
    if (!fitLateControls(before) || !next)
        return;
    QWidget* after = next->widget();
    for (std::size_t i = before; i < controlsNoLoad().size(); ++i)
        if (QWidget* w = controlsNoLoad()[i]->widget(); w && w->parentWidget() == after->parentWidget())
            w->stackUnder(after);
    placeStopsBefore(stops, after);
}

void FrmExam::designLegend()
{
    auto* green = design(lblgreen, "lblgreen", Frame2.designed(), 5160, 660, 255, 255);
    green->setBackColor(presenters::kCorrectColour);
    green->setBorderStyle(1);
    design(lblcorans, "lblcorans", Frame2.designed(), 5520, 630, 1815, 300)->setCaption(QStringLiteral("Correct Answer"));
    auto* red = design(lblred, "lblred", Frame2.designed(), 7560, 660, 255, 255);
    red->setBackColor(presenters::kWrongColour);
    red->setBorderStyle(1);
    design(lblincorans, "lblincorans", Frame2.designed(), 7920, 630, 1935, 300)
        ->setCaption(QStringLiteral("Incorrect Answer"));
    for (Label* l : {green, lblcorans.designed(), red, lblincorans.designed()})
        l->setVisible(false);
}

void FrmExam::designAnswerButtons()
{
    auto* simulator = design(cmdSimulator, "cmdSimulator", Frame1.designed(), 3150, 120, 1335, 435);
    simulator->setCaption(QStringLiteral(" &Simulator"));
    simulator->Click = [this] { cmdSimulator_Click(); };
    auto* dnd = design(cmdDND, "cmdDND", Frame1.designed(), 3150, 120, 1335, 435);
    dnd->setCaption(QStringLiteral(" &Drag && Drop"));
    dnd->setEnabled(false);
    dnd->setVisible(false);
    dnd->Click = [this] { cmdDND_Click(); };
    // A question shown before they were designed hid them.
    if (m_answerButtonsHidden)
        simulator->setVisible(false);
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
    // Its buttons end above the panels that start under the bar, with a pixel to spare for the
    // scaling's rounding.
    auto* bar = design(Frame2, "Frame2", nullptr, 0, 1095, 11880, 1065);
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
    auto* time = design(lblTime, "lblTime", bar, 9720, 120, 2160, 405);
    time->setFont(kFace, 14.25, true);
    time->setAlignment(vbRightJustify);
    time->setCaption(QStringLiteral("Time"));
    auto* reset = design(cmdReset, "cmdReset", bar, 240, 555, 1215, 375);
    reset->setCaption(QStringLiteral("Rese&t"));
    reset->setToolTipText(QStringLiteral("Unchecks answer selected by the candidate for this particular question."));
    reset->Click = [this] { cmdReset_Click(); };
    auto* flash = design(cmdFlash, "cmdFlash", bar, 1575, 555, 1455, 375);
    flash->setCaption(QStringLiteral("&Flash Card"));
    flash->Click = [this] { cmdFlash_Click(); };
    auto* pause = design(cmdPauseTim, "cmdPauseTim", bar, 3150, 555, 1575, 375);
    pause->setCaption(QStringLiteral(" P&ause Timer"));
    pause->Click = [this] { cmdPauseTim_Click(); };
    // The legend is designed when a graded test first shows it.
    if (m_panelsAtLoad) {
        m_lateLegend.disarm();
        designLegend();
    } else {
        m_lateLegend.arm();
    }
    timer(tmrExamTime, "tmrExamTime", 1000, true)->TimerEvent = [this] { tmrExamTime_Timer(); };

    // ---- question area: single and multiple choice ----
    auto* panel = design(fraQuestion, "fraQuestion", nullptr, 0, 2160, 11880, 4785);
    panel->setBorderStyle(0);
    panel->setBackColor(syscolor::WindowBackground);
    panel->setVisible(false);
    auto* bar1 = design(vsbQuestion, "vsbQuestion", panel, 11625, 0, 255, 4740, true);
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
    // The review tooltip is designed when it is first shown.
    if (m_panelsAtLoad) {
        m_lateTip.disarm();
        designReviewTip();
    } else {
        m_lateTip.arm();
    }

    // ---- question area: the other types' panels ----
    // Each type has its own panel with its controls, designed the first time the window uses
    // them (see the constructor).
    m_resize.designStarts();
    m_afterPanels = nullptr;
    QWidget* panelsEnd = window()->previousInFocusChain();
    const int areaChildren = (int)clientArea()->children().size();
    for (const auto& panel : m_latePanels) {
        panel->frames.clear();
        panel->firstFrameStop = panel->firstInsideStop = nullptr;
        if (m_panelsAtLoad)
            panel->group.disarm();
        else
            panel->group.arm();
    }
    if (m_panelsAtLoad) {
        for (const auto& panel : m_latePanels)
            panel->designFrames();
        for (const auto& panel : m_latePanels)
            panel->designInside();
    }

    // ---- lower bar ----
    auto* lower = design(Frame1, "Frame1", nullptr, 0, 6945, 11880, 1005);
    lower->setBorderStyle(0);
    auto* showAns = design(cmdShowAns, "cmdShowAns", lower, 240, 120, 1335, 435);
    showAns->setCaption(QStringLiteral("S&how Ans"));
    showAns->Click = [this] { cmdShowAns_Click(); };
    auto* exhibit = design(cmdExhibit, "cmdExhibit", lower, 1695, 120, 1335, 435);
    exhibit->setCaption(QStringLiteral(" &Exhibit"));
    exhibit->Click = [this] { cmdExhibit_Click(); };
    // The buttons that open the matching and the simulation windows are designed when a
    // question of those types first offers them.
    m_answerButtonsHidden = false;
    if (m_panelsAtLoad) {
        m_lateAnswerButtons.disarm();
        designAnswerButtons();
    } else {
        m_lateAnswerButtons.arm();
    }
    auto* prev = design(cmdPrev, "cmdPrev", lower, 6120, 120, 1335, 435);
    prev->setCaption(QStringLiteral(" &Previous"));
    prev->Click = [this] { cmdPrev_Click(); };
    auto* next = design(cmdnext, "cmdnext", lower, 7575, 120, 1335, 435);
    next->setCaption(QStringLiteral("&Next"));
    next->Click = [this] { cmdnext_Click(); };
    auto* review = design(cmdReview, "cmdReview", lower, 9030, 120, 1335, 435);
    review->setCaption(QStringLiteral("Re&view"));
    review->Click = [this] { cmdReview_Click(); };
    auto* end = design(cmdEndExam, "cmdEndExam", lower, 10425, 120, 1455, 435);
    end->setCaption(QStringLiteral("End E&xam"));
    end->Click = [this] { cmdEndExam_Click(); };
    auto* feedback = design(lblsendfeedback, "lblsendfeedback", lower, 240, 660, 1575, 300);
    feedback->setCaption(QStringLiteral("Send feedback"));
    feedback->setFontUnderline(true);
    feedback->setForeColor(vbBlue);
    feedback->setToolTipText(QStringLiteral("Click here to send the question feedback"));
    feedback->Click = [this] { lblsendfeedback_Click(); };
    auto* examName = design(lblExamName, "lblExamName", lower, 4200, 660, 7680, 300);
    examName->setAlignment(vbRightJustify);
    examName->setFontBold(true);
    examName->setCaption(QStringLiteral("Exam Name"));

    designMenuBar();
    for (QWidget* w = panelsEnd->nextInFocusChain(); w && w != window(); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) {
            m_afterPanels = w;
            break;
        }
    if ((int)clientArea()->children().size() > areaChildren)
        m_afterPanelsFrame = qobject_cast<QWidget*>(clientArea()->children().at(areaChildren));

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
    QString simufilesLeft;
    {
        rt::Transaction reset(*gconODBC);
        NewTestReset::run(*gconODBC);
        simufilesLeft = DeleteSimufile();
        reset.commit();
    }
    // A result file left where a link stood is named, and the test goes on.
    if (!simufilesLeft.isEmpty())
        reportUntrapped([&] { throw RtError(err::PathNotFound, simufilesLeft); });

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
    for (Ctl<Frame>* f : {&FramDragTyp, &Fraselectans, &FraDragType1qus, &FraDragType1Ans, &FrafillType1, &FraHSType,
                          &FraTreeviewType, &FraFillType2, &Framsimactx, &framsiminst, &framsimletqus, &frascnario,
                          &fratestletqus})
        if (Frame* frame = f->designed())
            frame->setVisible(false);
    for (Ctl<ScrollBar>* b : {&VScdragdrop, &VScFillType1, &VScFillType2, &VSctreeview, &VSchotspot, &VscDragType1,
                              &HScTestletQus})
        if (ScrollBar* bar = b->designed())
            bar->setVisible(false);
    // The legend, designed for the first graded test shown, is hidden already until then.
    const bool legend = readOnlyMode();
    for (Ctl<Label>* l : {&lblred, &lblgreen, &lblcorans, &lblincorans})
        if (Label* shown = legend ? l->operator->() : l->designed())
            shown->setVisible(legend);
    m_frame.resetChoiceColumn();
}

void FrmExam::DispQuestNOpts(int intCurQId)
{
    // A choice question's display only reads: its reads share one read transaction rather than
    // each taking and giving back the file's locks. Any other type's display runs as it is, in
    // statements of their own, once its header is read.
    std::optional<rt::Transaction> reads;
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
    LoadBookMarkState();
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

// A graded test shows the button of the question's window but stores nothing, so it cannot be
// pressed there.
void FrmExam::offerAnswerWindow(Ctl<CommandButton>& button)
{
    button->setVisible(true);
    button->setEnabled(!readOnlyMode());
}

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
