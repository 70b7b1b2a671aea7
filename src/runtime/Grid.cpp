#include "runtime/Grid.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QWheelEvent>
#include <QToolTip>
#include <algorithm>

namespace rt {

namespace {
constexpr OleColor kNoColour = 0xFFFFFFFF;
// Room around a heading's text inside its column, in pixels on each side.
constexpr int kCellPaddingPx = 3;

QTableWidget* table(QWidget* w) { return static_cast<QTableWidget*>(w); }

// A cell's picture and its alignment ride on the cell's item, so that they move with its row.
constexpr int kPictureRole = Qt::UserRole + 1;
constexpr int kPictureAlignmentRole = Qt::UserRole + 2;

// Paints a cell as usual, then its picture on top at the picture's alignment.
//
// A text too wide for its cell ends in "..."; blanks at its end need no room (the headings a
// format string gives end in them), so a text that fits without them is shown whole.
int textMarginPx(const QWidget* w)
{
    const QStyle* st = w ? w->style() : QApplication::style();
    return st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
}

// Every paint asks again for each cell shown: a text is measured once in a font.
int advanceOf(const QFont& font, const QString& text)
{
    static QHash<std::pair<QFont, QString>, int> widths;
    return detail::remembered(widths, std::pair<QFont, QString>{font, text},
                              [&] { return QFontMetrics(font).horizontalAdvance(text); });
}

bool textFits(const QFont& font, QString text, int cellWidth, const QWidget* w)
{
    while (text.endsWith(u' '))
        text.chop(1);
    // The grid line takes a pixel of the column's width; a format string sizes columns without it.
    return advanceOf(font, text) <= cellWidth + 1 - 2 * textMarginPx(w);
}

class PictureDelegate : public QStyledItemDelegate {
public:
    // markCurrent: whether the current cell shows as current (see Grid::m_markCurrent).
    PictureDelegate(QObject* parent, const bool* markCurrent) : QStyledItemDelegate(parent), m_markCurrent(markCurrent) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (textFits(option->font, option->text, option->rect.width(), option->widget))
            option->textElideMode = Qt::ElideNone;
        if (!*m_markCurrent)
            option->state &= ~QStyle::State_HasFocus;
    }

private:
    const bool* m_markCurrent;

public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap picture = index.data(kPictureRole).value<QPixmap>();
        if (picture.isNull())
            return;
        const QVariant stored = index.data(kPictureAlignmentRole);
        const int a = stored.isValid() ? stored.toInt() : flexAlignLeftCenter;
        const Qt::Alignment horizontal = a / 3 == 0 ? Qt::AlignLeft : a / 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
        const Qt::Alignment vertical = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
        const QRect target = QStyle::alignedRect(option.direction, horizontal | vertical,
                                                 picture.deviceIndependentSize().toSize(), option.rect);
        painter->save();
        painter->setClipRect(option.rect);
        painter->drawPixmap(target, picture);
        painter->restore();
    }
};

// The cells. The fixed rows are drawn over the top rows of the cells (see FixedRowsView), so a
// row scrolled up under them is out of sight: a row the candidate moves to is scrolled to where
// it shows below them.
class CellTable : public QTableWidget {
public:
    int fixedRows = 0;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        QTableWidget::scrollTo(index, hint);
        if (!index.isValid() || index.row() < fixedRows || verticalScrollMode() != ScrollPerItem)
            return;
        // Scrolled by rows, the bar's value is the row at the top, where the first fixed row
        // covers it.
        QScrollBar* bar = verticalScrollBar();
        const int highest = std::max(bar->minimum(), index.row() - fixedRows);
        if (bar->value() > highest)
            bar->setValue(highest);
    }

protected:
    // Tab belongs to the window, as on the grid the windows were designed with: Tab and Shift+Tab
    // (the table no longer walks its cells with them) and Ctrl+Tab and Ctrl+Shift+Tab move the
    // focus to the next or previous control; the arrow keys move between the cells.
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
        if (tab && (e->modifiers() & Qt::ControlModifier)) {
            const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return;
        }
        QTableWidget::keyPressEvent(e);
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QTableWidget::scrollContentsBy(dx, dy);
        alignRowsAtEnd();
    }
    void updateGeometries() override
    {
        QTableWidget::updateGeometries();
        alignRowsAtEnd();
    }

private:
    // Scrolled to the end by rows, the table stands its last row on the bottom edge, which cuts
    // the row at the top in two under the fixed rows. Rows stand from the top at every value
    // instead; at the end the last one still shows whole, as the bar's range counts only rows
    // that fit.
    void alignRowsAtEnd()
    {
        const QScrollBar* bar = verticalScrollBar();
        if (verticalScrollMode() != ScrollPerItem || bar->value() <= 0 || bar->value() != bar->maximum())
            return;
        QHeaderView* rows = verticalHeader();
        const int offset = rows->sectionPosition(rows->logicalIndex(bar->value()));
        if (offset < 0 || rows->offset() == offset)
            return;
        rows->setOffset(offset);
        viewport()->update();
    }
};

// The fixed rows as a candidate sees them: the same cells, drawn by a view of the same table
// laid over the top of the cells, which never scrolls up or down. The cells scroll beneath it,
// so the heading rows stay in place whatever scrolls the grid or resizes it; sideways it follows
// the cells.
class FixedRowsView : public QTableView {
public:
    explicit FixedRowsView(QTableWidget* cells) : QTableView(cells), m_cells(cells)
    {
        setModel(cells->model());
        setItemDelegate(cells->itemDelegate());
        setFrameStyle(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setAutoScroll(false);
        setWordWrap(false);
        setTextElideMode(cells->textElideMode());
        viewport()->setMouseTracking(true);
    }

protected:
    // A press on a heading gives the grid the focus, as a press on any of its cells does.
    void mousePressEvent(QMouseEvent* e) override
    {
        m_cells->setFocus(Qt::MouseFocusReason);
        QTableView::mousePressEvent(e);
    }
    // The wheel over the headings scrolls the rows, as it does over them.
    void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(m_cells->verticalScrollBar(), e); }

private:
    QTableWidget* m_cells;
};

}  // namespace

Grid::Grid(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new CellTable;
    w->horizontalHeader()->hide();
    w->verticalHeader()->hide();
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setTabKeyNavigation(false);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectItems);
    w->setWordWrap(false);
    // A cell too narrow for its text ends it with "..."; the pointer resting on it shows the
    // whole text (see the tool tip below).
    w->setTextElideMode(Qt::ElideRight);
    w->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The grid scrolls only when the candidate moves the current cell, never because code set
    // Row or Col (a grid filled from the top would otherwise open scrolled to its last row).
    w->setAutoScroll(false);
    QObject::connect(w, &QTableWidget::currentCellChanged, this, [this, w](int r, int c, int, int) {
        if (m_syncing)
            return;
        // (The table's own scrollToItem passes by the cells' scrollTo, which keeps the row out
        // from under the fixed rows.)
        if (r >= 0 && c >= 0)
            w->scrollTo(w->model()->index(r, c));
        onUserCell(r, c);
    });
    QObject::connect(w, &QTableWidget::cellClicked, this, [this](int r, int c) {
        onUserCell(r, c);
        raise(Click);
    });
    QObject::connect(w, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        m_mouseRow = r;
        m_mouseCol = c;
        raise(DblClick);
    });
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_syncing)
            raise(Scroll);
    });
    w->setItemDelegate(new PictureDelegate(w, &m_markCurrent));
    w->viewport()->setMouseTracking(true);
    w->viewport()->installEventFilter(this);

    QObject::connect(w->verticalHeader(), &QHeaderView::sectionResized, this, [this](int r, int, int) {
        if (r < m_fixedRows)
            placeFixedRows();
    });
    // The fixed rows need a view of their own only once the rows have scrolled under them.
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && !m_fixedView)
            placeFixedRows();
    });

    attachWidget(w);
    // A new grid is the control's design default: two rows, two columns, one of each fixed.
    resize(2, 2);
    m_fixedRows = m_fixedCols = 1;
    m_row = m_col = 1;
    styleAll();
    showCurrent();
    placeFixedRows();
}

int Grid::fixedHeightPx() const
{
    const QTableWidget* w = table(m_widget);
    int px = 0;
    for (int r = 0; r < m_fixedRows && r < m_rows; ++r)
        px += w->rowHeight(r);
    return px;
}

void Grid::makeFixedView()
{
    auto* w = static_cast<CellTable*>(m_widget);
    auto* fixed = new FixedRowsView(w);
    m_fixedView = fixed;
    fixed->viewport()->installEventFilter(this);
    QObject::connect(fixed, &QTableView::clicked, this, [this](const QModelIndex& at) {
        onUserCell(at.row(), at.column());
        raise(Click);
    });
    QObject::connect(fixed, &QTableView::doubleClicked, this, [this](const QModelIndex& at) {
        m_mouseRow = at.row();
        m_mouseCol = at.column();
        raise(DblClick);
    });
    QObject::connect(w->horizontalHeader(), &QHeaderView::sectionResized, fixed,
                     [fixed](int c, int, int width) { fixed->setColumnWidth(c, width); });
    QObject::connect(w->horizontalScrollBar(), &QScrollBar::valueChanged, fixed,
                     [fixed](int x) { fixed->horizontalScrollBar()->setValue(x); });
}

void Grid::placeFixedRows()
{
    auto* w = static_cast<CellTable*>(m_widget);
    if (!w)
        return;
    w->fixedRows = m_fixedRows;
    // Unscrolled, the fixed rows stand at the top of the cells as they are: the view that keeps
    // them there is made when the rows first scroll.
    if (!m_fixedView) {
        if (w->verticalScrollBar()->value() <= 0 || m_fixedRows <= 0)
            return;
        makeFixedView();
    }
    const int height = fixedHeightPx();
    if (height <= 0 || m_cols <= 0) {
        m_fixedView->hide();
        return;
    }
    m_fixedView->verticalHeader()->setDefaultSectionSize(w->verticalHeader()->defaultSectionSize());
    m_fixedView->verticalHeader()->setMinimumSectionSize(w->verticalHeader()->minimumSectionSize());
    for (int r = 0; r < m_fixedRows; ++r)
        m_fixedView->setRowHeight(r, w->rowHeight(r));
    for (int c = 0; c < m_cols; ++c)
        m_fixedView->setColumnWidth(c, w->columnWidth(c));
    const QRect cells = w->viewport()->geometry();
    m_fixedView->setGeometry(cells.left(), cells.top(), cells.width(), std::min(height, cells.height()));
    m_fixedView->horizontalScrollBar()->setValue(w->horizontalScrollBar()->value());
    m_fixedView->show();
    m_fixedView->raise();
}

QTableWidgetItem* Grid::item(int r, int c) const { return table(m_widget)->item(r, c); }

void Grid::requireCell(int r, int c) const
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

void Grid::resize(int rows, int cols)
{
    QTableWidget* w = table(m_widget);
    const int oldRows = m_rows, oldCols = m_cols;
    m_syncing = true;
    w->setRowCount(rows);
    w->setColumnCount(cols);
    m_syncing = false;
    m_rows = rows;
    m_cols = cols;
    m_cellColors.resize((size_t)rows);
    for (auto& row : m_cellColors)
        row.resize((size_t)cols);
    m_colAlignment.resize((size_t)cols, flexAlignLeftCenter);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (r >= oldRows || c >= oldCols) {
                auto* it = new QTableWidgetItem;
                w->setItem(r, c, it);
                styleCell(r, c);
            }
    m_row = std::clamp(m_row, 0, std::max(0, rows - 1));
    m_col = std::clamp(m_col, 0, std::max(0, cols - 1));
    showCurrent();
    placeFixedRows();
}

void Grid::setRows(int n)
{
    if (n < 0 || n < m_fixedRows)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    resize(n, m_cols);
}

void Grid::setCols(int n)
{
    if (n < 0 || n < m_fixedCols)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    resize(m_rows, n);
}

void Grid::setFixedRows(int n)
{
    if (n < 0 || n > m_rows)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_fixedRows = n;
    styleAll();
    placeFixedRows();
}

void Grid::setFixedCols(int n)
{
    if (n < 0 || n > m_cols)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_fixedCols = n;
    styleAll();
}

void Grid::setRow(int r)
{
    if (r < 0 || r >= m_rows)
        throw RtError(kInvalidRowValue, QStringLiteral("Invalid Row value"));
    m_row = r;
    showCurrent();
}

void Grid::setCol(int c)
{
    if (c < 0 || c >= m_cols)
        throw RtError(kInvalidColValue, QStringLiteral("Invalid Col value"));
    m_col = c;
    showCurrent();
}

QString Grid::TextMatrix(int r, int c) const
{
    requireCell(r, c);
    return item(r, c)->text();
}

void Grid::setTextMatrix(int r, int c, const QString& t)
{
    requireCell(r, c);
    item(r, c)->setText(t);
}

double Grid::ColWidth(int c) const
{
    if (c < 0 || c >= m_cols)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return Screen::toTwipsX(table(m_widget)->columnWidth(c));
}

void Grid::setColWidth(int c, double twips)
{
    if (c < 0 || c >= m_cols)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (twips < 0)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    table(m_widget)->setColumnWidth(c, Screen::toPixelsX(twips));
}

double Grid::RowHeight(int r) const
{
    if (r < 0 || r >= m_rows)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return Screen::toTwipsY(table(m_widget)->rowHeight(r));
}

void Grid::setRowHeight(int r, double twips)
{
    if (r < 0 || r >= m_rows)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (twips < 0)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    table(m_widget)->setRowHeight(r, Screen::toPixelsY(twips));
}

namespace {
// The table lays its rows and scroll bars out when the event loop next turns; where rows stand
// is asked now, so that layout is done first.
QTableWidget* laidOut(QWidget* widget)
{
    QTableWidget* w = table(widget);
    w->doItemsLayout();
    return w;
}
}  // namespace

// A fixed row stands where it stands unscrolled; the others scroll, and one under the fixed rows
// is out of sight.
int Grid::rowTopPx(int r) const
{
    const QTableWidget* w = laidOut(m_widget);
    if (r < m_fixedRows) {
        int top = 0;
        for (int above = 0; above < r; ++above)
            top += w->rowHeight(above);
        return top;
    }
    return w->rowViewportPosition(r);
}

double Grid::RowPos(int r) const
{
    requireCell(r, 0);
    const QTableWidget* w = table(m_widget);
    return Screen::toTwipsY(w->viewport()->mapTo(w, QPoint(0, rowTopPx(r))).y());
}

bool Grid::RowIsVisible(int r) const
{
    requireCell(r, 0);
    const QTableWidget* w = table(m_widget);
    const int top = rowTopPx(r);
    const int below = r < m_fixedRows ? 0 : fixedHeightPx();
    return w->isRowHidden(r) ? false : top >= below && top + w->rowHeight(r) <= w->viewport()->height();
}

double Grid::fullHeight() const
{
    const QTableWidget* w = table(m_widget);
    int px = 2 * w->frameWidth();
    for (int r = 0; r < m_rows; ++r)
        px += w->rowHeight(r);
    // Columns wider than the grid take a scroll bar's height below the rows.
    int across = 0;
    for (int c = 0; c < m_cols; ++c)
        across += w->columnWidth(c);
    if (across > w->width() - 2 * w->frameWidth())
        px += w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    return Screen::toTwipsY(px);
}

int Grid::ColAlignment(int c) const
{
    if (c < 0 || c >= m_cols)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_colAlignment[(size_t)c];
}

void Grid::setColAlignment(int c, int alignment)
{
    if (c < 0 || c >= m_cols)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    m_colAlignment[(size_t)c] = alignment;
    for (int r = 0; r < m_rows; ++r)
        item(r, c)->setTextAlignment(qtAlignment(c));
}

Qt::Alignment Grid::qtAlignment(int c) const
{
    switch (m_colAlignment[(size_t)c]) {
    case flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

OleColor Grid::CellBackColor() const
{
    requireCell(m_row, m_col);
    const OleColor own = colorsAt(m_row, m_col).back;
    if (own != kNoColour)
        return own;
    return isFixed(m_row, m_col) ? m_backColorFixed : m_backColor;
}

void Grid::setCellBackColor(OleColor c)
{
    requireCell(m_row, m_col);
    colorsAt(m_row, m_col).back = c;
    styleCell(m_row, m_col);
}

OleColor Grid::CellForeColor() const
{
    requireCell(m_row, m_col);
    const OleColor own = colorsAt(m_row, m_col).fore;
    if (own != kNoColour)
        return own;
    return isFixed(m_row, m_col) ? m_foreColorFixed : m_foreColor;
}

void Grid::setCellForeColor(OleColor c)
{
    requireCell(m_row, m_col);
    colorsAt(m_row, m_col).fore = c;
    styleCell(m_row, m_col);
}

QPixmap Grid::CellPicture() const
{
    requireCell(m_row, m_col);
    return item(m_row, m_col)->data(kPictureRole).value<QPixmap>();
}

void Grid::setCellPicture(const QPixmap& picture)
{
    requireCell(m_row, m_col);
    item(m_row, m_col)->setData(kPictureRole, picture.isNull() ? QVariant() : QVariant::fromValue(picture));
}

int Grid::CellPictureAlignment() const
{
    requireCell(m_row, m_col);
    const QVariant stored = item(m_row, m_col)->data(kPictureAlignmentRole);
    return stored.isValid() ? stored.toInt() : flexAlignLeftCenter;
}

void Grid::setCellPictureAlignment(int alignment)
{
    requireCell(m_row, m_col);
    if (alignment < flexAlignLeftTop || alignment > flexAlignRightBottom)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    item(m_row, m_col)->setData(kPictureAlignmentRole, alignment);
}

void Grid::setBackColorFixed(OleColor c)
{
    m_backColorFixed = c;
    styleAll();
}

void Grid::setForeColorFixed(OleColor c)
{
    m_foreColorFixed = c;
    styleAll();
}

void Grid::setFormatString(const QString& format)
{
    m_formatString = format;
    const qsizetype semicolon = format.indexOf(u';');
    const QString colPart = semicolon < 0 ? format : format.left(semicolon);
    const QStringList rowHeadings = semicolon < 0 ? QStringList() : format.mid(semicolon + 1).split(u'|');

    const QStringList parts = colPart.isEmpty() ? QStringList() : colPart.split(u'|');
    if (!parts.isEmpty()) {
        resize(m_rows, std::max((int)parts.size(), m_fixedCols));
        const QFontMetrics fm(m_widget->font());
        for (int c = 0; c < (int)parts.size(); ++c) {
            QString text = parts[c];
            int alignment = flexAlignLeftCenter;
            if (text.startsWith(u'<')) {
                text.remove(0, 1);
            } else if (text.startsWith(u'^')) {
                alignment = flexAlignCenterCenter;
                text.remove(0, 1);
            } else if (text.startsWith(u'>')) {
                alignment = flexAlignRightCenter;
                text.remove(0, 1);
            }
            setColAlignment(c, alignment);
            if (m_rows > 0)
                item(0, c)->setText(text);
            table(m_widget)->setColumnWidth(c, fm.horizontalAdvance(text) + 2 * kCellPaddingPx);
        }
    }
    if (!rowHeadings.isEmpty()) {
        if ((int)rowHeadings.size() + 1 > m_rows)
            resize((int)rowHeadings.size() + 1, std::max(m_cols, 1));
        for (int r = 0; r < (int)rowHeadings.size(); ++r)
            item(r + 1, 0)->setText(rowHeadings[r]);
    }
}

void Grid::AddItem(const QString& text, int index)
{
    if (index < -1 || index > m_rows)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const int at = index < 0 ? m_rows : index;
    QTableWidget* w = table(m_widget);
    m_syncing = true;
    w->insertRow(at);
    m_syncing = false;
    m_rows += 1;
    m_cellColors.insert(m_cellColors.begin() + at, std::vector<CellColors>((size_t)m_cols));
    const QStringList cells = text.split(u'\t');
    for (int c = 0; c < m_cols; ++c) {
        auto* it = new QTableWidgetItem(c < cells.size() ? cells[c] : QString());
        w->setItem(at, c, it);
    }
    // Rows below the new one may have changed between fixed and not: restyle from there.
    for (int r = at; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            styleCell(r, c);
    showCurrent();
    if (at < m_fixedRows)
        placeFixedRows();
}

void Grid::RemoveItem(int index)
{
    if (index < 0 || index >= m_rows)
        throw RtError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (index >= m_fixedRows && m_rows - m_fixedRows <= 1)
        throw RtError(kCannotRemoveLastNonFixedRow, QStringLiteral("Cannot remove last non-fixed row"));
    m_syncing = true;
    table(m_widget)->removeRow(index);
    m_syncing = false;
    m_cellColors.erase(m_cellColors.begin() + index);
    m_rows -= 1;
    if (m_fixedRows > m_rows)
        m_fixedRows = m_rows;
    for (int r = index; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            styleCell(r, c);
    m_row = std::clamp(m_row, 0, std::max(0, m_rows - 1));
    showCurrent();
    if (index < m_fixedRows || m_rows <= m_fixedRows)
        placeFixedRows();
}

void Grid::Clear()
{
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            item(r, c)->setText(QString());
}

void Grid::styleCell(int r, int c)
{
    QTableWidgetItem* it = item(r, c);
    if (!it)
        return;
    const bool fixed = isFixed(r, c);
    const CellColors& own = colorsAt(r, c);
    it->setBackground(toQColor(own.back != kNoColour ? own.back : fixed ? m_backColorFixed : m_backColor));
    it->setForeground(toQColor(own.fore != kNoColour ? own.fore : fixed ? m_foreColorFixed : m_foreColor));
    it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setTextAlignment(qtAlignment(c));
}

void Grid::styleAll()
{
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            styleCell(r, c);
}

void Grid::showCurrent()
{
    QTableWidget* w = table(m_widget);
    if (m_rows <= 0 || m_cols <= 0)
        return;
    // Code moving the current cell neither scrolls the grid nor marks the cell: the rows stay
    // where the candidate sees them, and no cell shows as chosen that the candidate did not
    // choose. The mark comes back when the candidate moves the current cell.
    if (m_markCurrent) {
        m_markCurrent = false;
        w->viewport()->update();
    }
    const int top = w->verticalScrollBar()->value(), left = w->horizontalScrollBar()->value();
    m_syncing = true;
    w->selectionModel()->clearSelection();
    w->selectionModel()->setCurrentIndex(w->model()->index(m_row, m_col), QItemSelectionModel::NoUpdate);
    m_syncing = false;
    w->verticalScrollBar()->setValue(top);
    w->horizontalScrollBar()->setValue(left);
}

void Grid::onUserCell(int r, int c)
{
    if (r < 0 || c < 0 || r >= m_rows || c >= m_cols)
        return;
    if (isFixed(r, c)) {
        // A heading cell never becomes current; the highlight goes back where it was.
        showCurrent();
        return;
    }
    markCurrent();
    if (r == m_row && c == m_col)
        return;
    m_row = r;
    m_col = c;
    raise(RowColChange);
}

void Grid::markCurrent()
{
    if (m_markCurrent)
        return;
    m_markCurrent = true;
    table(m_widget)->viewport()->update();
}

bool Grid::userClickCell(int r, int c)
{
    if (!isShowing() || !m_enabled || r < 0 || c < 0 || r >= m_rows || c >= m_cols)
        return false;
    m_mouseRow = r;
    m_mouseCol = c;
    if (!isFixed(r, c)) {
        const bool moved = r != m_row || c != m_col;
        m_row = r;
        m_col = c;
        m_syncing = true;
        table(m_widget)->setCurrentCell(r, c);
        m_syncing = false;
        markCurrent();
        if (moved)
            raise(RowColChange);
    }
    raise(Click);
    return true;
}

bool Grid::userDblClickCell(int r, int c)
{
    if (!userClickCell(r, c))
        return false;
    raise(DblClick);
    return true;
}

bool Grid::columnInView(int c) const
{
    const QTableWidget* w = laidOut(m_widget);
    const int left = w->columnViewportPosition(c);
    return !w->isColumnHidden(c) && left >= 0 && left < w->viewport()->width();
}

void Grid::takeFocus(Qt::FocusReason reason)
{
    const bool byKeys =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if ((!byKeys && reason != Qt::ActiveWindowFocusReason) || m_rows <= m_fixedRows || m_cols <= m_fixedCols)
        return;
    int r = m_row, c = m_col;
    // Where code left the current cell may be a heading or out of sight (a list filled from the
    // top ends on its last row): the arrows start from the first cell in view instead. Either
    // way the cell the arrows start from shows, whether the keys or the window's opening
    // brought the focus: a window that opens with the focus in its grid shows where it is.
    if (isFixed(r, c) || !RowIsVisible(r) || !columnInView(c)) {
        r = m_fixedRows;
        for (int row = m_fixedRows; row < m_rows; ++row)
            if (RowIsVisible(row)) {
                r = row;
                break;
            }
        c = m_fixedCols;
        for (int col = m_fixedCols; col < m_cols; ++col)
            if (columnInView(col)) {
                c = col;
                break;
            }
    }
    const bool moved = r != m_row || c != m_col;
    m_row = r;
    m_col = c;
    QTableWidget* w = table(m_widget);
    if (moved) {
        // The cell shows the focus mark, as the arrows move from it; it is not chosen.
        m_syncing = true;
        w->selectionModel()->clearSelection();
        w->selectionModel()->setCurrentIndex(w->model()->index(r, c), QItemSelectionModel::NoUpdate);
        m_syncing = false;
    }
    // The focus mark is drawn once the window's keyboard use shows; the grid shows its own.
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    markCurrent();
    if (moved)
        raise(RowColChange);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    // Events still arrive while the table is being torn down, when it is no longer a table.
    auto* w = qobject_cast<QTableWidget*>(m_widget);
    if (!w)
        return Control::eventFilter(watched, event);
    if (watched == w && event->type() == QEvent::FocusIn)
        takeFocus(static_cast<QFocusEvent*>(event)->reason());
    // The pointer is over the cells or over the fixed rows drawn above them.
    QAbstractItemView* view = nullptr;
    if (watched == w->viewport())
        view = w;
    else if (m_fixedView && watched == m_fixedView->viewport())
        view = m_fixedView;
    if (!view)
        return Control::eventFilter(watched, event);
    if (event->type() == QEvent::Resize && view == w)
        placeFixedRows();
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint inViewport = me->position().toPoint();
        const QModelIndex under = view->indexAt(inViewport);
        m_mouseRow = under.isValid() ? under.row() : -1;
        m_mouseCol = under.isValid() ? under.column() : -1;
        const QPoint inGrid = view->viewport()->mapTo(w, inViewport);
        const double x = Screen::toTwipsX(inGrid.x());
        const double y = Screen::toTwipsY(inGrid.y());
        const int shift = shiftStateOf(me->modifiers());
        if (event->type() == QEvent::MouseMove) {
            if (MouseMove)
                raise([&] { MouseMove(mouseButtonsOf(me->buttons()), shift, x, y); });
        } else if (event->type() == QEvent::MouseButtonPress) {
            if (MouseDown)
                raise([&] { MouseDown(mouseButtonsOf(me->button()), shift, x, y); });
        } else if (MouseUp) {
            raise([&] { MouseUp(mouseButtonsOf(me->button()), shift, x, y); });
        }
        return false;
    }
    case QEvent::ToolTip: {
        // The table's items carry no tips of their own: the grid's one tip covers every cell.
        // A cell whose text does not fit shows the whole text, as plain text, above the grid's
        // own tip.
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = view->indexAt(help->pos());
        if (at.isValid()) {
            const QString text = at.data(Qt::DisplayRole).toString();
            const QFont font = at.data(Qt::FontRole).isValid() ? at.data(Qt::FontRole).value<QFont>() : w->font();
            if (!textFits(font, text, view->visualRect(at).width(), w)) {
                QString tip = QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
                if (!ToolTipText().isEmpty())
                    tip += QStringLiteral("<p>%1</p>").arg(ToolTipText().toHtmlEscaped());
                QToolTip::showText(help->globalPos(), tip, view->viewport(), view->visualRect(at));
                return true;
            }
        }
        if (!ToolTipText().isEmpty()) {
            QToolTip::showText(help->globalPos(), w->toolTip(), view->viewport());
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    default: return false;
    }
}

void Grid::applyColors()
{
    Control::applyColors();
    if (m_widget && !m_cellColors.empty())
        styleAll();
}

void Grid::applyFont()
{
    Control::applyFont();
    if (!m_widget)
        return;
    // Rows follow the font, as the grid sizes them, unless a height was set for a row.
    const QFontMetrics fm(m_widget->font());
    table(m_widget)->verticalHeader()->setDefaultSectionSize(fm.height() + 2 * kCellPaddingPx);
    table(m_widget)->verticalHeader()->setMinimumSectionSize(1);
    placeFixedRows();
}

Control* Grid::cloneElement(int index) const
{
    auto* g = new Grid(m_form, m_name, m_container);
    copyCommonTo(g);
    g->setIndex(index);
    g->m_fixedRows = 0;
    g->m_fixedCols = 0;
    g->resize(m_rows, m_cols);
    g->m_fixedRows = m_fixedRows;
    g->m_fixedCols = m_fixedCols;
    g->m_backColorFixed = m_backColorFixed;
    g->m_foreColorFixed = m_foreColorFixed;
    g->m_colAlignment = m_colAlignment;
    g->m_cellColors = m_cellColors;
    g->m_formatString = m_formatString;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) {
            g->item(r, c)->setText(item(r, c)->text());
            g->item(r, c)->setData(kPictureRole, item(r, c)->data(kPictureRole));
            g->item(r, c)->setData(kPictureAlignmentRole, item(r, c)->data(kPictureAlignmentRole));
        }
    for (int c = 0; c < m_cols; ++c)
        table(g->m_widget)->setColumnWidth(c, table(m_widget)->columnWidth(c));
    g->m_row = m_row;
    g->m_col = m_col;
    g->styleAll();
    g->showCurrent();
    g->placeFixedRows();
    return g;
}

}  // namespace rt
