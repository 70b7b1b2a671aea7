#pragma once
// The explanation card: the explanation of the question on screen, as plain text. The exam
// window opens it modally from Flash Card and, while it is open, writes the remaining time into
// lblTime and closes it through cmdClose_Click when the time runs out. It is unloaded when it
// closes, so every opening reads the database again.
#include "runtime/Form.h"

class FrmFlashCard : public rt::Form {
public:
    FrmFlashCard();

    rt::Ctl<rt::RichTextBox> txtFlash{this};
    rt::Ctl<rt::CommandButton> cmdClose{this};
    rt::Ctl<rt::Label> lblTime{this};

    // Also the exam window's way of closing the card when the time is up.
    void cmdClose_Click();

protected:
    void createControls() override;
    void Form_Load() override;
};

extern FrmFlashCard frmFlashCard;
