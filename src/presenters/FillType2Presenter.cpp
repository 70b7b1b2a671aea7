#include "presenters/FillType2Presenter.h"

#include "exam/frmExhibit.h"
#include "presenters/QuestionLayout.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"

#include <QWidget>
#include <algorithm>

using namespace rt;

namespace presenters {

namespace {
// The panel's colour of an answer box on the picture.
constexpr OleColor kBoxColour = 0xC0E0FF;
constexpr OleColor kWhite = 0xFFFFFF;

// The header and the boxes take the window's own text, not the question text size.
constexpr double kPoints = 9.75;

// A coordinate of the layout rows; a Null one is a fault of the content.
double coordinate(const Recordset& rs, const char* column)
{
    const Field f = rs[QString::fromLatin1(column)];
    if (f.IsNull())
        throw RtError(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return f.toDouble();
}
}  // namespace

void FillType2Presenter::designControls(Form& form)
{
    designPanel();
    designInside(form);
}

void FillType2Presenter::designPanel()
{
    ScrollBar* bar = p.VScFillType2.peek();
    bar->Change = [this] { VScFillType2_Change(); };
    bar->Scroll = [this] { VScFillType2_Scroll(); };
}

void FillType2Presenter::designInside(Form& form)
{
    Frame* panel = p.FraFillType2.peek();
    auto* header = form.designElement(p.lblfilltype2qus, QStringLiteral("lblfilltype2qus"), 0, panel, 480, 360, 45, 255);
    header->setFont(faces::BookAntiqua, kPoints);
    header->setBackColor(kWhite);
    header->setWordWrap(true);
    header->setAutoSize(true);
    header->setCaption(QString());
    header->setVisible(false);

    auto* picture = form.design(p.Picfilltype2, QStringLiteral("Picfilltype2"), panel, 480, 840, 7095, 3855);
    picture->setBackColor(kWhite);
    // The single-line border: one line on every side, which the white panel does not swallow.
    picture->setAppearance(appearanceFlat);
    picture->setBorderStyle(1);
    picture->setAutoSize(false);

    for (int k = 0; k < kBoxes; ++k) {
        auto* box = form.designElement(p.txtfilltype2, QStringLiteral("txtfilltype2"), k, picture, k < 6 ? 120 : 1560,
                                       480 + 480 * (k % 6), 1335, 375);
        box->setFont(faces::BookAntiqua, kPoints);
        box->setBackColor(kBoxColour);
        box->setVisible(false);
    }
}

void FillType2Presenter::reportDisplayError(const RtError& e) { MsgBox(e.numberDescription(), vbOKOnly); }

void FillType2Presenter::DispFillType2()
{
    m_panel.toTop();
    try {
        PopulateFillType2qus();
    } catch (const RtError& e) {
        reportDisplayError(e);
        return;
    }
    // The first failure ends the display: a picture that cannot be shown leaves the header
    // alone on the panel, with no box standing on an empty picture. What the display reached is
    // laid out before the message shows over it: the header at its width, not a letter to a line
    // at the width of its design.
    try {
        loadPicture();
        readBoxes();
        readPictureSize();
    } catch (const RtError& e) {
        layOut();
        reportDisplayError(e);
        return;
    }
    layOut();
}

void FillType2Presenter::PopulateFillType2qus()
{
    const QString text = questionText(gintQId);
    intFill2LblTop.assign(1, 0);
    m_boxPlaces.clear();
    m_pictureSize = QSizeF();

    Label* header = p.lblfilltype2qus(0);
    header->setCaption(labelText(text));
    if (readOnlyMode())
        header->setEnabled(false);
    header->setVisible(true);
    p.FraFillType2->setVisible(true);
    p.FraFillType2->widget()->raise();
}

void FillType2Presenter::loadPicture()
{
    PictureBox* picture = p.Picfilltype2.operator->();
    // The last question's picture never stands under this question's boxes.
    picture->LoadPicture(QString());
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select ImgPathType1 from Type1ImagePath where QID=?"),
                                           {gintQId});
    if (rs.Eof())
        throw RtError(err::NoCurrentRecord, QStringLiteral("Question %1 names no picture: it has no Type1ImagePath row.").arg(gintQId));
    const QString named = rs["ImgPathType1"].toString();
    rs.Close();
    // Only a file inside the program folder is ever read.
    const QString file = FrmExhibit::exhibitFile(named);
    if (file.isEmpty())
        throw RtError(err::FileNotFound, QStringLiteral("File not found: ") + named);
    try {
        picture->LoadPicture(file);
    } catch (const RtError&) {
        throw RtError(err::InvalidPicture,
                      QStringLiteral("The picture of question %1, \"%2\", is no picture that can be shown.").arg(gintQId).arg(named));
    }
}

void FillType2Presenter::readBoxes()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select * from Coordinates1 where Qid=? and Ctltype='TextBox' and CtlVisible= 1"), {gintQId});
    // A thirteenth row finds no box: the twelve are placed and the error is reported.
    for (int k = 0; !rs.Eof(); ++k, rs.MoveNext()) {
        if (!p.txtfilltype2.exists(k))
            throw RtError(err::ControlArrayElementMissing,
                          QStringLiteral("Question %1 has more than twelve boxes; only twelve can be shown.").arg(gintQId));
        TextBox* box = p.txtfilltype2(k);
        const double top = coordinate(rs, "CtlTop"), left = coordinate(rs, "CtlLeft");
        const double height = coordinate(rs, "CtlHeight"), width = coordinate(rs, "CtlWidth");
        box->setVisible(true);
        m_boxPlaces.push_back(QRectF(left, top, width, height));
        box->setAccessibleLabel(QStringLiteral("Blank %1").arg(k + 1));  // what a screen reader says of it
    }
    rs.Close();
}

void FillType2Presenter::readPictureSize()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select * from Coordinates1 where QID=? and Ctltype='PictureBox' and Ctlvisible=1"), {gintQId});
    if (rs.Eof())
        throw RtError(err::NoCurrentRecord,
                      QStringLiteral("Question %1 gives its picture no size: it has no visible PictureBox row in Coordinates1.")
                          .arg(gintQId));
    const double width = coordinate(rs, "CtlWidth"), height = coordinate(rs, "CtlHeight");
    rs.Close();
    m_pictureSize = QSizeF(width, height);
}

void FillType2Presenter::RestoreFillType2Ans()
{
    // In box order, as the save numbers the boxes; rows beyond the twelfth have no box.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select AnsSel from FillNBlanktype2 where Qid=? and CtlVisible=1 order by AnsSrNo"), {gintQId});
    for (int k = 0; !rs.Eof() && k < kBoxes; ++k, rs.MoveNext())
        p.txtfilltype2(k)->setText(rs["AnsSel"].toString());
    rs.Close();

    // Read, not answered: a box takes no change, and the focus still reaches it and goes through
    // an answer longer than the box.
    if (readOnlyMode())
        for (int k : p.txtfilltype2.indexes())
            p.txtfilltype2(k)->setLocked(true);
}

void FillType2Presenter::setPictureRange() { m_panel.range(bottomOf(p.Picfilltype2.operator->())); }

QStringList FillType2Presenter::placedByPresenter()
{
    return {
        QStringLiteral("lblfilltype2qus"), QStringLiteral("Picfilltype2"), QStringLiteral("txtfilltype2")
    };
}

void FillType2Presenter::layOut()
{
    Label* header = p.lblfilltype2qus(0);
    header->setWidth(p.FraFillType2->Width() - kQuestionMargin);
    storeTopAt(intFill2LblTop, 0, header->Top());
    PictureBox* picture = p.Picfilltype2.operator->();
    picture->setTop(bottomOf(header));
    m_pictureTop = wholeTwips(picture->Top());
    const double scale = pictureScale(*picture);
    if (m_pictureSize.isValid())
        showPictureAt(*picture, m_pictureSize.width(), m_pictureSize.height(), scale);
    for (int k = 0; k < (int)m_boxPlaces.size() && k < kBoxes; ++k)
        placeOnPicture(*p.txtfilltype2(k), m_boxPlaces[k], scale);
    m_panel.unrange();
    setPictureRange();
}

void FillType2Presenter::SaveFillType2Ans()
{
    // The number of rows decides how many boxes are written, box k always as AnsSrNo k + 1; a
    // box that was not placed for this question is written too, with what it holds.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("Select * from FillNBlankType2 where QID=? and CtlVisible=1 "), {gintQId});
    const int rows = std::min(rs.RecordCount(), kBoxes);
    rs.Close();
    bool typed = false;
    for (int k = 0; k < rows; ++k) {
        QString text = p.txtfilltype2(k)->Text();
        if (text.isNull())
            text = QLatin1String("");
        typed = typed || !text.isEmpty();
        gconODBC->Execute(
            QStringLiteral("update FillNBlankType2 set AnsSel =? where QID=? and CtlVisible=1 and AnsSrNo=?"),
            {text, gintQId, k + 1});
    }
    if (typed)
        SetAttempted();
}

void FillType2Presenter::clearfilltype2()
{
    for (int k : p.txtfilltype2.indexes()) {
        TextBox* box = p.txtfilltype2(k);
        box->setText(QString());
        box->setVisible(false);
    }
}

void FillType2Presenter::VScFillType2_Change() { m_panel.scroll(); }

void FillType2Presenter::ShowFillType2Ans()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select Answer from FillNBlankType2 where Qid=? and CtlVisible=1 order by AnsSrNo"), {gintQId});
    for (int k = 0; !rs.Eof() && k < kBoxes; ++k, rs.MoveNext()) {
        TextBox* box = p.txtfilltype2(k);
        box->setText(rs["Answer"].toString());
        box->setBackColor(kCorrectColour);
    }
    rs.Close();
}

void FillType2Presenter::HideFillType2Ans()
{
    for (int k : p.txtfilltype2.indexes()) {
        TextBox* box = p.txtfilltype2(k);
        if (!box->Visible())
            continue;
        box->setText(QString());
        box->setBackColor(kBoxColour);
    }
}

void FillType2Presenter::repaintBoxes()
{
    for (int k : p.txtfilltype2.indexes())
        p.txtfilltype2(k)->setBackColor(kBoxColour);
}

}  // namespace presenters
