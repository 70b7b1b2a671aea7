// The scroll bar a candidate reaches with Tab: it comes after the controls of its panel, a hidden
// or disabled bar is passed over, its keys step it as its arrows and track do (each step raising
// Change), and its focus shows as a frame.
#include "runtime/ScrollBar.h"

#include "runtime/Form.h"
#include "support/ScrollBars.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <vector>

namespace {

// A panel whose bar is designed before the controls inside it, a panel of labels only with its
// own bar, and a button after both.
class FrmPanels : public rt::Form {
public:
    FrmPanels() : rt::Form(QStringLiteral("frmPanels")) {}
    rt::Ctl<rt::CommandButton> cmdFirst{this};
    rt::Ctl<rt::Frame> fraAnswers{this};
    rt::Ctl<rt::ScrollBar> vsbAnswers{this};
    rt::Ctl<rt::TextBox> txtAnswer{this};
    rt::Ctl<rt::CheckBox> chkAnswer{this};
    rt::Ctl<rt::Frame> fraText{this};
    rt::Ctl<rt::ScrollBar> vsbText{this};
    rt::Ctl<rt::Label> lblText{this};
    rt::Ctl<rt::CommandButton> cmdLast{this};
    std::vector<int> changedAt;

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 5000);
        design(cmdFirst, "cmdFirst", nullptr, 120, 120, 1200, 375)->setCaption(QStringLiteral("First"));
        auto* answers = design(fraAnswers, "fraAnswers", nullptr, 120, 600, 5000, 1800);
        auto* bar = design(vsbAnswers, "vsbAnswers", answers, 4700, 0, 255, 1800, true);
        design(txtAnswer, "txtAnswer", answers, 120, 240, 2400, 375);
        design(chkAnswer, "chkAnswer", answers, 120, 840, 2400, 375)->setCaption(QStringLiteral("Sure"));
        auto* text = design(fraText, "fraText", nullptr, 120, 2520, 5000, 1800);
        auto* textBar = design(vsbText, "vsbText", text, 4700, 0, 255, 1800, true);
        design(lblText, "lblText", text, 120, 120, 4000, 1500)->setCaption(QStringLiteral("Read me"));
        design(cmdLast, "cmdLast", nullptr, 120, 4440, 1200, 375)->setCaption(QStringLiteral("Last"));
        for (rt::ScrollBar* b : {bar, textBar}) {
            b->setMax(20);
            b->setSmallChange(3);
            b->setLargeChange(7);
            b->setTabStop(true);
        }
        bar->Change = [this] { changedAt.push_back(vsbAnswers->Value()); };
        rt::placeBarsAfterPanelStops(*this);
    }
};

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frm.Show();
        frm.window()->activateWindow();
        QApplication::setActiveWindow(frm.window());
    }
    void TearDown() override
    {
        frm.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Tab, or Shift+Tab, pressed in a control: the widget the focus lands on.
    QWidget* tabFrom(rt::Control* from, bool back = false)
    {
        from->widget()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from->widget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    }
    FrmPanels frm;
};

TEST_F(ScrollBarTest, TabReachesAShownBarAfterThePanelsControlsAndPassesAHiddenOrDisabledOne)
{
    QWidget* bar = frm.vsbAnswers->widget();
    EXPECT_EQ(tabFrom(frm.txtAnswer.operator->()), frm.chkAnswer->widget());
    EXPECT_EQ(tabFrom(frm.chkAnswer.operator->()), bar);
    // A panel without controls that take the focus keeps its bar where it was designed.
    EXPECT_EQ(tabFrom(frm.vsbAnswers.operator->()), frm.vsbText->widget());
    EXPECT_EQ(tabFrom(frm.vsbText.operator->()), frm.cmdLast->widget());
    EXPECT_EQ(tabFrom(frm.vsbText.operator->(), true), bar);
    EXPECT_EQ(tabFrom(frm.vsbAnswers.operator->(), true), frm.chkAnswer->widget());

    struct Case {
        const char* what;
        bool visible, enabled, tabStop;
    };
    for (const Case& c : {Case{"hidden", false, true, true}, Case{"disabled", true, false, true},
                          Case{"no tab stop", true, true, false}}) {
        SCOPED_TRACE(c.what);
        frm.vsbAnswers->setVisible(c.visible);
        frm.vsbAnswers->setEnabled(c.enabled);
        frm.vsbAnswers->setTabStop(c.tabStop);
        EXPECT_EQ(tabFrom(frm.chkAnswer.operator->()), frm.vsbText->widget());
        EXPECT_EQ(tabFrom(frm.vsbText.operator->(), true), frm.chkAnswer->widget());
        frm.vsbAnswers->setVisible(true);
        frm.vsbAnswers->setEnabled(true);
        frm.vsbAnswers->setTabStop(true);
    }
    EXPECT_EQ(tabFrom(frm.chkAnswer.operator->()), bar);
    EXPECT_TRUE(frm.changedAt.empty());
}

// Each key moves the bar as its arrow or its track does under the mouse, from the same value, and
// raises Change once when the value moves; Home and End go to Min and Max.
TEST_F(ScrollBarTest, TheKeysStepTheBarAsItsArrowsAndTrackDo)
{
    struct Case {
        Qt::Key key;
        int from, to;
        QStyle::SubControl mouse;  // what the mouse clicks for the same step; SC_None: no click
    };
    const Case cases[] = {
        {Qt::Key_Down, 5, 8, QStyle::SC_ScrollBarAddLine},
        {Qt::Key_Right, 5, 8, QStyle::SC_ScrollBarAddLine},
        {Qt::Key_Up, 5, 2, QStyle::SC_ScrollBarSubLine},
        {Qt::Key_Left, 5, 2, QStyle::SC_ScrollBarSubLine},
        {Qt::Key_PageDown, 5, 12, QStyle::SC_ScrollBarAddPage},
        {Qt::Key_PageUp, 10, 3, QStyle::SC_ScrollBarSubPage},
        {Qt::Key_PageDown, 18, 20, QStyle::SC_ScrollBarAddPage},
        {Qt::Key_Up, 1, 0, QStyle::SC_ScrollBarSubLine},
        {Qt::Key_Down, 20, 20, QStyle::SC_ScrollBarAddLine},
        {Qt::Key_End, 5, 20, QStyle::SC_None},
        {Qt::Key_Home, 5, 0, QStyle::SC_None},
        {Qt::Key_Home, 0, 0, QStyle::SC_None},
    };
    rt::ScrollBar* bar = frm.vsbAnswers.operator->();
    auto* w = static_cast<QScrollBar*>(bar->widget());
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 from %2").arg(QKeySequence(c.key).toString()).arg(c.from).toStdString());
        bar->setValue(c.from);
        frm.changedAt.clear();
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
        QTest::keyClick(w, c.key);
        EXPECT_EQ(bar->Value(), c.to);
        EXPECT_EQ(frm.changedAt, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
        if (c.mouse == QStyle::SC_None)
            continue;
        bar->setValue(c.from);
        frm.changedAt.clear();
        ASSERT_TRUE(clickBarPart(w, c.mouse));
        EXPECT_EQ(bar->Value(), c.to) << "by the mouse";
        EXPECT_EQ(frm.changedAt, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to}) << "by the mouse";
    }
}

// The focus shows as a frame in the selection colour round the bar, in a picture of the window
// too, and goes with the focus.
TEST_F(ScrollBarTest, TheBarWithTheFocusShowsAFrame)
{
    QWidget* w = frm.vsbText->widget();
    const QColor frame = w->palette().color(QPalette::Active, QPalette::Highlight);
    auto edges = [&] {
        const QImage shown = frm.window()->grab().toImage();
        const QPoint at = w->mapTo(frm.window(), QPoint(0, 0));
        std::vector<QColor> out;
        for (const QPoint p : {QPoint(0, w->height() / 2), QPoint(w->width() - 1, w->height() / 2),
                               QPoint(w->width() / 2, 0), QPoint(w->width() / 2, w->height() - 1)})
            out.push_back(shown.pixelColor(at + p));
        return out;
    };
    frm.cmdFirst->widget()->setFocus(Qt::OtherFocusReason);
    for (const QColor& c : edges())
        EXPECT_NE(c, frame);
    EXPECT_EQ(tabFrom(frm.vsbAnswers.operator->()), w);
    for (const QColor& c : edges())
        EXPECT_EQ(c, frame);
    QTest::keyClick(w, Qt::Key_Tab);
    for (const QColor& c : edges())
        EXPECT_NE(c, frame);
}

}  // namespace
