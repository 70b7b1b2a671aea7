#include "shell/frmcustomizeques.h"

#include "runtime/Screen.h"
#include "shell/Module1.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace rt;

FrmCustomizeQues frmcustomizeques;

namespace {

// A bank of thousands of questions fills the pool in one commit rather than one disk flush
// per row; a failure leaves the pool as it was.
class PoolRewrite {
public:
    PoolRewrite() { gconODBC->beginTransaction(); }
    ~PoolRewrite()
    {
        if (!m_done) {
            try {
                gconODBC->rollback();
            } catch (const RtError&) {
                // The error that brought us here is the one to report.
            }
        }
    }
    void commit()
    {
        gconODBC->commit();
        m_done = true;
    }

private:
    bool m_done = false;
};

void insertPoolRows(Recordset& rs)
{
    while (!rs.Eof()) {
        gconODBC->Execute(QStringLiteral("insert into Cust_Ques(Qid,catind)values(?,?)"),
                          {rs["QId"].Value(), rs["Index"].Value()});
        rs.MoveNext();
    }
}

}  // namespace

FrmCustomizeQues::FrmCustomizeQues() : Form(QStringLiteral("frmcustomizeques")) {}

void FrmCustomizeQues::createControls()
{
    setCaption(QStringLiteral("Customize Questions"));
    setDesignClientSize(8010, 4005);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    const double pt = 11.25;

    auto* lbl = design(lblcust, "lblcust", nullptr, 240, 240, 6825, 660);
    lbl->setFont(faces::BookAntiqua, pt);
    lbl->setWordWrap(true);
    lbl->setCaption(
        QStringLiteral("Customize the question categories for the exam by checking or unchecking the categories"));
    auto* grid = design(msflexcust, "msflexcust", nullptr, 240, 1200, 6615, 1935);
    grid->setFont(faces::BookAntiqua, pt);
    auto* tmpl = designElement(chkcust, "chkcust", 0, nullptr, 6960, 1320, 255, 255);
    tmpl->setFont(faces::BookAntiqua, pt);
    tmpl->setVisible(false);
    auto* cancel = design(cmdcancel, "cmdcancel", nullptr, 3480, 3360, 1335, 375);
    cancel->setFont(faces::BookAntiqua, pt);
    cancel->setCaption(QStringLiteral("&Cancel"));
    cancel->Click = [this] { cmdcancel_Click(); };
    auto* save = design(cmdsaveclose, "cmdsaveclose", nullptr, 5040, 3360, 1815, 375);
    save->setFont(faces::BookAntiqua, pt);
    save->setCaption(QStringLiteral("Save && Close"));
    save->Click = [this] { cmdsaveclose_Click(); };
}

void FrmCustomizeQues::Form_Load()
{
    Grid* grid = &*msflexcust;
    grid->setFormatString(
        QStringLiteral("< S.No   |<Category                                  |<No.of Question Available"));
    grid->setFixedRows(1);
    grid->setRows(1);

    Recordset cats = gconODBC->OpenRecordset(QStringLiteral("select Index,CatName from Categories order by index"));
    int running = 1;
    int count = 0;
    while (!cats.Eof()) {
        Recordset n = gconODBC->OpenRecordset(QStringLiteral("select count(Qid) from Questions where CatInd=?"),
                                              {cats["Index"].Value()});
        if (!n.Eof())
            count = n.Fields(0).toInt();
        n.Close();
        grid->AddItem(QString());
        const int row = grid->Rows() - 1;
        grid->setTextMatrix(row, 0, QString::number(running));
        grid->setTextMatrix(row, 1, cats["CatName"].toString());
        grid->setTextMatrix(row, 2, QString::number(count));
        ++running;
        cats.MoveNext();
    }
    cats.Close();
    // Rows as tall as the step between the check boxes, so box i stays beside row i whatever
    // height the grid's font would give them.
    const double step = chkcust(0)->Height() + 35;
    for (int r = 0; r < grid->Rows(); ++r)
        grid->setRowHeight(r, step);
    LayoutCategoryChecks();
    ShowEveryRow();
    grid->Scroll = [this] { KeepChecksLevelWithRows(); };
    KeepChecksLevelWithRows();
}

// The grid's rows are in their places once the window is on screen.
void FrmCustomizeQues::Form_Activate() { KeepChecksLevelWithRows(); }

void FrmCustomizeQues::ShowEveryRow()
{
    Grid* grid = &*msflexcust;
    const double wanted = grid->fullHeight() - grid->Height();
    // Never past the screen: the rest is scrolled to.
    const double by = std::min(std::max(0.0, wanted), std::max(0.0, Screen::Height() - Height()));
    if (by > 0) {
        grid->setHeight(grid->Height() + by);
        for (CommandButton* b : {&*cmdcancel, &*cmdsaveclose})
            b->setTop(b->Top() + by);
        setHeight(Height() + by);
    }

    // The names take what width the grid has to spare (room for a scroll bar kept where rows
    // are out of view), so that a long name is not cut where it need not be.
    const QWidget* table = grid->widget();
    const QFontMetrics fm(table->font());
    double longest = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        longest = std::max(longest, Screen::toTwipsX(fm.horizontalAdvance(grid->TextMatrix(r, 1)) + 8));
    const bool everyRowShown = by >= wanted;
    double used = Screen::toTwipsX(4 + (everyRowShown ? 0 : table->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    for (int c = 0; c < grid->Cols(); ++c)
        used += grid->ColWidth(c);
    const double spare = grid->Width() - used;
    if (longest > grid->ColWidth(1) && spare > 0)
        grid->setColWidth(1, grid->ColWidth(1) + std::min(spare, longest - grid->ColWidth(1)));
}

void FrmCustomizeQues::KeepChecksLevelWithRows()
{
    Grid* grid = msflexcust.peek();
    if (!grid)
        return;
    for (int i = 1; i < grid->Rows() && chkcust.exists(i); ++i) {
        CheckBox* box = chkcust(i);
        const bool inView = grid->RowIsVisible(i);
        if (inView)
            box->setTop(grid->Top() + grid->RowPos(i) + std::floor((grid->RowHeight(i) - box->Height()) / 2));
        box->setVisible(inView);
    }
}

void FrmCustomizeQues::LayoutCategoryChecks()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select count(*) from Categories"));
    const int n = rs.Fields(0).toInt();
    // The boxes do not scroll with the grid: box i stays beside row i of the unscrolled grid,
    // and boxes for further rows continue downwards.
    for (int i = 1; i <= n; ++i) {
        chkcust.Load(i);
        CheckBox* box = chkcust(i);
        CheckBox* above = chkcust(i - 1);
        box->setVisible(true);
        box->setLeft(above->Left());
        box->setHeight(above->Height());
        box->setTop(above->Top() + above->Height() + 35);
        box->setValue(vbChecked);
    }
    rs.Close();
}

void FrmCustomizeQues::SaveCustomCategories()
{
    PoolRewrite rewrite;
    gconODBC->Execute(QStringLiteral("delete * from Cust_Ques"));
    Grid* grid = &*msflexcust;
    for (int r = 1; r < grid->Rows(); ++r) {
        // A box and its row are tied only by their shared order.
        const CheckBox* box = chkcust.peek(r);
        if (!box || box->Value() != vbChecked)
            continue;
        // A name with quotes is a value like any other; two categories of one name both match.
        Recordset rs = gconODBC->OpenRecordset(
            QStringLiteral("select QId,categories.Index from Questions inner join Categories on Categories.Index = "
                           "Questions.CatInd where Categories.CatName=?"),
            {grid->TextMatrix(r, 1)});
        insertPoolRows(rs);
        rs.Close();
    }
    rewrite.commit();
}

void FrmCustomizeQues::cmdsaveclose_Click()
{
    SaveCustomCategories();
    rt::Unload(*this);
}

void FrmCustomizeQues::cmdcancel_Click()
{
    {
        PoolRewrite rewrite;
        gconODBC->Execute(QStringLiteral("delete * from Cust_Ques"));
        Recordset rs = gconODBC->OpenRecordset(QStringLiteral(
            "select QId,categories.Index from Questions inner join Categories on Categories.Index = Questions.CatInd"));
        insertPoolRows(rs);
        rs.Close();
        rewrite.commit();
    }
    rt::Unload(*this);
}
