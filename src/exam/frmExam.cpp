#include "exam/frmExam.h"

#include "shell/frmLogin.h"

using namespace rt;

FrmExam frmExam;

FrmExam::FrmExam() : Form(QStringLiteral("frmExam")) {}

void FrmExam::createControls()
{
    setCaption(QStringLiteral("EXAM"));
    // Designed for a screen of 800 x 600 pixels.
    setDesignClientSize(11880, 8325);
    setStartUpCentered(true);
}

void FrmExam::Form_QueryUnload(int&, int unloadMode)
{
    // Until the test can be ended and graded, closing the window leads back to the login window.
    if (unloadMode == vbFormControlMenu)
        frmLogin.Show();
}
