#include "exam/frmExhibit.h"

#include "presenters/QuestionHost.h"
#include "shell/Module1.h"

#include <QDir>
#include <QFileInfo>

using namespace rt;
using presenters::readOnlyMode;
using presenters::wholeTwips;

FrmExhibit frmExhibit;

namespace {
constexpr double kPoints = 11.25;
}  // namespace

FrmExhibit::FrmExhibit() : Form(QStringLiteral("frmExhibit")) {}

void FrmExhibit::createControls()
{
    setCaption(QStringLiteral("Exhibit"));
    setDesignClientSize(10290, 7950);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);

    auto* top = design(Frame2, "Frame2", nullptr, 120, 0, 10095, 735);
    top->setBorderStyle(0);
    auto label = [&](Ctl<Label>& slot, const char* name, double left, double width, const QString& caption) {
        auto* l = design(slot, name, top, left, 240, width, 300);
        l->setFont(faces::BookAntiqua, kPoints);
        l->setAutoSize(true);
        l->setCaption(caption);
        return l;
    };
    label(lblQuestID, "lblQuestID", 120, 1215, QStringLiteral("QuestionID:"));
    label(lblQId, "lblQId", 1560, 390, QStringLiteral("QId"));
    label(lblTime, "lblTime", 8760, 495, QStringLiteral("Time"));

    auto* viewport = design(fraexhibit, "fraexhibit", nullptr, 0, 720, 10215, 6375);
    viewport->setBorderStyle(1);
    // The picture first, so that the bars lie over it where they overlap and stay usable.
    auto* picture = design(picExhibitImg, "picExhibitImg", viewport, 120, 240, 9735, 5775);
    picture->setBorderStyle(0);
    picture->setBackColor(syscolor::WindowBackground);
    picture->setAutoSize(true);

    auto* bottom = design(frabot, "frabot", nullptr, 120, 7320, 10095, 495);
    bottom->setBorderStyle(0);
    auto* close = design(cmdClose, "cmdClose", bottom, 8520, 120, 1215, 375);
    close->setFont(faces::BookAntiqua, kPoints);
    close->setCaption(QStringLiteral("&Close"));
    close->Click = [this] { cmdClose_Click(); };

    // Without a mouse a picture larger than the viewport is read through the bars' keys. Designed
    // after Close, they take the focus after it, and Close keeps the focus the viewer opens with.
    auto* vbar = design(VScrexhibit, "VScrexhibit", viewport, 9960, 120, 255, 5895, true);
    vbar->setMin(0);
    vbar->setSmallChange(360);
    vbar->setLargeChange(1000);
    vbar->setTabStop(true);
    vbar->Change = [this] { VScrexhibit_Change(); };
    vbar->Scroll = [this] { VScrexhibit_Change(); };
    auto* hbar = design(hscrexhibit, "hscrexhibit", viewport, 0, 6120, 10215, 255, false);
    hbar->setMin(0);
    hbar->setSmallChange(360);
    hbar->setLargeChange(360);
    hbar->setTabStop(true);
    hbar->Change = [this] { hscrexhibit_Change(); };
    hbar->Scroll = [this] { hscrexhibit_Change(); };
}

QString FrmExhibit::exhibitFile(const QString& exhibitPath)
{
    // The bank writes its paths with either separator.
    QString relative = exhibitPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = QFileInfo(Module1::programFolder()).canonicalFilePath();
    if (folder.isEmpty() || relative.trimmed().isEmpty() || relative.contains(QChar(0)))
        return QString();
    // Links are followed before the test, so that no link inside the folder leads a picture out of it.
    const QFileInfo file(QDir::cleanPath(folder + QLatin1Char('/') + relative));
    const QString resolved = file.canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return QString();
    if (!resolved.startsWith(folder + QLatin1Char('/')))
        return QString();
    return resolved;
}

void FrmExhibit::Form_Load()
{
    lblQId->setCaption(QString::number(gintQId));
    for (ScrollBar* bar : {VScrexhibit.operator->(), hscrexhibit.operator->()}) {
        bar->setValue(0);
        bar->setVisible(false);
    }

    Recordset rs =
        gconODBC->OpenRecordset(QStringLiteral("SELECT ExhibitPath FROM Questions where QId  = ? "), {gintQId});
    if (!rs.Eof()) {
        // A path that names no readable picture inside the program folder leaves the viewer
        // empty, as a question without a row does; the candidate can still close it.
        const QString file = exhibitFile(rs["ExhibitPath"].toString());
        if (!file.isEmpty()) {
            try {
                picExhibitImg->LoadPicture(file);
            } catch (const RtError&) {
                // Not a picture after all: the box stays empty.
            }
        }
    }
    rs.Close();

    PictureBox* picture = picExhibitImg.operator->();
    Frame* viewport = fraexhibit.operator->();
    // The sizes are 16-bit twips: a larger picture is shown cut at 32767 twips.
    FitExhibitPicture(viewport, picture, wholeTwips(picture->Width()), wholeTwips(picture->Height()));

    if (picture->Height() + picture->Top() > viewport->Height()) {
        VScrexhibit->setVisible(true);
        VScrexhibit->setMax(
            wholeTwips(picture->Height() + picture->Top() - VScrexhibit->LargeChange() - 1));
    }
    // The width alone decides: a picture centred partly off the left edge is not counted.
    if (picture->Width() > viewport->Width()) {
        hscrexhibit->setVisible(true);
        hscrexhibit->setMax(
            wholeTwips(picture->Width() + picture->Left() - hscrexhibit->LargeChange() - 1));
    }

    if (readOnlyMode())
        lblTime->setVisible(false);
}

void FrmExhibit::FitExhibitPicture(Frame* frame, PictureBox* picture, int width, int height)
{
    picture->setWidth(width);
    picture->setHeight(height);
    picture->setLeft((frame->Width() - picture->Width()) / 2);
    // A picture taller than the viewport starts 1000 twips lower than centred.
    if (picture->Height() > frame->Height())
        picture->setTop((frame->Height() - picture->Height()) / 2 + 1000);
    else
        picture->setTop((frame->Height() - picture->Height()) / 2);
}

// Both bars place the picture absolutely, not from its centred place: the first movement of a
// bar moves it from the centre to the place the bar's value gives.
void FrmExhibit::hscrexhibit_Change() { picExhibitImg->setLeft(-hscrexhibit->Value()); }

// The vertical bar counts from the viewport's top in the window, not from the viewport itself.
void FrmExhibit::VScrexhibit_Change() { picExhibitImg->setTop(fraexhibit->Top() - VScrexhibit->Value()); }

void FrmExhibit::cmdClose_Click() { rt::Unload(*this); }
