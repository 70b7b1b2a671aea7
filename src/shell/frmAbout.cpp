/*
 * Builds the About dialog. createControls lays out a fixed dialog with the program icon, the
 * title, version and description labels, a divider line and the OK button; a system-information
 * button and a disclaimer are also created, but hidden. Form_Load then fills the window caption,
 * the version and the title. OK unloads the form, and the hidden button's handler only shows a
 * message.
 */
#include "shell/frmAbout.h"

#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"

using namespace rt;

FrmAbout frmAbout;

FrmAbout::FrmAbout() : Form(QStringLiteral("frmAbout")) {}

void FrmAbout::createControls()
{
    setDesignClientSize(6540, 2325);
    setBorderStyle(vbFixedDialog);
    setControlBox(false, false);
    setStartUpCentered(true);
    setShowInTaskbar(false);

    auto* icon = design(picIcon, "picIcon", nullptr, 240, 240, 540, 540);
    icon->setBorderStyle(0);
    icon->setAutoSize(true);
    // The icon is loaded before scaling, so the check below sees whatever picture it set; with no
    // picture the box keeps its 540 by 540 design size.
    Module1::showProgramIcon(icon);
    // The box sizes itself to its picture: the program icon is made the size the box was
    // designed at, whatever size the icon file has.
    if (!icon->Picture().isNull())
        icon->setPicture(icon->Picture().scaled(Screen::toPixelsX(540), Screen::toPixelsY(540), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation));
    // Width and height 0 with AutoSize on: each label takes its size from the caption set here or
    // in Form_Load.
    auto* title = design(lblTitle, "lblTitle", nullptr, 1050, 240, 0, 0);
    title->setFont(faces::BookAntiqua, 11.25);
    title->setAutoSize(true);
    auto* version = design(lblVersion, "lblVersion", nullptr, 1050, 780, 0, 0);
    version->setFont(faces::BookAntiqua, 11.25);
    version->setAutoSize(true);
    auto* desc = design(lblDescription, "lblDescription", nullptr, 1050, 1125, 0, 0);
    desc->setFont(faces::BookAntiqua, 11.25);
    desc->setAutoSize(true);
    desc->setCaption(QStringLiteral("Practice tests and mock exams."));
    // Element 1 of the Line1 control array; its end points are set explicitly, running across the
    // dialog at height 1560.
    auto* line = designElement(Line1, "Line1", 1, nullptr, 0, 0, 0, 0);
    line->setPoints(0, 1560, 6480, 1560);
    line->setBorderColor(0x808080);
    auto* ok = design(cmdOK, "cmdOK", nullptr, 5040, 1800, 1260, 345);
    ok->setFont(faces::BookAntiqua, 11.25);
    ok->setCaption(QStringLiteral("OK"));
    ok->setDefault(true);
    // OK is both the default and the cancel button, so Enter and Escape both close the box through
    // cmdOK_Click.
    ok->setCancel(true);
    ok->Click = [this] { cmdOK_Click(); };
    auto* sys = design(cmdSysInfo, "cmdSysInfo", nullptr, 2400, 1920, 600, 345);
    sys->setCaption(QStringLiteral("&System Info..."));
    sys->setVisible(false);
    sys->Click = [this] { cmdSysInfo_Click(); };
    auto* warn = design(lblDisclaimer, "lblDisclaimer", nullptr, 1320, 1920, 855, 225);
    warn->setCaption(QStringLiteral("Warning: ..."));
    warn->setVisible(false);
}

void FrmAbout::Form_Load()
{
    setCaption(QStringLiteral("About ") + AppTitle());
    // The three compile-time version numbers, joined with dots. Example: major 2, minor 1 and
    // patch 0 give "Version 2.1.0".
    lblVersion->setCaption(QStringLiteral("Version %1.%2.%3")
                               .arg(TRIVANE_VERSION_MAJOR)
                               .arg(TRIVANE_VERSION_MINOR)
                               .arg(TRIVANE_VERSION_PATCH));
    lblTitle->setCaption(QStringLiteral("Trivane for  Kestrune-410-525"));
}

void FrmAbout::cmdOK_Click() { rt::Unload(*this); }

void FrmAbout::cmdSysInfo_Click()
{
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly, AppTitle());
}
