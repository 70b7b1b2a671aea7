#pragma once
// The command-line router simulator: a console in which the candidate types router commands after
// a prompt of device name and mode (">", "#", "(config)#", ...). Enter checks the command against
// the one the question expects at that prompt (SimCommands, SimCmdValues): an accepted command is
// marked typed and leads to its next prompt with its response, any other is refused with a message
// and stays on its line for correction; "exit" and Ctrl+Z leave a mode. The console of each
// question is kept for the test in the transcript "SimCmds.txt" and comes back when the window
// opens again for it. Opened while the exam window shows an answer, it shows the question's model
// command sequence instead, read-only. No window of the program opens it.
#include "exam/RouterSim.h"
#include "runtime/Form.h"

#include <QString>

class FrmSimulator : public rt::Form {
public:
    FrmSimulator();

    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblQId{this};
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::TextBox> Guidetxt{this};
    rt::Ctl<rt::TextBox> txtQues{this};
    rt::Ctl<rt::TextBox> txtSimCon{this};
    rt::Ctl<rt::CommandButton> cmdShwExh{this};
    rt::Ctl<rt::CommandButton> cmdReset{this};
    rt::Ctl<rt::CommandButton> cmdClose{this};

    void cmdClose_Click();
    // The command matching on this window's state (RouterSim holds the rules).
    static QString RemSpacesInCmd(const QString& strCmdTyped) { return RouterSim::RemSpacesInCmd(strCmdTyped); }
    void ChkCmdTyped(const QString& strCmdTyped);
    void DispSimAns();

    // The text of the console before it is started: Press"Return" to Start.
    static QString startText();
    static QString guidelinesText();

    // The console's state, for whoever looks on.
    bool consoleStarted() const { return mblnConStarted; }
    const QString& devName() const { return mstrDevName; }
    const QString& prompt() const { return m_state.prompt; }

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void txtSimCon_KeyPress(int& keyAscii);
    void enterPressed();
    void ctrlZPressed();
    void cmdReset_Click();
    void cmdShwExh_Click();
    // The console shows text with the caret at its end.
    void setConsole(const QString& text);
    // The caret goes to the end of the line it is on.
    void caretToLineEnd();

    bool mblnConStarted = false;
    QString mstrDevName;
    // The prompt and the response waiting to be shown (mstrPrompt, mstrResponse).
    RouterSim::ConsoleState m_state;
    QString mstrCmdTyped;
    int mintCmdErr = 0;
};

extern FrmSimulator frmSimulator;
