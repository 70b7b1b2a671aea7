#include "presenters/HotspotPresenter.h"

#include "presenters/QuestionLayout.h"
#include "runtime/ContentPath.h"
#include "shell/Module1.h"

#include <QPainter>
#include <QWidget>
#include <QPixmap>

using namespace rt;

namespace presenters {

namespace {
const QString kMarkerFile = QStringLiteral("Imageicon.jpg");

// A picture of the program folder named by a path from the database; false, with the box left
// empty, when the path names no readable picture inside the folder.
bool loadFolderPicture(PictureBox& box, const QString& relativePath)
{
    const QString file = contentFile(Module1::programFolder(), relativePath);
    if (!file.isEmpty()) {
        try {
            box.LoadPicture(file);
            return true;
        } catch (const RtError&) {
            // Not a picture after all.
        }
    }
    box.LoadPicture(QString());
    return false;
}

// The marker the window is designed with: the program folder's marker picture, or, where that
// is missing, a red ring with a dot of the same size, so that a placed marker always shows.
QPixmap designMarker()
{
    QPixmap picture;
    const QString file = contentFile(Module1::programFolder(), kMarkerFile);
    if (!file.isEmpty() && picture.load(file))
        return picture;
    picture = QPixmap(24, 24);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(QPen(QColor(200, 0, 0), 3));
    paint.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    paint.setBrush(QColor(200, 0, 0));
    paint.drawEllipse(QRectF(9, 9, 6, 6));
    return picture;
}
}  // namespace

void HotspotPresenter::designControls(Form& form)
{
    designInside(form);
    designPanel();
}

void HotspotPresenter::designPanel()
{
    p.VSchotspot->Change = [this] { VSchotspot_Change(); };
    p.VSchotspot->Scroll = [this] { VSchotspot_Scroll(); };
}

void HotspotPresenter::designInside(Form& form)
{
    Frame* panel = p.FraHSType.operator->();
    auto* question = form.designElement(p.lblhsqus, QStringLiteral("lblhsqus"), 0, panel, 360, 360, 45, 255);
    question->setBackColor(vbWhite);
    question->setWordWrap(true);
    question->setAutoSize(true);
    question->setVisible(false);

    // No border: a press is then measured from the picture's own corner, where the zone is.
    auto* picture = form.design(p.Pichstype, QStringLiteral("Pichstype"), panel, 1320, 840, 8085, 3885);
    picture->setBackColor(vbWhite);
    picture->setBorderStyle(0);
    picture->MouseDown = [this](int button, int shift, double x, double y) { Pichstype_MouseDown(button, shift, x, y); };

    auto* marker = form.design(p.Pichsicon, QStringLiteral("Pichsicon"), picture, 480, 240, 360, 360);
    marker->setBorderStyle(0);
    marker->setAutoSize(true);
    marker->setPicture(designMarker());
    marker->setVisible(false);
    marker->setAccessibleLabel(QStringLiteral("Marker"));
}

void HotspotPresenter::PopulateHotspotqus()
{
    m_panel.toTop();
    const QString text = questionText(gintQId);

    // A marker of another question that was not taken away is no answer to this one. A new
    // marker takes the size of its picture, whatever size the window's scaling or a stored
    // marker gave the box.
    hideMarker();
    p.Pichsicon->setAutoSize(true);
    intHsQusTop = 0;
    Label* question = p.lblhsqus(0);
    question->setCaption(labelText(text));
    if (readOnlyMode())
        question->setEnabled(false);
    question->setVisible(true);
    p.FraHSType->setVisible(true);
    p.FraHSType->widget()->raise();
}

void HotspotPresenter::RestoreHotspotAns()
{
    PictureBox* picture = p.Pichstype.operator->();
    PictureBox* marker = p.Pichsicon.operator->();

    // A question without its picture row, or whose picture is missing, shows an empty picture
    // that still takes the marker; never the picture of the question before.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select * from ImgCoord where Qid=? and CtlType='PictureBox'"), {gintQId});
    m_pictureSize = QSizeF();
    if (rs.Eof()) {
        picture->LoadPicture(QString());
    } else {
        loadFolderPicture(*picture, rs["CtlPath"].toString());
        m_pictureSize = QSizeF(rs["CtlWidth"].toDouble(), rs["CtlHeight"].toDouble());
    }
    rs.Close();

    Recordset saved = gconODBC->OpenRecordset(QStringLiteral("select * from HsIconCoord where Qid=?"), {gintQId});
    if (!saved.Eof()) {
        // Without its picture file the marker keeps the one it was designed with.
        const QString file = contentFile(Module1::programFolder(), saved["CtlPath"].toString());
        if (!file.isEmpty()) {
            try {
                marker->LoadPicture(file);
            } catch (const RtError&) {
                // Not a picture: the designed one stays.
            }
        }
        marker->setVisible(true);
        m_markerTop = saved["CtlTop"].toDouble();
        m_markerLeft = saved["CtlLeft"].toDouble();
        m_markerWidth = saved["CtlWidth"].toDouble();
        m_markerHeight = saved["CtlHeight"].toDouble();
    }
    saved.Close();

    if (readOnlyMode()) {
        // Read, not answered: the picture takes no press, and the bar still scrolls it.
        disableForReading(*p.FraHSType);
        picture->setEnabled(false);
    }
    layOut();
}

void HotspotPresenter::setHotspotScroll() { m_panel.range(bottomOf(p.Pichstype.operator->())); }

void HotspotPresenter::Pichstype_MouseDown(int button, int shift, double x, double y)
{
    // Any button, any shift state.
    (void)button;
    (void)shift;
    p.Pichsicon->setVisible(true);
    // The press is measured on the picture as it is drawn now.
    const PictureBox* picture = p.Pichstype.operator->();
    placeMarker(x / picture->pictureScaleX(), y / picture->pictureScaleY());
}

void HotspotPresenter::placeMarker(double left, double top)
{
    m_markerLeft = left;
    m_markerTop = top;
    // A marker placed now is as large as its picture, whatever size a stored one had.
    const PictureBox* marker = p.Pichsicon.operator->();
    const QPixmap& drawn = marker->Picture();
    m_markerWidth = drawn.isNull() ? marker->Width() : Screen::toTwipsX(drawn.width());
    m_markerHeight = drawn.isNull() ? marker->Height() : Screen::toTwipsY(drawn.height());
    showMarker();
}

void HotspotPresenter::showMarker()
{
    // The marker stands at its place on the picture as the picture is shown, and looks the same
    // at every scale.
    const double scale = p.Pichstype->pictureScaleX();
    PictureBox* marker = p.Pichsicon.operator->();
    marker->Move(m_markerLeft * scale, m_markerTop * scale, m_markerWidth, m_markerHeight);
}

QStringList HotspotPresenter::placedByPresenter()
{
    return {
        QStringLiteral("lblhsqus"), QStringLiteral("Pichstype"), QStringLiteral("Pichsicon")
    };
}

void HotspotPresenter::layOut()
{
    Label* question = p.lblhsqus(0);
    question->setWidth(p.FraHSType->Width() - kQuestionMargin);
    intHsQusTop = wholeTwips(question->Top());
    PictureBox* picture = p.Pichstype.operator->();
    picture->setTop(bottomOf(question));
    m_pictureTop = wholeTwips(picture->Top());
    if (m_pictureSize.isValid())
        showPictureAt(*picture, m_pictureSize.width(), m_pictureSize.height(), pictureScale(*picture));
    if (p.Pichsicon->Visible())
        showMarker();
    if (restoreRangesScrollBar()) {
        m_panel.unrange();
        setHotspotScroll();
    }
}

void HotspotPresenter::SaveHotspotAns()
{
    gconODBC->Execute(QStringLiteral("delete from HsIconCoord where Qid=?"), {gintQId});
    const PictureBox* marker = p.Pichsicon.operator->();
    // Places and sizes are single precision, as the columns and the zone are.
    float left = 0, top = 0;
    if (marker->Visible()) {
        top = (float)m_markerTop;
        left = (float)m_markerLeft;
        gconODBC->Execute(
            QStringLiteral("insert into HsIconCoord(CtlName,CtlType,Ctltop,CtlLeft,CtlWidth,CtlHeight,QID,CtlPath)"
                           "values('Pichsicon','PictureBox',?,?,?,?,?,'Imageicon.jpg')"),
            {top, left, (float)m_markerWidth, (float)m_markerHeight, gintQId});
        SetAttempted();
    }

    // The zone's width and height columns hold its right and bottom edges; every edge counts as
    // inside. A question without its zone cannot be answered right.
    bool inside = false;
    Recordset zone = gconODBC->OpenRecordset(
        QStringLiteral("select * from ImgCoord where QID=? and CtlType='Image'"), {gintQId});
    if (!zone.Eof()) {
        const float zoneLeft = (float)zone["CtlLeft"].toDouble();
        const float zoneTop = (float)zone["CtlTop"].toDouble();
        const float zoneBottom = (float)zone["CtlHeight"].toDouble();
        const float zoneRight = (float)zone["CtlWidth"].toDouble();
        inside = left >= zoneLeft && left <= zoneRight && top >= zoneTop && top <= zoneBottom;
    }
    zone.Close();
    gconODBC->Execute(QStringLiteral("update HsIconCoord set AnsCor=? where Qid =?"), {inside, gintQId});
}

void HotspotPresenter::VSchotspot_Change() { m_panel.scroll(); }

void HotspotPresenter::hideMarker() { p.Pichsicon->setVisible(false); }

void HotspotPresenter::showAnswer()
{
    Recordset zone = gconODBC->OpenRecordset(
        QStringLiteral("select * from ImgCoord where Qid=? and CtlType='Image'"), {gintQId});
    // Without a zone there is no place to show; the marker stays as it is.
    if (!zone.Eof()) {
        p.Pichsicon->setVisible(true);
        placeMarker(zone["CtlLeft"].toDouble(), zone["CtlTop"].toDouble());
    }
    zone.Close();
}

}  // namespace presenters
