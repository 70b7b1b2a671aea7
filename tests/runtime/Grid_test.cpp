// The flex grid: its size and fixed rows, the current cell and its colours, the format string,
// rows added and removed, and what a candidate's clicks do.
#include "runtime/Grid.h"

#include "runtime/Form.h"
#include "runtime/Screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QWheelEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>

#include <functional>
#include <QToolTip>

namespace {

class FrmGridHost : public rt::Form {
public:
    FrmGridHost() : rt::Form(QStringLiteral("frmGridHost")) {}
    rt::Ctl<rt::Grid> grdList{this};

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        auto* g = design(grdList, "grdList", nullptr, 120, 120, 5000, 3000);
        g->setFont(QStringLiteral("Arial"), 10);
    }
};

FrmGridHost frmGridHost;

// A grid between two buttons, as the windows place their lists among their commands.
class FrmGridAmong : public rt::Form {
public:
    FrmGridAmong() : rt::Form(QStringLiteral("frmGridAmong")) {}
    rt::Ctl<rt::CommandButton> cmdBefore{this};
    rt::Ctl<rt::Grid> grdList{this};
    rt::Ctl<rt::CommandButton> cmdAfter{this};

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        design(cmdBefore, "cmdBefore", nullptr, 120, 120, 1200, 375)->setCaption(QStringLiteral("Before"));
        auto* g = design(grdList, "grdList", nullptr, 120, 600, 5000, 2400);
        g->setFont(QStringLiteral("Arial"), 10);
        design(cmdAfter, "cmdAfter", nullptr, 120, 3300, 1200, 375)->setCaption(QStringLiteral("After"));
    }
};

FrmGridAmong frmGridAmong;

// A key pressed on a control that has the focus, as the candidate presses it.
void pressOn(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, key, modifiers);
}

class GridTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        rt::Form::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    rt::Grid* grid() { return frmGridHost.grdList.operator->(); }
    QTableWidget* table() { return static_cast<QTableWidget*>(grid()->widget()); }

    template <class Fn>
    int errorOf(Fn&& fn)
    {
        try {
            fn();
        } catch (const rt::RtError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(GridTest, StartsAsTwoByTwoWithOneFixedRowAndColumn)
{
    rt::Grid* g = grid();
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 2);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->columnCount(), 2);
}

TEST_F(GridTest, TheFormatStringHeadsAlignsAndSizesTheColumns)
{
    rt::Grid* g = grid();
    g->setFixedCols(0);
    g->setFormatString(QStringLiteral("<Name          |^Mid|>Score   ;first|second|third"));
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->Rows(), 4);  // the heading and three headed rows
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Name          "));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Mid"));
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Score   "));
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("third"));
    EXPECT_EQ(g->ColAlignment(0), rt::flexAlignLeftCenter);
    EXPECT_EQ(g->ColAlignment(1), rt::flexAlignCenterCenter);
    EXPECT_EQ(g->ColAlignment(2), rt::flexAlignRightCenter);
    EXPECT_EQ(table()->item(2, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The blanks after a heading are part of its width.
    EXPECT_GT(g->ColWidth(0), g->ColWidth(2));
    EXPECT_GT(g->ColWidth(2), g->ColWidth(1));
    EXPECT_EQ(g->FormatString(), QStringLiteral("<Name          |^Mid|>Score   ;first|second|third"));
}

TEST_F(GridTest, GrowingKeepsTextAndShrinkingPullsTheCurrentCellBack)
{
    rt::Grid* g = grid();
    g->setCols(3);
    g->setRows(5);
    g->setTextMatrix(4, 2, QStringLiteral("corner"));
    g->setTextMatrix(1, 1, QStringLiteral("kept"));
    g->setRow(4);
    g->setCol(2);
    EXPECT_EQ(g->Text(), QStringLiteral("corner"));
    g->setRows(3);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    g->setRows(6);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("kept"));
    EXPECT_EQ(g->TextMatrix(4, 2), QString());  // dropped cells come back empty
    g->Clear();
    EXPECT_EQ(g->TextMatrix(1, 1), QString());
    EXPECT_EQ(g->Rows(), 6);
}

TEST_F(GridTest, CellsOutsideTheGridAreRefusedWithTheirNumbers)
{
    rt::Grid* g = grid();
    g->setRows(3);
    g->setCols(2);
    EXPECT_EQ(errorOf([&] { g->setRow(3); }), 30009);
    EXPECT_EQ(errorOf([&] { g->setCol(-1); }), 30010);
    EXPECT_EQ(errorOf([&] { g->TextMatrix(0, 2); }), 381);
    EXPECT_EQ(errorOf([&] { g->setTextMatrix(5, 0, "x"); }), 381);
    EXPECT_EQ(errorOf([&] { g->setRows(0); }), 380);  // fewer rows than fixed ones
    EXPECT_EQ(errorOf([&] { g->setFixedRows(4); }), 380);
    EXPECT_EQ(g->Rows(), 3);
}

TEST_F(GridTest, TheCurrentCellCarriesItsOwnColoursAndHeadingsTheFixedOnes)
{
    rt::Grid* g = grid();
    g->setRows(3);
    g->setRow(2);
    g->setCol(1);
    EXPECT_EQ(g->CellBackColor(), rt::syscolor::WindowBackground);
    g->setCellBackColor(0xC0FFC0);
    g->setCellForeColor(rt::vbRed);
    EXPECT_EQ(g->CellBackColor(), 0xC0FFC0u);
    EXPECT_EQ(g->CellForeColor(), rt::vbRed);
    EXPECT_EQ(table()->item(2, 1)->background().color(), rt::toQColor(0xC0FFC0));
    g->setRow(0);
    EXPECT_EQ(g->CellBackColor(), rt::syscolor::ButtonFace);
    g->setRow(1);
    EXPECT_EQ(g->CellBackColor(), rt::syscolor::WindowBackground);
    // Fixed cells cannot be selected; the others can.
    EXPECT_FALSE(table()->item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(table()->item(2, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(table()->item(2, 1)->flags() & Qt::ItemIsSelectable);
}

TEST_F(GridTest, RowsAreAddedAndRemovedButTheLastOrdinaryRowStays)
{
    rt::Grid* g = grid();
    g->setFixedCols(0);
    g->setCols(3);
    g->AddItem(QStringLiteral("a\tb\tc"));
    g->AddItem(QStringLiteral("first"), 1);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("first"));
    EXPECT_EQ(g->TextMatrix(1, 1), QString());
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("c"));
    g->RemoveItem(1);
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("b"));
    g->RemoveItem(1);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("a"));
    EXPECT_EQ(errorOf([&] { g->RemoveItem(1); }), 30015);
    EXPECT_EQ(g->Rows(), 2);
}

TEST_F(GridTest, AClickMakesAnOrdinaryCellCurrentButNeverAHeading)
{
    rt::Grid* g = grid();
    g->setRows(4);
    g->setCols(3);
    QStringList events;
    g->Click = [&] { events << QStringLiteral("Click %1,%2").arg(g->Row()).arg(g->Col()); };
    g->DblClick = [&] { events << QStringLiteral("DblClick %1,%2").arg(g->Row()).arg(g->Col()); };
    g->RowColChange = [&] { events << QStringLiteral("RowColChange"); };
    EXPECT_FALSE(g->userClickCell(2, 2));  // not on screen yet
    frmGridHost.Show();
    EXPECT_TRUE(g->userClickCell(2, 2));
    EXPECT_TRUE(g->userClickCell(0, 1));  // heading: Click, but the current cell stays
    EXPECT_TRUE(g->userDblClickCell(3, 1));
    EXPECT_FALSE(g->userClickCell(9, 1));
    EXPECT_EQ(events, QStringList({"RowColChange", "Click 2,2", "Click 2,2", "RowColChange", "Click 3,1",
                                   "DblClick 3,1"}));
    EXPECT_EQ(table()->currentRow(), 3);
    EXPECT_EQ(table()->currentColumn(), 1);
}

TEST_F(GridTest, CodeMovingTheCurrentCellNeitherScrollsNorHighlights)
{
    rt::Grid* g = grid();
    g->setRows(60);
    frmGridHost.Show();
    g->setRow(55);
    g->setCol(1);
    EXPECT_EQ(table()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(table()->selectedItems().isEmpty());
    EXPECT_EQ(table()->currentRow(), 55);
    // A candidate's click does select the cell.
    ASSERT_TRUE(g->userClickCell(3, 1));
    EXPECT_EQ(table()->selectedItems().size(), 1);
    EXPECT_EQ(table()->selectedItems().front()->row(), 3);
}

// A text too wide for its cell ends in "..." and the pointer resting on the cell shows the
// whole text; a text that fits, blanks at its end or not, shows whole and has no tip.
TEST_F(GridTest, ATextTooWideForItsCellShowsWholeInATip)
{
    rt::Grid* g = grid();
    frmGridHost.Show();
    g->setFormatString(QStringLiteral("<Short  |<Name   "));
    g->setRows(3);
    const QString longText = QStringLiteral("A question text far too long for <its> column & more");
    g->setTextMatrix(1, 1, longText);
    g->setTextMatrix(2, 1, QStringLiteral("Ok"));
    struct Case {
        int row, col;
        QString tip;
    };
    // (A tip once shown fades out in its own time: the cells without one come first.)
    const std::vector<Case> cases = {
        {2, 1, QString()},
        {0, 0, QString()},  // a heading that fits but for its trailing blanks
        {1, 1, longText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.col);
        QTableWidget* t = table();
        const QPoint at = t->visualItemRect(t->item(c.row, c.col)).center();
        QHelpEvent help(QEvent::ToolTip, at, t->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(t->viewport(), &help);
        if (c.tip.isEmpty()) {
            EXPECT_FALSE(QToolTip::isVisible());
        } else {
            ASSERT_TRUE(QToolTip::isVisible());
            QTextDocument shown;
            shown.setHtml(QToolTip::text());
            EXPECT_EQ(shown.toPlainText(), c.tip);
        }
    }
    // A grid with a tip of its own shows it under the whole text.
    g->setToolTipText(QStringLiteral("Double click to open"));
    QTableWidget* t = table();
    const QPoint at = t->visualItemRect(t->item(1, 1)).center();
    QHelpEvent help(QEvent::ToolTip, at, t->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(t->viewport(), &help);
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText(), longText + "\nDouble click to open");
    QToolTip::hideText();
}

// Where a row stands follows the scrolling, which the grid reports.
TEST_F(GridTest, RowPositionsFollowTheScrollingWhichIsReported)
{
    rt::Grid* g = grid();
    frmGridHost.Show();
    g->setRows(60);
    int scrolls = 0;
    g->Scroll = [&scrolls] { ++scrolls; };
    const double firstRow = g->RowPos(1);
    EXPECT_NEAR(firstRow, g->RowHeight(0), rt::Screen::TwipsPerPixelY() * 2);
    EXPECT_TRUE(g->RowIsVisible(1));
    EXPECT_FALSE(g->RowIsVisible(59));
    EXPECT_LT(g->Height(), g->fullHeight());

    table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
    EXPECT_GT(scrolls, 0);
    EXPECT_TRUE(g->RowIsVisible(59));
    EXPECT_FALSE(g->RowIsVisible(1));
    EXPECT_LT(g->RowPos(1), firstRow);
    EXPECT_LE(g->RowPos(59) + g->RowHeight(59), g->Height());
}


// What the grid shows at a point of its own (pixels from its outer corner), as painted.
QColor shownAt(rt::Grid* g, QPoint at) { return g->widget()->grab().toImage().pixelColor(at); }

// The heading row stays at the top of the grid whatever scrolls the rows or resizes the grid;
// the rows pass beneath it, and a row under it is out of sight.
TEST_F(GridTest, TheFixedRowStaysAtTheTopWhateverScrollsTheRowsOrResizesTheGrid)
{
    rt::Grid* g = grid();
    g->setFixedCols(0);
    g->setFormatString(QStringLiteral("<No  |<Name                    "));
    g->setRows(40);
    for (int r = 1; r < 40; ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    frmGridHost.Show();
    QTableWidget* t = table();
    const double headingTop = g->RowPos(0);
    const int frame = t->frameWidth();
    // Right of the heading's text, where only the fixed colour shows.
    const QPoint inHeading(frame + t->columnWidth(0) + t->columnWidth(1) - 6, frame + t->rowHeight(0) / 2);
    QScrollBar* bar = t->verticalScrollBar();
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"the bar to its end", [&] { bar->setValue(bar->maximum()); }},
        {"the wheel over the heading, back up",
         [&] {
             bar->setValue(5);
             QWidget* heading = t->childAt(inHeading);
             ASSERT_NE(heading, nullptr);
             const QPoint at = heading->mapFrom(t, inHeading);
             QWheelEvent wheel(at, heading->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(heading, &wheel);
             EXPECT_LT(bar->value(), 5);
         }},
        {"the grid made shorter, scrolled", [&] { g->setHeight(g->Height() / 2); bar->setValue(bar->maximum()); }},
        {"the grid made taller again", [&] { g->setHeight(g->Height() * 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(g->RowPos(0), headingTop);
        EXPECT_TRUE(g->RowIsVisible(0));
        EXPECT_EQ(shownAt(g, inHeading), rt::toQColor(g->BackColorFixed()));
        // The first row in sight stands whole right under the heading, also scrolled to the
        // end; the one before it has passed beneath the heading, out of sight.
        int first = 1;
        while (first < 40 && !g->RowIsVisible(first))
            ++first;
        ASSERT_LT(first, 40);
        const double headingBottom = headingTop + g->RowHeight(0);
        EXPECT_EQ(g->RowPos(first), headingBottom);
        EXPECT_EQ(shownAt(g, t->viewport()->mapTo(t, QPoint(inHeading.x() - frame, t->rowViewportPosition(first) + 2))),
                  rt::toQColor(g->BackColor()));
        if (first > 1) {
            EXPECT_FALSE(g->RowIsVisible(first - 1));
        }
    }
}

// A candidate moving up through the rows brings each one into sight below the heading, and a
// click on the heading gives the grid the focus but leaves the current cell where it was.
TEST_F(GridTest, KeysBringTheCurrentRowOutFromUnderTheHeading)
{
    rt::Grid* g = grid();
    g->setFixedCols(0);
    g->setRows(40);
    frmGridHost.Show();
    frmGridHost.window()->activateWindow();
    QApplication::setActiveWindow(frmGridHost.window());
    QTableWidget* t = table();
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
    int first = 1;
    while (!g->RowIsVisible(first))
        ++first;
    ASSERT_GT(first, 2);
    ASSERT_TRUE(g->userClickCell(first, 1));
    t->setFocus();
    for (int row = first - 1; row >= first - 2; --row) {
        QTest::keyClick(t, Qt::Key_Up);
        EXPECT_EQ(g->Row(), row);
        EXPECT_TRUE(g->RowIsVisible(row));
    }
    QTest::keyClick(t, Qt::Key_PageUp);
    EXPECT_TRUE(g->RowIsVisible(g->Row()));

    int clicks = 0;
    g->Click = [&clicks] { ++clicks; };
    const int before = g->Row();
    const int frame = t->frameWidth();
    const QPoint inHeading(frame + 8, frame + t->rowHeight(0) / 2);
    QWidget* heading = t->childAt(inHeading);
    ASSERT_NE(heading, nullptr);
    t->clearFocus();
    QTest::mouseClick(heading, Qt::LeftButton, {}, heading->mapFrom(t, inHeading));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g->MouseRow(), 0);
    EXPECT_EQ(g->Row(), before);
    EXPECT_TRUE(t->hasFocus());
}

// Where code puts the current cell nothing shows: a grid filled from the top ends with its last
// row current, which the candidate never chose. The cell the candidate moves to shows as current.
TEST_F(GridTest, OnlyACellTheCandidateMovedToShowsAsCurrent)
{
    rt::Grid* g = grid();
    g->setFixedCols(0);
    g->setRows(4);
    frmGridHost.Show();
    frmGridHost.window()->activateWindow();
    QApplication::setActiveWindow(frmGridHost.window());
    // Keyboard focus shows where the candidate uses the keyboard.
    frmGridHost.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    QTableWidget* t = table();
    g->setRow(3);
    g->setCol(1);
    t->setFocus();
    ASSERT_TRUE(t->hasFocus());
    auto cellShown = [&](int r, int c) {
        const QRect cell = t->visualRect(t->model()->index(r, c));
        return shownAt(g, t->viewport()->mapTo(t, QPoint(cell.right() - 4, cell.center().y())));
    };
    const QColor plain = rt::toQColor(g->BackColor());
    EXPECT_EQ(cellShown(3, 1), plain);
    QTest::keyClick(t, Qt::Key_Up);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_NE(cellShown(2, 1), plain);
    EXPECT_EQ(cellShown(3, 1), plain);
    // Code moving it again takes the mark away.
    g->setRow(1);
    EXPECT_EQ(cellShown(1, 1), plain);
    EXPECT_EQ(cellShown(2, 1), plain);
}

// Tab belongs to the window, as on the grid the windows were designed with: Tab, Shift+Tab and
// their Ctrl forms take the focus to the next or previous control, and the arrows move between
// the cells.
TEST_F(GridTest, TabLeavesTheGridAndTheArrowsMoveBetweenItsCells)
{
    rt::Grid* g = frmGridAmong.grdList.operator->();
    g->setRows(6);
    g->setCols(4);
    frmGridAmong.Show();
    frmGridAmong.window()->activateWindow();
    QApplication::setActiveWindow(frmGridAmong.window());
    QWidget* cells = g->widget();
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        rt::CommandButton* lands;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, frmGridAmong.cmdAfter.operator->()},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, frmGridAmong.cmdBefore.operator->()},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, frmGridAmong.cmdAfter.operator->()},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         frmGridAmong.cmdBefore.operator->()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cells->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(cells->hasFocus());
        QTest::keyClick(cells, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.lands->widget());
    }
    // Back into the grid from either side, and the arrows walk its cells.
    pressOn(frmGridAmong.cmdBefore->widget(), Qt::Key_Tab);
    ASSERT_TRUE(cells->hasFocus());
    g->setRow(2);
    g->setCol(1);
    QTest::keyClick(cells, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 3);
    QTest::keyClick(cells, Qt::Key_Right);
    EXPECT_EQ(g->Col(), 2);
    QTest::keyClick(cells, Qt::Key_Up);
    QTest::keyClick(cells, Qt::Key_Left);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(cells->hasFocus());
    pressOn(frmGridAmong.cmdAfter->widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(cells->hasFocus());
}

// A list filled from the top ends with its last row current, out of sight, in a column scrolled
// off to the right. When the keys, or the window's opening, bring the focus to the grid, the
// current cell is the first cell in view and shows as current; the first Down moves on from it.
// A cell in view that code left current stays current, and shows as current too.
TEST_F(GridTest, TheFocusComesToACellTheCandidateSees)
{
    struct Case {
        const char* what;
        int leftRow;  // where code leaves the current cell: the last row, or one in view
        std::function<void(QWidget* cells)> focus;
        int expectRow;  // -1: the first row in view
        bool marked;
    };
    const Case cases[] = {
        {"Tab from the control before", -1, [](QWidget*) { pressOn(frmGridAmong.cmdBefore->widget(), Qt::Key_Tab); },
         -1, true},
        {"Shift+Tab from the control after", -1,
         [](QWidget*) { pressOn(frmGridAmong.cmdAfter->widget(), Qt::Key_Backtab, Qt::ShiftModifier); }, -1,
         true},
        {"the window opens with the focus in the grid", -1,
         [](QWidget* cells) {
             QApplication::setActiveWindow(nullptr);
             cells->setFocus(Qt::OtherFocusReason);
             QApplication::setActiveWindow(frmGridAmong.window());
         },
         -1, true},
        {"Tab to a cell in view", 2, [](QWidget*) { pressOn(frmGridAmong.cmdBefore->widget(), Qt::Key_Tab); },
         2, true},
        {"the window opens on a cell in view", 2,
         [](QWidget* cells) {
             QApplication::setActiveWindow(nullptr);
             cells->setFocus(Qt::OtherFocusReason);
             QApplication::setActiveWindow(frmGridAmong.window());
         },
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Grid* g = frmGridAmong.grdList.operator->();
        g->setFixedCols(0);
        g->setRows(100);
        g->setCols(3);
        g->setColWidth(1, 20000);  // the text column runs far past the grid's right edge
        for (int r = 1; r < 100; ++r)
            g->setTextMatrix(r, 0, QString::number(r));
        frmGridAmong.Show();
        frmGridAmong.window()->activateWindow();
        QApplication::setActiveWindow(frmGridAmong.window());
        frmGridAmong.cmdBefore->widget()->setFocus(Qt::OtherFocusReason);
        g->setRow(c.leftRow < 0 ? 99 : c.leftRow);
        g->setCol(c.leftRow < 0 ? 2 : 0);
        int changes = 0;
        g->RowColChange = [&changes] { ++changes; };
        QTableWidget* t = static_cast<QTableWidget*>(g->widget());
        c.focus(t);
        ASSERT_TRUE(t->hasFocus());
        const int expected = c.expectRow < 0 ? 1 : c.expectRow;
        EXPECT_EQ(g->Row(), expected);
        EXPECT_EQ(g->Col(), 0);
        EXPECT_TRUE(g->RowIsVisible(g->Row()));
        EXPECT_EQ(changes, c.leftRow < 0 ? 1 : 0);
        EXPECT_TRUE(t->selectedItems().isEmpty());
        const QRect cell = t->visualRect(t->model()->index(g->Row(), 0));
        const QColor shown = shownAt(g, t->viewport()->mapTo(t, QPoint(cell.center().x(), cell.center().y())));
        if (c.marked)
            EXPECT_NE(shown, rt::toQColor(g->BackColor()));
        else
            EXPECT_EQ(shown, rt::toQColor(g->BackColor()));
        QTest::keyClick(t, Qt::Key_Down);
        EXPECT_EQ(g->Row(), expected + 1);
        frmGridAmong.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
