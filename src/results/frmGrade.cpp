#include "results/frmGrade.h"

#include "exam/frmExam.h"
#include "results/frmResBrief.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"

using namespace rt;

FrmGrade frmGrade;

FrmGrade::FrmGrade() : Form(QStringLiteral("frmGrade")) {}

void FrmGrade::createControls()
{
    setCaption(QStringLiteral("Grade"));
    setStartUpCentered(true);
}

void FrmGrade::Form_Unload(int&)
{
    gblnExamMode = false;
    rt::Unload(frmExam);
    // A saved result goes back to the list it came from; a test just taken to the login window.
    if (gblnSavedResRev) {
        frmResBrief.Load();
        frmResBrief.Show();
    } else {
        frmLogin.Load();
        frmLogin.Show();
    }
}
