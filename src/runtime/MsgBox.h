#pragma once
// Modal message boxes with the windows' exact texts. Tests answer them from a script and read
// what was shown; a headless test never blocks on one.
#include <QString>
#include <functional>
#include <vector>

namespace rt {

// Buttons, icons and answers, with the values the windows were written against.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application title, the default title of every box that is given none.
QString AppTitle();

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// What one box showed.
struct ShownMessage {
    QString prompt;
    QString title;
    int buttons = 0;   // the button group, 0..5
    int icon = 0;      // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int answer = 0;
    bool scripted = false;  // false: no answer was waiting, the default button was taken
};

// Test scripting. While scripting is on, no box is shown on screen: each box takes the next
// queued answer (or its default button when none is queued) and is recorded.
namespace msgboxscript {
void begin();                       // start scripting, clear queue and record
void end();                         // back to real boxes
bool active();
void answer(int result);            // queue one answer
void answerWith(std::function<int(const ShownMessage&)> responder);  // queue a responder
const std::vector<ShownMessage>& shown();
void clearShown();
}  // namespace msgboxscript

}  // namespace rt
