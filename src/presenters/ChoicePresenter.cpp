#include "presenters/ChoicePresenter.h"

#include "presenters/QuestionLayout.h"
#include "presenters/QuestionTypes.h"
#include "shell/Module1.h"

#include <algorithm>

using namespace rt;

namespace presenters {

namespace {
// Twips between the parts of the column.
constexpr double kOptionGap = 100;        // an option under the text of the one before
constexpr double kTextAfterOption = 50;   // an option's text right of its button
constexpr double kExplanationGap = 200;   // the explanation under the last option's text
constexpr double kAnswerMargin = 2500;    // the panel's width less an option text's
constexpr double kOptionButtonWidth = 255;
constexpr double kCheckBoxWidth = 250;
}  // namespace

ChoicePresenter::ChoicePresenter(QuestionHost& host, QuestionFrame& frame) : h(host), m_frame(frame)
{
    frame.choicePanel().setContents([this](const QuestionPanel::Visit& at) { column(at); });
}

bool ChoicePresenter::isChoice() const
{
    return h.strQuestType == qtype::kSingle || h.strQuestType == qtype::kMultiple;
}

bool ChoicePresenter::isMultiple() const { return h.strQuestType == qtype::kMultiple; }

Control* ChoicePresenter::option(int i)
{
    if (isMultiple())
        return h.chkAnswer(i);
    return h.optAnswer(i);
}

std::vector<int> ChoicePresenter::loadedOptions() const
{
    std::vector<int> out;
    const std::vector<int> all = isMultiple() ? h.chkAnswer.indexes() : h.optAnswer.indexes();
    for (int i : all)
        if (i >= 1 && h.lblAnswers.exists(i))
            out.push_back(i);
    return out;
}

bool ChoicePresenter::IsCorrectAns(int optionId) const
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Index FROM Answers where QId = ? and CorrectAns = 1  "), {gintQId});
    const bool correct = !rs.Eof() && rs["Index"].toInt() == optionId;
    rs.Close();
    return correct;
}

void ChoicePresenter::markChosen(Label& text, int optionId)
{
    if (gblnSavedResRev)
        text.setBackColor(IsCorrectAns(optionId) ? kCorrectColour : kWrongColour);
    else if (gblnRevAfterGrade)
        text.setBackColor(kWrongColour);
}

void ChoicePresenter::dispChoices(bool multiple)
{
    const bool readOnly = readOnlyMode();
    // The question's options in the test's order, each with its text and whether it is stored as
    // chosen, in one read for the whole column. An entry of the order that names no option of
    // this question shows nothing: the column keeps the options that exist, and the option map
    // stays true to the controls. Only a stored number names an option; a text never equals one.
    Recordset order = gconODBC->OpenRecordset(
        QStringLiteral("SELECT [Answers].[Index],[Answers].[Answer],EXISTS (SELECT 1 FROM AnsSelected WHERE "
                       "[AnsSelected].[QId]=? AND [AnsSelected].[Answer]=[Answers].[Index]) FROM AnsIds INNER JOIN "
                       "Answers ON [Answers].[Index]=[AnsIds].[AnsId] WHERE [AnsIds].[Qid]=? AND [Answers].[QId]=? "
                       "ORDER BY [AnsIds].[Index]"),
        {gintQId, gintQId, gintQId});
    std::vector<Control*> column;
    int i = 0;
    for (; !order.Eof(); order.MoveNext()) {
        const int optionId = order.Fields(0).toInt();
        const QString answer = order.Fields(1).toString();
        const bool chosen = order.Fields(2).toBool();
        ++i;

        Control* opt = m_frame.optionControl(multiple, i, chosen);
        // Read, not answered: the option takes no change, and Tab and the arrows still reach it.
        if (readOnly)
            opt->setLocked(true);
        opt->setFontSize(h.intFontSize);

        h.intAnsLbls = i;
        Label* text = m_frame.optionText(i);
        if (readOnly)
            text->setEnabled(false);
        // Font and width before the text, each set once: the label fits itself to its text
        // after each, and only the last fit is of the option's own text.
        text->setFontSize(h.intFontSize);
        text->setWidth(h.fraQuestion->Width() - kAnswerMargin);
        text->setCaption(labelText(answer));
        // The option's own caption is empty (its text is the label beside it): a screen reader
        // names the option by that text.
        opt->setAccessibleLabel(answer);
        opt->setLabelBeside(text);
        column.push_back(opt);
        column.push_back(text);

        h.intOptAnsId.push_back(optionId);

        if (chosen) {
            if (multiple)
                static_cast<CheckBox*>(opt)->setValue(vbChecked);
            else
                static_cast<OptionButton*>(opt)->setValue(true);
            markChosen(*text, optionId);
        }
    }
    order.Close();
    // Options the question before had beyond this one's go.
    m_frame.releaseKeptColumn();

    if (readOnly)
        m_frame.DispExplanation();
    // A newly loaded option is laid out while still hidden and shown once where it ends up, so
    // that what is on screen repaints once rather than after every property (an option handed
    // on from the question before is on screen already).
    ArrangeQuestNOpts();
    for (Control* c : column)
        c->setVisible(true);
}

void ChoicePresenter::MarkCorrectAns()
{
    const bool multiple = isMultiple();
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Index FROM Answers WHERE QId = ? and CorrectAns = 1 "),
                                           {gintQId});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int correct = rs["Index"].toInt();
        // The control that shows the option, by the option map the presenter filled in the
        // test's option order; an option the column does not show is not marked.
        for (int i = 1; i < (int)h.intOptAnsId.size(); ++i) {
            if (h.intOptAnsId[i] != correct || !h.lblAnswers.exists(i))
                continue;
            h.lblAnswers(i)->setBackColor(kCorrectColour);
            if (multiple && h.chkAnswer.exists(i))
                h.chkAnswer(i)->setValue(vbChecked);
            else if (!multiple && h.optAnswer.exists(i))
                h.optAnswer(i)->setValue(true);
            break;
        }
        if (!multiple)
            break;
    }
    rs.Close();
}

void ChoicePresenter::ShowCorrectAnsRev()
{
    if (isChoice())
        MarkCorrectAns();
}

void ChoicePresenter::layOutColumn()
{
    const double panelWidth = h.fraQuestion->Width();
    // The question text stands where its template is designed, as wide as the panel allows.
    const Label* designed = h.lblQuest(0);
    storeTopAt(h.intQuesTops, 0, designed->Top());
    for (int j = 1; j <= h.intQuestLbls; ++j) {
        if (!h.lblQuest.exists(j))
            continue;
        Label* question = h.lblQuest(j);
        question->setWidth(panelWidth - kQuestionMargin);
        if (question->Left() != designed->Left() || question->Top() != designed->Top())
            question->Move(designed->Left(), designed->Top());
        storeTopAt(h.intQuesTops, j, question->Top());
    }
    if (h.intQuestLbls < 1 || !h.lblQuest.exists(h.intQuestLbls))
        return;

    // Each option under the text of the one before, its own text right of it, the explanation
    // of the read-only modes under the last.
    const Label* question = h.lblQuest(h.intQuestLbls);
    const bool multiple = isMultiple();
    const double width = optionWidth(multiple);
    const double height = multiple ? h.chkAnswer(0)->Height() : h.optAnswer(0)->Height();
    const Control* lastOption = multiple ? static_cast<Control*>(h.chkAnswer(0)) : static_cast<Control*>(h.optAnswer(0));
    const Label* previousText = nullptr;
    for (int i : loadedOptions()) {
        Control* opt = option(i);
        opt->Move(optionLeft(*question),
                  previousText ? bottomOf(previousText) + kOptionGap : bottomOf(question) + firstOptionGap(), width,
                  height);
        Label* text = h.lblAnswers(i);
        text->setWidth(panelWidth - kAnswerMargin);
        text->Move(opt->Left() + opt->Width() + kTextAfterOption, opt->Top());
        storeTopAt(h.intQuesTops, h.intQuestLbls + i, text->Top());
        previousText = text;
        lastOption = opt;
    }
    if (showsExplanation()) {
        Label* explanation = h.lblexplninrev(0);
        explanation->setWidth(panelWidth - kQuestionMargin);
        const Label* lastText = previousText ? previousText : h.lblAnswers(0);
        explanation->Move(lastOption->Left(), bottomOf(lastText) + kExplanationGap);
        storeTopAt(h.intExplTops, 1, explanation->Top());
    }
}

QStringList ChoicePresenter::placedByPresenter()
{
    return {
        QStringLiteral("lblQuest"), QStringLiteral("optAnswer"), QStringLiteral("chkAnswer"),
        QStringLiteral("lblAnswers"), QStringLiteral("lblexplninrev")
    };
}

void ChoicePresenter::ArrangeQuestNOpts()
{
    if (!isChoice())
        return;
    layOutColumn();
    setColumnRange();
}

bool ChoicePresenter::showsExplanation() const { return readOnlyMode(); }

double ChoicePresenter::optionWidth(bool multiple) const { return multiple ? kCheckBoxWidth : kOptionButtonWidth; }

void ChoicePresenter::setColumnRange()
{
    m_frame.choicePanel().unrange();
    m_frame.SetQuesScroll(showsExplanation() ? *h.lblexplninrev(0) : *h.lblAnswers(h.intAnsLbls));
}

void ChoicePresenter::column(const QuestionPanel::Visit& at)
{
    for (int j = 1; j <= h.intQuestLbls; ++j)
        if (h.lblQuest.exists(j) && j < (int)h.intQuesTops.size())
            at(h.lblQuest(j), h.intQuesTops[j]);
    if (!isChoice())
        return;
    for (int i : loadedOptions()) {
        const int stored = h.intQuestLbls + i;
        if (stored >= (int)h.intQuesTops.size())
            continue;
        at(option(i), h.intQuesTops[stored]);
        at(h.lblAnswers(i), h.intQuesTops[stored]);
    }
    if (showsExplanation() && h.intExplTops.size() > 1)
        at(h.lblexplninrev(0), h.intExplTops[1]);
}

void ChoicePresenter::vsbQuestion_Change() { m_frame.choicePanel().scroll(); }

void ChoicePresenter::lblAnswers_Click(int index)
{
    if (h.strQuestType == qtype::kSingle) {
        if (h.optAnswer.exists(index))
            h.optAnswer(index)->setValue(true);
    } else if (h.strQuestType == qtype::kMultiple) {
        if (h.chkAnswer.exists(index)) {
            CheckBox* box = h.chkAnswer(index);
            box->setValue(box->Value() == vbChecked ? vbUnchecked : vbChecked);
        }
    }
}

void ChoicePresenter::ReposOpts()
{
    if (!isChoice())
        return;
    // The column is laid out anew for its texts' new size, the bar ranged for it, and a column
    // that was scrolled stands scrolled as far as its new range allows.
    const int value = h.vsbQuestion->Value();
    m_frame.choicePanel().toTop();
    layOutColumn();
    setColumnRange();
    if (value > 0 && h.vsbQuestion->Visible())
        h.vsbQuestion->setValue(std::min(value, h.vsbQuestion->Max()));
}

void ChoicePresenter::changeQuestFont(int delta)
{
    auto grow = [delta](Control* c) { c->setFontSize(c->FontSize() + delta); };
    grow(h.lblQuest(0));
    grow(h.optAnswer(0));
    grow(h.chkAnswer(0));
    grow(h.lblAnswers(0));
    for (int j = 1; j <= h.intQuestLbls; ++j)
        if (h.lblQuest.exists(j))
            grow(h.lblQuest(j));
    for (int i = 1; i <= h.intAnsLbls; ++i) {
        if (isMultiple() ? h.chkAnswer.exists(i) : h.optAnswer.exists(i))
            grow(option(i));
    }
    for (int i = 1; i <= h.intAnsLbls; ++i)
        if (h.lblAnswers.exists(i))
            grow(h.lblAnswers(i));
    if (readOnlyMode())
        grow(h.lblexplninrev(0));
    ReposOpts();
}

void ChoicePresenter::mnuIncFont_Click()
{
    const int n = h.intFontSize + 1;
    if (n >= 15)
        h.mnuIncFont->setEnabled(false);
    h.intFontSize = n;
    m_frame.SaveFontSize();
    h.mnuDecFont->setEnabled(true);
    if (isChoice())
        IncQuestFont();
}

void ChoicePresenter::mnuDecFont_Click()
{
    const int n = h.intFontSize - 1;
    h.mnuIncFont->setEnabled(true);
    if (n <= 11)
        h.mnuDecFont->setEnabled(false);
    h.intFontSize = n;
    m_frame.SaveFontSize();
    if (isChoice())
        DecQuestFont();
}

}  // namespace presenters
