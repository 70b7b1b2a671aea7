// The exam window's design: its controls and where they stand, and the controls it designs
// when it first uses them, which come out as if designed at the load.
#include "exam/frmExam.h"

#include "presenters/AnswerRows.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <functional>
#include <utility>
#include <vector>

using namespace rt;
using exam::kFace;
using exam::kPoints;

namespace {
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

void FrmExam::declareLateDesigns()
{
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
    b->setTabStop(true);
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
    std::vector<QWidget*> frameStops = stopsAfter(top, chainEnd);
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
    // inside, before the first stop of the next panel designed, or after the panels. A bar comes
    // after its panel's controls, so among the controls inside; the bar of a panel with none
    // that take the focus keeps its place among the frames.
    std::vector<ScrollBar*> barsAfterControls;
    for (std::size_t i = before; i < framesEnd; ++i)
        if (auto* bar = dynamic_cast<ScrollBar*>(controlsNoLoad()[i]);
            bar && bar->TabStop() && holdsStopBesideBars(bar->widget()->parentWidget())) {
            barsAfterControls.push_back(bar);
            std::erase(frameStops, bar->widget());
        }
    placeStops(frameStops, rank);
    placeStops(insideStops, m_latePanels.size() + rank);
    for (ScrollBar* bar : barsAfterControls)
        placeAfterPanelStops(bar);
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
    placeAfterPanelStops(vsbQuestion.operator->());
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
    bar1->setTabStop(true);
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
    placeAfterPanelStops(bar1);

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
        // The bars follow their panels' controls in the tab order, as when designed late.
        placeBarsAfterPanelStops(*this);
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
