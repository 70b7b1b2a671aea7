#pragma once
// The exhibit viewer: the picture of the question on screen, centred in a fixed viewport with a
// scroll bar for each direction it overflows. The exam window opens it modally and, while it is
// open, writes the remaining time into lblTime and closes it through cmdClose_Click when the time
// runs out. It is unloaded when it closes, so every opening reads the database again.
#include "runtime/Form.h"

#include <QString>

class FrmExhibit : public rt::Form {
public:
    FrmExhibit();

    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblQId{this};
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::Frame> fraexhibit{this};
    rt::Ctl<rt::PictureBox> picExhibitImg{this};
    rt::Ctl<rt::ScrollBar> VScrexhibit{this};
    rt::Ctl<rt::ScrollBar> hscrexhibit{this};
    rt::Ctl<rt::Frame> frabot{this};
    rt::Ctl<rt::CommandButton> cmdClose{this};

    // Also the exam window's way of closing the viewer when the time is up.
    void cmdClose_Click();

    // The picture file an exhibit path of the bank names: the path is read relative to the
    // program folder, and a path that resolves to anything but an existing file inside that
    // folder names no picture (empty result).
    static QString exhibitFile(const QString& exhibitPath);

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void FitExhibitPicture(rt::Frame* frame, rt::PictureBox* picture, int width, int height);
    void hscrexhibit_Change();
    void VScrexhibit_Change();
};

extern FrmExhibit frmExhibit;
