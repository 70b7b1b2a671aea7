#include "exam/frmSimulator.h"

#include "exam/frmExam.h"
#include "presenters/QuestionHost.h"
#include "exam/frmExhibit.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"

#include <QPlainTextEdit>
#include <QTextCursor>

using namespace rt;
using presenters::trimBlanks;

FrmSimulator frmSimulator;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kNA = QStringLiteral("NA");
const QString kConfigured = QStringLiteral("%SYS-5-CONFIG_I: Configured from console by console");
// The header band's face: the system's 3D light colour.
constexpr OleColor kLight3D = 0x80000016;
// The console looks like the terminal it stands for: light text on black, fixed pitch.
constexpr OleColor kConsoleBack = 0x000000;
constexpr OleColor kConsoleText = 0xC0C0C0;
const QString& kConsoleFace = rt::faces::CourierNew;
constexpr double kConsolePoints = 10;

// The configuration sub-modes, which "exit" leaves for "(config)#".
bool isSubMode(const QString& p)
{
    for (const char* m : {"(config-router)#", "(config-if)#", "(config-line)#", "(config-subif)#", "(config-controller)#",
                          "(config-ext-nacl)#"})
        if (p == QLatin1String(m))
            return true;
    return false;
}

// Every mode that Ctrl+Z leaves at once.
bool isConfigMode(const QString& p)
{
    return isSubMode(p) || p == QLatin1String("(config)#") || p == QLatin1String("(vlan)#");
}

}  // namespace

FrmSimulator::FrmSimulator() : Form(QStringLiteral("frmSimulator")) {}

QString FrmSimulator::startText() { return QStringLiteral("Press\"Return\" to Start"); }

QString FrmSimulator::guidelinesText()
{
    static const char* const lines[] = {
        "GUIDELINES", "", "1)  Commands beyond the ", "scope of question will not ", "be accepted.", "",
        "2)  Command parameters like ", "IP no., No. of access list ", "etc should be entered ", "correctly.", "",
        "3) Commands shortcuts are ", "acceptable, Ex: 'en' can be ", "typed for the command ", "'enable'", "",
        "4)  Commands should be ", "strictly in lowercase.",
    };
    QString text;
    for (const char* line : lines)
        text += QString::fromLatin1(line) + kCrLf;
    return text;
}

void FrmSimulator::createControls()
{
    setCaption(QStringLiteral("Simulator"));
    setDesignClientSize(8835, 7545);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);

    auto* band = design(Frame2, "Frame2", nullptr, 120, 0, 8655, 735);
    band->setBackColor(kLight3D);
    auto headLabel = [&](Ctl<Label>& slot, const char* name, double left, double width, double height, double points,
                         const QString& caption) {
        auto* l = design(slot, name, band, left, 240, width, height);
        l->setFont(faces::BookAntiqua, points);
        l->setBackColor(kLight3D);
        l->setAutoSize(true);
        l->setCaption(caption);
        return l;
    };
    headLabel(lblQuestID, "lblQuestID", 240, 1215, 300, 11.25, QStringLiteral("QuestionID:"));
    headLabel(lblQId, "lblQId", 1560, 390, 300, 11.25, QStringLiteral("QId"));
    headLabel(lblTime, "lblTime", 7320, 435, 255, 9.75, QStringLiteral("Time"));

    // The console first, so that it has the focus when the window opens.
    auto* console = design(txtSimCon, "txtSimCon", nullptr, 3000, 2400, 5775, 4575, true);
    console->setFont(kConsoleFace, kConsolePoints);
    console->setBackColor(kConsoleBack);
    console->setForeColor(kConsoleText);
    console->setTabIndex(0);
    console->setAccessibleLabel(QStringLiteral("Console"));
    console->KeyPress = [this](int& keyAscii) { txtSimCon_KeyPress(keyAscii); };
    // Ctrl+Z is the console's own key: it leaves configuration mode and never undoes typing.
    console->KeyDown = [this](int& keyCode, int shift) {
        if (keyCode == 'Z' && shift == vbCtrlMask) {
            keyCode = 0;
            ctrlZPressed();
        }
    };

    auto* guide = design(Guidetxt, "Guidetxt", nullptr, 120, 840, 2775, 6135, true);
    guide->setLocked(true);
    guide->setText(guidelinesText());
    guide->setTabIndex(4);
    auto* task = design(txtQues, "txtQues", nullptr, 3000, 840, 5775, 1455, true);
    task->setLocked(true);
    task->setTabIndex(5);

    auto button = [&](Ctl<CommandButton>& slot, const char* name, double left, const QString& caption, int tab) {
        auto* b = design(slot, name, nullptr, left, 7080, 1455, 375);
        b->setCaption(caption);
        b->setTabIndex(tab);
        return b;
    };
    button(cmdShwExh, "cmdShwExh", 4200, QStringLiteral("&Show Exhibit"), 1)->Click = [this] { cmdShwExh_Click(); };
    button(cmdReset, "cmdReset", 5760, QStringLiteral("&Reset"), 3)->Click = [this] { cmdReset_Click(); };
    button(cmdClose, "cmdClose", 7320, QStringLiteral("&Close"), 2)->Click = [this] { cmdClose_Click(); };
    if (QWidget* w = console->widget()) {
        QWidget::setTabOrder(w, cmdShwExh->widget());
        QWidget::setTabOrder(cmdShwExh->widget(), cmdClose->widget());
        QWidget::setTabOrder(cmdClose->widget(), cmdReset->widget());
    }
}

void FrmSimulator::Form_Load()
{
    mblnConStarted = false;
    mstrDevName.clear();
    m_state = RouterSim::ConsoleState{};
    mstrCmdTyped.clear();
    mintCmdErr = 0;

    lblQId->setCaption(QString::number(gintQId));
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QName FROM Questions WHERE QId = ? "), {gintQId});
    if (!rs.Eof() && !rs["QName"].IsNull())
        txtQues->setText(rs["QName"].toString());
    rs.Close();

    if (frmExam.mblnFromShAns) {
        DispSimAns();
        cmdReset->setEnabled(false);
        return;
    }

    // A transcript that cannot be read is reported, and the console starts afresh.
    std::optional<RouterSim::TranscriptBlock> block;
    reportUntrapped([&] { block = RouterSim::readTranscriptBlock(gintQId); });
    if (block) {
        mblnConStarted = true;
        mstrDevName = block->devName;
        m_state.prompt = block->prompt;
        setConsole(block->console);
    } else {
        setConsole(startText());
        gconODBC->Execute(QStringLiteral("UPDATE SimCommands SET CmdTyped = false where QId = ? "), {gintQId});
    }
    if (gblnSavedResRev) {
        txtSimCon->setEnabled(false);
        cmdReset->setEnabled(false);
    }
}

void FrmSimulator::Form_Activate()
{
    if (txtSimCon->Enabled() && txtSimCon->isShowing())
        txtSimCon->SetFocus();
}

void FrmSimulator::setConsole(const QString& text)
{
    txtSimCon->setText(text);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(txtSimCon->widget()))
        edit->moveCursor(QTextCursor::End);
}

void FrmSimulator::caretToLineEnd()
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(txtSimCon->widget())) {
        QTextCursor c = edit->textCursor();
        c.clearSelection();
        c.movePosition(QTextCursor::EndOfBlock);
        edit->setTextCursor(c);
    }
}

// Enter and Ctrl+Z do their work here and go no further: the console ends as each step leaves it,
// with no line break of the key's own.
void FrmSimulator::txtSimCon_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        enterPressed();
    } else if (keyAscii == 26) {
        keyAscii = 0;
        ctrlZPressed();
    }
}

void FrmSimulator::enterPressed()
{
    const QString text = txtSimCon->Text();
    if (!mblnConStarted) {
        mblnConStarted = true;
        m_state.prompt = QStringLiteral(">");
        Recordset rs =
            gconODBC->OpenRecordset(QStringLiteral("SELECT DevName FROM SimCommands WHERE QId = ? ORDER BY rowid"), {gintQId});
        if (!rs.Eof())
            mstrDevName = rs["DevName"].IsNull() ? QString() : rs["DevName"].toString();
        rs.Close();
        setConsole(text + kCrLf + mstrDevName + m_state.prompt);
        return;
    }
    // A console that was ended (or cleared to one line) starts again with a single prompt line,
    // the Return's own line break before it, and the caret after it: the next command is typed
    // on a line that the next Return finds.
    if (!text.contains(kCrLf)) {
        setConsole(kCrLf + mstrDevName + m_state.prompt);
        return;
    }

    const QStringList lines = text.split(kCrLf);
    const QString& last = lines.last();
    const QString& before = lines[lines.size() - 2];
    const QString* commandLine = nullptr;
    if (!last.isEmpty() && last.startsWith(mstrDevName))
        commandLine = &last;
    else if (before.startsWith(mstrDevName))
        commandLine = &before;
    if (commandLine) {
        // The command is what follows the prompt's length; a line edited shorter than the
        // prompt holds no command.
        const int k = (int)(commandLine->size() - mstrDevName.size() - m_state.prompt.size());
        mstrCmdTyped = k > 0 ? commandLine->right(k) : QString();
    }
    mstrCmdTyped = trimBlanks(RemSpacesInCmd(mstrCmdTyped));

    if (mstrCmdTyped.compare(QLatin1String("exit"), Qt::CaseInsensitive) == 0) {
        const QString p = m_state.prompt;
        if (isSubMode(p)) {
            m_state.prompt = QStringLiteral("(config)#");
        } else if (p == QLatin1String("(vlan)#") || p == QLatin1String("(config)#")) {
            m_state.prompt = QStringLiteral("#");
            m_state.response = kConfigured;
        } else if (p == QLatin1String("#")) {
            m_state.prompt = QStringLiteral(">");
        } else if (p == QLatin1String(">")) {
            // The console ends; it stays started, so the next Enter opens one prompt line.
            setConsole(startText());
            return;
        }
    } else if (!mstrCmdTyped.isEmpty()) {
        ChkCmdTyped(mstrCmdTyped);
        if (mintCmdErr == 1)
            return;
    }

    QString echoed = text;
    if (m_state.response != kNA)
        echoed += kCrLf + m_state.response;
    echoed += kCrLf + mstrDevName + m_state.prompt;
    m_state.response = kNA;
    setConsole(echoed);
}

void FrmSimulator::ctrlZPressed()
{
    if (!isConfigMode(m_state.prompt))
        return;
    m_state.prompt = QStringLiteral("#");
    setConsole(txtSimCon->Text() + kCrLf + kConfigured + kCrLf + mstrDevName + QStringLiteral("#"));
    m_state.response = kNA;
    MsgBox(QStringLiteral(" Your response has been recorded"), vbOKOnly | vbInformation, QStringLiteral("Simulator"));
}

void FrmSimulator::ChkCmdTyped(const QString& strCmdTyped)
{
    mintCmdErr = 0;
    if (RouterSim::ChkCmdTyped(*gconODBC, gintQId, m_state, strCmdTyped) != RouterSim::CmdCheck::Refused)
        return;
    mintCmdErr = 1;
    MsgBox(QStringLiteral("This command is not supported in this Simulation"), vbOKOnly | vbInformation,
           QStringLiteral("Simulator"));
    // The refused command stays on its line, with the caret at its end for correcting it.
    if (!isLoaded())
        return;
    caretToLineEnd();
    if (txtSimCon->isShowing() && txtSimCon->Enabled())
        txtSimCon->SetFocus();
}

void FrmSimulator::DispSimAns()
{
    txtSimCon->setText(RouterSim::DispSimAns(*gconODBC, gintQId, gblnSavedResRev));
    txtSimCon->setEnabled(false);
}

void FrmSimulator::cmdReset_Click()
{
    if (MsgBox(QStringLiteral("Do You Want to Reset"), vbYesNo, QStringLiteral("Reset")) == vbYes) {
        gconODBC->Execute(QStringLiteral("UPDATE SimCommands SET CmdTyped = false where QId = ? "), {gintQId});
        setConsole(startText());
        mblnConStarted = false;
    }
    if (isLoaded() && txtSimCon->isShowing() && txtSimCon->Enabled())
        txtSimCon->SetFocus();
}

void FrmSimulator::cmdShwExh_Click()
{
    frmExhibit.Load();
    frmExhibit.lblTime->setVisible(false);
    frmExhibit.Show(vbModal);
}

void FrmSimulator::cmdClose_Click() { rt::Unload(*this); }

// The console is kept for the question; a transcript that cannot be written is reported and the
// window closes all the same, with the marks of the accepted commands already stored.
void FrmSimulator::Form_Unload(int& cancel)
{
    (void)cancel;
    if (frmExam.mblnFromShAns) {
        frmExam.mblnFromShAns = false;
        return;
    }
    std::optional<RouterSim::TranscriptBlock> block;
    if (mblnConStarted)
        block = RouterSim::TranscriptBlock{mstrDevName, m_state.prompt, txtSimCon->Text()};
    const int qid = gintQId;
    reportUntrapped([&] { RouterSim::writeTranscriptBlock(qid, block); });
}
