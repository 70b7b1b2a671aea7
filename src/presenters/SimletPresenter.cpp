/*
 * Presents a simlet: an instruction panel with its own bar, and a lower panel of numbered
 * sub-question buttons, the sub-question's text and its options. The controls are designed once,
 * and each display reads the simlet's main row, opens its sub-questions and shows the first
 * sub-question's options. It then raises the three frames and lays them out. The sub-question work
 * is done by SubQuestionPresenter, driven by the Simlet table queries and the state variables
 * given in the constructor. This class wraps those calls under the window's event and routine
 * names.
 */
#include "presenters/SimletPresenter.h"

#include "presenters/QuestionHost.h"
#include "presenters/QuestionLayout.h"
#include "shell/Module1.h"

#include <algorithm>

using namespace rt;

namespace presenters {

namespace {

// Used both at design and in layOut to keep the instruction text clear of the panel's right edge.
constexpr double kInstructionMargin = 351;  // the instruction panel's width less its text's

// Every statement binds Qid, and most also bind SubQid, through ? parameters in the order
// SubQuestionPresenter supplies them.
const SubQuestionSql kSimletSql{
    "select * from Simlet_SubQus where Qid=?",
    "SQtype",
    "select * from Simlet_Ans where Qid=? and SubQid=?",
    "select * from Simlet_Ans where Qid=? and SubQid=?",
    "select AnsSel from Simlet_Ans where Qid=? and SubQid=? and AnsId=? and AnsSel<>0",
    "select AnsSel from Simlet_Ans where Qid=? and SubQid=? and AnsId= ? and AnsSel<>0",
    "update Simlet_Ans set AnsSel=0 where Qid=? and SubQid=?",
    "update Simlet_Ans set AnsSel =? where Qid=? and SubQid = ? and Ansid=?",
    "update Simlet_Ans set AnsSel=? where Qid=? and SubQid =? and Ansid=?",
    "select AnsId,AnsSel from Simlet_Ans where Qid=? and SubQid=? and CorrectAns =1",
    "select AnsId from Simlet_Ans where Qid=? and SubQid=? and CorrectAns =1",
    "select count(AnsSel) from Simlet_Ans where Qid=? and SubQid=? and AnsId= ? and AnsSel<>0",
    "select count(*) from Simlet_Ans where Qid=? and SubQid=? and AnsSel<>0",
    "update Simlet_SubQus set Score=? where Qid=? and SubQid=?",
    "update Simlet_Ans set AnsSel=0 where Qid=?",
    "update Simlet_SubQus set score=0 where Qid=?",
    false,
};

const QString kInstructions = QStringLiteral(
    "This task involves router simulations. The functionality of this simulation may not match the functionality of "
    "the  actual routers, but you will be able to complete all the tasks with available commands. All necessary "
    "commands are available from privileged mode. Issue necessory show commands to see the configuration of the "
    "particular question.");
}  // namespace

// The base presenter gets the lower panel's controls, the Simlet queries and the module's simlet
// sub-question variables, so the shared code reads and writes those variables directly.
SimletPresenter::SimletPresenter(SimletPanel panel)
    : SubQuestionPresenter(SubQuestionControls{panel.framsimletqus, panel.VScsimletqus, panel.txtsimletqus,
                                               panel.cmdsimletqus, panel.lblsimletqus, panel.optsimans,
                                               panel.chksimans, panel.lblsimltans, panel.endShownAnswer},
                           kSimletSql,
                           SubQuestionState{rsSimSubQus, intSimSubQid, strSimSubQName, strSimSubQType,
                                            intSimSubQusTop}),
      p(std::move(panel))
{
}

void SimletPresenter::designControls(Form& form)
{
    designPanel();
    designInside(form);
}

void SimletPresenter::designPanel()
{
    // Read before designInside, which sizes the instruction text from this width.
    m_instructionWidth = p.framsiminst->Width();
    ScrollBar* down = p.VScsiminst.operator->();
    down->Change = [this] { VScsiminst_Change(); };
    down->Scroll = [this] { VScsiminst_Scroll(); };
    ScrollBar* bar = p.VScsimletqus.operator->();
    bar->Change = [this] { VScsimletqus_Change(); };
    bar->Scroll = [this] { VScsimletqus_Scroll(); };
}

void SimletPresenter::designInside(Form& form)
{
    Frame* instructions = p.framsiminst.operator->();
    auto* heading = form.design(p.lblsiminstr1, "lblsiminstr1", instructions, 120, 240, 1815, 255);
    heading->setCaption(QStringLiteral("Simlet"));
    heading->setFont(faces::BookAntiqua, 12, true);
    heading->setBackColor(vbWhite);
    auto* text = form.designElement(p.lblsiminstr, "lblsiminstr", 0, instructions, 120, 600,
                                    m_instructionWidth - kInstructionMargin, 255);
    text->setBackColor(syscolor::WindowBackground);
    text->setWordWrap(true);
    text->setAutoSize(true);
    // The bar is raised after the labels so it stays above the text it scrolls.
    p.VScsiminst->ZOrder();

    Frame* lower = p.framsimletqus.operator->();
    auto* caption = form.design(p.txtsimletqus, "txtsimletqus", lower, 240, 240, 2415, 375);
    caption->setBorderStyle(0);
    caption->setFont(faces::BookAntiqua, 9.75, true);
    caption->setText(QStringLiteral("Select Question Number"));
    caption->setLocked(true);
    // Element 0 is the hidden template at 5760; elements 1 to 4 stand 600 apart from 2880 (button
    // 4 at 4680). All are disabled until the display enables as many as the simlet has rows.
    for (int i = 0; i <= 4; ++i) {
        auto* button = form.designElement(p.cmdsimletqus, "cmdsimletqus", i, lower,
                                          i == 0 ? 5760 : 2880 + 600 * (i - 1), 240, 615, 375);
        if (i > 0)
            button->setCaption(QString::number(i));
        button->setFont(faces::BookAntiqua, 8.25);
        button->setBackColor(0xC0C0C0);
        button->setEnabled(false);
        button->setVisible(i > 0);
    }
    p.cmdsimletqus.Click = [this](int index) { cmdsimletqus_Click(index); };
    auto* question = form.designElement(p.lblsimletqus, "lblsimletqus", 0, lower, 120, 1320, 4965, 255);
    question->setBackColor(vbWhite);
    question->setWordWrap(true);
    question->setAutoSize(true);
    auto* option = form.designElement(p.optsimans, "optsimans", 0, lower, 240, 720, 195, 255);
    option->setBackColor(vbWhite);
    option->setVisible(false);
    auto* box = form.designElement(p.chksimans, "chksimans", 0, lower, 240, 720, 255, 255);
    box->setBackColor(syscolor::WindowBackground);
    box->setVisible(false);
    auto* answer = form.designElement(p.lblsimltans, "lblsimltans", 0, lower, 240, 720, 1455, 255);
    answer->setBackColor(syscolor::WindowBackground);
    answer->setWordWrap(true);
    answer->setAutoSize(true);
    answer->setVisible(false);
    // Raised last so the lower bar stands above every option and label designed before it.
    p.VScsimletqus->ZOrder();
}

void SimletPresenter::DispSimlet()
{
    // Both panels go back to their tops before anything is placed, since the layout places from
    // the top.
    m_instructions.toTop();
    lowerPanel().toTop();
    Recordset main = gconODBC->OpenRecordset(QStringLiteral("select * from Simlet_Mqus where Qid=?"), {gintQId});
    if (!main.Eof()) {
        strSimQName = main["QName"].toString();
        intSimNoQus = main["noofqus"].toInt();
    } else {
        // Without its main row the simlet shows what it has: the instructions and its sub-questions.
        strSimQName.clear();
        intSimNoQus = 0;
    }
    main.Close();

    // The sub-question recordset is opened before the first sub-question is placed and its options
    // are shown.
    openSubQuestions();
    PopulateSimletSubQus();
    Recordset count =
        gconODBC->OpenRecordset(QStringLiteral("select count(*) from Simlet_SubQus where Qid=?"), {gintQId});
    // An empty result counts as no rows, so no number button is enabled.
    const int rows = count.Eof() ? 0 : count.Fields(0).toInt();
    count.Close();
    enableButtons(rows, vbWhite);
    // Shows the options of the sub-question whose id and type the bound state holds after it was
    // placed.
    DispSimletAns(intSimSubQid, strSimSubQType);

    // The frames are shown and raised in turn, so the lower panel, raised last, ends on top.
    p.framsiminst->setVisible(true);
    p.framsiminst->ZOrder();
    PopulateSimletInst();
    p.Framsimactx->setVisible(true);
    p.Framsimactx->ZOrder();
    p.framsimletqus->setVisible(true);
    p.framsimletqus->ZOrder();
    // The layout runs last, after the instruction caption is set, because it measures the
    // auto-sized text.
    layOut();
}

void SimletPresenter::PopulateSimletInst()
{
    // The instructions, a blank line, then the simlet's name, which is empty when the main row is
    // missing.
    p.lblsiminstr(0)->setCaption(labelText(kInstructions + QStringLiteral("\r\n\r\n") + strSimQName));
}

void SimletPresenter::placeInstructions()
{
    // The heading shows its whole text at every size; the bar moves it and the text under it
    // from where they stand now.
    p.lblsiminstr1->showWholeText();
    // These tops are the laid-out places the instruction bar moves from.
    intSimInstTop = wholeTwips(p.lblsiminstr1->Top());
    m_instructionTop = wholeTwips(p.lblsiminstr(0)->Top());
}

// The instruction bar is always offered, reaching the bottom of the text, whether or not the
// text runs below the panel.
void SimletPresenter::setInstructionRange() { m_instructions.range(bottomOf(p.lblsiminstr(0))); }

void SimletPresenter::PopulateSimletSubQus() { placeSubQuestion(); }

void SimletPresenter::DispSimletAns(int subQid, const QString& type) { showOptions(subQid, type); }

void SimletPresenter::cmdsimletqus_Click(int index) { switchSubQuestion(index); }

void SimletPresenter::SaveSimletAns() { saveSubQuestion(); }

void SimletPresenter::Setcmdsimletqusbackcolor(int intind, int noqus) { colourButtons(intind, noqus); }

void SimletPresenter::ShowSimletAns() { showCorrectOptions(); }

void SimletPresenter::ResetSMLAns() { resetAnswers(); }

void SimletPresenter::clearsimletoptctl() { clearOptions(); }

void SimletPresenter::clearsimletctl()
{
    // The buttons are cleared first, then the options.
    clearButtons();
    clearOptions();
}

void SimletPresenter::disblesimletctl()
{
    // Outside the read-only modes nothing is disabled.
    if (!readOnlyMode())
        return;
    // The instructions are read, not answered: their bar still scrolls them to their end.
    disableForReading(*p.framsiminst);
    p.Framsimactx->setEnabled(false);
    // The lower panel's options are disabled as well.
    disableOptions();
}

void SimletPresenter::layOut()
{
    Label* text = p.lblsiminstr(0);
    // The text also keeps clear of the bar at the panel's right edge, however wide the window.
    text->setWidth(std::min(p.framsiminst->Width() - kInstructionMargin, p.VScsiminst->Left() - text->Left()));
    placeInstructions();
    // The range is set after the tops are stored, because it uses the text's bottom once its width
    // is set.
    setInstructionRange();
    layOutSubQuestion();
}

void SimletPresenter::VScsiminst_Change() { m_instructions.scroll(); }

// Names of the control arrays this presenter sizes and places itself.
QStringList SimletPresenter::placedByPresenter()
{
    return {
        QStringLiteral("lblsiminstr1"), QStringLiteral("lblsiminstr"), QStringLiteral("txtsimletqus"),
        QStringLiteral("cmdsimletqus"), QStringLiteral("lblsimletqus"), QStringLiteral("optsimans"),
        QStringLiteral("chksimans"), QStringLiteral("lblsimltans")
    };
}

}  // namespace presenters
