#include "exam/frmsimultor.h"

#include "exam/frmExam.h"
#include "presenters/QuestionHost.h"
#include "presenters/QuestionLayout.h"
#include "exam/RouterSim.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"

#include <QPlainTextEdit>
#include <QTextCursor>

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

const QString kCrLf = QStringLiteral("\r\n");
// The key code of Delete, which raises no KeyPress.
constexpr int kKeyDelete = 46;

QString text(const Field& f) { return f.IsNull() ? QString() : f.toString(); }

// The modes, as they stand at the moment they are asked for.
bool showAnswerMode() { return frmExam.mblnFromShAns; }
bool gradedView() { return presenters::readOnlyMode() && !frmExam.mblnFromShAns; }

QPlainTextEdit* editorOf(TextBox* box) { return qobject_cast<QPlainTextEdit*>(box->widget()); }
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

    auto* area = whitePanel(frasimuactx, "frasimuactx", 3360, 3000, 7215, 2775);
    auto* console = design(txtsimuactx, "txtsimuactx", area, 120, 240, 6975, 2415, true);
    console->setFont(kConsoleFace, kConsolePoints);
    console->setBackColor(kConsoleBack);
    console->setForeColor(kConsoleText);
    // Read-only until the load finds the window opened to answer.
    console->setLocked(true);
    console->setAccessibleLabel(QStringLiteral("Console"));
    // An undo could take back lines already written.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(console->widget()))
        edit->setUndoRedoEnabled(false);
    console->KeyPress = [this](int& keyAscii) { txtsimuactx_KeyPress(keyAscii); };
    console->KeyDown = [this](int& keyCode, int shift) { txtsimuactx_KeyDown(keyCode, shift); };
    console->Change = [this] { txtsimuactx_Change(); };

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

    // Without a mouse the task and the instructions that run below their panels are read through
    // their bars' keys. Designed after the buttons, the bars take the focus after them, and the
    // console keeps the focus the window opens with.
    auto* taskBar = design(vscsimuqus, "vscsimuqus", task, 10080, 120, 375, 2175, true);
    taskBar->setMin(0);
    taskBar->setSmallChange(360);
    taskBar->setLargeChange(360);
    taskBar->setVisible(false);
    taskBar->setTabStop(true);
    taskBar->Change = [this] { vscsimuqus_Change(); };
    taskBar->Scroll = [this] { vscsimuqus_Change(); };
    auto* instrBar = design(vscsimuinstr, "vscsimuinstr", instr, 3000, 120, 255, 3135, true);
    instrBar->setMin(0);
    instrBar->setSmallChange(360);
    instrBar->setLargeChange(360);
    instrBar->setTabStop(true);
    instrBar->Change = [this] { vscsimuinstr_Change(); };
    instrBar->Scroll = [this] { vscsimuinstr_Change(); };
}

void FrmSimultor::Form_Load()
{
    strSimuResFile.clear();
    strExpConf.clear();
    m_answering = !showAnswerMode() && !presenters::readOnlyMode();
    m_console = RouterSim::AnswerConsole();
    m_lines.clear();
    m_fixed.clear();
    m_typed.clear();
    m_keepingConsole = false;
    m_noRowReported = false;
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

    if (m_answering) {
        startConsole();
    } else if (!strSimuResFile.isEmpty()) {
        // The file's text begins with a line break; the console shows it from its first line. A
        // file that cannot be read is reported, and the window opens without it.
        reportUntrapped([this] { txtsimuactx->setText(RouterSim::disptextfilecontent(strSimuResFile).mid(2)); });
    }
    if (gradedView()) {
        // Read, not answered: the transcript stays readable (and scrollable) in its locked
        // console, and the task and the instructions are disabled while their bars still scroll
        // them to their end.
        presenters::disableForReading(*Frasimuinstr);
        presenters::disableForReading(*frasimuqus);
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

void FrmSimultor::Form_Activate()
{
    // Opened to answer, the candidate types at once, on a prompt line in view: the console was
    // filled before it had its size on screen.
    if (m_answering && txtsimuactx->isShowing() && txtsimuactx->Enabled()) {
        txtsimuactx->SetFocus();
        editorOf(txtsimuactx.operator->())->ensureCursorVisible();
    }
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

void FrmSimultor::ShSimuAns() { txtsimuactx->setText(RouterSim::ShSimuAns(*gconODBC, gintQId, gradedView())); }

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
    } else if (!presenters::readOnlyMode()) {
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

// ---------------------------------------------------------------- the answering console

// The stored lines come back with the responses of the commands they gave, and the console waits
// where they left it. A file that cannot be read is reported; the console then starts afresh.
void FrmSimultor::startConsole()
{
    m_console = RouterSim::AnswerConsole(RouterSim::consoleSteps(*gconODBC, gintQId));
    QStringList lines;
    if (!strSimuResFile.isEmpty())
        reportUntrapped([&] { lines = RouterSim::resultFileLines(strSimuResFile); });
    txtsimuactx->setLocked(false);
    showConsole(m_console.replay(lines));
}

void FrmSimultor::showConsole(const QString& lines)
{
    m_lines = lines;
    m_keepingConsole = true;
    txtsimuactx->setText(lines.isEmpty() ? m_console.prompt() : lines + kCrLf + m_console.prompt());
    m_keepingConsole = false;
    QPlainTextEdit* edit = editorOf(txtsimuactx.operator->());
    edit->moveCursor(QTextCursor::End);
    m_fixed = edit->toPlainText();
    m_typed.clear();
}

int FrmSimultor::inputStart() const { return (int)m_fixed.size(); }

void FrmSimultor::txtsimuactx_KeyPress(int& keyAscii)
{
    if (!m_answering)
        return;
    if (keyAscii == 13) {
        keyAscii = 0;
        consoleEnter();
        return;
    }
    QPlainTextEdit* edit = editorOf(txtsimuactx.operator->());
    QTextCursor caret = edit->textCursor();
    const int start = inputStart();
    if (keyAscii == 8 || keyAscii == 127) {
        // Backspace takes nothing of the prompt or of the lines above it.
        if (caret.selectionStart() < start || (!caret.hasSelection() && caret.position() <= start))
            keyAscii = 0;
        return;
    }
    // A character typed with the caret on an earlier line goes to the end of the candidate's line.
    if (keyAscii >= 32 && caret.selectionStart() < start) {
        caret.clearSelection();
        caret.movePosition(QTextCursor::End);
        edit->setTextCursor(caret);
    }
}

void FrmSimultor::txtsimuactx_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (!m_answering || keyCode != kKeyDelete)
        return;
    const QTextCursor caret = editorOf(txtsimuactx.operator->())->textCursor();
    if (caret.selectionStart() < inputStart())
        keyCode = 0;
}

// Whatever reached the text (a cut, a paste, a drop) the lines that stand come back as they
// were, and the candidate's line stays one line of plain text within its bound.
void FrmSimultor::txtsimuactx_Change()
{
    if (!m_answering || m_keepingConsole)
        return;
    QPlainTextEdit* edit = editorOf(txtsimuactx.operator->());
    const QString now = edit->toPlainText();
    const bool intact = now.startsWith(m_fixed);
    const QString typed = intact ? now.mid(m_fixed.size()) : m_typed;
    m_typed = RouterSim::consoleLine(typed);
    if (intact && m_typed == typed)
        return;
    m_keepingConsole = true;
    edit->setPlainText(m_fixed + m_typed);
    m_keepingConsole = false;
    edit->moveCursor(QTextCursor::End);
}

// The line is written before the console moves on, so the prompt moves only over a command the
// result file holds: what Save and Close then checks is what the candidate saw accepted. What
// stands in the console is what its file holds, as the window opened again shows it: a line
// stands as it was written (its blanks as one), an Enter with no command leaves no line, and a
// command that was not recorded stays typed after the prompt.
void FrmSimultor::consoleEnter()
{
    const QString command = RouterSim::consoleCommand(m_typed);
    if (command.isEmpty()) {
        showConsole(m_lines);
        return;
    }
    const int qid = gintQId;
    const QString line = m_console.prompt() + command;
    bool stands = false, recorded = false;
    reportUntrapped([&] {
        switch (RouterSim::recordConsoleLine(*gconODBC, qid, line)) {
        case RouterSim::RecordOutcome::Recorded:
            stands = recorded = true;
            break;
        case RouterSim::RecordOutcome::Full:
            MsgBox(QStringLiteral("The record of this question's commands is full: the command was not recorded."),
                   vbOKOnly | vbExclamation);
            break;
        case RouterSim::RecordOutcome::NoRow:
            // No file can be kept at all: the console still shows what is entered, never moving
            // on, and says once that none of it is kept.
            stands = true;
            if (!m_noRowReported) {
                m_noRowReported = true;
                MsgBox(QStringLiteral("This question has no record for the commands typed: they are not recorded "
                                      "and cannot be graded."),
                       vbOKOnly | vbExclamation);
            }
            break;
        }
    });
    // The time ran out while a message was shown: the window is gone.
    if (!isLoaded())
        return;
    if (!stands)
        return;
    QString lines = m_lines.isEmpty() ? line : m_lines + kCrLf + line;
    QString response;
    if (recorded && m_console.take(command, &response) && !response.isEmpty())
        lines += kCrLf + response;
    showConsole(lines);
}
