/*
 * Clicks a part of a scroll bar at the spot the bar's own style reports for it, so the click lands
 * wherever the current style draws that part.
 */
#include "support/ScrollBars.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

bool clickBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
    // An empty rectangle means the style draws no such part now.
    if (r.isEmpty())
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    return true;
}
