#pragma once
// The flex grid: a table of plain-text cells with fixed (heading) rows and columns on top and
// to the left, a current cell (Row, Col) that the cell properties act on, and a format string
// that heads and sizes the columns in one go. Cells never interpret their text: a name from
// the database shows exactly as stored. The arrow keys move between the cells; Tab and Shift+Tab
// (with Ctrl too) move on to the next or previous control, as a grid among a window's commands.
#include "runtime/Control.h"

#include <QPixmap>

#include <functional>
#include <vector>

class QTableView;
class QTableWidgetItem;

namespace rt {

// Alignments: of columns (ColAlignment and the "<", "^", ">" of a format string, which use the
// three "Center" values) and of cell pictures (all nine).
enum GridAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
};

class Grid : public Control {
public:
    // Error numbers the grid raises: 380 (Invalid property value) for a count or width out of
    // range, 381 for a cell outside the grid, 30009 / 30010 for a current row / column outside
    // it, 30015 for removing the last row that is not fixed.
    static constexpr int kInvalidPropertyValue = 380;
    static constexpr int kSubscriptOutOfRange = 381;
    static constexpr int kInvalidRowValue = 30009;
    static constexpr int kInvalidColValue = 30010;
    static constexpr int kCannotRemoveLastNonFixedRow = 30015;

    Grid(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Grid; }

    // The size of the table. Growing adds empty cells; shrinking drops the cells beyond the
    // new edge and pulls the current cell back inside. Fewer rows (columns) than fixed ones is
    // refused (380).
    int Rows() const { return m_rows; }
    void setRows(int n);
    int Cols() const { return m_cols; }
    void setCols(int n);
    // Heading rows at the top and heading columns at the left, painted in the fixed colours;
    // the candidate cannot make them current. At most Rows (Cols), else 380.
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // The current cell. Any cell of the grid may be made current by code (fixed ones too, as
    // the windows do to write their headings); outside the grid raises 30009 / 30010.
    int Row() const { return m_row; }
    void setRow(int r);
    int Col() const { return m_col; }
    void setCol(int c);
    // The text of the current cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& t) { setTextMatrix(m_row, m_col, t); }
    // Any cell's text; outside the grid raises 381.
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& t);

    // Widths and heights in twips.
    double ColWidth(int c) const;
    void setColWidth(int c, double twips);
    double RowHeight(int r) const;
    void setRowHeight(int r, double twips);
    int ColAlignment(int c) const;
    void setColAlignment(int c, int alignment);
    // Where row r stands now, in twips from the grid's top edge (scrolling moves it), and
    // whether the whole row is in view. Outside the grid raises 381.
    double RowPos(int r) const;
    bool RowIsVisible(int r) const;
    // The rows' total height with the grid's border: the height that shows every row.
    double fullHeight() const;

    // Colours of the current cell. A cell that was never given its own colour reads as the
    // colour it shows: the grid's BackColor / ForeColor, or the fixed colours for heading cells.
    OleColor CellBackColor() const;
    void setCellBackColor(OleColor c);
    OleColor CellForeColor() const;
    void setCellForeColor(OleColor c);
    // A picture of the current cell, drawn over the cell at its picture alignment (left and
    // vertically centred unless set); a null pixmap takes it away. It stays with its cell when
    // rows are added or removed, and is not scaled: a cell smaller than the picture cuts it.
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap& picture);
    int CellPictureAlignment() const;
    void setCellPictureAlignment(int alignment);
    OleColor BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(OleColor c);
    OleColor ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(OleColor c);

    // "<Heading|^Heading|>Heading;row heading|row heading": one column per "|" part, aligned
    // left, centred or right by its first character, headed in row 0 and as wide as its text
    // (blanks included) in the grid's font; the part after ";" heads the rows in column 0 from
    // row 1 on. Cols follows the number of parts (and Rows the row headings, when there are
    // more of them).
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& format);

    // Adds a row at index (at the end when -1) whose cells take the tab-separated parts of item.
    void AddItem(const QString& item, int index = -1);
    // Removes a row; the rows below move up. Removing the last row that is not fixed raises 30015.
    void RemoveItem(int index);
    // Empties the text of every cell; sizes, widths and colours stay.
    void Clear();

    // The candidate moved the current cell (keyboard or mouse); code moving it raises nothing.
    std::function<void()> RowColChange;
    // The rows scrolled (by the scroll bar, the wheel or a move of the current cell).
    std::function<void()> Scroll;

    // The cell under the pointer at the last mouse event over the cells (press, move, click),
    // -1 when the pointer was over no cell; a double-click on a heading leaves the current cell
    // where it was, and this tells the handler where the click fell.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // A candidate's click and double-click on a cell, as the mouse delivers them: a cell that
    // is not fixed becomes current (RowColChange when it moved), then Click (and DblClick).
    // False when the grid is not on screen, disabled, or the cell is outside it.
    bool userClickCell(int r, int c);
    bool userDblClickCell(int r, int c);

    Control* cloneElement(int index) const override;

protected:
    void applyColors() override;
    void applyFont() override;
    // The pointer over the cells is over the table's viewport: its moves, presses and releases
    // reach MouseMove / MouseDown / MouseUp in twips from the grid's own corner, and the grid's
    // tool tip shows there too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CellColors {
        OleColor back = 0xFFFFFFFF;  // 0xFFFFFFFF: no colour of its own
        OleColor fore = 0xFFFFFFFF;
    };
    QTableWidgetItem* item(int r, int c) const;
    void requireCell(int r, int c) const;
    bool isFixed(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }
    void resize(int rows, int cols);
    void styleCell(int r, int c);
    void styleAll();
    void showCurrent();
    void onUserCell(int r, int c);
    // The current cell shows as current again: the candidate moved it.
    void markCurrent();
    // The focus came: by the keys (Tab, Shift+Tab, an access key) or the window's activation,
    // the current cell is marked, one out of view replaced first by the first cell in view. A
    // click chooses its own cell, and code's focus shows nothing.
    void takeFocus(Qt::FocusReason reason);
    // Whether column c's left edge stands inside the cells' viewport.
    bool columnInView(int c) const;
    // The fixed rows' view laid over the top rows of the cells, at their heights and widths.
    void placeFixedRows();
    void makeFixedView();
    int fixedHeightPx() const;
    // Where row r's top stands in the cells' viewport, in pixels.
    int rowTopPx(int r) const;
    Qt::Alignment qtAlignment(int c) const;
    CellColors& colorsAt(int r, int c) { return m_cellColors[(size_t)r][(size_t)c]; }
    const CellColors& colorsAt(int r, int c) const { return m_cellColors[(size_t)r][(size_t)c]; }

    int m_rows = 0, m_cols = 0, m_fixedRows = 0, m_fixedCols = 0;
    int m_row = 0, m_col = 0;
    QString m_formatString;
    std::vector<int> m_colAlignment;
    std::vector<std::vector<CellColors>> m_cellColors;
    OleColor m_backColorFixed = syscolor::ButtonFace, m_foreColorFixed = syscolor::ButtonText;
    bool m_syncing = false;
    // Whether the current cell is marked as current (the focus mark while the grid has the
    // focus): only once the candidate has moved it, never where code put it.
    bool m_markCurrent = false;
    QTableView* m_fixedView = nullptr;
    int m_mouseRow = -1, m_mouseCol = -1;
};

}  // namespace rt
