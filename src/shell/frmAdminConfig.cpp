#include "shell/frmAdminConfig.h"

using namespace rt;

FrmAdminConfig frmAdminConfig;

FrmAdminConfig::FrmAdminConfig() : Form(QStringLiteral("frmAdminConfig")) {}

void FrmAdminConfig::createControls()
{
    setCaption(QStringLiteral("Exam Configuration"));
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
}
