#include "presenters/SubQuestionPresenter.h"

#include "presenters/QuestionHost.h"
#include "presenters/QuestionLayout.h"
#include "presenters/QuestionTypes.h"
#include "shell/Module1.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace rt;

namespace presenters {

namespace {
// Twips between the parts of the panel.
constexpr double kAreaGap = 100;        // the answer area under the sub-question text
constexpr double kFirstOption = 100;    // the first option under the top of the answer area
constexpr double kOptionGap = 200;      // an option under the text of the one before
constexpr double kTextAfterBox = 100;   // an option's text right of its button or box
constexpr double kTextMargin = 2500;    // the panel's width less a text's

constexpr OleColor kChosenButton = 0x00FF00;
constexpr OleColor kUnchosenButton = 0xFFFFFF;
constexpr OleColor kUnusedButton = 0xC0C0C0;

// An option or a check box is at least as wide as the mark it is chosen by, at any size.
double markWidthOf(const Control& box)
{
    return box.kind() == ControlKind::OptionButton ? OptionButton::markWidth() : CheckBox::markWidth();
}

template <class T>
void unloadRunTime(ControlArray<T>& arr)
{
    for (int i : arr.indexes())
        if (i >= 1)
            arr.Unload(i);
}

int countOf(const char* sql, const Params& params)
{
    Recordset rs = gconODBC->OpenRecordset(QString::fromLatin1(sql), params);
    const int n = rs.Eof() ? 0 : rs.Fields(0).toInt();
    rs.Close();
    return n;
}

// The option id a control carries in its Tag, as the save reads it back.
int tagNumber(const Control* box)
{
    bool ok = false;
    const double v = box->Tag().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return (int)std::clamp(std::nearbyint(v), -32768.0, 32767.0);
}
}  // namespace

SubQuestionPresenter::SubQuestionPresenter(SubQuestionControls controls, const SubQuestionSql& sql,
                                           SubQuestionState state)
    : c(std::move(controls)), m_sql(sql), s(state)
{
}

bool SubQuestionPresenter::isSingle() const { return s.subQType == qtype::kSingle; }
bool SubQuestionPresenter::isMultiple() const { return s.subQType == qtype::kMultiple; }

std::vector<Control*> SubQuestionPresenter::loadedOptions()
{
    std::vector<Control*> out;
    for (int i : c.options.indexes())
        if (i >= 1)
            out.push_back(c.options(i));
    for (int i : c.boxes.indexes())
        if (i >= 1)
            out.push_back(c.boxes(i));
    return out;
}

void SubQuestionPresenter::openSubQuestions()
{
    s.rsSubQus = gconODBC->OpenRecordset(QString::fromLatin1(m_sql.subQuestions), {gintQId});
    if (s.rsSubQus.Eof()) {
        // Nothing of an earlier question may stay named: a save would write to its rows.
        s.subQid = 0;
        s.subQName.clear();
        s.subQType.clear();
        return;
    }
    s.subQid = s.rsSubQus["SubQid"].toInt();
    s.subQName = s.rsSubQus["SubQname"].toString();
    s.subQType = s.rsSubQus[QString::fromLatin1(m_sql.typeColumn)].toString();
}

void SubQuestionPresenter::placeSubQuestion()
{
    c.question(0)->setCaption(labelText(s.subQName));
}

void SubQuestionPresenter::placeQuestionArea()
{
    Label* question = c.question(0);
    s.subQusTop = wholeTwips(question->Top());
    // The row of buttons and its caption scroll with the panel from where they stand now.
    m_rowTop = wholeTwips(c.caption->Top());
    m_laidOut = true;
    const double area = bottomOf(question) + kAreaGap;
    c.texts(0)->setTop(area);
    c.options(0)->setTop(area);
    c.boxes(0)->setTop(area);
}

void SubQuestionPresenter::layOutSubQuestion()
{
    c.question(0)->setWidth(c.frame->Width() - kTextMargin);
    placeQuestionArea();
    // Each option where a new copy of its template stands across, its text right of it as wide
    // as the panel allows, stacked under the sub-question text.
    for (Control* box : loadedOptions()) {
        const Control* designed = box->kind() == ControlKind::OptionButton ? static_cast<Control*>(c.options(0))
                                                                            : static_cast<Control*>(c.boxes(0));
        box->Move(designed->Left(), box->Top(), std::max(designed->Width(), markWidthOf(*box)), designed->Height());
        if (Label* text = c.texts.peek(box->Index())) {
            text->setWidth(c.frame->Width() - kTextMargin);
            text->setLeft(box->Left() + box->Width() + kTextAfterBox);
        }
    }
    restackOptions();
    m_optionTops.clear();
    for (Control* box : loadedOptions())
        m_optionTops.push_back({box->kind() == ControlKind::OptionButton, box->Index(), wholeTwips(box->Top())});
    m_areaTop = wholeTwips(c.texts(0)->Top());
    setLowerRange();
}

void SubQuestionPresenter::showOptions(int subQid, const QString& type)
{
    // Whatever an interrupted display left loaded goes first, so that every option loads afresh.
    clearOptions();
    const bool single = type == qtype::kSingle;
    if (!single && type != qtype::kMultiple)
        return;
    Recordset rs = gconODBC->OpenRecordset(QString::fromLatin1(m_sql.answers), {gintQId, subQid});
    for (int i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
        Control* box;
        if (single) {
            c.options.Load(i);
            box = c.options(i);
        } else {
            c.boxes.Load(i);
            box = c.boxes(i);
        }
        c.texts.Load(i);
        Label* text = c.texts(i);
        box->setVisible(true);
        text->setVisible(true);
        const QVariant ansId = rs["AnsId"].Value();
        box->setTag(rs["AnsId"].toString());
        text->setCaption(labelText(rs["Answer"].toString()));
        box->setAccessibleLabel(rs["Answer"].toString());  // read out by the text beside it
        box->setLabelBeside(text);

        Recordset chosen =
            gconODBC->OpenRecordset(QString::fromLatin1(single ? m_sql.chosenS : m_sql.chosenM), {gintQId, subQid, ansId});
        if (!chosen.Eof()) {
            if (single)
                static_cast<OptionButton*>(box)->setValue(true);
            else
                static_cast<CheckBox*>(box)->setValue(vbChecked);
        }
    }
}

void SubQuestionPresenter::enableButtons(int count, OleColor unchosen)
{
    m_buttons = std::clamp(count, 0, 4);
    for (int i = 1; i <= m_buttons; ++i) {
        CommandButton* button = c.buttons.peek(i);
        if (!button)
            continue;
        button->setEnabled(true);
        button->setBackColor(i == 1 ? kChosenButton : unchosen);
        button->ZOrder();
    }
}

// The range reaches past the lowest option (its button or its wrapped text) by the height the
// sub-question text takes above the answer area. The bar stands with its panel; options that fit
// have nothing to scroll, however far an earlier sub-question or size scrolled.
void SubQuestionPresenter::setLowerRange()
{
    double extent = 0;
    for (Control* box : loadedOptions()) {
        extent = std::max(extent, bottomOf(box));
        if (const Label* text = c.texts.peek(box->Index()))
            extent = std::max(extent, bottomOf(text));
    }
    const Label* question = c.question(0);
    m_lower.range(extent, extent + question->Top() + question->Height());
}

bool SubQuestionPresenter::storesAnswers() const { return !readOnlyMode(); }

void SubQuestionPresenter::switchSubQuestion(int index)
{
    if (c.endShownAnswer)
        c.endShownAnswer();
    m_lower.toTop();
    // Saved before anything is unloaded: a save that fails leaves the answer on screen.
    if (storesAnswers())
        saveSubQuestion();
    clearOptions();
    if (s.rsSubQus.RecordCount() > 0) {
        s.rsSubQus.MoveFirst();
        for (; !s.rsSubQus.Eof(); s.rsSubQus.MoveNext()) {
            if (s.rsSubQus["SubQid"].toInt() != index)
                continue;
            s.subQid = index;
            s.subQName = s.rsSubQus["SubQname"].toString();
            placeSubQuestion();
            s.subQType = s.rsSubQus[QString::fromLatin1(m_sql.typeColumn)].toString();
            break;
        }
    }
    showOptions(s.subQid, s.subQType);
    layOutSubQuestion();
    colourButtons(index, subQuestionCount());
    disableForReview();
}

void SubQuestionPresenter::saveSubQuestion()
{
    const bool single = isSingle();
    const bool multiple = isMultiple();
    if (!single && !multiple)
        return;
    // The choices and the score of a sub-question reach the disk together or not at all.
    Transaction unit(*gconODBC);
    gconODBC->Execute(QString::fromLatin1(m_sql.unchoose), {gintQId, s.subQid});
    bool chosen = false;
    for (Control* box : loadedOptions()) {
        const bool on = single ? box->kind() == ControlKind::OptionButton && static_cast<OptionButton*>(box)->Value()
                               : box->kind() == ControlKind::CheckBox &&
                                     static_cast<CheckBox*>(box)->Value() == vbChecked;
        if (!on)
            continue;
        const int a = tagNumber(box);
        gconODBC->Execute(QString::fromLatin1(single ? m_sql.chooseS : m_sql.chooseM), {a, gintQId, s.subQid, a});
        if (single)
            SetAttempted();
        chosen = true;
    }
    if (multiple && chosen)
        SetAttempted();
    scoreSubQuestion();
    unit.commit();
}

// A single-answer sub-question is right when its first correct option, in the order the options
// are shown (and Show Ans marks it), is the chosen one. A multiple-answer one is right only when
// exactly its correct options are ticked. Nothing chosen is never right.
void SubQuestionPresenter::scoreSubQuestion()
{
    const bool single = isSingle();
    const bool multiple = isMultiple();
    if (!single && !multiple)
        return;
    int score = 0;
    Recordset correct =
        gconODBC->OpenRecordset(QString::fromLatin1(single ? m_sql.correctS : m_sql.correctM), {gintQId, s.subQid});
    if (single) {
        bool found = false;
        int firstId = 0;
        QVariant firstSel;
        for (; !correct.Eof(); correct.MoveNext()) {
            const int id = correct["AnsId"].toInt();
            if (!found || id < firstId) {
                found = true;
                firstId = id;
                firstSel = correct["AnsSel"].Value();
            }
            if (!m_sql.orderedByAnsId)
                break;
        }
        score = found && !firstSel.isNull() && firstSel.toInt() != 0 && firstSel.toInt() == firstId ? 1 : 0;
    } else {
        int correctRows = 0;
        bool every = true;
        for (; !correct.Eof(); correct.MoveNext()) {
            ++correctRows;
            if (countOf(m_sql.chosenCount, {gintQId, s.subQid, correct["AnsId"].Value()}) == 0) {
                every = false;
                break;
            }
        }
        score = every && correctRows > 0 && countOf(m_sql.chosenAll, {gintQId, s.subQid}) == correctRows ? 1 : 0;
    }
    correct.Close();
    gconODBC->Execute(QString::fromLatin1(m_sql.writeScore), {score, gintQId, s.subQid});
}

void SubQuestionPresenter::colourButtons(int chosen, int count)
{
    if (chosen < 1 || chosen > count || count > 4)
        return;
    for (int i = 1; i <= count; ++i)
        if (CommandButton* button = c.buttons.peek(i))
            button->setBackColor(i == chosen ? kChosenButton : kUnchosenButton);
}

void SubQuestionPresenter::showCorrectOptions()
{
    const bool single = isSingle();
    if (!single && !isMultiple())
        return;
    Recordset rs = gconODBC->OpenRecordset(QString::fromLatin1(m_sql.showAnswers), {gintQId, s.subQid});
    for (int k = 1; !rs.Eof(); ++k, rs.MoveNext()) {
        const bool right = rs["CorrectAns"].toBool();
        Label* text = c.texts.peek(k);
        if (single) {
            OptionButton* option = c.options.peek(k);
            // A row without its control (content changed under the question) marks nothing.
            if (!option)
                continue;
            option->setValue(right);
            if (!right)
                continue;
            if (text)
                text->setBackColor(kCorrectColour);
            // The marked option is brought in by the least scroll that shows it with its text:
            // what fits stays where it is, so the sub-question and its buttons stay in view
            // whenever they can, and the bar shows the way back.
            rt::scrollIntoView(option);
            break;
        }
        CheckBox* box = c.boxes.peek(k);
        if (!box)
            continue;
        box->setValue(right ? vbChecked : vbUnchecked);
        if (right && text)
            text->setBackColor(kCorrectColour);
    }
}

void SubQuestionPresenter::clearOptions()
{
    unloadRunTime(c.options);
    unloadRunTime(c.boxes);
    unloadRunTime(c.texts);
}

void SubQuestionPresenter::clearButtons()
{
    for (int i : c.buttons.indexes()) {
        CommandButton* button = c.buttons(i);
        button->setEnabled(false);
        button->setBackColor(kUnusedButton);
    }
    m_buttons = 0;
}

void SubQuestionPresenter::disableOptions()
{
    c.question(0)->setEnabled(false);
    // Read, not answered: the options take no change, and Tab and the arrows still reach them.
    for (Control* box : loadedOptions())
        box->setLocked(true);
    for (int i : c.texts.indexes())
        if (i >= 1)
            c.texts(i)->setEnabled(false);
}

void SubQuestionPresenter::resetAnswers()
{
    if (isSingle()) {
        for (int i : c.options.indexes()) {
            OptionButton* option = c.options(i);
            if (!option->Value())
                continue;
            option->setValue(false);
            if (Label* text = c.texts.peek(i))
                text->setBackColor(syscolor::WindowBackground);
            break;
        }
    } else if (isMultiple()) {
        for (int i : c.boxes.indexes()) {
            CheckBox* box = c.boxes(i);
            if (box->Value() != vbChecked)
                continue;
            box->setValue(vbUnchecked);
            if (Label* text = c.texts.peek(i))
                text->setBackColor(syscolor::WindowBackground);
        }
    }
    if (!storesAnswers())
        return;
    Transaction unit(*gconODBC);
    gconODBC->Execute(QString::fromLatin1(m_sql.clearAnswers), {gintQId});
    gconODBC->Execute(QString::fromLatin1(m_sql.clearScores), {gintQId});
    unit.commit();
}

void SubQuestionPresenter::restackOptions()
{
    const Label* previous = nullptr;
    for (Control* box : loadedOptions()) {
        Label* text = c.texts.peek(box->Index());
        if (!text)
            continue;
        text->setTop(previous ? bottomOf(previous) + kOptionGap : c.texts(0)->Top() + kFirstOption);
        box->setTop(text->Top());
        previous = text;
    }
}

void SubQuestionPresenter::panel(const QuestionPanel::Visit& at)
{
    at(c.question(0), s.subQusTop);
    if (!m_laidOut)
        return;
    at(c.texts(0), m_areaTop);
    at(c.options(0), m_areaTop);
    at(c.boxes(0), m_areaTop);
    at(c.caption.operator->(), m_rowTop);
    for (int i : c.buttons.indexes())
        at(c.buttons(i), m_rowTop);
    for (const LaidOption& o : m_optionTops) {
        at(o.option ? static_cast<Control*>(c.options.peek(o.index)) : c.boxes.peek(o.index), o.top);
        at(c.texts.peek(o.index), o.top);
    }
}

}  // namespace presenters
