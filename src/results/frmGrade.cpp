#include "results/frmGrade.h"

#include "exam/frmExam.h"
#include "results/Grader.h"
#include "results/ResultFile.h"
#include "results/frmResBrief.h"
#include "runtime/MsgBox.h"
#include "runtime/Printer.h"
#include "runtime/SafeFile.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QLocale>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

using namespace rt;

FrmGrade frmGrade;

namespace {

// The window's inner area as designed, in twips.
constexpr double kDesignWidth = 11880;
constexpr double kDesignHeight = 8055;

constexpr OleColor kPassGreen = 0x0000C000;
constexpr OleColor kFailRed = 255;
constexpr OleColor kRestGrey = 0x00C0C0C0;
constexpr OleColor kPassMarkPurple = 0x00C000C0;

// Three left-aligned columns; the blanks after each heading make the column widths.
const QString kGridFormat = QStringLiteral(
    "< S.No                |<Category                                                                            "
    "|<Score obtained                 ");

// A result's name gets "_2", "_3", ... when a different test already took it; this many tries
// cover any number of tests one candidate can start within one minute.
constexpr int kMaxNameSuffix = 9999;

// The scale box draws its ruler on an underline and the numbers under it without one, and
// none of the boxes of the scale is ever scrolled or edited.
QTextEdit* textEditOf(RichTextBox* box) { return qobject_cast<QTextEdit*>(box->widget()); }

void makeStatic(RichTextBox* box)
{
    box->setLocked(true);
    if (QTextEdit* edit = textEditOf(box)) {
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setFrameShape(QFrame::NoFrame);
        edit->document()->setDocumentMargin(0);
        // The ruler is one line however narrow the box.
        edit->setLineWrapMode(QTextEdit::NoWrap);
        // Nothing typed into it to undo: its text is only ever replaced whole.
        edit->document()->setUndoRedoEnabled(false);
    }
}

// One per cent of the scale, in twips: the bars grow by it, and every character of the ruler
// takes exactly this much room so that its bars stand at the tens of the bars below.
constexpr double kTwipsPerPercent = 59;

// Text in the runs of like characters it is made of: each run takes one format.
template <class Each>
void eachRun(const QString& text, Each&& each)
{
    for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i + 1;
        while (j < text.size() && text[j] == text[i])
            ++j;
        each(text.mid(i, j - i), text[i]);
        i = j;
    }
}

QTextCharFormat withSpacing(QTextCharFormat format, double spacing)
{
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(spacing);
    return format;
}

// The scale's three lines: the ruler on the box's underline, each character spaced to take
// exactly `twipsPerChar`; the figures without an underline, their blanks closed up evenly
// where the face sets the line wider than the box, so that the last figure ("100") is not
// cut off; the caption without an underline. They replace what the box held in one edit:
// the box lays its text out once, when the edit ends, and its own cursor stays at the start.
void writeScale(QTextEdit* edit, const QString& ruler, const QString& figures, const QString& caption,
                double twipsPerChar)
{
    QTextDocument* doc = edit->document();
    const QFontMetricsF fm(edit->font());
    const double target = twipsPerChar / Screen::TwipsPerPixelX();
    QTextCharFormat plain;
    plain.setFontUnderline(false);
    QFont figuresFont = edit->font();
    figuresFont.setUnderline(false);
    const int blanks = (int)figures.count(QLatin1Char(' '));
    const double over = QFontMetricsF(figuresFont).horizontalAdvance(figures) - (edit->viewport()->width() - 2);
    const QTextCharFormat tighter = blanks > 0 && over > 0 ? withSpacing(plain, -over / blanks) : plain;

    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const int previous = doc->characterCount() - 1;
    cursor.movePosition(QTextCursor::End);
    eachRun(ruler, [&](const QString& run, QChar c) {
        cursor.insertText(run, withSpacing(QTextCharFormat(), target - fm.horizontalAdvance(c)));
    });
    cursor.insertText(QStringLiteral("\n"), plain);
    eachRun(figures, [&](const QString& run, QChar c) { cursor.insertText(run, c == QLatin1Char(' ') ? tighter : plain); });
    cursor.insertText(QStringLiteral("\n") + caption, plain);
    cursor.setPosition(0);
    cursor.setPosition(previous, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

// A text from the database shown in a label: an "&" shows as written and makes no access key.
QString labelText(const QString& s)
{
    QString out = s;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Runs the result's writes as one unit: the row is only kept when the file is in place.
class SaveUnit {
public:
    explicit SaveUnit(Connection& db) : m_db(db) { m_db.beginTransaction(); }
    ~SaveUnit()
    {
        if (m_open) {
            try {
                m_db.rollback();
            } catch (const RtError&) {
                // The error that ended the save is the one to report.
            }
        }
    }
    void commit()
    {
        m_db.commit();
        m_open = false;
    }

private:
    Connection& m_db;
    bool m_open = true;
};

}  // namespace

FrmGrade::FrmGrade() : Form(QStringLiteral("frmGrade")) {}

QString FrmGrade::scaleRuler()
{
    QString ruler = QStringLiteral("|");
    for (int i = 0; i < 10; ++i)
        ruler += QStringLiteral(",,,,,,,,,|");
    return ruler;
}

void FrmGrade::createControls()
{
    setCaption(QStringLiteral("Grade"));
    setDesignClientSize(kDesignWidth, kDesignHeight);
    // Made smaller, the window stops at its designed area, in which every text of the report
    // shows whole.
    setLeastClientSize(kDesignWidth, kDesignHeight);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    const double pt = 11.25;
    const auto label = [&](Ctl<Label>& slot, const char* name, Control* in, double left, double top,
                           const QString& caption) {
        Label* l = design(slot, name, in, left, top, 1215, 300);
        l->setFont(faces::BookAntiqua, pt);
        l->setAutoSize(true);
        l->setCaption(caption);
        return l;
    };
    const auto button = [&](Ctl<CommandButton>& slot, const char* name, Control* in, double left, double width,
                            const QString& caption) {
        CommandButton* b = design(slot, name, in, left, 360, width, 375);
        b->setFont(faces::BookAntiqua, pt);
        b->setCaption(caption);
        return b;
    };

    auto* banner = design(Picture1, "Picture1", nullptr, 240, 120, 11415, 1095);
    banner->setBorderStyle(0);
    Module1::showBanner(banner);

    auto* res = design(fraRes, "fraRes", nullptr, 240, 1320, 11415, 1095);
    res->setFont(faces::BookAntiqua, pt);
    label(Label1, "Label1", res, 0, 120, QStringLiteral(" Exam Name :"));
    label(lblExamName1, "lblExamName1", res, 1560, 120, QStringLiteral("Exam Name"));
    label(Label2, "Label2", res, 6360, 120, QStringLiteral("Candidate Name :"));
    label(lblCandName1, "lblCandName1", res, 8400, 120, QStringLiteral("Candidate Name"));
    label(Label3, "Label3", res, 120, 600, QStringLiteral("Date : "));
    label(lblDate1, "lblDate1", res, 1560, 600, QStringLiteral("Date"));
    label(Label4, "Label4", res, 6360, 600, QStringLiteral("Time : "));
    label(lblTime1, "lblTime1", res, 8400, 600, QStringLiteral("Time"));
    label(Label5, "Label5", res, 9720, 600, QStringLiteral("Result :"));
    label(lblResultDsip, "lblResultDsip", res, 10560, 600, QStringLiteral(" Pass"))->setForeColor(vbBlack);

    auto* scores = design(Frame1, "Frame1", nullptr, 840, 2520, 10215, 1935);
    scores->setBackColor(syscolor::WindowBackground);
    scores->setFont(faces::BookAntiqua, pt);
    label(lblMaxScore, "lblMaxScore", scores, 7080, 120, QStringLiteral("Maximum Score : "))
        ->setBackColor(syscolor::WindowBackground);
    label(lblPassScore, "lblPassScore", scores, 7080, 720, QStringLiteral("Pass Score : "))
        ->setBackColor(syscolor::WindowBackground);
    label(lblScoreObt, "lblScoreObt", scores, 7080, 1320, QStringLiteral("Score Obtained : "))
        ->setBackColor(syscolor::WindowBackground);
    auto* scale = design(rtfScale, "rtfScale", scores, 300, 960, 5955, 855);
    scale->setFont(faces::Arial, 11.5);
    scale->setFontUnderline(true);
    // The box's settings come before its text: each of them lays the text out again.
    makeStatic(scale);
    scale->setText(QStringLiteral("|,,,,,,,,,|"));
    // The bars show a colour and no text: plain labels, not text boxes.
    const auto bar = [&](Ctl<Label>& slot, const char* name, double left, double top, double width, double height,
                         OleColor colour) {
        Label* l = design(slot, name, scores, left, top, width, height);
        l->setCaption(QString());
        l->setBackColor(colour);
    };
    bar(rtfPass, "rtfPass", 240, 615, 195, 345, kPassGreen);
    bar(rtfFail, "rtfFail", 855, 615, 195, 345, kRestGrey);
    bar(RichTextBox1, "RichTextBox1", 960, 560, 30, 450, kPassMarkPurple);

    auto* byCategory = design(fraScore, "fraScore", nullptr, 240, 4560, 11415, 2295);
    byCategory->setFont(faces::BookAntiqua, pt);
    byCategory->setCaption(QStringLiteral("Category Wise Scoring"));
    auto* grid = design(msgReview, "msgReview", byCategory, 820, 360, 10215, 1695);
    grid->setRows(5);
    grid->setCols(3);
    grid->setFixedRows(1);
    grid->setFixedCols(0);

    auto* buttons = design(Frame2, "Frame2", nullptr, 240, 6960, 11415, 855);
    button(cmdPrint, "cmdPrint", buttons, 1560, 1335, QStringLiteral("&Print"))->Click = [this] { cmdPrint_Click(); };
    button(cmdrevincor, "cmdrevincor", buttons, 3240, 2895, QStringLiteral("Review Incorrect questions"))->Click = [this] {
        cmdrevincor_Click();
    };
    button(cmdSave, "cmdSave", buttons, 6480, 1935, QStringLiteral("&Save Results"))->Click = [this] { cmdSave_Click(); };
    button(cmdClose, "cmdClose", buttons, 8760, 1215, QStringLiteral("&Close "))->Click = [this] { cmdClose_Click(); };

    auto* file = menu(mnuFile, "mnuFile", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", file, QStringLiteral("T&rivane"));
    trivane->setEnabled(false);
    menu(mnuLM, "mnuLM", trivane, QStringLiteral("&Learn Mode"));
    menu(mnuExamLin, "mnuExamLin", menu(mnuCMLin, "mnuCMLin", trivane, QStringLiteral("&Cert Mode(Linear)")),
         QStringLiteral("Exam"));
    menu(mnuExamAdap, "mnuExamAdap", menu(mnuCMAdap, "mnuCMAdap", trivane, QStringLiteral("&Cert Mode(Adaptive)")),
         QStringLiteral("Exam"));
    menu(mnuln, "mnuln", file, QStringLiteral("-"));
    menu(mnuExit, "mnuExit", file, QStringLiteral("&Exit"))->Click = [this] { mnuExit_Click(); };
    auto* options = menu(mnuOptions, "mnuOptions", nullptr, QStringLiteral("&Options"));
    menu(mnuSavRes, "mnuSavRes", options, QStringLiteral("&Manage Saved Results"))->setEnabled(false);
    auto* user = menu(mnuUser, "mnuUser", options, QStringLiteral("User"));
    user->setChecked(true);
    user->setEnabled(false);
    menu(mnuAdminConfig, "mnuAdminConfig", options, QStringLiteral("Admin"))->setEnabled(false);
    auto* size = menu(mnuSize, "mnuSize", options, QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    size->Click = [this] { mnuSize_Click(); };
    menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"));
    menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"));
    menu(mnuScreen, "mnuScreen", options, QStringLiteral("&Print Screen"))->Click = [this] { mnuScreen_Click(); };
    auto* help = menu(mnuHelp, "mnuHelp", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", help, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", help, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", help, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };
}

void FrmGrade::Form_Load()
{
    mstrResult.clear();
    m_savedFileName.clear();
    m_shownSinceLoad = false;
    gblnRevAfterGrade = false;
    // A window last left maximised is laid out for the screen at once; the saved-result view
    // keeps its designed size.
    if (!gblnSavedResRev && gstrWinState.toInt() == vbMaximized)
        ResizeForm(*this);
    msgReview->setFormatString(kGridFormat);
    GradeAndFillGrid();
    ComputeScores();
    DecidePassFail();
    DrawScale();

    lblCandName1->setCaption(labelText(gstrCandName));
    lblExamName1->setCaption(labelText(gstrExamName));
    // From here on the test's date and time are what the window shows: whole seconds.
    if (gvarExamTime.isValid())
        gvarExamTime = QTime(gvarExamTime.hour(), gvarExamTime.minute(), gvarExamTime.second());
    lblDate1->setCaption(gvarExamDate.isValid() ? QLocale().toString(gvarExamDate, QStringLiteral("d MMM yyyy"))
                                                : QString());
    lblTime1->setCaption(gvarExamTime.isValid() ? gvarExamTime.toString(QStringLiteral("HH:mm:ss")) : QString());

    if (gblnSavedResRev) {
        cmdSave->setCaption(QStringLiteral("&Review Questions"));
        cmdrevincor->setVisible(false);
    }
}

void FrmGrade::GradeAndFillGrid()
{
    const Grader::TestGrade grade = Grader::gradeTest(*gconODBC);
    Grid* grid = msgReview.operator->();
    // Rows 1 to 4 exist from the design; each later category first adds the row it moves to,
    // and the grid ends with the last category.
    grid->setRow(1);
    for (const Grader::CategoryGrade& c : grade.categories) {
        const int row = grid->Row();
        grid->setTextMatrix(row, 0, QString::number(c.sno));
        grid->setTextMatrix(row, 1, c.name);
        grid->setTextMatrix(row, 2, QString::number(c.percent));
        if (row >= 4)
            grid->setRows(grid->Rows() + 1);
        grid->setRow(row + 1);
    }
    const int last = grade.categories.empty() ? 1 : grid->Row() - 1;
    grid->setRows(std::max(last + 1, grid->FixedRows() + 1));
    grid->setRow(std::min(grid->Row(), grid->Rows() - 1));
    m_testQuestions = grade.testQuestions;
    m_testRight = grade.testRight;
}

void FrmGrade::ComputeScores()
{
    if (!gblnSavedResRev) {
        Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT MaxScore,PassPercentage FROM AdminConfig where Index = 1 "));
        const int maxScore = rs.Eof() ? 0 : rs.Fields(0).toInt();
        const int passPercentage = rs.Eof() ? 0 : rs.Fields(1).toInt();
        rs.Close();
        if (gblnExamMode) {
            if (!gblnAdaptive)
                gintAdapScore = Grader::roundHalfEven(m_testRight);
            // The exam's size, not the number graded, is what the score is out of; an exam
            // without a size is taken as the questions graded.
            const int examSize = gintAdapQuesCount > 0 ? gintAdapQuesCount : m_testQuestions;
            if (gintAdapScore > examSize)
                gintAdapScore = examSize;
            mintMaxScore = maxScore;
            mintPassScore = Grader::roundHalfEven((double)passPercentage / 100.0 * maxScore);
            if (examSize > 0) {
                mintScoreObt = Grader::roundHalfEven((double)maxScore / examSize * gintAdapScore);
                mintPerObt = Grader::roundHalfEven((double)gintAdapScore / examSize * 100.0);
            } else {
                mintScoreObt = 0;
                mintPerObt = 0;
            }
        } else {
            // Learn Mode scores out of 1000 whatever the configuration says. Single precision,
            // as the percentage has always been taken: 7 of 10 is 70, not 69.99.
            mintPerObt = m_testQuestions > 0
                             ? Grader::roundHalfEven(m_testRight / (float)m_testQuestions * 100.0f)
                             : 0;
            mintScoreObt = mintPerObt * 10;
            mintPassScore = Grader::roundHalfEven(passPercentage * 10.0);
            mintMaxScore = 1000;
        }
        mintPerObt = std::clamp(mintPerObt, 0, 100);
    }
    lblMaxScore->setCaption(lblMaxScore->Caption() + QString::number(mintMaxScore));
    lblPassScore->setCaption(lblPassScore->Caption() + QString::number(mintPassScore));
    lblScoreObt->setCaption(lblScoreObt->Caption() + QString::number(mintScoreObt));
}

void FrmGrade::DecidePassFail()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT PassPercentage FROM AdminConfig where Index = 1 "));
    if (rs.Eof())
        return;
    const int pp = rs.Fields(0).toInt();
    rs.Close();
    RichTextBox1->setLeft(pp >= 50 ? pp * 45 - pp + 1340 : pp * 45 - pp + 90);
    if (mintPerObt < pp) {
        mstrResult = QStringLiteral("Fail");
        lblResultDsip->setCaption(QStringLiteral("FAIL"));
        lblResultDsip->setForeColor(kFailRed);
        rtfPass->setBackColor(kFailRed);
    } else {
        mstrResult = QStringLiteral("Pass");
        lblResultDsip->setCaption(QStringLiteral("PASS"));
        lblResultDsip->setForeColor(kPassGreen);
    }
}

void FrmGrade::DrawScale()
{
    RichTextBox* scale = rtfScale.operator->();
    const QString figures = QStringLiteral("0      10       20     30      40     50     60      70     80    90    100");
    const QString caption = QStringLiteral("                        Percentage --->");
    if (textEditOf(scale))
        scale->edit([&](QTextEdit* edit) { writeScale(edit, scaleRuler(), figures, caption, kTwipsPerPercent); });
    else
        scale->setText(scaleRuler() + QStringLiteral("\r\n") + figures + QStringLiteral("\r\n") + caption);

    const int per = std::clamp(mintPerObt, 0, 100);
    if (per == 0) {
        rtfFail->setLeft(scale->Left());
        rtfFail->setWidth(scale->Width() - 60);
        rtfPass->setVisible(false);
    } else if (per == 100) {
        rtfPass->setLeft(scale->Left());
        rtfPass->setWidth(scale->Width() - 80);
        rtfFail->setVisible(false);
    } else {
        rtfPass->setLeft(scale->Left());
        rtfPass->setWidth(kTwipsPerPercent * per);
        rtfFail->setLeft(rtfPass->Left() + rtfPass->Width());
        rtfFail->setWidth(scale->Width() - rtfPass->Width());
    }
}

void FrmGrade::Form_Activate()
{
    if (m_shownSinceLoad)
        return;
    m_shownSinceLoad = true;
    Form_Resize();
}

void FrmGrade::Form_Resize()
{
    ResizeForm(*this);
    for (Label* l : {lblResultDsip.operator->(), lblScoreObt.operator->(), lblMaxScore.operator->(),
                     lblPassScore.operator->(), lblExamName1.operator->()})
        l->setAutoSize(true);
    gstrWinState = QString::number(WindowState());
}

void FrmGrade::Form_QueryUnload(int&, int unloadMode)
{
    // Windows shutting down or the task manager end the program; nothing leads anywhere then.
    if (unloadMode != vbFormControlMenu && unloadMode != vbFormCode)
        return;
    gblnExamMode = false;
    rt::Unload(frmExam);
    if (gblnSavedResRev) {
        frmResBrief.Load();
        frmResBrief.Show();
    } else {
        frmLogin.Load();
        frmLogin.Show();
    }
}

void FrmGrade::cmdClose_Click() { rt::Unload(*this); }

void FrmGrade::cmdPrint_Click()
{
    try {
        // Cancel in the dialog means no printout. The page takes the orientation chosen there.
        if (!printer::showDialog(window()))
            return;
        // One image, whatever number of copies the dialog shows.
        printer::printForm(*this, 1);
    } catch (const RtError& e) {
        MsgBox(e.numberDescription() + QStringLiteral("Please connect the Printer"), vbOKOnly);
    }
}

void FrmGrade::mnuScreen_Click()
{
    // As many images as copies chosen; a failure ends the command without a word, and the
    // copies already printed stay printed.
    try {
        if (!printer::showDialog(window()))
            return;
        printer::printForm(*this, printer::copies());
    } catch (const RtError&) {
    }
}

void FrmGrade::mnuSize_Click()
{
    // The menu item stays disabled, so this never runs; the font chosen would not be used.
    try {
        bool chosen = false;
        QFontDialog::getFont(&chosen, window()->font(), window());
    } catch (...) {
    }
}

void FrmGrade::cmdrevincor_Click()
{
    gblnRevAfterGrade = true;
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select Index,Qid from QuestIds where Incorrect=1 order by Index "));
    const bool none = rs.Eof();
    rs.Close();
    if (none) {
        MsgBox(QStringLiteral("Incorrect questions are not available"), vbOKOnly);
        gblnRevAfterGrade = false;
        return;
    }
    // The first touch loads the exam window, which, seeing the review after grading, sets
    // itself up read-only and resets nothing.
    frmExam.setWindowState(WindowState());
    frmExam.rev_incorrectques();
    frmExam.Show();
}

// Ends the program at once: no window's closing runs, this one's neither.
void FrmGrade::mnuExit_Click() { ExitToLauncher(); }
void FrmGrade::mnuCont_Click() { ShowHelpContents(); }
void FrmGrade::mnuDisc_Click() { ShowDisclaimer(); }
void FrmGrade::mnuAbout_Click() { frmAbout.Show(); }

void FrmGrade::cmdSave_Click()
{
    if (gblnSavedResRev)
        ReplaySavedResult();
    else
        SaveResult();
}

void FrmGrade::ReplaySavedResult()
{
    // The first touch loads the exam window; seeing a saved result replayed, it resets nothing
    // and shows the questions read-only.
    frmExam.setWindowState(WindowState());
    frmExam.Load();
    if (Control* end = frmExam.findControl(QStringLiteral("cmdEndExam")); end && end->kind() == ControlKind::CommandButton)
        static_cast<CommandButton*>(end)->setCaption(QStringLiteral("Close"));
    if (Control* review = frmExam.findControl(QStringLiteral("cmdReview")))
        review->setEnabled(false);
    frmExam.Show(vbModal);
}

void FrmGrade::SaveResult()
{
    if (!m_savedFileName.isEmpty()) {
        MsgBox(QStringLiteral("Result Already Saved"), vbOKOnly | vbInformation, QStringLiteral("Results"));
        return;
    }
    Connection& db = *gconODBC;
    try {
        // Another test may have come to the same name (the same minute, or dates such as
        // 1/25/12 and 12/5/12 that give the same digits): it keeps its name, this one gets a
        // number after it.
        const QString base = ResultFile::baseName(gstrUserName, gvarExamDate, gvarExamTime);
        QString fileName = base;
        for (int n = 2;; ++n) {
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) FROM ResultsBrief where FileName = ? "),
                                            {fileName});
            if (rs.Fields(0).toInt() == 0)
                break;
            if (n > kMaxNameSuffix)
                throw RtError(err::OdbcCallFailed, QStringLiteral("No free name is left for the result %1").arg(base));
            fileName = base + QLatin1Char('_') + QString::number(n);
        }

        const QString folderPath = ResultFile::resultsFolder();
        if (!QDir().mkpath(folderPath))
            throw RtError(err::PathNotFound, QStringLiteral("Path not found: %1").arg(folderPath));
        const QString path = ResultFile::filePath(fileName);
        // The name is made safe above; this is the last word on where the file may go.
        if (QFileInfo(path).absoluteDir() != QDir(folderPath))
            throw RtError(err::PathNotFound, QStringLiteral("Path not found: %1").arg(path));
        const QString name = QFileInfo(path).fileName();
        const QByteArray content = ResultFile::compose(db, gblnAdaptive);
        // The file is written, and taken away again when the row cannot be kept, through one
        // handle on the folder: a folder swapped for a link meanwhile has nothing written or
        // removed through it.
        const SafeFile::Folder folder(folderPath);

        SaveUnit unit(db);
        int index = 1;
        {
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Index] FROM ResultsBrief order by Index "));
            if (!rs.Eof()) {
                rs.MoveLast();
                index = rs.Fields(0).toInt() + 1;
            }
        }
        db.Execute(QStringLiteral("INSERT INTO ResultsBrief (Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,"
                                  "PassScore,MaxScore,Percentage,Result,FileName) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {index, gstrCandName, gstrUserName, gstrExamName, gvarExamDate, gvarExamTime, mintScoreObt,
                    mintPassScore, mintMaxScore, mintPerObt, mstrResult, fileName});
        ResultFile::writeFile(folder, name, content);
        try {
            unit.commit();
        } catch (const RtError& e) {
            const QString left = SafeFile::removalText(folder.remove(name), path);
            if (left.isEmpty())
                throw;
            throw RtError(e.number(), e.description() + QStringLiteral("\r\n") + left);
        }
        m_savedFileName = fileName;
    } catch (const RtError& e) {
        MsgBox(QStringLiteral("The result could not be saved.\r\n\r\n") + e.numberDescription(),
               vbOKOnly | vbExclamation, QStringLiteral("Results"));
        return;
    }
    MsgBox(QStringLiteral("Result Saved"), vbOKOnly | vbInformation, QStringLiteral("Results"));
}
