#include "presenters/DragDropPresenter.h"

#include "presenters/DragTargets.h"
#include "presenters/OptionShuffle.h"
#include "presenters/QuestionLayout.h"
#include "runtime/DragDrop.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <array>

using namespace rt;

namespace presenters {

namespace {
const QString kPlaceHolder = QStringLiteral("PlaceHolder");
const QString kBlank = QStringLiteral("***************");
const QString kCrLf = QStringLiteral("\r\n");
const QString& kTextFace = rt::faces::Arial;
constexpr double kTextPoints = 9.75;
constexpr double kOptionPoints = 9;

// The panels as designed, in twips: the text panel above the option panel, between the upper and
// the lower bar of the window.
constexpr double kTextPanelTop = 2040, kTextPanelWidth = 11880, kTextPanelHeight = 2175;
constexpr double kOptionPanelTop = 4320, kOptionPanelWidth = 11880, kOptionPanelHeight = 2655;
constexpr double kBarLeft = 11595, kBarWidth = 285;

// The options' home grid: column by index mod 3, row by index div 3.
constexpr std::array<double, 3> kOptionLefts{1440, 5160, 8280};
constexpr std::array<double, 4> kOptionTops{240, 600, 960, 1320};
constexpr int kOptionLabels = 12;

constexpr double kMinWidth = 900;        // an option, and a target holding one, is at least this wide
constexpr double kWideOption = 5000;     // an option this wide pushes the next one under it
constexpr double kUnderWideOption = 350;
constexpr double kWrapAt = 9000;         // a text line this wide wraps
const QString kTargetRoom = QString(25, QLatin1Char(' '));  // what a target covers on its line


bool hasNonBlank(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c != QLatin1Char(' '); });
}

void storeTop(std::vector<int>& list, int index, double top)
{
    if ((int)list.size() < index + 2)
        list.resize(index + 2, 0);
    list[index] = wholeTwips(top);
}
}  // namespace

// ---------------------------------------------------------------- design

void DragDropPresenter::designControls(Form& form)
{
    designPanel();
    designInside(form);
}

void DragDropPresenter::designPanel()
{
    Frame* text = p.FramDragTyp.operator->();
    text->Move(0, kTextPanelTop, kTextPanelWidth, kTextPanelHeight);
    text->setBackColor(0xFFFFFF);
    ScrollBar* bar = p.VScdragdrop.operator->();
    bar->Move(kBarLeft, 0, kBarWidth, kTextPanelHeight);
    bar->Change = [this] { VScdragdrop_Change(); };
    bar->Scroll = [this] { VScdragdrop_Scroll(); };
    Frame* options = p.Fraselectans.operator->();
    options->Move(0, kOptionPanelTop, kOptionPanelWidth, kOptionPanelHeight);
    options->setBackColor(syscolor::WindowBackground);
}

void DragDropPresenter::designInside(Form& form)
{
    Frame* text = p.FramDragTyp.operator->();
    Frame* options = p.Fraselectans.operator->();
    auto* line = form.designElement(p.lblqusDrag, "lblqusDrag", 0, text, 840, 360, 60, 240);
    line->setBackColor(syscolor::WindowBackground);
    line->setFont(kTextFace, kTextPoints);
    line->setWordWrap(false);
    line->setAutoSize(true);
    line->setVisible(false);

    auto* target = form.designElement(p.lblsetanswer, "lblsetanswer", 0, text, 4440, 480, 1080, 300);
    target->setBackColor(kTextTargetColour);
    target->setBorderStyle(1);
    target->setFont(kTextFace, kTextPoints);
    // A target shows the option's text as stored, "&" and all.
    target->setUseMnemonic(false);
    target->setAutoSize(true);
    target->setVisible(false);
    p.lblsetanswer.DragOver = [this](int i, Control* s, double x, double y, int st) { lblsetanswer_DragOver(i, s, x, y, st); };
    p.lblsetanswer.DragDrop = [this](int i, Control* s, double x, double y) { lblsetanswer_DragDrop(i, s, x, y); };

    const QPixmap icon = DragManager::standardIcon();
    for (int i = 0; i < kOptionLabels; ++i) {
        auto* option = form.designElement(p.lblselectans, "lblselectans", i, options, kOptionLefts[i % 3],
                                          kOptionTops[i / 3], i == 4 ? 555 : 570, 285);
        option->setBackColor(kTextOptionColour);
        option->setBorderStyle(1);
        option->setFont(kTextFace, kOptionPoints);
        option->setUseMnemonic(false);
        option->setCaption(QStringLiteral("Select"));
        option->setAutoSize(true);
        option->setDragMode(vbManual);
        option->setDragIcon(icon);
        option->setVisible(false);
    }
    p.lblselectans.MouseMove = [this](int i, int b, int s, double x, double y) { lblselectans_MouseMove(i, b, s, x, y); };
    p.lblselectans.MouseUp = [this](int i, int b, int s, double x, double y) { lblselectans_MouseUp(i, b, s, x, y); };

    auto note = [&](Ctl<Label>& slot, const char* name, double left, double top) {
        auto* l = form.design(slot, name, options, left, top, 8205, 255);
        l->setBackColor(syscolor::WindowBackground);
        l->setFont(kTextFace, kTextPoints);
        l->setVisible(false);
    };
    note(p.lblnote1, "lblnote1", 1095, 1800);
    note(p.lblnote2, "lblnote2", 1080, 2280);
}

// ---------------------------------------------------------------- the text and its targets

void DragDropPresenter::PopulateDragDropqus()
{
    beginTextPanel();
    readText();
}

void DragDropPresenter::beginTextPanel()
{
    p.FramDragTyp->setVisible(true);
    p.FramDragTyp->widget()->raise();
    p.Fraselectans->setVisible(true);
    p.Fraselectans->widget()->raise();
    p.lblnote1->setVisible(true);
    p.lblnote2->setVisible(true);
    p.lblnote1->setCaption(QStringLiteral("Note1: Please Drag and Drop the above items to appropriate places "));
    p.lblnote2->setCaption(QStringLiteral("Note2 : Use Vertical Scrollbar to scroll up and down  as required "));
    intDragLineTop.assign(1, 0);
    intDragTargetTop.assign(1, 0);
}

void DragDropPresenter::readText()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select QName from Questions where QID=? and QType='DT'"),
                                           {gintQId});
    // A question without its text shows an empty panel.
    m_text = rs.Eof() ? QString() : rs["QName"].toString();
    rs.Close();

    intFillBlanks = 0;
    intFillLastLine = (int)m_text.count(kCrLf);
    for (int at = m_text.indexOf(kBlank); at >= 0; at = m_text.indexOf(kBlank, at + kBlank.size()))
        ++intFillBlanks;
    // The last element of each list is the spare one beyond the last stored Top.
    intDragLineTop.assign(1, 0);
    intDragTargetTop.assign(1, 0);

    p.lblqusDrag(0)->setVisible(true);
    for (int i = 1; i <= intFillLastLine; ++i) {
        if (!p.lblqusDrag.exists(i))
            p.lblqusDrag.Load(i);
        p.lblqusDrag(i)->setVisible(true);
    }
    for (int k = 0; k < intFillBlanks; ++k) {
        if (!p.lblsetanswer.exists(k))
            p.lblsetanswer.Load(k);
        // Each target starts empty, in front of the line it stands on.
        Label* target = p.lblsetanswer(k);
        target->setVisible(true);
        target->setCaption(kPlaceHolder);
        target->setBackColor(kTextTargetColour);
        target->widget()->raise();
    }
}

void DragDropPresenter::placeText()
{
    // Each line stands one line's height below the one before, as placed before any text: a line
    // that wraps does not push the lines under it down. A line is as high as a target on it (a
    // line of text and its border), with a pixel to spare, so that the targets of lines one under
    // the other never touch; the same on every showing, whatever the window's scale.
    Label* first = p.lblqusDrag(0);
    const QFontMetrics lineText(first->widget()->font()), targetText(p.lblsetanswer(0)->widget()->font());
    const double pitch = Screen::toTwipsY(std::max(lineText.height(), targetText.height() + 2) + 1);
    for (int i = 0; i <= intFillLastLine && p.lblqusDrag.exists(i); ++i) {
        Label* l = p.lblqusDrag(i);
        // Every line is filled again from its start: the text flows at the panel's width now.
        l->setWordWrap(false);
        l->setCaption(QString());
        if (i > 0)
            l->Move(first->Left(), first->Top() + pitch * i);
        storeTop(intDragLineTop, i, l->Top());
    }

    intFillBoxNo = 0;
    int lineIndex = 0;
    for (int from = 0; from < (int)m_text.size();) {
        const int end = m_text.indexOf(kCrLf, from);
        LayoutDragDropLine(m_text.mid(from, end < 0 ? -1 : end - from), lineIndex);
        if (end < 0)
            break;
        from = end + kCrLf.size();
        ++lineIndex;
    }
}

void DragDropPresenter::LayoutDragDropLine(QString s, int lineIndex)
{
    if (s.isEmpty() || !p.lblqusDrag.exists(lineIndex))
        return;
    Label* line = p.lblqusDrag(lineIndex);
    const auto wrapIfWide = [&] {
        if (line->Width() >= kWrapAt) {
            line->setWidth(p.FramDragTyp->Width() - kQuestionMargin);
            line->setWordWrap(true);
        }
    };
    for (;;) {
        const int at = s.indexOf(kBlank);
        if (at < 0)
            break;
        const QString before = s.left(at);
        if (hasNonBlank(before))
            line->setCaption(line->Caption() + labelText(before));
        wrapIfWide();

        // A target the text counted stands where its blank is: a line with no text yet has no
        // width, so a gap that opens the line opens it.
        if (Label* target = p.lblsetanswer.peek(intFillBoxNo)) {
            // As large as what it holds, whatever size it was given; an option dropped on it at
            // least kMinWidth wide.
            target->fitToText();
            if (target->Caption() != kPlaceHolder && target->Width() < kMinWidth)
                target->setWidth(kMinWidth);
            target->Move(line->Left() + (line->Caption().isEmpty() ? 0 : line->Width()), line->Top());
            storeTop(intDragTargetTop, intFillBoxNo, target->Top());
        }

        line->setCaption(line->Caption() + kTargetRoom);
        ++intFillBoxNo;

        s = s.mid(at + kBlank.size());
        if (s.isEmpty())
            return;
    }
    s.remove(kCrLf);
    s.remove(QLatin1Char('\r'));
    line->setCaption(line->Caption() + labelText(s));
    wrapIfWide();
}

void DragDropPresenter::SetDragDropScroll()
{
    for (int i : p.lblqusDrag.indexes())
        m_textPanel.range(bottomOf(p.lblqusDrag(i)));
}

QStringList DragDropPresenter::placedByPresenter()
{
    return {
        QStringLiteral("lblqusDrag"), QStringLiteral("lblsetanswer"), QStringLiteral("lblselectans"),
        QStringLiteral("lblnote1"), QStringLiteral("lblnote2")
    };
}

void DragDropPresenter::layOut()
{
    if (!isOnScreen())
        return;
    placeText();
    placeOptions();
    p.lblnote1->showWholeText();
    p.lblnote2->showWholeText();
    m_textPanel.unrange();
    SetDragDropScroll();
}

void DragDropPresenter::text(const QuestionPanel::Visit& at)
{
    if (!isOnScreen())
        return;
    for (int i : p.lblqusDrag.indexes())
        if (i < (int)intDragLineTop.size())
            at(p.lblqusDrag(i), intDragLineTop[i]);
    for (int k : p.lblsetanswer.indexes())
        if (k < (int)intDragTargetTop.size())
            at(p.lblsetanswer(k), intDragTargetTop[k]);
}

void DragDropPresenter::VScdragdrop_Change() { m_textPanel.scroll(); }

// ---------------------------------------------------------------- the options

bool DragDropPresenter::IsDragDropOptShown(const QString& text)
{
    return optionShown(p.lblselectans, kOptionLabels, text);
}

void DragDropPresenter::showOption(int n, int& nextLabel)
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select Answer,AnsSrNo from dragdroptype where AnsSrNo=? and QID=? and AnsCtlVisible=1"), {n, gintQId});
    // A number that names no option of the question shows nothing.
    if (rs.Eof())
        return;
    const QString answer = rs["Answer"].toString();
    const int number = rs["AnsSrNo"].toInt();
    rs.Close();
    // Equal texts are offered once; the twelve labels are all there is.
    if (IsDragDropOptShown(answer) || nextLabel >= kOptionLabels)
        return;
    Label* option = p.lblselectans(nextLabel);
    option->setVisible(true);
    option->setCaption(QStringLiteral("  ") + answer + QStringLiteral("  "));
    if (option->Width() < kMinWidth)
        option->setWidth(kMinWidth);
    option->setTag(QString::number(number));
    ++nextLabel;
}

void DragDropPresenter::placeOptions()
{
    ResetDragDropAnsPos();
    for (int i = 0; i < kOptionLabels; ++i) {
        Label* option = p.lblselectans.peek(i);
        if (!option || !option->Visible())
            continue;
        // An offered option is as wide as its text, and at least kMinWidth, whatever size it
        // was given; one this wide pushes the one after it under it.
        option->fitToText();
        if (option->Width() < kMinWidth)
            option->setWidth(kMinWidth);
        Label* next = p.lblselectans.peek(i + 1);
        if (next && option->Width() >= kWideOption)
            next->Move(option->Left(), option->Top() + kUnderWideOption);
    }
}

void DragDropPresenter::PopulateDragDropAns()
{
    Recordset rows = gconODBC->OpenRecordset(
        QStringLiteral("select * from dragdroptype where QID=? and AnsCtlVisible=1"), {gintQId});
    // No option row: no option to offer.
    if (rows.Eof())
        return;
    const int lo = rows["AnsSrNo"].toInt();
    rows.MoveLast();
    const int hi = rows["AnsSrNo"].toInt();
    const Field lastOrder = rows["AnsRnd"];
    int nextLabel = 0;
    if (lastOrder.IsNull() || lastOrder.toInt() == 0) {
        const std::vector<int> order = drawOptionOrder(lo, hi, hi);
        for (int pos = 1; pos <= (int)order.size(); ++pos) {
            const int a = order[pos - 1];
            showOption(a, nextLabel);
            // The place is stored also when its option was not shown (a text offered already). A
            // graded test stores nothing: one never shown while it ran gets an order for the view.
            if (!readOnlyMode())
                gconODBC->Execute(
                    QStringLiteral("Update dragdroptype set AnsRnd =? where QID=? and AnsSrNo=? and AnsCtlVisible=1"),
                    {a, gintQId, pos});
        }
    } else {
        Recordset stored = gconODBC->OpenRecordset(
            QStringLiteral("select * from dragdroptype where QID= ? and AnsCtlVisible=1"), {gintQId});
        for (; !stored.Eof(); stored.MoveNext())
            showOption(stored["AnsRnd"].toInt(), nextLabel);
        stored.Close();
    }
    rows.Close();
}

void DragDropPresenter::ResetDragDropAnsPos()
{
    // The home grid in the panel's own proportions: the window scales its controls to the
    // screen and to its size, and the options go back to where that put them.
    Frame* panel = p.Fraselectans.operator->();
    const double sx = panel->Width() > 0 ? panel->Width() / kOptionPanelWidth : 1;
    const double sy = panel->Height() > 0 ? panel->Height() / kOptionPanelHeight : 1;
    for (int i = 0; i < kOptionLabels; ++i)
        if (Label* l = p.lblselectans.peek(i)) {
            if (l->Left() != kOptionLefts[i % 3] * sx || l->Top() != kOptionTops[i / 3] * sy)
                l->Move(kOptionLefts[i % 3] * sx, kOptionTops[i / 3] * sy);
        }
}

// ---------------------------------------------------------------- restore, save, clear

void DragDropPresenter::RestoreDragDropAns()
{
    Recordset placed = gconODBC->OpenRecordset(
        QStringLiteral("select AnsSrNo,Answer,AnsSel from dragdroptype where QID=? and AnsSel<>0 order by AnsSrNo"),
        {gintQId});
    for (; !placed.Eof(); placed.MoveNext()) {
        const int slot = placed["AnsSrNo"].toInt();
        const int chosen = placed["AnsSel"].toInt();
        Recordset item = gconODBC->OpenRecordset(
            QStringLiteral("select Answer,AnsSel from dragdroptype where QID=? and AnsSrNo= ?"), {gintQId, chosen});
        // A stored slot without a target of this text, or an option the question lacks, stays empty.
        if (!item.Eof() && slot >= 1 && p.lblsetanswer.exists(slot - 1)) {
            Label* target = p.lblsetanswer(slot - 1);
            target->setCaption(item["Answer"].toString());
            if (target->Width() < kMinWidth)
                target->setWidth(kMinWidth);
            target->setTag(QString::number(chosen));
        }
        item.Close();
    }
    placed.Close();

    if (readOnlyMode()) {
        p.lblnote1->setEnabled(false);
        p.lblnote2->setEnabled(false);
        for (ControlArray<Label>* arr : {&p.lblsetanswer, &p.lblqusDrag, &p.lblselectans})
            for (int i : arr->indexes())
                (*arr)(i)->setEnabled(false);
    }
}

void DragDropPresenter::SaveDragDropAns()
{
    // Every stored order goes, so that the next showing of any such question draws anew.
    gconODBC->Execute(QStringLiteral("Update dragdroptype set AnsRnd = 0"));
    Recordset rows = gconODBC->OpenRecordset(
        QStringLiteral("Select AnsSrNo,Answer from dragdroptype where QID=? and AnsCtlVisible=1"), {gintQId});
    // Only the targets the text placed hold answers: a text without blanks stores none.
    for (int k = 0; k < intFillBoxNo && p.lblsetanswer.exists(k); ++k) {
        Label* target = p.lblsetanswer(k);
        const int n = leadingNumber(target->Tag());
        const QString caption = target->Caption();
        if (caption == kPlaceHolder) {
            gconODBC->Execute(QStringLiteral("update dragdroptype set AnsSel = 0 where QID=? and AnsSrNo=?"),
                              {gintQId, k + 1});
        } else if (!rows.Eof() && !rows["Answer"].IsNull() && rows["Answer"].toString() == caption) {
            gconODBC->Execute(QStringLiteral("update dragdroptype set AnsSel=? where QID=? and AnsSrNo=?"),
                              {rows["AnsSrNo"].toInt(), gintQId, k + 1});
            SetAttempted();
        } else if (rows.Eof() || !rows["Answer"].IsNull()) {
            // The option's number as its Tag gives it; a target beyond the rows has no own text.
            gconODBC->Execute(QStringLiteral("update dragdroptype set AnsSel=? where QID=? and AnsSrNo=?"),
                              {n, gintQId, k + 1});
            SetAttempted();
        }
        if (!rows.Eof())
            rows.MoveNext();
    }
    rows.Close();
}

void DragDropPresenter::cleardrdropcontrol()
{
    if (!isOnScreen())
        return;
    Label* first = p.lblqusDrag(0);
    first->setCaption(QString());
    first->setVisible(false);
    first->setWordWrap(false);
    for (int i : p.lblqusDrag.indexes())
        if (i >= 1)
            p.lblqusDrag.Unload(i);
    Label* target = p.lblsetanswer(0);
    target->setCaption(QString());
    target->setWidth(kMinWidth);
    target->setVisible(false);
    for (int k : p.lblsetanswer.indexes())
        if (k >= 1)
            p.lblsetanswer.Unload(k);
    for (int i = 0; i < kOptionLabels; ++i) {
        Label* option = p.lblselectans(i);
        option->setVisible(false);
        option->setCaption(QString());
        option->setWidth(570);
    }
    ResetDragDropAnsPos();
}

// ---------------------------------------------------------------- Show Ans and Reset

void DragDropPresenter::ShowDragDropAns()
{
    Recordset count = gconODBC->OpenRecordset(
        QStringLiteral("select count(dispcoranssrno) from dragdroptype where QID= ? and dispcoranssrno<>0"), {gintQId});
    const int n = count.Eof() ? 0 : count.Fields(0).toInt();
    count.Close();
    for (int k = 1; k <= n; ++k) {
        Recordset rs = gconODBC->OpenRecordset(
            QStringLiteral("select Answer from dragdroptype where QID=? and dispcoranssrno=?"), {gintQId, k});
        // A target number without its row, or without its target, shows nothing.
        if (!rs.Eof() && p.lblsetanswer.exists(k - 1)) {
            Label* target = p.lblsetanswer(k - 1);
            target->setCaption(rs["Answer"].toString());
            target->setBackColor(kCorrectColour);
            if (target->Width() < kMinWidth)
                target->setWidth(kMinWidth);
        }
        rs.Close();
    }
}

void DragDropPresenter::ResetDTAns()
{
    for (int k : p.lblsetanswer.indexes()) {
        Label* target = p.lblsetanswer(k);
        target->setCaption(kPlaceHolder);
        target->setBackColor(kTextTargetColour);
    }
}

// ---------------------------------------------------------------- dragging

void DragDropPresenter::lblselectans_MouseMove(int index, int button, int, double, double)
{
    dragWithLeftButton(p.lblselectans(index), button, vbBeginDrag);
}

void DragDropPresenter::lblselectans_MouseUp(int index, int button, int, double, double)
{
    dragWithLeftButton(p.lblselectans(index), button, vbEndDrag);
}

void DragDropPresenter::lblsetanswer_DragOver(int index, Control* source, double, double, int state)
{
    colourUnderDrag(p.lblsetanswer(index), source, state, kTextTargetColour);
}

void DragDropPresenter::lblsetanswer_DragDrop(int index, Control* source, double, double)
{
    Label* target = p.lblsetanswer(index);
    takeDroppedOption(target, source, kTextTargetColour);
    if (target->Width() < kMinWidth)
        target->setWidth(kMinWidth);
}

}  // namespace presenters
