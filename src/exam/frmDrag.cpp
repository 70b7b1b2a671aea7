#include "exam/frmDrag.h"

#include "presenters/QuestionHost.h"
#include "runtime/Clock.h"
#include "runtime/DragDrop.h"
#include "shell/Module1.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>

using namespace rt;
using presenters::labelText;
using presenters::wholeTwips;

FrmDrag frmDrag;

namespace {
// The header strip's face, the 3D light colour of the system.
constexpr OleColor kHeaderColour = 0x80000016;
// The panel of rows, in the window's twips.
constexpr double kPanelLeft = 120, kPanelTop = 840, kPanelWidth = 8775, kPanelHeight = 5175;
// Gaps of the layout, twips: between rows and columns, and how much a slot outgrows an option.
constexpr int kRowGap = 150;
constexpr int kColumnGap = 150;
constexpr int kSlotMargin = 200;
constexpr int kFirstRowTop = 240;
constexpr double kQuestionLeft = 480;
// One auto-scroll step, and one step of the way back to the first row when a drag starts.
constexpr int kAutoScrollStep = 40;
constexpr int kBackToTopStep = 10;

// The size a word-wrapped, auto-sized label takes for its text: its width, widened where one word
// is wider than that, and the height of its wrapped lines, both counting the border and the
// label's inner indent. The label keeps that size from then on.
void fitWrapped(Label* label)
{
    auto* w = qobject_cast<QLabel*>(label->widget());
    if (!w)
        return;
    const QFontMetrics fm(w->font());
    int indent = w->indent();
    if (indent < 0)
        indent = w->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int padX = 2 * w->frameWidth() + 2 * w->margin() + indent;
    const int padY = 2 * w->frameWidth() + 2 * w->margin();
    const QString shown = w->text();
    int widest = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : shown.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    const int widthPx = std::max(Screen::toPixelsX(label->Width()), widest + padX + 1);
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, widthPx - padX), 1000000), Qt::TextWordWrap, shown);
    const int heightPx = std::max(r.height(), fm.height()) + padY;
    label->setAutoSize(false);
    label->setWidth(wholeTwips(Screen::toTwipsX(widthPx)));
    label->setHeight(wholeTwips(Screen::toTwipsY(heightPx)));
}
}  // namespace

FrmDrag::FrmDrag() : Form(QStringLiteral("frmDrag")) {}

void FrmDrag::createControls()
{
    setCaption(QStringLiteral(" Drag and Drop"));
    setDesignClientSize(8970, 6555);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);

    auto* header = design(Frame2, "Frame2", nullptr, 120, 120, 8775, 615);
    header->setBorderStyle(0);
    header->setBackColor(kHeaderColour);
    auto headerLabel = [&](Ctl<Label>& slot, const char* name, double left, const QString& caption) {
        auto* l = design(slot, name, header, left, 120, 1215, 300);
        l->setBackColor(kHeaderColour);
        l->setFont(faces::BookAntiqua, 11.25);
        l->setAutoSize(true);
        l->setCaption(caption);
        return l;
    };
    headerLabel(lblQuestID, "lblQuestID", 120, QStringLiteral("QuestionID:"));
    headerLabel(lblQId, "lblQId", 1440, QStringLiteral("QId"));
    headerLabel(lblTime, "lblTime", 7200, QStringLiteral("Time"));

    auto* panel = design(fraDragNDrop, "fraDragNDrop", nullptr, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    panel->setBorderStyle(0);
    auto rowTemplate = [&](ControlArray<Label>& arr, const char* name, double top, double width,
                           const QString& caption) {
        auto* l = designElement(arr, name, 0, panel, 240, top, width, 360);
        l->setBackColor(syscolor::WindowBackground);
        l->setForeColor(syscolor::WindowText);
        l->setBorderStyle(1);
        l->setFont(faces::BookAntiqua, 12.75);
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setCaption(caption);
        return l;
    };
    rowTemplate(lblQuestion, "lblQuestion", 480, 1050, QStringLiteral("Question"));
    rowTemplate(lblAnswer, "lblAnswer", 960, 915, QStringLiteral("Answer"));
    rowTemplate(lblOption, "lblOption", 1560, 825, QStringLiteral("Option"));
    lblOption.MouseDown = [this](int i, int b, int s, double x, double y) { lblOption_MouseDown(i, b, s, x, y); };
    lblOption.MouseMove = [this](int i, int b, int s, double x, double y) { lblOption_MouseMove(i, b, s, x, y); };
    lblQuestion.DragOver = [this](int i, Control* src, double x, double y, int st) { lblQuestion_DragOver(i, src, x, y, st); };
    lblAnswer.DragOver = [this](int i, Control* src, double x, double y, int st) { lblAnswer_DragOver(i, src, x, y, st); };
    lblOption.DragOver = [this](int i, Control* src, double x, double y, int st) { lblOption_DragOver(i, src, x, y, st); };
    lblAnswer.DragDrop = [this](int i, Control* src, double x, double y) { lblAnswer_DragDrop(i, src, x, y); };
    header->DragDrop = [this](Control* src, double x, double y) { Frame2_DragDrop(src, x, y); };
    panel->DragDrop = [this](Control* src, double x, double y) { fraDragNDrop_DragDrop(src, x, y); };

    auto* bar = design(vsbQuestion, "vsbQuestion", nullptr, 8640, kPanelTop, 255, kPanelHeight, true);
    bar->setMin(0);
    bar->setMax(32767);
    bar->setSmallChange(360);
    bar->setLargeChange(360);
    // Without a mouse the rows below the panel are reached through the bar's keys.
    bar->setTabStop(true);
    bar->Change = [this] { vsbQuestion_Change(); };

    auto* close = design(cmdClose, "cmdClose", nullptr, 7320, 6120, 1455, 375);
    close->setCaption(QStringLiteral("&Close"));
    close->Click = [this] { cmdClose_Click(); };
    close->DragDrop = [this](Control* src, double x, double y) { cmdClose_DragDrop(src, x, y); };

    timer(Timer1, "Timer1", 10, false)->TimerEvent = [this] { Timer1_Timer(); };

    // The edges of the header strip and of the panel.
    auto edges = [&](Ctl<Line>& top, Ctl<Line>& right, Ctl<Line>& bottom, Ctl<Line>& left, const char* names[4],
                     double l, double t, double w, double h) {
        const double r = l + w, b = t + h;
        design(top, names[0], nullptr, 0, 0, 0, 0)->setPoints(l, t, r, t);
        design(right, names[1], nullptr, 0, 0, 0, 0)->setPoints(r, t, r, b);
        design(bottom, names[2], nullptr, 0, 0, 0, 0)->setPoints(l, b, r, b);
        design(left, names[3], nullptr, 0, 0, 0, 0)->setPoints(l, t, l, b);
    };
    const char* headerEdges[4] = {"Line1", "Line2", "Line3", "Line4"};
    const char* panelEdges[4] = {"Line5", "Line6", "Line7", "Line8"};
    edges(Line1, Line2, Line3, Line4, headerEdges, 120, 120, 8775, 615);
    edges(Line5, Line6, Line7, Line8, panelEdges, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
}

bool FrmDrag::showingAnswer() const { return m_opener && m_opener->mblnFromShAns; }

// ---------------------------------------------------------------- loading

void FrmDrag::Form_Load()
{
    m_ready = false;
    m_loadedToShow = showingAnswer();
    m_loadedGraded = presenters::readOnlyMode();
    intRowCnt = 0;
    intQuesIndex.assign(1, 0);
    intOptIndex.assign(1, 0);
    intLblTop.assign(1, 0);
    intGrabX = intGrabY = 0;
    intScrollDir = 0;
    m_panelTop = fraDragNDrop->Top();
    m_panelHeight = fraDragNDrop->Height();

    lblQId->setCaption(QString::number(gintQId));
    vsbQuestion->setVisible(false);

    // A failing read is reported and the window still opens with the rows it has, so that the
    // candidate can close it; nothing is then written back.
    bool complete = false;
    reportUntrapped([&] {
        loadRows();
        complete = true;
    });
    if (!complete) {
        // The labels of the row that failed halfway go, and the rows before it are laid out.
        for (ControlArray<Label>* arr : {&lblQuestion, &lblAnswer, &lblOption})
            for (int i : arr->indexes())
                if (i > intRowCnt)
                    arr->Unload(i);
        intQuesIndex.resize(intRowCnt + 1);
        intOptIndex.resize(intRowCnt + 1);
        intLblTop.resize(intRowCnt + 1);
    }
    layoutRows();
    m_ready = complete;
}

Label* FrmDrag::putLabel(ControlArray<Label>& arr, int p, const QString& shown, bool enabled)
{
    arr.Load(p);
    Label* l = arr(p);
    l->setEnabled(enabled);
    l->setVisible(true);
    l->setCaption(shown);
    fitWrapped(l);
    return l;
}

// The stored answers stay in the database while the window is open: closing writes every row
// again, so a window that never closes normally (the program killed, a failing write) loses
// nothing that was stored before it opened.
void FrmDrag::loadRows()
{
    std::vector<Row> rows;
    {
        Recordset rs = gconODBC->OpenRecordset(
            QStringLiteral("SELECT Index,Question,Answer,AnsSel,AnsRand FROM DragNDrop WHERE QId = ? Order by Index "),
            {gintQId});
        for (; !rs.Eof(); rs.MoveNext()) {
            Row r;
            r.index = rs["Index"].toInt();
            r.question = rs["Question"].toString();
            r.answer = rs["Answer"].toString();
            // Null reads as nothing stored.
            r.ansSel = rs["AnsSel"].toInt();
            r.ansRand = rs["AnsRand"].toInt();
            rows.push_back(r);
        }
        rs.Close();
    }

    const bool toShow = m_loadedToShow;
    const bool enabled = !toShow && !m_loadedGraded;
    for (const Row& row : rows) {
        // A row counts once all three of its labels stand.
        const int p = intRowCnt + 1;
        Label* question = putLabel(lblQuestion, p, labelText(row.question), enabled);
        question->setLeft(kQuestionLeft);
        intQuesIndex.push_back(row.index);
        intOptIndex.push_back(0);
        intLblTop.push_back(0);

        // The option of this position: the stored one, or a new draw when none is stored or the
        // stored one names no row.
        bool placed = false;
        if (row.ansRand != 0) {
            Recordset opt = gconODBC->OpenRecordset(QStringLiteral("SELECT Index, Answer FROM DragNDrop WHERE Index = ? "),
                                                    {row.ansRand});
            if (!opt.Eof()) {
                placeOption(p, opt["Index"].toInt(), opt["Answer"].toString(), enabled);
                placed = true;
            }
            opt.Close();
        }
        if (!placed) {
            const Row* drawn = drawOption(rows, p);
            placeOption(p, drawn->index, drawn->answer, enabled);
        }

        QString slot;
        if (toShow) {
            slot = labelText(row.answer);
        } else if (row.ansSel != 0) {
            Recordset chosen =
                gconODBC->OpenRecordset(QStringLiteral("SELECT Answer FROM DragNDrop WHERE Index = ? "), {row.ansSel});
            // A stored answer that names no row leaves the template's text.
            slot = chosen.Eof() ? QStringLiteral("Answer") : labelText(chosen["Answer"].toString());
            chosen.Close();
        }
        putLabel(lblAnswer, p, slot, enabled);
        intRowCnt = p;
    }
}

// Drawn among the question's own rows, so that another question's row is never offered. A row
// whose text stands in an option above is not acceptable; when every row's text does (the same
// text twice in one question), any row is, so the draw always ends.
const FrmDrag::Row* FrmDrag::drawOption(const std::vector<Row>& rows, int p)
{
    std::vector<const Row*> acceptable;
    for (const Row& r : rows) {
        const QString shown = labelText(r.answer);
        bool above = false;
        for (int j = 1; j < p && !above; ++j)
            above = lblOption(j)->Caption() == shown;
        if (!above)
            acceptable.push_back(&r);
    }
    if (acceptable.empty())
        for (const Row& r : rows)
            acceptable.push_back(&r);
    const auto pick = std::min(acceptable.size() - 1, (std::size_t)(acceptable.size() * Random::Rnd()));
    return acceptable[pick];
}

void FrmDrag::placeOption(int p, int index, const QString& answer, bool enabled)
{
    putLabel(lblOption, p, labelText(answer), enabled);
    intOptIndex[p] = index;
}

void FrmDrag::layoutRows()
{
    const int n = intRowCnt;
    if (n > 0) {
        std::vector<Label*> all;
        for (int p = 1; p <= n; ++p)
            for (ControlArray<Label>* arr : {&lblQuestion, &lblAnswer, &lblOption})
                all.push_back((*arr)(p));
        for (Label* l : all)
            l->setAutoSize(false);

        int optionWidth = wholeTwips(lblOption(1)->Width());
        int questionWidth = wholeTwips(lblQuestion(1)->Width());
        int rowHeight = 0;
        for (int p = 1; p <= n; ++p) {
            optionWidth = std::max(optionWidth, wholeTwips(lblOption(p)->Width()));
            questionWidth = std::max(questionWidth, wholeTwips(lblQuestion(p)->Width()));
        }
        for (Label* l : all)
            rowHeight = std::max(rowHeight, wholeTwips(l->Height()));

        for (int p = 1; p <= n; ++p) {
            Label* question = lblQuestion(p);
            Label* slot = lblAnswer(p);
            Label* option = lblOption(p);
            option->setWidth(optionWidth);
            option->setHeight(rowHeight);
            question->setWidth(questionWidth);
            slot->setWidth(optionWidth + kSlotMargin);
            slot->setHeight(rowHeight + kSlotMargin);
            question->setHeight(slot->Height());

            const int top = p == 1 ? kFirstRowTop
                                   : wholeTwips(lblQuestion(p - 1)->Top() + lblQuestion(p - 1)->Height() + kRowGap);
            if (p == 1)
                question->setLeft(kQuestionLeft);
            question->setTop(top);
            slot->setTop(top);
            option->setTop(top);
            intLblTop[p] = top;
            slot->setLeft(question->Left() + questionWidth + kColumnGap);
            option->setLeft(slot->Left() + slot->Width() + kColumnGap);
        }

        const double bottom = lblQuestion(n)->Top() + lblQuestion(n)->Height();
        if (bottom > m_panelHeight) {
            vsbQuestion->setVisible(true);
            vsbQuestion->setMax(wholeTwips(bottom));
        }
    }
    for (ControlArray<Label>* arr : {&lblQuestion, &lblAnswer, &lblOption})
        (*arr)(0)->setVisible(false);
    sngDragY = (float)m_panelTop;
}

// ---------------------------------------------------------------- dragging

// The option's outline follows the pointer; the label itself stays in its column.
void FrmDrag::startDrag(Label* option) { option->Drag(vbBeginDrag); }

void FrmDrag::stopAutoScroll() { Timer1->setEnabled(false); }

void FrmDrag::lblOption_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    Label* option = lblOption(Index);
    // A disabled option starts nothing, whoever reports the press.
    if (Button != vbLeftButton || !option->Enabled())
        return;
    startDrag(option);
    intGrabX = wholeTwips(X);
    intGrabY = wholeTwips(Y);
}

void FrmDrag::lblOption_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    Label* option = lblOption(Index);
    if (Button != vbLeftButton || !option->Enabled())
        return;
    // Back to the first row, a few twips at a time, before the drag starts again.
    while (vsbQuestion->Value() > 0)
        vsbQuestion->setValue(std::max(0, vsbQuestion->Value() - kBackToTopStep));
    stopAutoScroll();
    startDrag(option);
}

void FrmDrag::lblQuestion_DragOver(int Index, Control* Source, double X, double Y, int State)
{
    (void)Source;
    (void)X;
    (void)State;
    sngDragY = (float)Y;
    // The Top of the row under the pointer, as the panel places it, and the grab offset.
    const double t = lblOption(Index)->Top() + intGrabY;
    if (t >= panelBottom()) {
        intScrollDir = -1;
        Timer1->setEnabled(true);
    } else {
        stopAutoScroll();
    }
}

void FrmDrag::lblAnswer_DragOver(int Index, Control* Source, double X, double Y, int State)
{
    lblQuestion_DragOver(Index, Source, X, Y, State);
}

void FrmDrag::lblOption_DragOver(int Index, Control* Source, double X, double Y, int State)
{
    lblQuestion_DragOver(Index, Source, X, Y, State);
}

void FrmDrag::Form_DragOver(Control* Source, double X, double Y, int State)
{
    (void)Source;
    (void)X;
    (void)State;
    stopAutoScroll();
    sngDragY = (float)Y;
    if (Y < panelTop()) {
        intScrollDir = 0;
        Timer1->setEnabled(true);
    } else if (Y >= panelBottom()) {
        intScrollDir = -1;
        Timer1->setEnabled(true);
    }
}

void FrmDrag::lblAnswer_DragDrop(int Index, Control* Source, double X, double Y)
{
    Label* slot = lblAnswer(Index);
    auto* dragged = dynamic_cast<Label*>(Source);
    // Only this window's options are dropped, and a disabled slot takes none.
    if (!dragged || dragged->form() != this || dragged->Name() != QLatin1String("lblOption") || !slot->Enabled())
        return;
    const int w = wholeTwips(slot->Width());
    const int h = wholeTwips(slot->Height());
    intGrabY = wholeTwips(Y - intGrabY);
    intGrabX = wholeTwips(X - intGrabX);
    const int dx = intGrabX, dy = intGrabY;
    // The dragged outline must lie wholly inside the slot, to the twip.
    if (dy < 0 || dx < 0 || dy + dragged->Height() > h || dx + dragged->Width() > w)
        return;
    slot->setAutoSize(false);
    slot->setCaption(dragged->Caption());
    slot->setWidth(w);
    slot->setHeight(h);
}

void FrmDrag::Form_DragDrop(Control* Source, double X, double Y)
{
    (void)Source;
    (void)X;
    (void)Y;
    if (Timer1->Enabled())
        stopAutoScroll();
}

void FrmDrag::Frame2_DragDrop(Control* Source, double X, double Y) { Form_DragDrop(Source, X, Y); }
void FrmDrag::fraDragNDrop_DragDrop(Control* Source, double X, double Y) { Form_DragDrop(Source, X, Y); }
void FrmDrag::cmdClose_DragDrop(Control* Source, double X, double Y) { Form_DragDrop(Source, X, Y); }

// ---------------------------------------------------------------- scrolling

void FrmDrag::Timer1_Timer()
{
    ScrollBar* bar = vsbQuestion.operator->();
    if (intScrollDir == 0) {
        if (bar->Value() < kAutoScrollStep) {
            stopAutoScroll();
            return;
        }
        // A pointer back below the panel's top ends the scroll after this step.
        const bool last = sngDragY > panelTop();
        bar->setValue(bar->Value() - kAutoScrollStep);
        if (last)
            stopAutoScroll();
    } else if (intScrollDir == -1) {
        if (bar->Value() + kAutoScrollStep > bar->Max()) {
            stopAutoScroll();
            return;
        }
        bar->setValue(bar->Value() + kAutoScrollStep);
    }
}

void FrmDrag::vsbQuestion_Change()
{
    const int value = vsbQuestion->Value();
    for (int p = 1; p <= intRowCnt; ++p)
        for (ControlArray<Label>* arr : {&lblQuestion, &lblAnswer, &lblOption})
            if (Label* l = arr->peek(p))
                l->setTop(intLblTop[p] - value);
}

// ---------------------------------------------------------------- closing

void FrmDrag::Form_Unload(int& cancel)
{
    (void)cancel;
    if (showingAnswer()) {
        m_opener->mblnFromShAns = false;
        return;
    }
    // A graded test is read, not answered: what the window shows is the stored answer, and an
    // order drawn for it, or a slot whose answer named no row, must not replace what is stored.
    if (m_ready && !m_loadedGraded)
        writeMatches();
}

// Every row is written, an empty slot as 0, together or not at all. A slot whose text is no
// option's (a stored answer that named no row) stores 0. A stored match makes the question
// attempted.
void FrmDrag::writeMatches()
{
    Transaction unit(*gconODBC);
    bool matched = false;
    for (int p = 1; p <= intRowCnt; ++p) {
        const QString text = lblAnswer(p)->Caption();
        int chosen = 0;
        if (!text.isEmpty())
            for (int j = 1; j <= intRowCnt; ++j)
                if (lblOption(j)->Caption() == text) {
                    chosen = intOptIndex[j];
                    break;
                }
        gconODBC->Execute(QStringLiteral("UPDATE DragNDrop SET AnsSel  = ? where Index = ? "), {chosen, intQuesIndex[p]});
        matched = matched || chosen != 0;
    }
    if (matched)
        presenters::SetAttempted();
    for (int p = 1; p <= intRowCnt; ++p)
        gconODBC->Execute(QStringLiteral("UPDATE DragNDrop SET AnsRand  = ? where Index = ? "),
                          {intOptIndex[p], intQuesIndex[p]});
    unit.commit();
}

void FrmDrag::cmdClose_Click()
{
    rt::Unload(*this);
    if (m_opener && m_opener->showAnsOff)
        m_opener->showAnsOff();
}
