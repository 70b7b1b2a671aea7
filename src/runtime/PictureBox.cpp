#include "runtime/PictureBox.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rt {

namespace {
class PictureWidget : public QLabel {
public:
    PictureWidget() { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

protected:
    // A picture takes the presses on it: one on a picture inside another picture is that
    // picture's own and never reaches the one around it.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};
// The picture at a size, each pixel taken from the nearest of the picture's: a row of the
// picture drawn on more than one row is copied whole. No smoothing and no painter, so it costs a
// few instructions a pixel where a smooth scale costs tens.
QPixmap roughlyScaled(const QPixmap& picture, QSize size)
{
    QImage from = picture.toImage();
    if (from.depth() != 32)
        from.convertTo(QImage::Format_ARGB32_Premultiplied);
    QImage to(size, from.format());
    std::vector<int> column(size.width());
    for (int x = 0; x < size.width(); ++x)
        column[x] = int((2LL * x + 1) * from.width() / (2LL * size.width()));
    int rowBefore = -1;
    for (int y = 0; y < size.height(); ++y) {
        const int row = int((2LL * y + 1) * from.height() / (2LL * size.height()));
        auto* out = reinterpret_cast<quint32*>(to.scanLine(y));
        if (row == rowBefore) {
            std::memcpy(out, to.constScanLine(y - 1), size_t(size.width()) * sizeof(quint32));
            continue;
        }
        const auto* in = reinterpret_cast<const quint32*>(from.constScanLine(row));
        const int* at = column.data();
        int x = 0;
        // Four pixels a turn: the loop's own counting would cost as much as the copying.
        for (; x + 4 <= size.width(); x += 4) {
            out[x] = in[at[x]];
            out[x + 1] = in[at[x + 1]];
            out[x + 2] = in[at[x + 2]];
            out[x + 3] = in[at[x + 3]];
        }
        for (; x < size.width(); ++x)
            out[x] = in[at[x]];
        rowBefore = row;
    }
    return QPixmap::fromImage(std::move(to));
}
}  // namespace

PictureBox::PictureBox(Form* f, const QString& name, Control* container, ControlKind kind)
    : Control(f, name, container), m_kind(kind)
{
    auto* w = new PictureWidget;
    w->setTextFormat(Qt::PlainText);
    if (kind == ControlKind::Image) {
        m_borderStyle = 0;
        m_backStyleTransparent = true;
    }
    attachWidget(w);
    setBorderStyle(m_borderStyle);
}

void PictureBox::LoadPicture(const QString& path)
{
    if (path.isEmpty()) {
        m_path.clear();
        setPicture(QPixmap());
        return;
    }
    QPixmap pm;
    if (!pm.load(path)) {
        // A file that is there but holds no picture is damaged content, not a missing file.
        if (QFileInfo(path).isFile())
            throw RtError(err::InvalidPicture, QStringLiteral("Invalid picture: %1").arg(path));
        throw RtError(err::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    }
    m_path = path;
    setPicture(pm);
}

void PictureBox::setPicture(const QPixmap& pm)
{
    m_pixmap = pm;
    m_scaleX = m_scaleY = 1;
    if (m_autoSize && !pm.isNull()) {
        m_width = Screen::toTwipsX(pm.width()) + 2 * borderPx() * Screen::TwipsPerPixelX();
        m_height = Screen::toTwipsY(pm.height()) + 2 * borderPx() * Screen::TwipsPerPixelY();
        applyGeometry();
    }
    refresh();
}

void PictureBox::showHeld(unsigned what)
{
    Control::showHeld(what);
    if (what & HeldPicture)
        refresh();
}

void PictureBox::refresh()
{
    if (hold(HeldPicture))
        return;
    auto* w = static_cast<QLabel*>(m_widget);
    const bool scaled = !m_stretch && (m_scaleX != 1 || m_scaleY != 1);
    if (m_pixmap.isNull() || !((m_stretch && m_width > 0 && m_height > 0) || scaled)) {
        m_shown = {};
        w->setPixmap(m_pixmap);
        return;
    }
    const int width = std::max(1, m_stretch ? Screen::toPixelsX(m_width) : (int)std::lround(m_pixmap.width() * m_scaleX));
    const int height =
        std::max(1, m_stretch ? Screen::toPixelsY(m_height) : (int)std::lround(m_pixmap.height() * m_scaleY));
    // One layout sets a picture's scale more than once, mostly to what it is: a picture shown
    // at this size already stays as it is, a rough one until the window's size settles.
    const bool moving = m_form && m_form->sizeMoving();
    if (m_shown.picture == m_pixmap.cacheKey() && m_shown.size == QSize(width, height) && (!m_shown.rough || moving))
        return;
    // A window opened again stretches the same picture (a loaded file is the same pixmap
    // while the file is unchanged) to the same sizes: each stretch is made once and kept in
    // the pixmap cache under the picture's key, which any change to the picture renews.
    const QString key = QStringLiteral("rt-stretched-%1-%2x%3").arg(m_pixmap.cacheKey()).arg(width).arg(height);
    QPixmap stretched;
    Shown now{m_pixmap.cacheKey(), QSize(width, height), false};
    if (!QPixmapCache::find(key, &stretched)) {
        if (moving) {
            // A window's frame dragged passes through a new size at every event, and a smooth
            // scale of a large picture at each costs about as much as laying out and painting
            // the rest of the window. The picture follows the drag roughly, unsmoothed and not
            // kept, and is scaled smooth once, when the size settles (sizeSettled).
            stretched = roughlyScaled(m_pixmap, QSize(width, height));
            now.rough = true;
        } else {
            stretched = m_pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPixmapCache::insert(key, stretched);
        }
    }
    m_shown = now;
    w->setPixmap(stretched);
}

void PictureBox::sizeSettled()
{
    if (m_shown.rough)
        refresh();
}

void PictureBox::setAutoSize(bool a)
{
    m_autoSize = a;
    if (a)
        setPicture(m_pixmap);
}

void PictureBox::setStretch(bool s)
{
    m_stretch = s;
    refresh();
}

void PictureBox::setPictureScale(double x, double y)
{
    if (x == m_scaleX && y == m_scaleY)
        return;
    m_scaleX = x;
    m_scaleY = y;
    if (!m_stretch)
        refresh();
}

void PictureBox::setBorderStyle(int s)
{
    m_borderStyle = s;
    applyBorder();
}

void PictureBox::setAppearance(int a)
{
    m_appearance = a;
    applyBorder();
}

int PictureBox::borderPx() const
{
    if (!m_borderStyle)
        return 0;
    return m_appearance == appearanceFlat ? 1 : 2;
}

// A flat border is one line on all four sides, in the colour of a window's frame whatever the
// box's colours: a sunken edge's light side vanishes on a white panel.
void PictureBox::applyBorder()
{
    auto* w = static_cast<QLabel*>(m_widget);
    if (!m_borderStyle)
        w->setFrameStyle(QFrame::NoFrame);
    else if (m_appearance == appearanceFlat)
        w->setFrameStyle(QFrame::Box | QFrame::Plain);
    else
        w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    w->setLineWidth(1);
    applyColors();
}

void PictureBox::setWidth(double v)
{
    Control::setWidth(v);
    if (m_stretch)
        refresh();
}

void PictureBox::setHeight(double v)
{
    Control::setHeight(v);
    if (m_stretch)
        refresh();
}

void PictureBox::Move(double left, double top, double width, double height)
{
    const double oldWidth = m_width, oldHeight = m_height;
    Control::Move(left, top, width, height);
    // A stretched picture fills the box at every size it is given.
    if (m_stretch && (m_width != oldWidth || m_height != oldHeight))
        refresh();
}

void PictureBox::applyColors()
{
    if (!m_widget)
        return;
    Control::applyColors();
    m_widget->setAutoFillBackground(!m_backStyleTransparent);
    // A plain frame is drawn in the widget's foreground colour.
    if (m_borderStyle && m_appearance == appearanceFlat) {
        QPalette pal = m_widget->palette();
        const QColor line = QApplication::palette().color(QPalette::WindowText);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, m_widget->foregroundRole(), line);
        if (pal != m_widget->palette())
            m_widget->setPalette(pal);
    }
}

Control* PictureBox::cloneElement(int index) const
{
    auto* c = new PictureBox(m_form, m_name, m_container, m_kind);
    copyCommonTo(c);
    c->setIndex(index);
    c->m_appearance = m_appearance;
    c->setBorderStyle(m_borderStyle);
    c->m_stretch = m_stretch;
    c->m_autoSize = m_autoSize;
    c->m_path = m_path;
    c->setPicture(m_pixmap);
    return c;
}

}  // namespace rt
