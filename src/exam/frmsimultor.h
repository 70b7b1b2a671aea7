#pragma once
// The router simulation window of a "SIM" question: its task text, the fixed instructions and a
// console area that shows the question's transcript. The exam window opens it modally in one of
// three modes, decided by the exam window's mblnFromShAns and by the read-only modes:
//  - show answer (Show Ans in Learn Mode): the model transcript; either button marks every
//    command of the question typed;
//  - graded view (a saved result replayed, or the incorrect questions reviewed after grading):
//    the commands marked typed, read but not answered; nothing is written;
//  - answering: a console to type in. It shows the stored result file's lines and then the prompt
//    (device name and mode prompt) of the question's next expected command; each command entered
//    there is written at once, after its prompt, as a line of the result file. Save and Close
//    makes the file if typing has not, and marks the commands it shows typed.
// The close box writes nothing. The window is unloaded when it closes, so every opening reads the
// database again. While it is open the exam window writes the remaining time into lblTime and, when
// the time runs out, closes it through cmdsimuclose_Click, exactly as a click would.
#include "exam/RouterSim.h"
#include "runtime/Form.h"

#include <QString>

class FrmSimultor : public rt::Form {
public:
    FrmSimultor();

    rt::Ctl<rt::Frame> fraqid{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblsimuqid{this};
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::Frame> frasimuqus{this};
    rt::ControlArray<rt::Label> lblsimuqus{this};
    rt::Ctl<rt::ScrollBar> vscsimuqus{this};
    rt::Ctl<rt::Frame> Frasimuinstr{this};
    rt::Ctl<rt::Label> lblsimuinstr1{this};
    rt::ControlArray<rt::Label> lblsimuinstr2{this};
    rt::Ctl<rt::ScrollBar> vscsimuinstr{this};
    rt::Ctl<rt::Frame> frasimuactx{this};
    // The console area: the model answer, read-only, or, opened to answer, the candidate's console.
    rt::Ctl<rt::TextBox> txtsimuactx{this};
    rt::Ctl<rt::CommandButton> cmdsimuexhibit{this};
    rt::Ctl<rt::CommandButton> cmdsimuclose{this};
    rt::Ctl<rt::CommandButton> cmdcancel{this};

    // Save and Close; also the exam window's way of closing the window when the time is up.
    void cmdsimuclose_Click();
    void cmdcancel_Click();
    // Shows the question's configuration, the one the instructions call the configuration button.
    void cmdsimuexhibit_Click();
    // The model transcript put in the console area (show answer and saved view).
    void ShSimuAns();
    // Save and Close in answering mode: the result file and the check of the commands it shows.
    void saverestofile();

    // The instruction text, one paragraph.
    static QString instructionText();

    // The console's prompt while the window is open to answer.
    QString consolePrompt() const { return m_console.prompt(); }

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LayoutSimuQuestion();
    void ShowSimuInstructions();
    void vscsimuqus_Change();
    void vscsimuinstr_Change();

    // The answering console.
    void startConsole();
    void txtsimuactx_KeyPress(int& keyAscii);
    void txtsimuactx_KeyDown(int& keyCode, int shift);
    void txtsimuactx_Change();
    void consoleEnter();
    // The console shows the lines that stand and a prompt, with the caret after it.
    void showConsole(const QString& lines);
    // Where the candidate's line begins; nothing before it can change.
    int inputStart() const;

    bool m_answering = false;
    RouterSim::AnswerConsole m_console;
    QString m_lines;          // the lines that stand, joined by CR LF, as the result file gives them
    QString m_fixed;          // the console's text up to and with the prompt, as the editor holds it
    QString m_typed;          // what stands after the prompt
    bool m_keepingConsole = false;
    bool m_noRowReported = false;

    QString strExpConf;
    QString strSimuResFile;
    int intQusTop = 0;
    int intInstrTop = 0;
};

extern FrmSimultor frmsimultor;
