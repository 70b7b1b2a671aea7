#include "presenters/FillType1Presenter.h"

#include "presenters/QuestionLayout.h"
#include "presenters/QuestionTypes.h"
#include "shell/Module1.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>

using namespace rt;

namespace presenters {

namespace {
const QString kBlank = QStringLiteral("***************");
const QString kBoxRoom = QString(25, QLatin1Char(' '));
const QString kLineBreak = QStringLiteral("\r\n");

// The panel's colour of an answer box.
constexpr OleColor kBoxColour = 0xFFFFC0;

// Lines and boxes take the window's own text, not the question text size.
constexpr double kPoints = 9.75;

bool onlyBlanks(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// Blanks counted from the left, each run of fifteen asterisks once: thirty in a row are two
// blanks, twenty are one blank and five asterisks of text.
int countBlanks(const QString& text)
{
    int n = 0;
    for (qsizetype at = text.indexOf(kBlank); at >= 0; at = text.indexOf(kBlank, at + kBlank.size()))
        ++n;
    return n;
}
}  // namespace

void FillType1Presenter::designControls(Form& form)
{
    designPanel();
    designInside(form);
}

void FillType1Presenter::designPanel()
{
    ScrollBar* bar = p.VScFillType1.peek();
    bar->Change = [this] { VScFillType1_Change(); };
    bar->Scroll = [this] { VScFillType1_Scroll(); };
}

void FillType1Presenter::designInside(Form& form)
{
    Frame* panel = p.FrafillType1.peek();
    auto* line = form.designElement(p.lblqusfill, QStringLiteral("lblqusfill"), 0, panel, 1560, 480, 45, 255);
    line->setFont(faces::BookAntiqua, kPoints);
    line->setBackColor(syscolor::WindowBackground);
    line->setWordWrap(false);
    line->setAutoSize(true);
    line->setCaption(QString());
    line->setVisible(false);

    auto* box = form.designElement(p.txtfillans, QStringLiteral("txtfillans"), 0, panel, 3000, 360, 1695, 375);
    box->setFont(faces::BookAntiqua, kPoints);
    box->setBackColor(kBoxColour);
    // Shown where the layout places it, never at its design place.
    box->setVisible(false);
}

void FillType1Presenter::beginFillType1Layout()
{
    p.FrafillType1->setVisible(true);
    p.FrafillType1->widget()->raise();
    intFillLineTop.assign(1, 0);
    intFillBoxTop.assign(1, 0);
}

void FillType1Presenter::unloadRunTimeElements()
{
    for (int i : p.lblqusfill.indexes())
        if (i != 0)
            p.lblqusfill.Unload(i);
    for (int i : p.txtfillans.indexes())
        if (i != 0)
            p.txtfillans.Unload(i);
}

void FillType1Presenter::PopulateFillType1qus()
{
    beginFillType1Layout();

    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select QName from Questions where QID=? and QType='F1'"),
                                           {gintQId});
    m_text = rs.Eof() ? QString() : rs["QName"].toString();
    rs.Close();

    // Whatever a window that went round the clearing left loaded goes first, so the layout
    // always starts from element 0 alone.
    unloadRunTimeElements();

    intFillLastLine = (int)m_text.count(kLineBreak);
    intFillBlanks = countBlanks(m_text);

    p.lblqusfill(0)->setVisible(true);
    for (int i = 1; i <= intFillLastLine; ++i) {
        p.lblqusfill.Load(i);
        p.lblqusfill(i)->setVisible(true);
    }
    for (int b = 1; b < intFillBlanks; ++b)
        p.txtfillans.Load(b);
    intFillBoxTop.assign(std::max(intFillBlanks, 1), 0);
    intFillLineTop.resize(1);
    placeText(true);
}

void FillType1Presenter::placeText(bool firstShowing)
{
    // Every line stands one empty line's height under the one before, whatever it holds: the
    // labels are emptied first, so all lines have the same pitch. The first line sizes itself to
    // its empty text again: the window's scaling stretched its design height.
    Label* first = p.lblqusfill(0);
    for (int i : p.lblqusfill.indexes())
        p.lblqusfill(i)->setCaption(QString());
    first->fitToText();
    const double pitch = first->Height();
    for (int i = 0; i <= intFillLastLine && p.lblqusfill.exists(i); ++i) {
        Label* line = p.lblqusfill(i);
        if (i > 0)
            line->Move(first->Left(), first->Top() + pitch * i);
        storeTopAt(intFillLineTop, i, line->Top());
    }
    // Every box as wide as the first one is designed.
    const double boxWidth = p.txtfillans(0)->Width();
    for (int k : p.txtfillans.indexes())
        if (p.txtfillans(k)->Width() != boxWidth)
            p.txtfillans(k)->setWidth(boxWidth);

    intFillBoxNo = 0;
    const QStringList lines = m_text.split(kLineBreak);
    for (int n = 0; n < (int)lines.size(); ++n)
        LayoutFillType1Line(lines[n], n, firstShowing);
}

void FillType1Presenter::LayoutFillType1Line(const QString& lineText, int lineNo, bool firstShowing)
{
    if (!p.lblqusfill.exists(lineNo))
        return;
    Label* line = p.lblqusfill(lineNo);
    QString rest = lineText;
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(kBlank);
        if (at < 0) {
            QString tail = rest;
            tail.remove(QLatin1Char('\r'));
            line->setCaption(line->Caption() + labelText(tail));
            return;
        }
        const QString before = rest.left(at);
        if (!before.isEmpty() && !onlyBlanks(before))
            line->setCaption(line->Caption() + labelText(before));

        // The label has just sized itself to its text, so the box stands right after it and
        // covers the room of 25 blanks that keeps the words after the blank clear of the box.
        if (p.txtfillans.exists(intFillBoxNo)) {
            TextBox* box = p.txtfillans(intFillBoxNo);
            box->Move(line->Left() + line->Width(), line->Top(), box->Width(), line->Height());
            if (firstShowing) {
                box->setVisible(true);
                box->setBackColor(kBoxColour);
                // A screen reader names the box by its number and the words before it on its line.
                const QString lead = onlyBlanks(before) ? QString() : before.simplified();
                box->setAccessibleLabel(lead.isEmpty() ? QStringLiteral("Blank %1").arg(intFillBoxNo + 1)
                                                       : QStringLiteral("Blank %1: %2").arg(intFillBoxNo + 1).arg(lead));
                box->widget()->raise();
            }
            if (intFillBoxNo < (int)intFillBoxTop.size())
                intFillBoxTop[intFillBoxNo] = wholeTwips(box->Top());
        }
        line->setCaption(line->Caption() + kBoxRoom);
        intFillBoxNo += 1;
        rest = rest.mid(at + kBlank.size());
    }
}

void FillType1Presenter::RestoreFillType1Ans()
{
    // In blank order, as the save numbers the boxes. A row beyond the last box has no box to
    // show it in; a box beyond the last row stays empty.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select AnsSel from FillNBlanktype1 where Qid=? and AnsCtlVisible=1 order by AnsSrNo"), {gintQId});
    for (int k = 0; !rs.Eof(); ++k, rs.MoveNext())
        if (p.txtfillans.exists(k))
            p.txtfillans(k)->setText(rs["AnsSel"].toString());
    rs.Close();

    if (readOnlyMode()) {
        // Read, not answered: a box takes no change, and the focus still reaches it and goes
        // through an answer longer than the box.
        for (int k : p.txtfillans.indexes())
            p.txtfillans(k)->setLocked(true);
        for (int i : p.lblqusfill.indexes())
            p.lblqusfill(i)->setEnabled(false);
    }
    SetFillType1Scroll();
}

void FillType1Presenter::SetFillType1Scroll()
{
    for (int i : p.lblqusfill.indexes())
        m_panel.range(bottomOf(p.lblqusfill(i)));
}

void FillType1Presenter::SaveFillType1Ans()
{
    // The number of rows decides how many boxes are written; box k always goes to AnsSrNo k + 1.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("Select * from FillNBlankType1 where QID=? and AnsCtlVisible=1 "), {gintQId});
    const int rows = rs.RecordCount();
    rs.Close();
    bool typed = false;
    for (int k = 0; k < rows; ++k) {
        // Content with more rows than blanks: only the boxes that exist have a text to store.
        if (!p.txtfillans.exists(k))
            continue;
        QString text = p.txtfillans(k)->Text();
        if (text.isNull())
            text = QLatin1String("");
        typed = typed || !text.isEmpty();
        gconODBC->Execute(
            QStringLiteral("update FillNBlankType1 set AnsSel =? where QID=? and AnsCtlVisible=1 and AnsSrNo=?"),
            {text, gintQId, k + 1});
    }
    if (typed)
        SetAttempted();
}

void FillType1Presenter::clearfilltype1()
{
    if (h.strQuestType != qtype::kFillText)
        return;
    Label* first = p.lblqusfill(0);
    first->setCaption(QString());
    first->setVisible(false);
    TextBox* box = p.txtfillans(0);
    box->setText(QString());
    box->setVisible(false);
    unloadRunTimeElements();
}

QStringList FillType1Presenter::placedByPresenter()
{
    return {
        QStringLiteral("lblqusfill"), QStringLiteral("txtfillans")
    };
}

void FillType1Presenter::layOut()
{
    if (h.strQuestType != qtype::kFillText)
        return;
    placeText(false);
    m_panel.unrange();
    SetFillType1Scroll();
}

void FillType1Presenter::text(const QuestionPanel::Visit& at)
{
    if (h.strQuestType != qtype::kFillText)
        return;
    for (int i : p.lblqusfill.indexes())
        if (i >= 0 && i < (int)intFillLineTop.size())
            at(p.lblqusfill(i), intFillLineTop[i]);
    for (int j : p.txtfillans.indexes())
        if (j >= 0 && j < (int)intFillBoxTop.size())
            at(p.txtfillans(j), intFillBoxTop[j]);
}

void FillType1Presenter::VScFillType1_Change() { m_panel.scroll(); }

void FillType1Presenter::ShowFillType1Ans()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select Answer from FillNBlankType1 where Qid=? and AnsCtlVisible=1 order by AnsSrNo"), {gintQId});
    for (int k = 0; !rs.Eof(); ++k, rs.MoveNext()) {
        if (!p.txtfillans.exists(k))
            continue;
        TextBox* box = p.txtfillans(k);
        box->setText(rs["Answer"].toString());
        box->setBackColor(kCorrectColour);
    }
    rs.Close();
}

void FillType1Presenter::ResetF1Ans()
{
    for (int k : p.txtfillans.indexes()) {
        TextBox* box = p.txtfillans(k);
        box->setText(QString());
        box->setBackColor(kBoxColour);
    }
}

}  // namespace presenters
