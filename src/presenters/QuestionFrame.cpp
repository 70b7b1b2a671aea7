#include "presenters/QuestionFrame.h"

#include "presenters/QuestionLayout.h"
#include "presenters/QuestionTypes.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

using namespace rt;

namespace presenters {

namespace {
// The Text Size menu keeps the size within these points; a stored size outside them is taken to
// the nearest limit, so that the menu's limits and the layout hold for any stored value.
constexpr int kSmallestFont = 11;
constexpr int kLargestFont = 15;

// A kept element the display did not take over goes; one gone already is left.
template <typename Array>
void unloadIfLoaded(Array& arr, int i)
{
    if (arr.exists(i))
        arr.Unload(i);
}
}  // namespace

void QuestionFrame::resetChoicePanel()
{
    h.fraQuestion->setVisible(false);
    resetChoiceColumn();
}

void QuestionFrame::resetChoiceColumn()
{
    // The panel the display starts from is at its top.
    m_panel.toTop();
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

namespace {
// The run-time elements of an array, when they are exactly 1..n.
int contiguousCount(const std::vector<int>& indexes)
{
    int n = 0;
    for (int i : indexes) {
        if (i < 1)
            continue;
        if (i != n + 1)
            return -1;
        n = i;
    }
    return n;
}
}  // namespace

bool QuestionFrame::keepColumn(bool multiple)
{
    releaseKeptColumn();
    const int questions = contiguousCount(h.lblQuest.indexes());
    const int options = contiguousCount(multiple ? h.chkAnswer.indexes() : h.optAnswer.indexes());
    if (questions != 1 || options < 0 || contiguousCount(h.lblAnswers.indexes()) != options)
        return false;
    // The column as it was loaded: the question text, then each option and its text.
    std::vector<Control*> column{h.lblQuest(1)};
    for (int i = 1; i <= options; ++i) {
        column.push_back(multiple ? static_cast<Control*>(h.chkAnswer(i)) : static_cast<Control*>(h.optAnswer(i)));
        column.push_back(h.lblAnswers(i));
    }
    // A press still held on a control would end on the next question's control in its place.
    if (QApplication::mouseButtons() != Qt::NoButton)
        return false;
    QWidget* focus = QApplication::focusWidget();
    for (Control* c : column)
        if (!c->widget() || c->hasFocus() || c->widget() == focus || c->widget()->parentWidget() != column[0]->widget()->parentWidget())
            return false;
    // New copies would stand above every other shown control of the panel, in load order.
    const QObjectList& siblings = column[0]->widget()->parentWidget()->children();
    size_t next = 0;
    bool started = false;
    for (QObject* o : siblings) {
        if (!started && o != column[0]->widget())
            continue;
        started = true;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden())
            continue;
        if (next >= column.size() || w != column[next]->widget())
            return false;
        ++next;
    }
    if (next != column.size())
        return false;
    m_kept = KeptColumn{true, multiple, questions, options, options, 0, 0, 0};
    return true;
}

Label* QuestionFrame::questionLabel(int n)
{
    if (m_kept.active && n <= m_kept.questions) {
        m_kept.questionsTaken = std::max(m_kept.questionsTaken, n);
        Label* kept = h.lblQuest(n);
        const Label* t = h.lblQuest(0);
        t->matchElement(kept);
        if (kept->Left() != t->Left())
            kept->setLeft(t->Left());
        if (kept->Top() != t->Top())
            kept->setTop(t->Top());
        return kept;
    }
    h.lblQuest.Load(n);
    return h.lblQuest(n);
}

Control* QuestionFrame::optionControl(bool multiple, int i, bool chosen)
{
    if (m_kept.active && m_kept.multiple == multiple && i <= m_kept.options) {
        m_kept.optionsTaken = std::max(m_kept.optionsTaken, i);
        // A mark the option keeps stays where it is: cleared to be set again, it would be painted
        // twice over for nothing.
        if (multiple) {
            CheckBox* kept = h.chkAnswer(i);
            h.chkAnswer(0)->matchElement(kept);
            if (!chosen && kept->Value() != vbUnchecked)
                kept->setValue(vbUnchecked);
            return kept;
        }
        OptionButton* kept = h.optAnswer(i);
        h.optAnswer(0)->matchElement(kept);
        if (!chosen && kept->Value())
            kept->setValue(false);
        return kept;
    }
    Control* loaded = nullptr;
    if (multiple) {
        h.chkAnswer.Load(i);
        loaded = h.chkAnswer(i);
    } else {
        h.optAnswer.Load(i);
        loaded = h.optAnswer(i);
    }
    // Under the kept text beside it, where a column loaded anew has it: the panel's controls stand
    // (and assistive tools read them) in the order of the column.
    if (m_kept.active && i <= m_kept.texts)
        loaded->widget()->stackUnder(h.lblAnswers(i)->widget());
    return loaded;
}

Label* QuestionFrame::optionText(int i)
{
    if (m_kept.active && i <= m_kept.texts) {
        m_kept.textsTaken = std::max(m_kept.textsTaken, i);
        Label* kept = h.lblAnswers(i);
        h.lblAnswers(0)->matchElement(kept);
        return kept;
    }
    h.lblAnswers.Load(i);
    return h.lblAnswers(i);
}

void QuestionFrame::releaseKeptColumn()
{
    if (!m_kept.active)
        return;
    const KeptColumn kept = m_kept;
    m_kept = KeptColumn{};
    // In the order the clear unloads them: question labels, option controls, option texts.
    for (int n = kept.questionsTaken + 1; n <= kept.questions; ++n)
        unloadIfLoaded(h.lblQuest, n);
    unloadUntakenOptions(kept);
    for (int i = kept.textsTaken + 1; i <= kept.texts; ++i)
        unloadIfLoaded(h.lblAnswers, i);
}

void QuestionFrame::unloadUntakenOptions(const KeptColumn& kept)
{
    for (int i = kept.optionsTaken + 1; i <= kept.options; ++i) {
        if (kept.multiple)
            unloadIfLoaded(h.chkAnswer, i);
        else
            unloadIfLoaded(h.optAnswer, i);
    }
}

void QuestionFrame::releaseKeptOptions()
{
    if (!m_kept.active)
        return;
    unloadUntakenOptions(m_kept);
    m_kept.multiple = !m_kept.multiple;
    m_kept.options = m_kept.optionsTaken = 0;
}

void QuestionFrame::LoadFontSize()
{
    if (!m_fontSizeRead) {
        Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select * from user_font"));
        if (!rs.Eof() && !rs.Fields(0).IsNull())
            h.intFontSize = std::clamp(rs.Fields(0).toInt(), kSmallestFont, kLargestFont);
        rs.Close();
        m_fontSizeRead = true;
    }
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
        // The question's bookmark rows come with it, counted as the bookmark boxes count them: the
        // display ends by ticking the boxes, and one read serves both.
        rs = gconODBC->OpenRecordset(
            QStringLiteral("SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, "
                           "Questions.QType,Questions.ExhibitPath,Questions.Expln,"
                           "(SELECT count(*) FROM BookMarkExam where QId = ?),(SELECT count(*) FROM BookMark where QId = ?) "
                           "FROM Categories INNER JOIN Questions ON Categories.Index = Questions.CatInd "
                           "where Questions.QId = ? "),
            {qid, qid, qid});
    } catch (...) {
        // A panel left up by resetChoiceColumn goes with the question it showed.
        h.fraQuestion->setVisible(false);
        throw;
    }
    gintQId = qid;
    const bool learnTest = !gblnSavedResRev && !gblnRevAfterGrade && !gblnExamMode;
    if (rs.Eof()) {
        releaseKeptColumn();
        h.fraQuestion->setVisible(false);
        // Nothing to show: no exhibit and no explanation belong to a question the bank lacks.
        h.cmdExhibit->setVisible(false);
        if (learnTest)
            h.cmdFlash->setVisible(false);
        return false;
    }
    h.strQuestType = rs["QType"].toString();
    m_examMarks = rs.Fields(6).toInt();
    m_learnMarks = rs.Fields(7).toInt();

    const bool choice = h.strQuestType == qtype::kMultiple || h.strQuestType == qtype::kSingle;
    if (!choice)
        releaseKeptColumn();
    else if (m_kept.multiple != (h.strQuestType == qtype::kMultiple))
        releaseKeptOptions();
    h.fraQuestion->setVisible(choice);
    if (choice) {
        h.intQuestLbls += 1;
        Label* question = questionLabel(h.intQuestLbls);
        if (readOnlyMode())
            question->setEnabled(false);
        // Laid out while still hidden, then shown once where it ends up: what is on screen
        // repaints once, not after every property.
        question->setWidth(h.fraQuestion->Width() - kQuestionMargin);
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

    // The column's layout places it under the last option.
    Label* explanation = h.lblexplninrev(0);
    explanation->setVisible(true);
    explanation->setCaption(labelText(text));
    explanation->setFontSize(h.intFontSize);
}

void QuestionFrame::SetQuesScroll()
{
    SetQuesScroll(readOnlyMode() ? *h.lblexplninrev(0) : *h.lblAnswers(h.intAnsLbls));
}

void QuestionFrame::SetQuesScroll(const Label& bottom) { m_panel.range(bottomOf(&bottom)); }

}  // namespace presenters
