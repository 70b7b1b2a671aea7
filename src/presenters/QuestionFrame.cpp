#include "presenters/QuestionFrame.h"

#include "presenters/QuestionTypes.h"
#include "shell/Module1.h"

#include <algorithm>

using namespace rt;

namespace presenters {

namespace {
// The Text Size menu keeps the size within these points; a stored size outside them is taken to
// the nearest limit, so that the menu's limits and the layout hold for any stored value.
constexpr int kSmallestFont = 11;
constexpr int kLargestFont = 15;
}  // namespace

void QuestionFrame::resetChoicePanel()
{
    h.fraQuestion->setVisible(false);
    resetChoiceColumn();
}

void QuestionFrame::resetChoiceColumn()
{
    h.vsbQuestion->setVisible(false);
    h.strQuestType = qtype::kNone;
    h.intAnsLbls = 0;
    h.intQuestLbls = 0;
    h.intQuesTops.assign(1, 0);
    h.intOptAnsId.assign(1, 0);
    h.intExplTops.assign(1, 0);
    h.intQuesTops[0] = wholeTwips(h.lblQuest(0)->Top());
    h.lblexplninrev(0)->setVisible(false);
}

void QuestionFrame::LoadFontSize()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select * from user_font"));
    if (!rs.Eof() && !rs.Fields(0).IsNull())
        h.intFontSize = std::clamp(rs.Fields(0).toInt(), kSmallestFont, kLargestFont);
    rs.Close();
    if (h.intFontSize == kLargestFont) {
        h.mnuIncFont->setEnabled(false);
        h.mnuDecFont->setEnabled(true);
    } else if (h.intFontSize == kSmallestFont) {
        h.mnuIncFont->setEnabled(true);
        h.mnuDecFont->setEnabled(false);
    }
}

void QuestionFrame::SaveFontSize()
{
    gconODBC->Execute(QStringLiteral("update user_font set font_size=?"), {h.intFontSize});
}

bool QuestionFrame::PopulateQues(int qid)
{
    Recordset rs;
    try {
        rs = gconODBC->OpenRecordset(
            QStringLiteral("SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, "
                           "Questions.QType,Questions.ExhibitPath,Questions.Expln FROM Categories INNER JOIN "
                           "Questions ON Categories.Index = Questions.CatInd where Questions.QId = ? "),
            {qid});
    } catch (...) {
        // A panel left up by resetChoiceColumn goes with the question it showed.
        h.fraQuestion->setVisible(false);
        throw;
    }
    gintQId = qid;
    const bool learnTest = !gblnSavedResRev && !gblnRevAfterGrade && !gblnExamMode;
    if (rs.Eof()) {
        h.fraQuestion->setVisible(false);
        // Nothing to show: no exhibit and no explanation belong to a question the bank lacks.
        h.cmdExhibit->setVisible(false);
        if (learnTest)
            h.cmdFlash->setVisible(false);
        return false;
    }
    h.strQuestType = rs["QType"].toString();

    const bool choice = h.strQuestType == qtype::kMultiple || h.strQuestType == qtype::kSingle;
    h.fraQuestion->setVisible(choice);
    if (choice) {
        h.intQuestLbls += 1;
        h.lblQuest.Load(h.intQuestLbls);
        Label* question = h.lblQuest(h.intQuestLbls);
        if (readOnlyMode())
            question->setEnabled(false);
        // Laid out while still hidden, then shown once where it ends up: what is on screen
        // repaints once, not after every property.
        question->setWidth(h.fraQuestion->Width() - 1860);
        question->setFontSize(h.intFontSize);
        question->setCaption(labelText(rs["QName"].toString()));
        question->setVisible(true);
        h.intQuesTops.push_back(wholeTwips(question->Top()));
    }

    // The path is compared as written: "na" or an empty text names an exhibit, Null none.
    const Field exhibit = rs["ExhibitPath"];
    h.cmdExhibit->setVisible(!exhibit.IsNull() && exhibit.toString() != QLatin1String("NA"));
    if (learnTest) {
        h.cmdFlash->setVisible(true);
        const Field expln = rs["Expln"];
        if (!expln.IsNull() && expln.toString() == QLatin1String("NA"))
            h.cmdFlash->setVisible(false);
    }
    rs.Close();
    return true;
}

void QuestionFrame::HideQuesTemplates()
{
    h.lblQuest(0)->setVisible(false);
    h.lblAnswers(0)->setVisible(false);
    h.chkAnswer(0)->setVisible(false);
    h.optAnswer(0)->setVisible(false);
}

void QuestionFrame::DispExplanation()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Expln FROM Questions where QId = ? "), {gintQId});
    QString text;
    if (!rs.Eof()) {
        const Field expln = rs["Expln"];
        if (!expln.IsNull() && expln.toString() != QLatin1String("NA"))
            text = QStringLiteral("Explanation\r\n") + expln.toString();
    }
    rs.Close();

    Label* explanation = h.lblexplninrev(0);
    explanation->setVisible(true);
    explanation->setWidth(h.fraQuestion->Width() - 1860);
    explanation->setCaption(labelText(text));
    // Under the last option, or under the templates when the question has none.
    Label* lastText = h.lblAnswers(h.intAnsLbls);
    explanation->setTop(lastText->Top() + lastText->Height() + 200);
    Control* lastOption = h.strQuestType == qtype::kMultiple ? static_cast<Control*>(h.chkAnswer(h.intAnsLbls))
                                                                : static_cast<Control*>(h.optAnswer(h.intAnsLbls));
    explanation->setLeft(lastOption->Left());
    explanation->setFontSize(h.intFontSize);
    h.intExplTops.push_back(wholeTwips(explanation->Top()));
}

void QuestionFrame::SetQuesScroll()
{
    Label* bottom = readOnlyMode() ? h.lblexplninrev(0) : h.lblAnswers(h.intAnsLbls);
    const double extent = bottom->Top() + bottom->Height();
    if (extent > h.fraQuestion->Height()) {
        h.vsbQuestion->setVisible(true);
        h.vsbQuestion->setMax(wholeTwips(extent));
    }
}

}  // namespace presenters
