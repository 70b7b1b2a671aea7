#include "exam/frmsimultor.h"

#include "exam/frmExam.h"
#include "presenters/QuestionHost.h"
#include "exam/RouterSim.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"

using namespace rt;
using presenters::labelText;
using presenters::wholeTwips;

FrmSimultor frmsimultor;

namespace {
// The window's face: the system's active-border colour.
constexpr OleColor kActiveBorder = 0x8000000A;
// The console area looks like the terminal it stands for: light text on black, fixed pitch.
constexpr OleColor kConsoleBack = 0x000000;
constexpr OleColor kConsoleText = 0xC0C0C0;
const QString& kConsoleFace = rt::faces::CourierNew;
constexpr double kConsolePoints = 10;

QString text(const Field& f) { return f.IsNull() ? QString() : f.toString(); }

// The modes, as they stand at the moment they are asked for.
bool showAnswerMode() { return frmExam.mblnFromShAns; }
bool savedView() { return gblnSavedResRev && !frmExam.mblnFromShAns; }
}  // namespace

FrmSimultor::FrmSimultor() : Form(QStringLiteral("frmsimultor")) {}

QString FrmSimultor::instructionText()
{
    return QStringLiteral("This task involves router simulations. The functionality of this simulation may not match the "
                          "functionality of the ") +
           QStringLiteral(" actual routers, but you will be able to complete all the tasks with available commands. All "
                          "necessary commands are available from privileged mode.") +
           QStringLiteral(" Click the configuration button to open the configuration of the particular question. At the "
                          "top of the window is the problem statement. The problem statement gives you task to perform ") +
           QStringLiteral("  and information you need to solve the problem. A vertical scrolbar is to the right of the "
                          "problem statement window. The problem statement window visble at all times.");
}

void FrmSimultor::createControls()
{
    setCaption(QStringLiteral("Simulator"));
    setDesignClientSize(10680, 6585);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    setBackColor(kActiveBorder);

    auto* band = design(fraqid, "fraqid", nullptr, 0, 0, 10575, 615);
    band->setBackColor(kActiveBorder);
    auto headLabel = [&](Ctl<Label>& slot, const char* name, double left, double points, const QString& caption) {
        auto* l = design(slot, name, band, left, 240, 1215, 300);
        l->setFont(faces::BookAntiqua, points);
        l->setBackColor(kActiveBorder);
        l->setAutoSize(true);
        l->setCaption(caption);
        return l;
    };
    headLabel(lblQuestID, "lblQuestID", 120, 11.25, QStringLiteral("Question Id :"));
    headLabel(lblsimuqid, "lblsimuqid", 1560, 11.25, QStringLiteral("QID"));
    headLabel(lblTime, "lblTime", 9360, 9.75, QStringLiteral("Time"));

    auto whitePanel = [&](Ctl<Frame>& slot, const char* name, double left, double top, double width, double height) {
        auto* f = design(slot, name, nullptr, left, top, width, height);
        f->setBackColor(syscolor::WindowBackground);
        return f;
    };
    auto* task = whitePanel(frasimuqus, "frasimuqus", 0, 600, 10575, 2295);
    auto* taskText = designElement(lblsimuqus, "lblsimuqus", 0, task, 120, 240, 9575, 300);
    taskText->setFont(faces::BookAntiqua, 9.75);
    taskText->setBackColor(syscolor::WindowBackground);
    taskText->setWordWrap(true);
    taskText->setAutoSize(true);
    auto* taskBar = design(vscsimuqus, "vscsimuqus", task, 10080, 120, 375, 2175, true);
    taskBar->setMin(0);
    taskBar->setSmallChange(360);
    taskBar->setLargeChange(360);
    taskBar->setVisible(false);
    taskBar->Change = [this] { vscsimuqus_Change(); };
    taskBar->Scroll = [this] { vscsimuqus_Change(); };

    auto* instr = whitePanel(Frasimuinstr, "Frasimuinstr", 0, 3000, 3255, 3255);
    auto* title = design(lblsimuinstr1, "lblsimuinstr1", instr, 120, 240, 2715, 300);
    title->setFont(faces::BookAntiqua, 12, true);
    title->setBackColor(syscolor::WindowBackground);
    title->setAutoSize(true);
    title->setCaption(QStringLiteral("Router Simulation"));
    auto* instrText = designElement(lblsimuinstr2, "lblsimuinstr2", 0, instr, 120, 720, 2715, 300);
    instrText->setFont(faces::BookAntiqua, 9.75);
    instrText->setBackColor(syscolor::WindowBackground);
    instrText->setWordWrap(true);
    instrText->setAutoSize(true);
    auto* instrBar = design(vscsimuinstr, "vscsimuinstr", instr, 3000, 120, 255, 3135, true);
    instrBar->setMin(0);
    instrBar->setSmallChange(360);
    instrBar->setLargeChange(360);
    instrBar->Change = [this] { vscsimuinstr_Change(); };
    instrBar->Scroll = [this] { vscsimuinstr_Change(); };

    auto* area = whitePanel(frasimuactx, "frasimuactx", 3360, 3000, 7215, 2775);
    auto* console = design(txtsimuactx, "txtsimuactx", area, 120, 240, 6975, 2415, true);
    console->setFont(kConsoleFace, kConsolePoints);
    console->setBackColor(kConsoleBack);
    console->setForeColor(kConsoleText);
    // Nothing typed here is read back: the transcript is shown, not answered in.
    console->setLocked(true);
    console->setAccessibleLabel(QStringLiteral("Console"));

    auto button = [&](Ctl<CommandButton>& slot, const char* name, double left, double width, const QString& caption) {
        auto* b = design(slot, name, nullptr, left, 5880, width, 495);
        b->setFont(faces::BookAntiqua, 9.75);
        b->setCaption(caption);
        return b;
    };
    button(cmdsimuexhibit, "cmdsimuexhibit", 6360, 1215, QStringLiteral("E&xhibit"))->Click = [this] {
        cmdsimuexhibit_Click();
    };
    button(cmdsimuclose, "cmdsimuclose", 7680, 1815, QStringLiteral("&Save and Close"))->Click = [this] {
        cmdsimuclose_Click();
    };
    button(cmdcancel, "cmdcancel", 9600, 975, QStringLiteral("&Cancel"))->Click = [this] { cmdcancel_Click(); };
}

void FrmSimultor::Form_Load()
{
    strSimuResFile.clear();
    strExpConf.clear();
    lblsimuqid->setCaption(QString::number(gintQId));

    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select * from Questions where QId=?"), {gintQId});
    if (!rs.Eof())
        lblsimuqus(0)->setCaption(text(rs["QName"]));
    rs.Close();

    rs = gconODBC->OpenRecordset(QStringLiteral("select * from Simulator_Confpath where Qid=? ORDER BY rowid"), {gintQId});
    if (!rs.Eof()) {
        const QString conf = text(rs["Exp_Conf"]);
        if (conf != QLatin1String("NA"))
            strExpConf = conf;
        const QString name = text(rs["Simuresfilename"]);
        if (!name.isEmpty() && name != QLatin1String("NA"))
            strSimuResFile = name;
        // A task text the bank left Null keeps the question's own text.
        if (!rs["Simuqname"].IsNull())
            lblsimuqus(0)->setCaption(text(rs["Simuqname"]));
    }
    rs.Close();

    if (!strSimuResFile.isEmpty()) {
        // The file's text begins with a line break; the console shows it from its first line. A
        // file that cannot be read is reported, and the window opens without it.
        reportUntrapped([this] { txtsimuactx->setText(RouterSim::disptextfilecontent(strSimuResFile).mid(2)); });
    }
    if (savedView()) {
        // The transcript stays readable (and scrollable) in its locked console.
        Frasimuinstr->setEnabled(false);
        frasimuqus->setEnabled(false);
        cmdsimuexhibit->setEnabled(false);
        ShSimuAns();
    }
    LayoutSimuQuestion();
    ShowSimuInstructions();

    for (int i : lblsimuinstr2.indexes())
        vscsimuinstr->setMax(wholeTwips(lblsimuinstr2(i)->Height() + lblsimuinstr2(i)->Top()));
    for (int i : lblsimuqus.indexes()) {
        const double bottom = lblsimuqus(i)->Height() + lblsimuqus(i)->Top();
        if (bottom > frasimuqus->Height()) {
            vscsimuqus->setVisible(true);
            vscsimuqus->setMax(wholeTwips(bottom));
        }
    }
    // A question with no configuration has nothing for the button to show.
    if (strExpConf.isEmpty())
        cmdsimuexhibit->setEnabled(false);

    if (showAnswerMode())
        ShSimuAns();
}

void FrmSimultor::LayoutSimuQuestion()
{
    Label* task = lblsimuqus(0);
    task->setWidth(frasimuqus->Width() - 1000);
    task->setCaption(labelText(task->Caption()));
    intQusTop = wholeTwips(task->Top());
}

void FrmSimultor::ShowSimuInstructions()
{
    Label* instr = lblsimuinstr2(0);
    instr->setCaption(instructionText());
    instr->setWidth(Frasimuinstr->Width() - 540);
    instr->setCaption(labelText(instr->Caption()));
    intInstrTop = wholeTwips(lblsimuinstr1->Top());
}

void FrmSimultor::vscsimuqus_Change() { lblsimuqus(0)->setTop(intQusTop - vscsimuqus->Value()); }

void FrmSimultor::vscsimuinstr_Change()
{
    lblsimuinstr1->setTop(intInstrTop - vscsimuinstr->Value());
    lblsimuinstr2(0)->setTop(intInstrTop - vscsimuinstr->Value());
    lblsimuinstr2(0)->setTop(lblsimuinstr1->Top() + lblsimuinstr1->Height() + 50);
}

void FrmSimultor::ShSimuAns() { txtsimuactx->setText(RouterSim::ShSimuAns(*gconODBC, gintQId, savedView())); }

void FrmSimultor::saverestofile()
{
    if (RouterSim::saverestofile(*gconODBC, gintQId) == RouterSim::ResultFileOutcome::AlreadyThere)
        MsgBox(QStringLiteral("File already exists give a diffrent name"), vbOKOnly);
}

// The window closes whatever the writing met: a failure is reported, and the time-out, which
// closes through here, still goes on to grading.
void FrmSimultor::cmdsimuclose_Click()
{
    if (showAnswerMode()) {
        frmExam.mblnFromShAns = false;
        reportUntrapped([] { RouterSim::markAllTyped(*gconODBC, gintQId); });
    } else if (!gblnSavedResRev) {
        reportUntrapped([this] { saverestofile(); });
    }
    rt::Unload(*this);
}

void FrmSimultor::cmdcancel_Click()
{
    if (showAnswerMode()) {
        frmExam.mblnFromShAns = false;
        reportUntrapped([] { RouterSim::markAllTyped(*gconODBC, gintQId); });
    }
    rt::Unload(*this);
}

void FrmSimultor::cmdsimuexhibit_Click()
{
    if (!strExpConf.isEmpty())
        MsgBox(strExpConf, vbOKOnly, QStringLiteral("Exhibit"));
}
