#include "exam/frmReview.h"

#include "exam/frmExam.h"
#include "presenters/QuestionHost.h"
#include "presenters/QuestionTypes.h"
#include "results/Grader.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"

#include <QFontDialog>
#include <QMainWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <vector>

using namespace rt;
using presenters::labelText;

FrmReview frmReview;

namespace {

constexpr double kPoints = 11.25;

// A bookmarked question's row, and the legend beside the grid.
constexpr OleColor kBookmarkColour = 0x00C0C0FF;
// The system's active-border colour, the face of the list's frame and legend text.
constexpr OleColor kActiveBorder = 0x8000000A;

// Four left-aligned columns as wide as their headings; the blanks make the question column wide.
const QString kGridFormat =
    QStringLiteral("< S.No |<QID |<Question") + QString(123, QLatin1Char(' ')) + QStringLiteral("|<Attempted");

const QString kBookmarkedItem = QStringLiteral("Bookmarked Questions only");
const QString kUnansweredItem = QStringLiteral("Unanswered Questions only");
const QString kIncorrectItem = QStringLiteral("Incorrect Questions only");

const QString kJumpTip = QStringLiteral("Please Double click to go to that question.");

struct ListRow {
    int index;
    int qid;
    QString qname;
    QString qtype;
};

std::map<int, int> rowsPerQuestion(const QString& sql)
{
    std::map<int, int> counts;
    for (Recordset rs = gconODBC->OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        counts[rs.Fields(0).toInt()] = rs.Fields(1).toInt();
    return counts;
}

int countFor(const std::map<int, int>& counts, int qid)
{
    const auto it = counts.find(qid);
    return it == counts.end() ? 0 : it->second;
}

// A picture of the program folder; a file that is missing or unreadable gives no picture.
QPixmap programPicture(const QString& name)
{
    QPixmap picture;
    picture.load(Module1::programFolder() + QLatin1Char('/') + name);
    return picture;
}

// The list's writes (one flag or two per question) go to disk in one commit; when the caller
// already holds a transaction they join it.
class WriteBatch {
public:
    WriteBatch()
    {
        try {
            gconODBC->beginTransaction();
            m_own = true;
        } catch (const RtError&) {
            m_own = false;
        }
    }
    ~WriteBatch()
    {
        if (m_own) {
            try {
                gconODBC->rollback();
            } catch (const RtError&) {
                // The error that ended the load is the one to report.
            }
        }
    }
    void commit()
    {
        if (m_own)
            gconODBC->commit();
        m_own = false;
    }

private:
    bool m_own = false;
};

}  // namespace

FrmReview::FrmReview() : Form(QStringLiteral("frmReview")) {}

void FrmReview::createControls()
{
    setCaption(QStringLiteral("Review "));
    setDesignClientSize(12105, 8115);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);

    const auto label = [&](Ctl<Label>& slot, const char* name, Control* in, double l, double t, double w, double h,
                           const QString& caption) {
        Label* lbl = design(slot, name, in, l, t, w, h);
        lbl->setFont(faces::BookAntiqua, kPoints);
        lbl->setCaption(caption);
        return lbl;
    };
    const auto button = [&](Ctl<CommandButton>& slot, const char* name, double l, double w, const QString& caption) {
        CommandButton* b = design(slot, name, Frame5.peek(), l, 240, w, 375);
        b->setFont(faces::BookAntiqua, kPoints);
        b->setCaption(caption);
        return b;
    };

    auto* banner = design(Picture1, "Picture1", nullptr, 240, 120, 11655, 1095);
    banner->setBorderStyle(0);
    Module1::showBanner(banner);

    auto* candidate = design(Frame2, "Frame2", nullptr, 240, 1200, 11655, 735);
    candidate->setFont(faces::BookAntiqua, kPoints);
    label(lblcandname, "lblcandname", candidate, 120, 240, 1890, 300, QStringLiteral(" Candidate Name :"));
    label(lblCandName1, "lblCandName1", candidate, 2160, 240, 2175, 300, QStringLiteral("Candidate Name"));
    label(lblExamName, "lblExamName", candidate, 4440, 240, 1410, 300, QStringLiteral(" Exam Name :"));
    label(lblExamName1, "lblExamName1", candidate, 6000, 240, 1200, 300, QStringLiteral("Exam Name"))
        ->setAutoSize(true);
    // The countdown's text is wider than the designed box: the label grows to show it whole.
    label(lblTime, "lblTime", candidate, 10680, 240, 495, 300, QStringLiteral("Time"))->setAutoSize(true);

    auto* list = design(fraReview, "fraReview", nullptr, 240, 1920, 11655, 4935);
    list->setFont(faces::BookAntiqua, kPoints);
    list->setCaption(QStringLiteral("Please Click On Questions to Review"));
    list->setBackColor(kActiveBorder);
    auto* grid = design(msgReview, "msgReview", list, 240, 720, 11175, 3735);
    grid->setFont(faces::BookAntiqua, kPoints);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(4);
    grid->setFixedRows(1);
    grid->DblClick = [this] { msgReview_DblClick(); };
    grid->MouseMove = [this](int b, int s, double x, double y) { msgReview_MouseMove(b, s, x, y); };
    label(lblColor, "lblColor", list, 7680, 4560, 255, 255, QString())->setBackColor(kBookmarkColour);
    label(Label3, "Label3", list, 8040, 4560, 3285, 300, QStringLiteral("Indicates BookMarked Questions"))
        ->setBackColor(kActiveBorder);

    auto* commands = design(Frame5, "Frame5", nullptr, 240, 6960, 11655, 855);
    commands->setFont(faces::BookAntiqua, kPoints);
    auto* unanswered = button(cmdRevUnAns, "cmdRevUnAns", 120, 495, QStringLiteral(" R&eview Unanswered Questions"));
    unanswered->setVisible(false);
    unanswered->Click = [this] { cmdRevUnAns_Click(); };
    button(cmdClose, "cmdClose", 960, 1815, QStringLiteral("&Close"))->Click = [this] { cmdClose_Click(); };
    label(lblreview, "lblreview", commands, 4560, 240, 855, 300, QStringLiteral("Review :"));
    auto* filters = design(cmbreview, "cmbreview", commands, 5520, 240, 3135, 420, 0);
    filters->setFont(faces::BookAntiqua, kPoints);
    filters->setText(QStringLiteral("[SELECT]"));
    filters->Click = [this] { cmbreview_Click(); };
    button(cmdGrade, "cmdGrade", 9240, 1815, QStringLiteral(" &End Exam"))->Click = [this] { cmdGrade_Click(); };

    design(Line1, "Line1", nullptr, 0, 0, 0, 0)->setPoints(120, 0, 12000, 0);
    design(Line2, "Line2", nullptr, 0, 0, 0, 0)->setPoints(12000, 0, 12000, 7920);
    design(Line3, "Line3", nullptr, 0, 0, 0, 0)->setPoints(120, 7920, 12000, 7920);
    design(Line4, "Line4", nullptr, 0, 0, 0, 0)->setPoints(120, 0, 120, 7920);

    // ---- menus: nothing enables the disabled items ----
    auto* file = menu(mnuFile, "mnuFile", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", file, QStringLiteral("T&rivane"));
    trivane->setEnabled(false);
    menu(mnuLM, "mnuLM", trivane, QStringLiteral("&Learn Mode"));
    menuElement(mnuExamLin, "mnuExamLin", 0, menu(mnuCMLin, "mnuCMLin", trivane, QStringLiteral("&Cert Mode(Linear)")),
                QStringLiteral("Exam"));
    menuElement(mnuExamAdap, "mnuExamAdap", 0,
                menu(mnuCMAdap, "mnuCMAdap", trivane, QStringLiteral("&Cert Mode(Adaptive)")), QStringLiteral("Exam"));
    menu(mnuln, "mnuln", file, QStringLiteral("-"));
    menu(mnuExit, "mnuExit", file, QStringLiteral("&Exit"))->Click = [this] { mnuExit_Click(); };

    auto* options = menu(mnuOptions, "mnuOptions", nullptr, QStringLiteral("&Options"));
    menu(mnuSavRes, "mnuSavRes", options, QStringLiteral("&Manage Saved Results"))->setEnabled(false);
    auto* user = menu(mnuUser, "mnuUser", options, QStringLiteral("User"));
    user->setChecked(true);
    user->setEnabled(false);
    menu(mnuAdminConfig, "mnuAdminConfig", options, QStringLiteral("Admin"))->setEnabled(false);
    auto* size = menu(mnuTxtSize, "mnuTxtSize", options, QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"));
    menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"));
    auto* print = menu(mnuPrint, "mnuPrint", options, QStringLiteral("&Print Screen"));
    print->setEnabled(false);
    print->Click = [this] { mnuPrint_Click(); };

    auto* help = menu(mnuHelp, "mnuHelp", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", help, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", help, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", help, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };
}

// ---------------------------------------------------------------- load

void FrmReview::Form_Load()
{
    FillReviewCombo();
    msgReview->setFormatString(kGridFormat);

    // The test's questions with their text and type, in test order. A question that the
    // content tables lack, or whose category they lack, is shown as the exam window shows it:
    // its position and id, no text, no picture and no verdict.
    std::vector<ListRow> rows;
    std::set<QString> types;
    {
        Recordset rs = gconODBC->OpenRecordset(QStringLiteral(
            "SELECT QuestIds.Index, QuestIds.QId, Questions.QName, Questions.QType, Categories.Index FROM QuestIds "
            "LEFT JOIN Questions ON QuestIds.QId = Questions.QId "
            "LEFT JOIN Categories ON Categories.Index = Questions.CatInd ORDER BY QuestIds.Index"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool readable = !rs.Fields(4).IsNull();
            rows.push_back({rs.Fields(0).toInt(), rs.Fields(1).toInt(), readable ? rs.Fields(2).toString() : QString(),
                            readable ? rs.Fields(3).toString() : QString()});
            if (readable)
                types.insert(rows.back().qtype);
        }
    }
    // Everything the rows need is read once for the whole test, not once per row.
    m_examMarks = rowsPerQuestion(QStringLiteral("SELECT QId, count(*) FROM BookMarkExam GROUP BY QId"));
    m_learnMarks = rowsPerQuestion(QStringLiteral("SELECT QId, count(*) FROM BookMark GROUP BY QId"));
    m_answered = ReviewChecks::AnsweredTable::ofTest(*gconODBC, types);
    m_correctness = ReviewChecks::Correctness::ofTest(*gconODBC, types);
    m_answeredPicture = programPicture(QStringLiteral("correct.gif"));
    m_unansweredPicture = programPicture(QStringLiteral("incorrect.gif"));

    // The grid keeps every row on one line and scrolls both ways when its rows do not fit.
    msgReview->setRows(1 + (int)rows.size());
    WriteBatch batch;
    for (int i = 0; i < (int)rows.size(); ++i)
        AddQuestionRow(i + 1, rows[i].index, rows[i].qid, rows[i].qname, rows[i].qtype);
    batch.commit();

    lblCandName1->setCaption(labelText(gstrCandName));
    lblExamName1->setCaption(labelText(gstrExamName));
    gblnRevUnans = false;
    if (gblnAdmin) {
        mnuAdminConfig->setChecked(true);
        mnuUser->setChecked(false);
    }
}

void FrmReview::FillReviewCombo()
{
    cmbreview->AddItem(kBookmarkedItem);
    cmbreview->AddItem(kUnansweredItem);
    if (!gblnExamMode)
        cmbreview->AddItem(kIncorrectItem);
}

void FrmReview::AddQuestionRow(int row, int index, int qid, const QString& qname, const QString& qtype)
{
    Grid* grid = msgReview.peek();
    intRevQId = qid;
    grid->setRow(row);

    // A question counts as bookmarked with exactly one row: in BookMarkExam in either mode, and
    // in BookMark in a Learn Mode test.
    const bool examMark = countFor(m_examMarks, qid) == 1;
    const bool learnMark = countFor(m_learnMarks, qid) == 1 && !gblnExamMode;
    const QString texts[] = {QString::number(index), QString::number(qid), qname, QString()};
    for (int col = 0; col < 4; ++col) {
        grid->setCol(col);
        grid->setText(texts[col]);
        if (examMark || learnMark)
            grid->setCellBackColor(kBookmarkColour);
    }
    if (examMark)
        MarkBookmarked();
    if (learnMark)
        MarkBookmarked();

    // Column 3 is current. A question without a rule for its type, or without the picture
    // file, shows no picture.
    const std::optional<QPixmap>* picture = nullptr;
    switch (m_answered.state(qid, qtype)) {
    case ReviewChecks::Answered::Yes: picture = &m_answeredPicture; break;
    case ReviewChecks::Answered::No: picture = &m_unansweredPicture; break;
    case ReviewChecks::Answered::Unknown: break;
    }
    if (picture && picture->has_value() && !(*picture)->isNull()) {
        grid->setCellPicture(**picture);
        grid->setCellPictureAlignment(flexAlignCenterCenter);
    }
    MarkIncorrectByType(qtype);
}

void FrmReview::MarkBookmarked()
{
    // The mode's own table decides: in a Learn Mode test an exam-mode bookmark alone colours
    // the row but does not enter the bookmark pass.
    const int marks = countFor(gblnExamMode ? m_examMarks : m_learnMarks, intRevQId);
    if (marks != 0)
        gconODBC->Execute(QStringLiteral("update QuestIds set Bookmarked=1 where Qid=?"), {intRevQId});
}

// ---------------------------------------------------------------- correctness marking

void FrmReview::MarkIncorrectByType(const QString& type)
{
    if (type == qtype::kSingle)
        ChkSingleAnsCor();
    else if (type == qtype::kMultiple)
        ChkMultiAnsCor();
    else if (type == qtype::kTestlet)
        ChkTestletCor();
    else if (type == qtype::kSimlet)
        ChkSimletCor();
    else if (type == qtype::kRouterSim)
        ChkSimCor();
}

void FrmReview::ChkSingleAnsCor() { SetIncorrect(m_correctness.singleAnswerRight(intRevQId)); }
void FrmReview::ChkMultiAnsCor() { SetIncorrect(m_correctness.multiAnswerRight(intRevQId)); }
void FrmReview::ChkTestletCor() { SetIncorrect(m_correctness.testletRight(intRevQId)); }
void FrmReview::ChkSimletCor() { SetIncorrect(m_correctness.simletRight(intRevQId)); }
void FrmReview::ChkSimCor() { SetIncorrect(m_correctness.simRight(intRevQId)); }

void FrmReview::SetIncorrect(bool right)
{
    Grader::SetIncorrectFlag(*gconODBC, intRevQId, right ? QStringLiteral("n") : QStringLiteral("y"));
}

bool FrmReview::chkQuesAnswered(int intQid)
{
    try {
        return ReviewChecks::questionAnswered(*gconODBC, intQid);
    } catch (const RtError& e) {
        MsgBox(e.numberDescription(), vbOKOnly);
        return false;
    }
}

// ---------------------------------------------------------------- the candidate's commands

void FrmReview::cmbreview_Click()
{
    const QString picked = cmbreview->Text();
    if (picked == kBookmarkedItem) {
        gblnRevBookmark = true;
        frmExam.rev_bookmarkques();
    } else if (picked == kUnansweredItem) {
        gblnRevUnans = true;
        frmExam.rev_unansques();
    } else if (picked == kIncorrectItem) {
        gblnRevIncorrect = true;
        frmExam.rev_incorrectques();
    } else {
        return;
    }
    // Hiding ends the modal display; the exam window unloads the list when it is active again.
    Hide();
}

void FrmReview::msgReview_DblClick()
{
    try {
        Grid* grid = msgReview.operator->();
        // A double-click on the heading leaves the current row where it was: it names no question.
        if (grid->MouseRow() >= 0 && grid->MouseRow() < grid->FixedRows())
            return;
        grid->setCol(0);
        // Only a position of the test leads anywhere; the heading's text or anything else that
        // is not one does nothing.
        bool isNumber = false;
        const int position = grid->Text().trimmed().toInt(&isNumber);
        if (!isNumber || position < 1 || position > 32767)
            return;
        Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds where Index = ? "), {position});
        if (rs.Eof())
            return;
        const int qid = rs["QId"].toInt();

        frmExam.mintCurQuesInd = position;
        ClearExamQuestion();
        // Showing the question also ticks both bookmark boxes from the tables, as the exam
        // window's own code: a box ticked from here would count as the candidate's click.
        frmExam.DispQuestNOpts(qid);
        rs.Close();
        rt::Unload(*this);
    } catch (const RtError& e) {
        MsgBox(e.numberDescription(), vbOKOnly);
    }
}

// Unloads the run-time controls of the question the exam window shows, so that DispQuestNOpts
// can load its own. The counters stay: DispQuestNOpts sets them anew.
void FrmReview::ClearExamQuestion()
{
    for (int i = 1; i <= frmExam.intQuestLbls; ++i)
        if (frmExam.lblQuest.exists(i))
            frmExam.lblQuest.Unload(i);
    const QString type = frmExam.strQuestType;
    if (type == qtype::kMultiple || type == qtype::kSingle) {
        for (int i = 1; i <= frmExam.intAnsLbls; ++i) {
            if (type == qtype::kMultiple && frmExam.chkAnswer.exists(i))
                frmExam.chkAnswer.Unload(i);
            if (type == qtype::kSingle && frmExam.optAnswer.exists(i))
                frmExam.optAnswer.Unload(i);
            if (frmExam.lblAnswers.exists(i))
                frmExam.lblAnswers.Unload(i);
        }
    }
    // The panels of the other types are emptied by their own clear procedures.
    if (type == qtype::kDragText) {
        frmExam.cleardrdropcontrol();
        frmExam.lblnote1->setVisible(false);
        frmExam.lblnote2->setVisible(false);
    } else if (type == qtype::kDragPicture) {
        frmExam.clearDragtype1();
    } else if (type == qtype::kSimlet) {
        frmExam.clearsimletctl();
    } else if (type == qtype::kTestlet) {
        frmExam.cleartestletctl();
    } else if (type == qtype::kFillText) {
        frmExam.clearfilltype1();
    } else if (type == qtype::kFillPicture) {
        frmExam.clearfilltype2();
    } else if (type == qtype::kHotspot) {
        frmExam.Pichsicon->setVisible(false);
    } else if (type == qtype::kTree) {
        frmExam.Cleartreelist();
    }
}

void FrmReview::msgReview_MouseMove(int button, int shift, double x, double y)
{
    (void)button;
    (void)shift;
    Grid* grid = msgReview.peek();
    QString tip;
    // Rows are counted from the pointer's height as if the grid were not scrolled, all as high
    // as row 1; a grid with no question row offers no jump.
    if (grid->Rows() > 1) {
        const long long rowHeight = (long long)std::nearbyint(grid->RowHeight(1));
        if (rowHeight > 0) {
            const long long r = (long long)std::nearbyint(y) / rowHeight;
            // The vertical scroll bar, and the room it leaves, take the grid's right edge.
            const double edge = grid->Rows() <= 10 ? 110 : 380;
            if (r > 0 && r < grid->Rows() && x <= grid->Width() - edge)
                tip = kJumpTip;
        }
    }
    if (grid->ToolTipText() != tip)
        grid->setToolTipText(tip);
}

void FrmReview::cmdGrade_Click()
{
    // The exam-mode bookmarks go with the exam, not before the candidate has agreed to end
    // it: answering No keeps them.
    frmExam.cmdEndExam_Click();
    if (frmExam.isLoaded())
        return;
    gconODBC->Execute(QStringLiteral("DELETE * from BookMarkExam"));
    if (isLoaded())
        rt::Unload(*this);
}

void FrmReview::cmdClose_Click() { rt::Unload(*this); }

void FrmReview::mnuExit_Click() { ExitToLauncher(); }
void FrmReview::mnuCont_Click() { ShowHelpContents(); }
void FrmReview::mnuDisc_Click() { ShowDisclaimer(); }
void FrmReview::mnuAbout_Click() { frmAbout.Show(vbModal); }

// ---------------------------------------------------------------- kept, but reached by nothing

// The button is never shown: the unanswered pass of the combo took its place.
void FrmReview::cmdRevUnAns_Click()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Index,QId FROM QuestIds order by Index "));
    int found = 0;
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!chkQuesAnswered(rs["QId"].toInt())) {
            frmExam.mintCurQuesInd = rs["Index"].toInt();
            found = rs["QId"].toInt();
            any = true;
            break;
        }
    }
    ClearExamQuestion();
    if (!any) {
        frmExam.intQuestLbls = 0;
        frmExam.intAnsLbls = 0;
        MsgBox(QStringLiteral("No Unanswered Question"), vbOKOnly | vbInformation, QStringLiteral("Exam Questions"));
        rs.Close();
        return;
    }
    frmExam.DispQuestNOpts(found);
    rs.Close();
    gblnRevUnans = true;
    rt::Unload(*this);
}

// The menu item is disabled for good. Prints the window's image once per copy asked for.
void FrmReview::mnuPrint_Click()
{
    try {
        QPrinter printer;
        QPrintDialog dialog(&printer, window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        const int copies = std::max(1, printer.copyCount());
        printer.setCopyCount(1);
        const QPixmap image = window()->grab();
        QPainter painter(&printer);
        const QRect page = painter.viewport();
        const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                printer.newPage();
            painter.drawPixmap(QRect(page.topLeft(), fitted), image);
        }
    } catch (...) {
        // Printing is a courtesy: a failure ends it without a word.
    }
}

// Nothing calls it: the list's text size is not the candidate's to choose.
void FrmReview::ShowFontDialog()
{
    try {
        bool chosen = false;
        QFontDialog::getFont(&chosen, window()->font(), window());
    } catch (...) {
    }
}
