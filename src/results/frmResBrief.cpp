#include "results/frmResBrief.h"

#include "presenters/QuestionHost.h"
#include "results/ResultFile.h"
#include "results/SavedResult.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/SafeFile.h"
#include "shell/Module1.h"
#include "shell/frmMode.h"

#include <QLocale>

using namespace rt;

FrmResBrief frmResBrief;

namespace {

// Seven left-aligned columns; the blanks after each heading make the column widths.
const QString kFormat = QStringLiteral(
    "<Candidate Name                      |<Exam Name      |<Date                 |<Time         |<Score      "
    "|<Percentage  |<Result    ");

// The grid is designed with a heading and nine rows; from the ninth result on it keeps one
// empty row after the last.
constexpr int kDesignRows = 10;
constexpr int kLastDesignRow = 9;

constexpr OleColor kPassGreen = 0x0000C000;
constexpr OleColor kFailRed = 255;

const QString kListSql = QStringLiteral(
    "SELECT CandidateName,ExamName,ExDate,ExTime,Score,Percentage,Result FROM ResultsBrief where UserName = ? "
    "order by Index ");

QString cellText(const Recordset& rs, int column)
{
    const Field f = rs.Fields(column);
    // A date or time that is not one (a row written by hand) shows as stored.
    if (column == 2 && f.toDate().isValid())
        return QLocale().toString(f.toDate(), QStringLiteral("d MMM yyyy"));
    if (column == 3 && f.toTime().isValid())
        return f.toTime().toString(QStringLiteral("H:m:s"));
    return f.toString();
}

void showNoResult() { MsgBox(QStringLiteral("No Results Found"), vbOKOnly | vbInformation, QStringLiteral("Results")); }

}  // namespace

FrmResBrief::FrmResBrief() : Form(QStringLiteral("frmResBrief")) {}

void FrmResBrief::createControls()
{
    setCaption(QStringLiteral("Saved Results"));
    setDesignClientSize(10185, 5910);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    const double pt = 11.25;

    auto* title = design(Label1, "Label1", nullptr, 3720, 240, 2325, 345);
    title->setFont(faces::BookAntiqua, 14.25);
    title->setAutoSize(true);
    title->setCaption(QStringLiteral("SAVED RESULTS"));

    auto* frame = design(Frame1, "Frame1", nullptr, 240, 720, 9615, 3855);
    frame->setFont(faces::BookAntiqua, pt);
    frame->setBackColor(0x8000000A);
    auto* grid = design(msgResults, "msgResults", frame, 240, 360, 9255, 3240);
    grid->setFont(faces::BookAntiqua, pt);
    grid->setRows(kDesignRows);
    grid->setCols(7);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setToolTipText(QStringLiteral("Double Click to view the Grade screen"));
    grid->DblClick = [this] { msgResults_DblClick(); };

    auto* note = design(lblNote, "lblNote", nullptr, 240, 4680, 6675, 300);
    note->setFont(faces::BookAntiqua, pt);
    note->setAutoSize(true);
    note->setCaption(QStringLiteral("Note: Please double click on any saved results to view more details."));

    auto* del = design(cmdDelRes, "cmdDelRes", nullptr, 3720, 5280, 1455, 375);
    del->setFont(faces::BookAntiqua, pt);
    del->setCaption(QStringLiteral("&Delete"));
    del->Click = [this] { cmdDelRes_Click(); };
    auto* back = design(cmdBack, "cmdBack", nullptr, 5640, 5280, 1455, 375);
    back->setFont(faces::BookAntiqua, pt);
    back->setCaption(QStringLiteral("&Close"));
    back->Click = [this] { cmdBack_Click(); };
}

void FrmResBrief::Form_Load()
{
    gblnSavedResRev = true;
    LoadResults();
}

void FrmResBrief::Form_Unload(int&)
{
    gblnSavedResRev = false;
    // The mode window's activation enables its choices again.
    frmMode.Load();
    frmMode.Show();
}

void FrmResBrief::LoadResults()
{
    Grid* grid = msgResults.operator->();
    try {
        if (grid->Rows() > kDesignRows)
            grid->setRows(kDesignRows);
        grid->setFormatString(kFormat);
        Recordset rs = gconODBC->OpenRecordset(kListSql, {gstrUserName});
        cmdDelRes->setEnabled(true);
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
            for (int col = 0; col < 7; ++col)
                grid->setTextMatrix(row, col, cellText(rs, col));
            if (row >= kLastDesignRow)
                grid->setRows(grid->Rows() + 1);
        }
        rs.Close();
    } catch (const RtError& e) {
        // The rows filled so far stay.
        MsgBox(e.numberDescription(), vbOKOnly);
    }
}

void FrmResBrief::cmdBack_Click() { rt::Unload(*this); }

void FrmResBrief::cmdDelRes_Click()
{
    Grid* grid = msgResults.operator->();
    grid->setCol(0);
    if (grid->Text().isEmpty()) {
        MsgBox(QStringLiteral("Please Select a Row to Delete"), vbOKOnly | vbInformation, QStringLiteral("Results"));
        return;
    }
    if (MsgBox(QStringLiteral("Do You Want to Delete the Selected Result"), vbYesNo, QStringLiteral("Resuts")) != vbYes)
        return;
    const int r = grid->Row();
    QString fileName;
    {
        Recordset rs = gconODBC->OpenRecordset(
            QStringLiteral("SELECT FileName FROM ResultsBrief where UserName = ? order by Index "), {gstrUserName});
        // The list was filled when the window opened; a row the table no longer holds at that
        // place is not deleted on a guess.
        if (r < 1 || r > rs.RecordCount()) {
            showNoResult();
            return;
        }
        rs.Move(r - 1);
        fileName = rs.Fields(0).toString();
    }
    try {
        // The row and its file go together or not at all. The row goes first, inside a unit;
        // the file then moves aside to a scratch name in its folder, which can still be undone,
        // and only once the unit is committed is it removed. A commit that fails gives the file
        // its name back, so the row and the file both stay. (Removing the file before the commit
        // would leave a row without its file when the commit fails; committing first would leave
        // a file without its row when the removal then fails.) A run stopped between the move and
        // the commit keeps the row without its file, which a further Delete removes, and leaves a
        // scratch file that the start of the next test removes.
        Transaction unit(*gconODBC);
        gconODBC->Execute(QStringLiteral("DELETE from ResultsBrief where FileName = ? AND UserName = ? "),
                          {fileName, gstrUserName});
        // Everything goes through one handle on the folder: a folder that is a link, or a link at
        // the file's name, has nothing removed through it and keeps the result. A name that would
        // reach outside the folder names no file of ours, and an answer file that is already gone
        // leaves nothing to remove.
        const SafeFile::Folder folder(ResultFile::resultsFolder());
        const QString name = fileName + QStringLiteral(".erf");
        QString aside;
        if (ResultFile::isPlainName(fileName)) {
            const SafeFile::Removal moved = folder.setAside(name, &aside);
            const QString left = SafeFile::removalText(
                moved, folder.refusal() == SafeFile::Refusal::Link ? folder.path() : folder.pathOf(name));
            if (!left.isEmpty())
                throw RtError(err::PathNotFound, left);
        }
        try {
            unit.commit();
        } catch (const RtError&) {
            if (!aside.isEmpty())
                folder.putBack(aside, name);
            throw;
        }
        if (!aside.isEmpty())
            (void)folder.remove(aside);
    } catch (const RtError& e) {
        MsgBox(QStringLiteral("The result could not be deleted.\r\n\r\n") + e.numberDescription(), vbOKOnly | vbExclamation,
               QStringLiteral("Results"));
        return;
    }
    grid->RemoveItem(r);
}

void FrmResBrief::msgResults_DblClick()
{
    const int r = msgResults->Row();
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT CandidateName,ExamName,ExDate,ExTime,Score,PassScore,MaxScore,Percentage,Result,FileName "
                       "FROM ResultsBrief where UserName = ? order by Index "),
        {gstrUserName});
    if (r < 1 || r > rs.RecordCount()) {
        rs.Close();
        showNoResult();
        return;
    }
    rs.Move(r - 1);
    const QString fileName = rs["FileName"].toString();
    const QString candidate = rs["CandidateName"].toString();
    const QString exam = rs["ExamName"].toString();
    const QDate date = rs["ExDate"].toDate();
    const QTime time = rs["ExTime"].toTime();
    const int maxScore = rs["MaxScore"].toInt();
    const int passScore = rs["PassScore"].toInt();
    const int score = rs["Score"].toInt();
    const int percentage = rs["Percentage"].toInt();
    const QString result = rs["Result"].toString();
    rs.Close();

    // The file is read and checked whole before anything is written, and the tables are
    // rebuilt in one transaction: a result that cannot be reopened leaves the test the tables
    // held, the program-wide values and the windows as they were.
    try {
        SavedResult::replay(*gconODBC, SavedResult::readResultFile(fileName));
    } catch (const SavedResult::Unreadable& e) {
        MsgBox(QStringLiteral("The saved result could not be opened.\r\n\r\n") + e.why(), vbOKOnly | vbExclamation,
               QStringLiteral("Results"));
        return;
    } catch (const RtError& e) {
        MsgBox(QStringLiteral("The saved result could not be opened.\r\n\r\n") + e.numberDescription(),
               vbOKOnly | vbExclamation, QStringLiteral("Results"));
        return;
    }

    gstrCandName = candidate;
    gstrExamName = exam;
    gvarExamDate = date;
    gvarExamTime = time;
    frmGrade.mintMaxScore = maxScore;
    frmGrade.mintPassScore = passScore;
    frmGrade.mintScoreObt = score;
    frmGrade.mintPerObt = percentage;
    // The load grades the rebuilt tables for the categories and shows the scores kept above.
    // A grade window still open for another result (the list can be brought back through the
    // mode window's menu) would show that result: it closes first and loads afresh.
    if (frmGrade.isLoaded())
        rt::Unload(frmGrade);
    frmGrade.Load();
    // The verdict shown is the one stored with the result, also when the pass percentage has
    // changed since.
    frmGrade.lblResultDsip->setCaption(presenters::labelText(result));
    if (result == QLatin1String("Pass"))
        frmGrade.lblResultDsip->setForeColor(kPassGreen);
    else if (result == QLatin1String("Fail"))
        frmGrade.lblResultDsip->setForeColor(kFailRed);
    frmGrade.Show();
    Hide();
}
