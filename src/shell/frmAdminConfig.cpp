/*
 * Edits the single exam-configuration row. Form_Load fills the text and check boxes from
 * AdminConfig, Show Default fills them from AdminDef instead, and OK runs a fixed sequence of
 * checks before saving and rebuilding the mode window. The checks stop at the first failure, which
 * shows its message and moves the focus to the box at fault. RebuildModeWindow then reads the
 * saved row back and rewrites frmMode's Learn and Exam choices, its exam list, its exam menus and
 * its intExams. Cancel saves nothing and only resets frmMode's selection.
 */
#include "shell/frmAdminConfig.h"

#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmMode.h"

#include <algorithm>
#include <functional>
#include <limits>

using namespace rt;

// The form's single global instance.
FrmAdminConfig frmAdminConfig;

namespace {

// The point size every control of this form is given, on top of the 9.75 form font.
constexpr double kPt = 11.25;

// The exam list grows downwards inside the mode window's frame: 300 twips per exam, 380
// before the Final Exam, which is 100 twips wider than the exam above it.
constexpr double kExamListStep = 300;
constexpr double kFinalExamStep = 380;

// The whole number a run of digits stands for. A run too long for any count the program keeps
// reads as a number larger than every limit, so it fails the range checks instead of wrapping.
long long wholeNumber(const QString& digits)
{
    QString s = digits;
    // Leading zeros are stripped first so they do not count toward the 12-digit limit: "0000042"
    // stands for 42.
    while (s.size() > 1 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    // More than 12 digits: half the long long maximum is returned, larger than every range limit
    // the OK checks use and outside toInt16's range.
    if (s.size() > 12)
        return std::numeric_limits<long long>::max() / 2;
    // Callers test the text with NumberChk first, so only a run of digits or an empty string
    // reaches here; the empty string parses as 0.
    return s.toLongLong();
}

// Counts are 16-bit signed integers; a stored value beyond that cannot be saved.
int toInt16(long long v)
{
    // Example: 40000 is above 32767, so it raises an overflow error instead of being stored.
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
        throw RtError(err::Overflow, QStringLiteral("Overflow"));
    return (int)v;
}

// A stored flag ticks its box whenever the field reads as true; anything else leaves it unticked.
int boxValue(const Field& f) { return f.toBool() ? vbChecked : vbUnchecked; }

}  // namespace

FrmAdminConfig::FrmAdminConfig() : Form(QStringLiteral("frmAdminConfig")) {}

void FrmAdminConfig::createControls()
{
    setCaption(QStringLiteral("Exam Configuration"));
    // The client size, in the same design units as every position and size below.
    setDesignClientSize(9840, 5280);
    setBorderStyle(vbFixedDialog);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);

    // Controls are created in tab order: the focus moves in the order they were made.
    const auto label = [this](Ctl<Label>& slot, const char* name, Control* frame, double top, double width,
                              const QString& caption) {
        // Labels sit 60 below the row's top, as do check boxes, while text boxes sit at the top
        // itself; every label starts 240 from its frame's left edge.
        auto* l = design(slot, QString::fromLatin1(name), frame, 240, top + 60, width, 300);
        l->setFont(faces::BookAntiqua, kPt);
        l->setCaption(caption);
        return l;
    };
    const auto box = [this](Ctl<TextBox>& slot, const char* name, Control* frame, double left, double top,
                            double width, const QString& caption) {
        auto* t = design(slot, QString::fromLatin1(name), frame, left, top, width, 375);
        t->setFont(faces::BookAntiqua, kPt);
        // Boxes are locked at creation; the loads below still fill them through setText.
        t->setLocked(true);
        // Each box gets the caption of the label beside it as its accessible name, since the label
        // is a separate control.
        t->setAccessibleLabel(caption);
        return t;
    };
    const auto check = [this](Ctl<CheckBox>& slot, const char* name, Control* frame, double left, double top,
                              const QString& caption) {
        auto* c = design(slot, QString::fromLatin1(name), frame, left, top + 60, 255, 255);
        c->setFont(faces::BookAntiqua, kPt);
        c->setAccessibleLabel(caption);
        return c;
    };

    auto* cfg = design(fraConfig, "fraConfig", nullptr, 120, 120, 5535, 3975);
    cfg->setFont(faces::BookAntiqua, kPt);
    cfg->setCaption(QStringLiteral("Configuration"));
    // One row of the configuration frame: a label and its box, the caption both show, and the
    // box's width.
    struct Row {
        Ctl<Label>& label;
        const char* labelName;
        Ctl<TextBox>& box;
        const char* boxName;
        const char* caption;
        double width;
    };
    const Row rows[] = {
        {lblExamName, "lblExamName", txtExamName, "txtExamName", "Exam Name", 1935},
        {lblNumOfExams, "lblNumOfExams", txtNumOfExams, "txtNumOfExams", "Number of Exams", 1095},
        {lblNoOfQues, "lblNoOfQues", txtNoOfQues, "txtNoOfQues", "Number of Questions Per Exam", 1095},
        {lblPassPer, "lblPassPer", txtPassPer, "txtPassPer", "Pass Percentage", 1095},
        {lblMaxTime, "lblMaxTime", txtMaxTime, "txtMaxTime", "Maximum Time Allowed", 1095},
        {lblMaxScore, "lblMaxScore", txtMaxScore, "txtMaxScore", "Maximum Score", 1095},
    };
    // Rows start 420 into the frame and step 600 down: the sixth row sits at 420 + 5 × 600 = 3420,
    // inside the frame's height of 3975.
    double top = 420;
    for (const Row& r : rows) {
        const QString caption = QString::fromLatin1(r.caption);
        label(r.label, r.labelName, cfg, top, 3015, caption);
        box(r.box, r.boxName, cfg, 3360, top, r.width, caption);
        top += 600;
    }
    txtNumOfExams->LostFocus = [this] { txtNumOfExams_LostFocus(); };

    auto* weight = design(fraWeightage, "fraWeightage", nullptr, 5880, 120, 3840, 1695);
    weight->setFont(faces::BookAntiqua, kPt);
    weight->setCaption(QStringLiteral("Question Weightage"));
    label(lblBS, "lblBS", weight, 360, 2175, QStringLiteral("Beginner Score"));
    box(txtBS, "txtBS", weight, 2520, 360, 1095, QStringLiteral("Beginner Score"));
    label(lblIS, "lblIS", weight, 780, 2175, QStringLiteral("Intermediate Score"));
    box(txtIS, "txtIS", weight, 2520, 780, 1095, QStringLiteral("Intermediate Score"));
    label(lblES, "lblES", weight, 1200, 2175, QStringLiteral("Expert Score"));
    box(txtES, "txtES", weight, 2520, 1200, 1095, QStringLiteral("Expert Score"));

    auto* modes = design(fraModes, "fraModes", nullptr, 5880, 1920, 3840, 1095);
    modes->setFont(faces::BookAntiqua, kPt);
    modes->setCaption(QStringLiteral("Allowed Exam Modes"));
    label(lblLearnMode, "lblLearnMode", modes, 300, 2175, QStringLiteral("Learn Mode"));
    check(chkLearnMode, "chkLearnMode", modes, 2520, 300, QStringLiteral("Learn Mode"));
    label(lblExamMode, "lblExamMode", modes, 660, 2175, QStringLiteral("Exam Mode"));
    check(chkExamMode, "chkExamMode", modes, 2520, 660, QStringLiteral("Exam Mode"));
    // Simulator Mode's label and box are created hidden, yet the loads still set the box and OK
    // writes its state back, so the stored flag passes through unchanged.
    label(lblSimulatorMode, "lblSimulatorMode", modes, 1020, 2175, QStringLiteral("Simulator Mode"))->setVisible(false);
    check(chkSimulatorMode, "chkSimulatorMode", modes, 2520, 1020, QStringLiteral("Simulator Mode"))->setVisible(false);

    // Two rows with room under the second one, above the commands' frame.
    auto* buttons = design(fraButtons, "fraButtons", nullptr, 5880, 3120, 3840, 1035);
    buttons->setFont(faces::BookAntiqua, kPt);
    buttons->setCaption(QStringLiteral("Permitted Buttons"));
    label(lblPrevious, "lblPrevious", buttons, 270, 2175, QStringLiteral("Previous"));
    check(chkPrevious, "chkPrevious", buttons, 2520, 270, QStringLiteral("Previous"));
    label(lblReview, "lblReview", buttons, 600, 2175, QStringLiteral("Review"));
    check(chkReview, "chkReview", buttons, 2520, 600, QStringLiteral("Review"));

    // The command frame spans the window beneath the other frames: the configuration frame ends at
    // 120 + 3975 = 4095, and this one starts at 4200.
    auto* commands = design(fraCommands, "fraCommands", nullptr, 120, 4200, 9600, 855);
    commands->setFont(faces::BookAntiqua, kPt);
    // Tab order follows creation, not position: OK, in the middle at 3900, comes before Show
    // Default on the left and Cancel on the right.
    auto* ok = design(cmdOk, "cmdOk", commands, 3900, 300, 1815, 375);
    ok->setFont(faces::BookAntiqua, kPt);
    ok->setCaption(QStringLiteral("&Ok"));
    ok->setToolTipText(QStringLiteral("Load the Mode selection form."));
    ok->Click = [this] { cmdOk_Click(); };
    auto* def = design(cmdDefault, "cmdDefault", commands, 1800, 300, 1815, 375);
    def->setFont(faces::BookAntiqua, kPt);
    def->setCaption(QStringLiteral("Show &Default"));
    def->Click = [this] { cmdDefault_Click(); };
    auto* cancel = design(cmdCancel, "cmdCancel", commands, 6000, 300, 1815, 375);
    cancel->setFont(faces::BookAntiqua, kPt);
    cancel->setCaption(QStringLiteral("&Cancel"));
    cancel->Click = [this] { cmdCancel_Click(); };
}

void FrmAdminConfig::Form_Load()
{
    // Only the row with Index 1 is read, and each field is read by name, so the order of columns
    // in the query does not matter.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT ExamName,Etype,NofQues,PassPercentage,MaxScore,MaxTime,LearnMode,ExamMode,"
                       "SimulatorMode,BeginScore,IntScore,ExpScore,Previous,Review,Exams FROM AdminConfig where "
                       "Index = 1 "));
    // Without the row the boxes stay empty, and OK refuses them with its first check.
    if (!rs.Eof()) {
        // Values go in through toString, the same conversion CheckForUpdate compares by, so a form
        // nobody has edited compares equal to the row.
        txtExamName->setText(rs["ExamName"].toString());
        txtNumOfExams->setText(rs["Exams"].toString());
        txtNoOfQues->setText(rs["NofQues"].toString());
        txtPassPer->setText(rs["PassPercentage"].toString());
        txtMaxScore->setText(rs["MaxScore"].toString());
        txtMaxTime->setText(rs["MaxTime"].toString());
        txtBS->setText(rs["BeginScore"].toString());
        txtIS->setText(rs["IntScore"].toString());
        txtES->setText(rs["ExpScore"].toString());
        chkLearnMode->setValue(boxValue(rs["LearnMode"]));
        chkExamMode->setValue(boxValue(rs["ExamMode"]));
        chkSimulatorMode->setValue(boxValue(rs["SimulatorMode"]));
        chkPrevious->setValue(boxValue(rs["Previous"]));
        chkReview->setValue(boxValue(rs["Review"]));
    }
    rs.Close();
}

// Fills the form from the default row without saving anything; the values reach AdminConfig only
// if OK then accepts them. With no default row the form is left as it was.
void FrmAdminConfig::cmdDefault_Click()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT ExamNameDef,EtypeDef,NofQuesDef,PassPercentageDef,MaxScoreDef,MaxTimeDef,LearnModeDef,"
                       "ExamModeDef,SimulatorModeDef,BeginScoreDef,IntScoreDef,ExpScoreDef,PreviousDef,ReviewDef,"
                       "ExamsDef FROM AdminDef where Index = 1 "));
    if (!rs.Eof()) {
        txtExamName->setText(rs["ExamNameDef"].toString());
        txtNumOfExams->setText(rs["ExamsDef"].toString());
        txtNoOfQues->setText(rs["NofQuesDef"].toString());
        txtPassPer->setText(rs["PassPercentageDef"].toString());
        txtMaxScore->setText(rs["MaxScoreDef"].toString());
        txtMaxTime->setText(rs["MaxTimeDef"].toString());
        txtBS->setText(rs["BeginScoreDef"].toString());
        txtIS->setText(rs["IntScoreDef"].toString());
        txtES->setText(rs["ExpScoreDef"].toString());
        chkLearnMode->setValue(boxValue(rs["LearnModeDef"]));
        chkExamMode->setValue(boxValue(rs["ExamModeDef"]));
        chkSimulatorMode->setValue(boxValue(rs["SimulatorModeDef"]));
        chkPrevious->setValue(boxValue(rs["PreviousDef"]));
        chkReview->setValue(boxValue(rs["ReviewDef"]));
    }
    rs.Close();
}

// Only the characters 0 to 9 pass; signs, spaces and decimal points fail. An empty string passes,
// since no character fails, so each emptiness check in cmdOk must run before its digit check.
bool FrmAdminConfig::NumberChk(const QString& strNumToChk)
{
    for (const QChar c : strNumToChk)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

void FrmAdminConfig::cmdOk_Click()
{
    // The exam type written is always "B", whatever the row held before.
    const QString etype = QStringLiteral("B");

    // The default number of exams is the upper bound for the number entered. This read has no
    // Index condition, so it uses whichever AdminDef row comes back first.
    Recordset def = gconODBC->OpenRecordset(QStringLiteral("SELECT ExamsDef FROM AdminDef "));
    // Without a default row no number of exams is within the default.
    const long long examsDef = def.Eof() ? 0 : def["ExamsDef"].toInt();
    def.Close();

    // One validation step: the box to focus, a test that returns true when the value is refused,
    // and the message box's text and title.
    struct Check {
        TextBox* box;
        std::function<bool()> fails;
        QString message;
        QString title;
    };
    const auto text = [](TextBox* b) { return b->Text(); };
    const auto number = [](TextBox* b) { return wholeNumber(b->Text()); };
    TextBox* name = &*txtExamName;
    TextBox* exams = &*txtNumOfExams;
    TextBox* ques = &*txtNoOfQues;
    TextBox* pass = &*txtPassPer;
    TextBox* score = &*txtMaxScore;
    TextBox* time = &*txtMaxTime;
    // For each box the checks run in the order empty, digits, range, so wholeNumber only ever sees
    // a non-empty run of digits. Example: a pass percentage of "150" passes the first two checks
    // and is refused by the greater-than-100 check; "0" passes that check and is refused by the
    // zero check after it.
    const std::vector<Check> checks = {
        {name, [&] { return text(name).isEmpty(); }, "Please enter a exam name", "Exam Name"},
        {exams, [&] { return text(exams).isEmpty(); }, "Please Enter the Number of Exams", "Exams"},
        {exams, [&] { return !NumberChk(text(exams)); }, "Please Enter only Numeric value for Number of Exams", "Exams"},
        {exams, [&] { return number(exams) == 0; }, "Number of exams cannot be zero", "Exams"},
        {exams, [&] { return number(exams) > examsDef; },
         "Number of exams should be less than the default number of exams", "Exams"},
        {ques, [&] { return text(ques).isEmpty(); }, "Please Enter the Number of Questions", "Exam Questions"},
        {ques, [&] { return !NumberChk(text(ques)); }, "Please Enter only Numeric value for Number of Questions",
         "Exam Questions"},
        {ques, [&] { return number(ques) == 0; }, "Number of questions per exam cannot be zero", "Exam Questions"},
        {pass, [&] { return text(pass).isEmpty(); }, "Please Enter the Pass score", "Pass Score"},
        {pass, [&] { return !NumberChk(text(pass)); }, "Please Enter only Numeric value for Score", "Pass Score"},
        {pass, [&] { return number(pass) > 100; }, "Pass Percentage should be Less than or Equal to 100",
         "Pass Percentage"},
        {pass, [&] { return number(pass) == 0; }, "Pass Percentage cannot be zero", "Pass Percentage"},
        {score, [&] { return text(score).isEmpty(); }, "Please Enter the Maximum score", "Maximim Score"},
        {score, [&] { return !NumberChk(text(score)); }, "Please Enter only Numeric value for Maximum Score",
         "Maximim Score"},
        {score, [&] { return number(score) == 0; }, "Maximum score cannot be zero", "Maximim Score"},
        {score, [&] { return number(score) > 1000; }, "Maximum score cannot be greater than 1000", "Maximim Score"},
        {time, [&] { return text(time).isEmpty(); }, "Please Enter the Maximum time", "Exam Time"},
        {time, [&] { return !NumberChk(text(time)); }, "Please Enter only Numeric value for Maximimum Time",
         "Exam Time"},
        {time, [&] { return number(time) > 999; }, "Please Specify the Time Less than 1000 Minutes", "Exam Time"},
        {time, [&] { return number(time) <= 0; }, "Maximum time cannot be less than or equal to zero", "Exam Time"},
    };
    // The first check that fails decides the outcome: one message, the focus on its box, and
    // nothing saved.
    for (const Check& c : checks) {
        if (c.fails()) {
            MsgBox(c.message, vbOKOnly | vbInformation, c.title);
            c.box->SetFocus();
            return;
        }
    }

    // Every check has passed, yet each value still goes through toInt16: the number of questions
    // has no upper check, so "40000" gets this far and raises an overflow error before the UPDATE
    // runs.
    const int nExams = toInt16(number(exams));
    const int nQues = toInt16(number(ques));
    const int nPass = toInt16(number(pass));
    const int nScore = toInt16(number(score));
    const int nTime = toInt16(number(time));
    // Any state other than unchecked is saved as 1.
    const auto ticked = [](Ctl<CheckBox>& c) { return c->Value() == vbUnchecked ? 0 : 1; };

    // The statement has no condition: the table holds the one configuration row.
    gconODBC->Execute(QStringLiteral("UPDATE AdminConfig SET Etype = ?,NofQues = ?,PassPercentage = ?,MaxScore = ?, "
                                     "MaxTime = ?,LearnMode = ?,ExamMode = ?,SimulatorMode = ?,Previous = ? ,Review = "
                                     "?,Exams = ? "),
                      {etype, nQues, nPass, nScore, nTime, ticked(chkLearnMode), ticked(chkExamMode),
                       ticked(chkSimulatorMode), ticked(chkPrevious), ticked(chkReview), nExams});
    // The form is unloaded first; the mode window is then rebuilt from the row just written, not
    // from the boxes.
    rt::Unload(*this);
    RebuildModeWindow();
}

void FrmAdminConfig::RebuildModeWindow()
{
    // The old list goes only now that the new row is saved, so a refused value leaves the mode
    // window with the list it had.
    for (int i : frmMode.optExamNum.indexes())
        if (i != 0)
            frmMode.optExamNum.Unload(i);
    // The exam menus name the same exams as the list.
    for (int i : frmMode.mnuExamLin.indexes())
        if (i != 0)
            frmMode.mnuExamLin.Unload(i);
    for (int i : frmMode.mnuExamAdap.indexes())
        if (i != 0)
            frmMode.mnuExamAdap.Unload(i);

    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Etype,LearnMode,ExamMode,SimulatorMode,Exams FROM AdminConfig where Index = 1 "));
    // Without the configuration row the old entries have already been removed, so the mode window
    // keeps only its index-0 templates.
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    // Learn Mode is enabled and selected exactly when the row allows it, so a rebuild makes it the
    // current choice again whenever it is offered.
    if (!rs["LearnMode"].toBool()) {
        frmMode.optLearn->setEnabled(false);
        frmMode.optLearn->setValue(false);
        frmMode.mnuLM->setEnabled(false);
    } else {
        frmMode.optLearn->setEnabled(true);
        frmMode.optLearn->setValue(true);
        frmMode.mnuLM->setEnabled(true);
    }

    // With Exam Mode off the list is not rebuilt: only the index-0 entries remain, and intExams
    // keeps its previous value.
    if (!rs["ExamMode"].toBool()) {
        frmMode.optExam->setEnabled(false);
        // A disabled choice cannot stay chosen.
        frmMode.optExam->setValue(false);
        frmMode.frmExams->setEnabled(false);
        frmMode.mnuCMAdap->setEnabled(false);
        frmMode.mnuCMLin->setEnabled(false);
        rs.Close();
        return;
    }

    frmMode.optExam->setEnabled(true);
    frmMode.frmExams->setEnabled(true);
    frmMode.mnuCMAdap->setEnabled(true);
    frmMode.mnuCMLin->setEnabled(true);
    // At least one exam is listed, even when the row stores 0 or a negative number; a count beyond
    // the 16-bit range raises an overflow error here.
    const int n = std::max(1, toInt16(rs["Exams"].toInt()));
    frmMode.intExams = n;
    rs.Close();

    // Index 0 is the template: the unloads above skip it, and each new entry copies its left
    // position and its caption as a prefix.
    OptionButton* tmpl = frmMode.optExamNum(0);
    const auto addMenus = [](int i, const QString& caption) {
        frmMode.mnuExamLin.Load(i);
        frmMode.mnuExamLin(i)->setCaption(caption);
        frmMode.mnuExamAdap.Load(i);
        frmMode.mnuExamAdap(i)->setCaption(caption);
    };

    // Exam 1 is laid out on its own because it is the one selected; it sits one step (300) below
    // the frame's top. Like every entry it is created disabled, the state Cancel also leaves them
    // in.
    frmMode.optExamNum.Load(1);
    OptionButton* first = frmMode.optExamNum(1);
    first->setVisible(true);
    first->setLeft(tmpl->Left());
    first->setTop(kExamListStep);
    first->setCaption(tmpl->Caption() + QStringLiteral("1"));
    first->setValue(true);
    first->setEnabled(false);
    addMenus(1, first->Caption());

    // Each further exam sits one step below the previous one. Example: with n = 3 the tops are
    // 300, 600 and 900, and the captions are the template caption followed by 1, 2 and 3.
    for (int i = 2; i <= n; ++i) {
        frmMode.optExamNum.Load(i);
        OptionButton* o = frmMode.optExamNum(i);
        o->setVisible(true);
        o->setLeft(tmpl->Left());
        o->setTop(frmMode.optExamNum(i - 1)->Top() + kExamListStep);
        o->setCaption(tmpl->Caption() + QString::number(i));
        o->setEnabled(false);
        addMenus(i, o->Caption());
    }

    // The Final Exam takes index n + 1. Example: with n = 3 it sits at 900 + 380 = 1280 and is 100
    // wider than exam 3.
    frmMode.optExamNum.Load(n + 1);
    OptionButton* fin = frmMode.optExamNum(n + 1);
    OptionButton* before = frmMode.optExamNum(n);
    fin->setVisible(true);
    fin->setLeft(tmpl->Left());
    fin->setTop(before->Top() + kFinalExamStep);
    fin->setWidth(before->Width() + 100);
    fin->setCaption(QStringLiteral("Final Exam"));
    fin->setEnabled(false);
    addMenus(n + 1, fin->Caption());

    // A longer list than the frame was drawn for: the frame grows downwards with it.
    frmMode.frmExams->setHeight(std::max(frmMode.frmExams->Height(), fin->Top() + fin->Height() + 120));
}

// Saves nothing and leaves the mode window's list and menus as they are, but every exam entry
// except the template is disabled again.
void FrmAdminConfig::cmdCancel_Click()
{
    // Learn Mode is chosen only where it is offered: a disabled choice must not be passed on.
    if (frmMode.optLearn->Enabled())
        frmMode.optLearn->setValue(true);
    rt::Unload(*this);
    for (int i : frmMode.optExamNum.indexes())
        if (i != 0)
            frmMode.optExamNum(i)->setEnabled(false);
}

void FrmAdminConfig::txtNumOfExams_LostFocus() {}

// Returns true only when every count box and every flag box matches the row with Index 1, counts
// compared as text and flags as checked or unchecked; the exam name is not compared. It returns
// false at the first difference it finds.
bool FrmAdminConfig::CheckForUpdate()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT ExamName,Etype,NofQues,PassPercentage,MaxScore,MaxTime,LearnMode,ExamMode,"
                       "SimulatorMode,BeginScore,IntScore,ExpScore,Previous,Review,Exams FROM AdminConfig where "
                       "Index = 1 "));
    const std::pair<const char*, TextBox*> texts[] = {
        {"Exams", &*txtNumOfExams}, {"NofQues", &*txtNoOfQues}, {"PassPercentage", &*txtPassPer},
        {"MaxScore", &*txtMaxScore}, {"MaxTime", &*txtMaxTime},     {"BeginScore", &*txtBS},
        {"IntScore", &*txtIS},      {"ExpScore", &*txtES},
    };
    for (const auto& [column, box] : texts) {
        if (rs[QString::fromLatin1(column)].toString() != box->Text())
            return false;
    }
    const std::pair<const char*, CheckBox*> flags[] = {
        {"LearnMode", &*chkLearnMode}, {"ExamMode", &*chkExamMode}, {"SimulatorMode", &*chkSimulatorMode},
        {"Previous", &*chkPrevious},   {"Review", &*chkReview},
    };
    for (const auto& [column, box] : flags) {
        const bool on = rs[QString::fromLatin1(column)].toBool();
        // An on flag matches only a checked box and an off flag only an unchecked box, so any
        // other box state counts as a change.
        if ((on && box->Value() != vbChecked) || (!on && box->Value() != vbUnchecked))
            return false;
    }
    rs.Close();
    return true;
}

// Suggests a number of questions per exam: the count of question rows divided by the number of
// exams, in whole numbers.
void FrmAdminConfig::SuggestQuestionsPerExam()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select count(*) from questions"));
    const long long questions = rs.Fields(0).toInt();
    rs.Close();
    const QString examsText = txtNumOfExams->Text();
    // A number of exams that is not all digits counts as 0, and so does an empty box, since it
    // passes NumberChk and parses as 0; both end in the division-by-zero error below, with the box
    // left unchanged.
    const long long exams = NumberChk(examsText) ? wholeNumber(examsText) : 0;
    if (exams == 0)
        throw RtError(11, QStringLiteral("Division by zero"));
    // Integer division drops the remainder. Example: 250 questions over 3 exams suggests 83.
    txtNoOfQues->setText(QString::number(questions / exams));
}
