#include "results/frmResBrief.h"

#include "shell/Module1.h"
#include "shell/frmMode.h"

using namespace rt;

FrmResBrief frmResBrief;

FrmResBrief::FrmResBrief() : Form(QStringLiteral("frmResBrief")) {}

void FrmResBrief::createControls()
{
    setCaption(QStringLiteral("Saved Results"));
    setDesignClientSize(10185, 5910);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(QStringLiteral("Book Antiqua"), 9.75);
}

void FrmResBrief::Form_Load() { gblnSavedResRev = true; }

void FrmResBrief::Form_Unload(int&)
{
    gblnSavedResRev = false;
    // The mode window's activation enables its choices again.
    frmMode.Load();
    frmMode.Show();
}
