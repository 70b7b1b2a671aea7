#include "presenters/TestletPresenter.h"

#include "presenters/QuestionHost.h"
#include "presenters/QuestionLayout.h"
#include "exam/frmExhibit.h"
#include "shell/Module1.h"

#include <algorithm>

using namespace rt;

namespace presenters {

namespace {

constexpr double kScenarioMargin = 1000;  // the upper panel's width less a text's

const SubQuestionSql kTestletSql{
    "select * from Testlet_ScsubQus where Qid=?",
    "subqtype",
    "select * from Testlet_ScAns where Qid=? and SubQid = ? order by AnsId ",
    "select * from Testlet_ScAns where Qid=? and SubQid=? order by AnsId ",
    "select AnsSel from Testlet_ScAns where Qid=? and SubQid=? and AnsId=? and AnsSel<>0",
    "select AnsSel from Testlet_ScAns where Qid=? and SubQid=? and AnsId=? and AnsSel<>0",
    "update Testlet_ScAns set AnsSel=0 where Qid=? and SubQid=?",
    "update Testlet_ScAns set AnsSel =? where Qid=? and SubQid = ? and AnsId=?",
    "update Testlet_ScAns set AnsSel =? where Qid=? and SubQid = ? and AnsId=?",
    "select AnsId,AnsSel from Testlet_ScAns where Qid=? and SubQid=? and CorrectAns =1",
    "select AnsId,AnsSel from Testlet_ScAns where Qid=? and SubQid=? and CorrectAns =1",
    "select count(*) from Testlet_ScAns where Qid=?and SubQid=? and AnsId= ? and AnsSel<>0",
    "select count(*) from Testlet_ScAns where Qid=? and SubQid=? and AnsSel<>0",
    "update Testlet_ScsubQus set score=? where Qid=? and SubQid=?",
    "update Testlet_ScAns set AnsSel=0 where Qid=?",
    "update Testlet_ScsubQus set score=0 where Qid=?",
    true,
};
}  // namespace

TestletPresenter::TestletPresenter(TestletPanel panel)
    : SubQuestionPresenter(SubQuestionControls{panel.fratestletqus, panel.VSctestletsubqus, panel.txttestletqus,
                                               panel.cmdscqus, panel.lbltestletsubqus, panel.optansoptn,
                                               panel.chkansoptn, panel.lbltestltans, panel.endShownAnswer},
                           kTestletSql,
                           SubQuestionState{rsTstSubQus, intTstSubQid, strTstSubQName, strTstSubQType,
                                            intTstSubQusTop}),
      p(std::move(panel))
{
}

void TestletPresenter::designControls(Form& form)
{
    designPanel();
    designInside(form);
}

void TestletPresenter::designPanel()
{
    m_scenarioWidth = p.frascnario->Width();
    ScrollBar* down = p.VScTestletQus.operator->();
    down->Change = [this] { VScTestletQus_Change(); };
    down->Scroll = [this] { VScTestletQus_Scroll(); };
    ScrollBar* across = p.HScTestletQus.operator->();
    across->Change = [this] { HScTestletQus_Change(); };
    across->Scroll = [this] { HScTestletQus_Scroll(); };
    ScrollBar* bar = p.VSctestletsubqus.operator->();
    bar->Change = [this] { VSctestletsubqus_Change(); };
    bar->Scroll = [this] { VSctestletsubqus_Scroll(); };
}

void TestletPresenter::designInside(Form& form)
{
    Frame* upper = p.frascnario.operator->();
    auto* intro = form.designElement(p.lblscqu, "lblscqu", 0, upper, 120, 240, m_scenarioWidth - kScenarioMargin, 255);
    intro->setFont(faces::BookAntiqua, 11.25);
    intro->setFontItalic(true);
    intro->setBackColor(syscolor::WindowBackground);
    intro->setWordWrap(true);
    intro->setAutoSize(true);
    auto* scenario =
        form.designElement(p.lblscqu1, "lblscqu1", 0, upper, 120, 600, m_scenarioWidth - kScenarioMargin, 255);
    scenario->setBackColor(vbWhite);
    scenario->setWordWrap(true);
    scenario->setAutoSize(true);
    auto* picture = form.design(p.picscqus, "picscqus", upper, 480, 1680, 4695, 1095);
    picture->setBorderStyle(0);
    picture->setBackColor(syscolor::TitleBarText);
    picture->setAutoSize(true);
    picture->setVisible(false);
    // The bars were designed with the frame; they stay over a wide picture and a long text.
    p.VScTestletQus->ZOrder();
    p.HScTestletQus->ZOrder();

    Frame* lower = p.fratestletqus.operator->();
    auto* caption = form.design(p.txttestletqus, "txttestletqus", lower, 120, 240, 2415, 375);
    caption->setBorderStyle(0);
    caption->setFont(faces::BookAntiqua, 9.75, true);
    caption->setText(QStringLiteral("Select Question Number"));
    caption->setLocked(true);
    for (int i = 0; i <= 4; ++i) {
        auto* button = form.designElement(p.cmdscqus, "cmdscqus", i, lower, i == 0 ? 5400 : 2760 + 600 * (i - 1), 240,
                                          615, 375);
        if (i > 0)
            button->setCaption(QString::number(i));
        button->setBackColor(0xC0C0C0);
        button->setEnabled(false);
        button->setVisible(i > 0);
    }
    p.cmdscqus.Click = [this](int index) { cmdscqus_Click(index); };
    auto* question = form.designElement(p.lbltestletsubqus, "lbltestletsubqus", 0, lower, 240, 720, 7875, 255);
    question->setBackColor(syscolor::WindowBackground);
    question->setWordWrap(true);
    question->setAutoSize(true);
    auto* option = form.designElement(p.optansoptn, "optansoptn", 0, lower, 240, 720, 255, 255);
    option->setBackColor(syscolor::WindowBackground);
    option->setVisible(false);
    auto* box = form.designElement(p.chkansoptn, "chkansoptn", 0, lower, 240, 720, 255, 255);
    box->setBackColor(syscolor::WindowBackground);
    box->setVisible(false);
    auto* text = form.designElement(p.lbltestltans, "lbltestltans", 0, lower, 240, 720, 1455, 255);
    text->setBackColor(syscolor::WindowBackground);
    text->setWordWrap(true);
    text->setAutoSize(true);
    text->setVisible(false);
    p.VSctestletsubqus->ZOrder();
}

void TestletPresenter::DispTestlet()
{
    m_upper.toTop();
    m_across.toTop();
    lowerPanel().toTop();
    // The main row is read by position: the scenario text, NoofQus and Exp_Path follow the id.
    Recordset main = gconODBC->OpenRecordset(QStringLiteral("select * from Testlet_Scmqus where Qid = ?"), {gintQId});
    QVariant picturePath;
    if (!main.Eof()) {
        m_scenario = main.Fields(1).toString();
        intTstNoQus = main.Fields(2).toInt();
        picturePath = main.Fields(3).Value();
    } else {
        // Without its main row the testlet shows what it has: no scenario and no count.
        m_scenario.clear();
        intTstNoQus = 0;
    }
    main.Close();
    loadScenarioPicture(picturePath);

    openSubQuestions();
    PopulateTestletSubQus();
    // A button is offered for each sub-question the testlet has, up to its count.
    enableButtons(std::min(intTstNoQus, rsTstSubQus.RecordCount()), syscolor::WindowBackground);
    DispTestletAns();

    p.frascnario->setVisible(true);
    p.frascnario->ZOrder();
    PopulateTestletScenario();
    p.fratestletqus->setVisible(true);
    p.fratestletqus->ZOrder();
    layOut();
}

void TestletPresenter::loadScenarioPicture(const QVariant& path)
{
    PictureBox* picture = p.picscqus.operator->();
    picture->setVisible(false);
    if (path.isNull() || path.toString() == QLatin1String("NA"))
        return;
    const QString file = FrmExhibit::exhibitFile(path.toString());
    if (file.isEmpty())
        return;
    try {
        picture->LoadPicture(file);
    } catch (const RtError&) {
        // Not a picture after all: the scenario shows without one.
        return;
    }
    picture->setVisible(true);
}

void TestletPresenter::showScenarioPicture()
{
    // The box takes its picture's own size, at the window's picture scale.
    PictureBox* picture = p.picscqus.operator->();
    const QPixmap& drawn = picture->Picture();
    if (drawn.isNull())
        return;
    showPictureAt(*picture, Screen::toTwipsX(drawn.width()), Screen::toTwipsY(drawn.height()), pictureScale(*picture));
}

void TestletPresenter::PopulateTestletScenario()
{
    Label* intro = p.lblscqu(0);
    Label* scenario = p.lblscqu1(0);
    intro->setCaption(QStringLiteral("This kind of task involves a scenario based testlet. It consists of the description of "
                                     "the scenario and questions based on the scenario. It contains ") +
                      QString::number(intTstNoQus) + QStringLiteral(" questions that relate to the scenario below\r\n"));
    scenario->setCaption(labelText(m_scenario));
}

void TestletPresenter::placeScenario()
{
    Label* intro = p.lblscqu(0);
    Label* scenario = p.lblscqu1(0);
    intTstScnTop = wholeTwips(intro->Top());
    scenario->setTop(bottomOf(intro));
    p.picscqus->setTop(bottomOf(scenario));
    // The bars move the texts and the picture from where they stand with the bars at their start.
    m_scenarioTop = wholeTwips(scenario->Top());
    m_pictureTop = wholeTwips(p.picscqus->Top());
    m_pictureLeft = wholeTwips(p.picscqus->Left());
}

// The upper bar stands with its panel and ranges over all it shows: the scenario text and the
// picture under it. Once either runs below the panel, the range reaches past the text by the
// picture's height; a scenario that fits whole has nothing to scroll, however far an earlier
// testlet or size scrolled. The sideways bar is for a picture that runs past the panel's right
// edge. A picture not shown counts for neither.
void TestletPresenter::setUpperRange()
{
    const PictureBox* picture = p.picscqus.operator->();
    const bool shown = picture->Visible();
    const double textBottom = bottomOf(p.lblscqu1(0));
    const double bottom = shown ? std::max(textBottom, bottomOf(picture)) : textBottom;
    m_upper.range(bottom, textBottom + (shown ? picture->Height() : 0));
    if (shown)
        m_across.range(picture->Left() + picture->Width(), picture->Width());
}

void TestletPresenter::PopulateTestletSubQus() { placeSubQuestion(); }

void TestletPresenter::DispTestletAns() { showOptions(intTstSubQid, strTstSubQType); }

void TestletPresenter::cmdscqus_Click(int index) { switchSubQuestion(index); }

void TestletPresenter::SaveTestletAns() { saveSubQuestion(); }

void TestletPresenter::Setcmdtestletqusbackcolor(int intind, int noqus) { colourButtons(intind, noqus); }

void TestletPresenter::ShowTestletAns() { showCorrectOptions(); }

void TestletPresenter::ResetTLAns() { resetAnswers(); }

void TestletPresenter::cleartestletoptcontrols() { clearOptions(); }

void TestletPresenter::cleartestletctl()
{
    clearButtons();
    clearOptions();
    p.picscqus->setVisible(false);
}

void TestletPresenter::disbletestletctl()
{
    if (!readOnlyMode())
        return;
    // The scenario is read, not answered: its texts and picture are disabled, and its bars still
    // scroll it, so that a long scenario or a tall picture can be read to its end.
    disableForReading(*p.frascnario);
    disableOptions();
}

void TestletPresenter::layOut()
{
    const double width = p.frascnario->Width() - kScenarioMargin;
    p.lblscqu(0)->setWidth(width);
    p.lblscqu1(0)->setWidth(width);
    placeScenario();
    if (p.picscqus->Visible())
        showScenarioPicture();
    m_across.unrange();
    setUpperRange();
    layOutSubQuestion();
}

void TestletPresenter::VScTestletQus_Change() { m_upper.scroll(); }

void TestletPresenter::HScTestletQus_Change() { m_across.scroll(); }

QStringList TestletPresenter::placedByPresenter()
{
    return {
        QStringLiteral("lblscqu"), QStringLiteral("lblscqu1"), QStringLiteral("picscqus"),
        QStringLiteral("txttestletqus"), QStringLiteral("cmdscqus"), QStringLiteral("lbltestletsubqus"),
        QStringLiteral("optansoptn"), QStringLiteral("chkansoptn"), QStringLiteral("lbltestltans")
    };
}

}  // namespace presenters
