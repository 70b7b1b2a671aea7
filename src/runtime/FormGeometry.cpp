// The window's geometry and layout: where it stands and how large it is (Left, Top, Width,
// Height, and the inner ScaleWidth and ScaleHeight its controls are placed in), its window state,
// the least size it keeps, the base its layout is in proportion to and the scale its pictures are
// drawn at, and the area the window system gives it maximised. Everything is kept in twips; the
// window system is told whole pixels, and what it sizes on its own comes back as a Resize.
#include "runtime/Form.h"

#include "runtime/FormDetail.h"
#include "runtime/FormWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

int layoutPercent(double current, double base)
{
    if (base == 0)
        return 100;
    const double hundredfold = std::nearbyint(current * 100);
    if (!std::isfinite(hundredfold) || hundredfold < std::numeric_limits<std::int32_t>::min() ||
        hundredfold > std::numeric_limits<std::int32_t>::max())
        return 100;
    return (int)((std::int64_t)hundredfold / (std::int64_t)base);
}

QPoint Form::percentOfLayoutBase()
{
    const QSizeF base = m_layoutBase.value_or(QSizeF(0, 0));
    return QPoint(layoutPercent(ScaleWidth(), base.width()), layoutPercent(ScaleHeight(), base.height()));
}

double Form::pictureScale()
{
    const QPoint at = percentOfLayoutBase();
    // A window with no inner area shows no picture; it is drawn at the scale of the size the
    // window comes back at.
    if (at.x() <= 0 || at.y() <= 0)
        return std::min(m_designScaleX, m_designScaleY);
    return std::min(m_designScaleX * at.x() / 100.0, m_designScaleY * at.y() / 100.0);
}

QSizeF Form::boxPictureScale(int placedAcross, int placedDown)
{
    const QPoint at = percentOfLayoutBase();
    return QSizeF((double)at.x() / placedAcross, (double)at.y() / placedDown);
}

void Form::onWindowPlaced()
{
    // By the time the window system places a shown window its frame is known: windows loaded
    // later are sized with it, and a least size of the whole window leaves it out from now on.
    (void)frameMarginsPx();
    if (m_leastCountsFrame && m_window && m_windowState == vbNormal && !m_applyingGeometry)
        m_window->setMinimumSize(leastSizePx());
    followMaximisedArea();
}

void Form::noteMaximisedArea()
{
    // Until the window system has sized the window for its new state, the frame tells its area.
    m_givenArea = QSizeF();
    if (m_windowState == vbMaximized)
        m_maximisedArea = QSizeF(ScaleWidth(), ScaleHeight());
}

void Form::followMaximisedArea()
{
    if (!m_window || !m_visible || m_applyingGeometry || m_windowState != vbMaximized)
        return;
    const QSizeF area(ScaleWidth(), ScaleHeight());
    if (area == m_maximisedArea)
        return;
    m_maximisedArea = area;
    dispatch([this] { Form_Resize(); });
}

void Form::applyWindowGeometry()
{
    if (!m_window)
        return;
    m_applyingGeometry = true;
    // A window never grows past the screen, its frame and title bar included, as the window
    // system holds every window to: what does not fit is taken off the inner area.
    const QMargins f = frameMarginsPx();
    const int menuPx = menuBarPx();
    const int maxW = std::max(1, Screen::toPixelsX(Screen::Width()) - f.left() - f.right());
    const int maxH = std::max(1, Screen::toPixelsY(Screen::Height()) - f.top() - f.bottom() - menuPx);
    if (Screen::toPixelsX(m_clientWidth) > maxW)
        m_clientWidth = Screen::toTwipsX(maxW);
    if (Screen::toPixelsY(m_clientHeight) > maxH)
        m_clientHeight = Screen::toTwipsY(maxH);
    const QSizeF least = leastClientSize();
    m_clientWidth = std::max(m_clientWidth, least.width());
    m_clientHeight = std::max(m_clientHeight, least.height());
    const int w = std::max(1, Screen::toPixelsX(m_clientWidth));
    const int h = std::max(1, Screen::toPixelsY(m_clientHeight)) + menuPx;
    if (m_borderStyle == vbFixedSingle || m_borderStyle == vbFixedDialog) {
        m_window->setFixedSize(w, h);
    } else {
        if (!least.isEmpty())
            m_window->setMinimumSize(leastSizePx());
        m_window->resize(w, h);
    }
    m_window->move(Screen::toPixelsX(m_left), Screen::toPixelsY(m_top));
    m_applyingGeometry = false;
}

QSize Form::leastSizePx() const
{
    const QSizeF least = leastClientSize();
    return QSize(Screen::toPixelsX(least.width()), Screen::toPixelsY(least.height()) + menuBarPx());
}

QSizeF Form::leastClientSize() const
{
    if (m_leastWidth <= 0 || m_leastHeight <= 0)
        return QSizeF(0, 0);
    // A least size of the whole window leaves the frame's share of it out of the inner area.
    const double width = m_leastWidth - (m_leastCountsFrame ? frameExtraWidth() : 0);
    const double height = m_leastHeight - (m_leastCountsFrame ? frameExtraHeight() : 0);
    const QMargins f = frameMarginsPx();
    const int maxW = std::max(1, Screen::toPixelsX(Screen::Width()) - f.left() - f.right());
    const int maxH = std::max(1, Screen::toPixelsY(Screen::Height()) - f.top() - f.bottom() - menuBarPx());
    // As many whole pixels as the area takes, a part of one counted whole.
    const auto pixels = [](double twips, double perPixel) { return (int)std::ceil(twips / perPixel - 1e-6); };
    return QSizeF(Screen::toTwipsX(std::min(maxW, pixels(width, Screen::TwipsPerPixelX()))),
                  Screen::toTwipsY(std::min(maxH, pixels(height, Screen::TwipsPerPixelY()))));
}

void Form::setDesignClientSize(double widthTwips, double heightTwips)
{
    m_clientWidth = widthTwips;
    m_clientHeight = heightTwips;
}

int Form::WindowState()
{
    ensureLoaded();
    return m_windowState;
}

void Form::setWindowState(int state)
{
    ensureLoaded();
    if (state == m_windowState)
        return;
    m_windowState = state;
    if (m_window && m_visible) {
        m_window->suppressEvents = true;
        if (state == vbMaximized)
            m_window->showMaximized();
        else if (state == vbMinimized)
            m_window->showMinimized();
        else
            m_window->showNormal();
        m_window->suppressEvents = false;
    }
    noteMaximisedArea();
    // A window maximised, minimised or restored takes its new size at once, not by a drag.
    m_sizeMoving = false;
    dispatch([this] { Form_Resize(); });
}

double Form::Left() { ensureLoaded(); return m_left; }
double Form::Top() { ensureLoaded(); return m_top; }

// Width and Height are the outer size, frame and title bar included; ScaleWidth and
// ScaleHeight the inner area the controls are placed in.
double Form::Width()
{
    ensureLoaded();
    // A maximised window's side borders lie just off the screen.
    if (m_windowState == vbMaximized)
        return Screen::Width() + frameExtraWidth() - (frameMarginsPx().left() + frameMarginsPx().right()) * Screen::TwipsPerPixelX();
    return m_clientWidth + frameExtraWidth();
}

double Form::Height()
{
    ensureLoaded();
    if (m_windowState == vbMaximized)
        return Screen::Height();
    return m_clientHeight + frameExtraHeight();
}

double Form::ScaleWidth()
{
    ensureLoaded();
    if (m_windowState == vbMinimized)
        return 0;
    if (m_windowState == vbMaximized)
        return m_givenArea.isEmpty() ? Screen::Width() : m_givenArea.width();
    return m_clientWidth;
}

double Form::ScaleHeight()
{
    ensureLoaded();
    if (m_windowState == vbMinimized)
        return 0;
    if (m_windowState == vbMaximized && !m_givenArea.isEmpty())
        return m_givenArea.height();
    if (m_windowState == vbMaximized) {
        // Its borders lie just off the screen: the title bar drawn round it now and its menu bar
        // take what the screen's height loses.
        const QMargins f = frameDrawnNowPx().value_or(frameMarginsPx());
        return Screen::Height() - (f.top() - f.bottom() + menuBarPx()) * Screen::TwipsPerPixelY();
    }
    return m_clientHeight;
}

void Form::setLeft(double v) { ensureLoaded(); m_left = v; applyWindowGeometry(); }
void Form::setTop(double v) { ensureLoaded(); m_top = v; applyWindowGeometry(); }

void Form::resizeClient(double width, double height)
{
    const double oldWidth = m_clientWidth, oldHeight = m_clientHeight;
    if (width >= 0)
        m_clientWidth = std::max(0.0, width - frameExtraWidth());
    if (height >= 0)
        m_clientHeight = std::max(0.0, height - frameExtraHeight());
    applyWindowGeometry();
    // Resize comes with a change of size only: a size the screen holds the window back from
    // is no change, and a handler that asks for it again does not run once more.
    if (m_clientWidth != oldWidth || m_clientHeight != oldHeight)
        dispatch([this] { Form_Resize(); });
}

void Form::setWidth(double v)
{
    ensureLoaded();
    resizeClient(v, -1);
}

void Form::setHeight(double v)
{
    ensureLoaded();
    resizeClient(-1, v);
}

void Form::Move(double left, double top, double width, double height)
{
    ensureLoaded();
    m_left = left;
    m_top = top;
    if (width >= 0 || height >= 0)
        resizeClient(width, height);
    else
        applyWindowGeometry();
}

namespace {
// A drag's sizes come a frame or a few apart: a fifth of a second without one is a hand that
// has stopped.
constexpr int kSizeSettlesMs = 200;
}  // namespace

void Form::onWindowResized()
{
    // The frame a window system reports can lag behind the one it has drawn round a maximised
    // window, and nothing tells the window when the report catches up: its area is the one given.
    const bool sizedBySystem = detail::hasWindowSystem() || s_windowSystemSizes;
    if (m_windowState == vbMaximized && m_window && !m_applyingGeometry && sizedBySystem)
        m_givenArea = QSizeF(Screen::toTwipsX(m_window->centralWidget()->width()),
                             Screen::toTwipsY(m_window->centralWidget()->height()));
    if (m_windowState == vbMaximized)
        followMaximisedArea();
    if (!m_window || m_applyingGeometry || m_windowState != vbNormal)
        return;
    const QSize s = m_window->centralWidget()->size();
    const double w = Screen::toTwipsX(s.width()), h = Screen::toTwipsY(s.height());
    const bool same =
        std::abs(w - m_clientWidth) < Screen::TwipsPerPixelX() && std::abs(h - m_clientHeight) < Screen::TwipsPerPixelY();
    if (!same) {
        m_clientWidth = w;
        m_clientHeight = h;
    }
    askForLeastSize();
    // A size given at once has had its own Resize.
    if (m_window->centralWidget()->size() != s)
        return;
    if (!same) {
        m_sizeMoving = sizeSettleTimer().isWaiting();
        sizeSettleTimer().start(kSizeSettlesMs);
        dispatch([this] { Form_Resize(); });
    }
}

void Form::askForLeastSize()
{
    const QSize least = m_window ? m_window->size().expandedTo(m_window->minimumSize()) : QSize();
    if (m_window && m_windowState == vbNormal && least != m_window->size())
        m_window->resize(least);
}

SingleShot& Form::sizeSettleTimer()
{
    if (!m_sizeSettle)
        m_sizeSettle = std::make_unique<SingleShot>([this] {
            m_sizeMoving = false;
            askForLeastSize();
            for (Control* c : m_controls)
                if (c->kind() == ControlKind::PictureBox || c->kind() == ControlKind::Image)
                    static_cast<PictureBox*>(c)->sizeSettled();
        });
    return *m_sizeSettle;
}

void Form::onWindowStateChanged()
{
    if (!m_window)
        return;
    const Qt::WindowStates st = m_window->windowState();
    const int state = (st & Qt::WindowMinimized) ? vbMinimized : (st & Qt::WindowMaximized) ? vbMaximized : vbNormal;
    if (state == m_windowState)
        return;
    m_windowState = state;
    noteMaximisedArea();
    m_sizeMoving = false;
    dispatch([this] { Form_Resize(); });
}

}  // namespace rt
