#include "exam/frmFlashCard.h"

#include "presenters/QuestionHost.h"
#include "shell/Module1.h"

using namespace rt;
using presenters::readOnlyMode;

FrmFlashCard frmFlashCard;

namespace {
constexpr double kPoints = 11.25;
// The card's face, the 3D face colour of the system.
constexpr OleColor kCardColour = 0x8000000A;
const QString kNoDescription = QStringLiteral("No Description Available");
}  // namespace

FrmFlashCard::FrmFlashCard() : Form(QStringLiteral("frmFlashCard")) {}

void FrmFlashCard::createControls()
{
    setCaption(QStringLiteral("Flash Card"));
    setDesignClientSize(7200, 5070);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    setBackColor(kCardColour);

    auto* text = design(txtFlash, "txtFlash", nullptr, 240, 600, 6615, 3735);
    text->setFont(faces::BookAntiqua, kPoints);
    // Nothing reads the card back: the candidate reads and scrolls it, but cannot change it.
    text->setLocked(true);
    text->setText(kNoDescription);
    text->formatRange(0, (int)kNoDescription.size(), false, 0xFFFFFFFF, 11.5);

    auto* close = design(cmdClose, "cmdClose", nullptr, 5400, 4440, 1455, 375);
    close->setFont(faces::BookAntiqua, kPoints);
    close->setCaption(QStringLiteral("&Close"));
    close->Click = [this] { cmdClose_Click(); };

    auto* time = design(lblTime, "lblTime", nullptr, 5880, 120, 495, 300);
    time->setFont(faces::BookAntiqua, kPoints);
    time->setBackColor(kCardColour);
    time->setAutoSize(true);
    time->setCaption(QStringLiteral("Time"));
}

void FrmFlashCard::Form_Load()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Expln FROM Questions where QId = ? "), {gintQId});
    if (!rs.Eof()) {
        // "NA" is compared as written: "na" is an explanation. A Null one is none.
        const Field expln = rs["Expln"];
        if (!expln.IsNull() && expln.toString() != QLatin1String("NA"))
            txtFlash->setText(expln.toString());
    }
    rs.Close();
    if (readOnlyMode()) {
        lblTime->setVisible(false);
        setCaption(QStringLiteral("Explanation"));
    }
}

void FrmFlashCard::cmdClose_Click() { rt::Unload(*this); }
