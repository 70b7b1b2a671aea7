/*
 * Runs the mode window, where a logged-in candidate picks Learn Mode, a numbered mock exam, the
 * Final Exam, saved reports or the exam configuration. Form_Load first rewrites the question and
 * exam counts in AdminDef and AdminConfig from the size of the questions table. It then reads the
 * AdminConfig row with Index 1 to enable or disable each mode, and builds one option per exam plus
 * a Final Exam. cmdNext_Click acts on whichever option is set; for an exam it clears QuestIds and
 * AnsIds, fetches that exam's block of questions and loads frmExam inside one transaction. The
 * menus reach the same paths by setting an option and calling cmdNext_Click.
 */
#include "shell/frmMode.h"

#include "exam/frmExam.h"
#include "results/frmGrade.h"
#include "results/frmResBrief.h"
#include "runtime/Clock.h"
#include "runtime/MsgBox.h"
#include "shell/FrmSettings.h"
#include "shell/Module1.h"
#include "shell/QuestionList.h"
#include "shell/frmAbout.h"
#include "shell/frmAdminConfig.h"
#include "shell/frmLogin.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace rt;

// The one instance the login, exam and results windows refer to.
FrmMode frmMode;

namespace {
// Every mock exam holds this many questions, whatever the configuration window saved.
constexpr int kQuestionsPerExam = 100;
// The exam list grows downwards inside its frame: 300 twips per exam, 380 before the Final Exam.
constexpr double kExamListStep = 300;
constexpr double kFinalExamStep = 380;
// Design height of the exam frame; BuildExamList only ever grows the frame from here, never
// shrinks it.
constexpr double kExamFrameHeight = 2295;
}  // namespace

FrmMode::FrmMode() : Form(QStringLiteral("frmMode")) {}

void FrmMode::createControls()
{
    setCaption(QStringLiteral("Mode"));
    setDesignClientSize(11880, 8205);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setFormFont(faces::BookAntiqua, 9.75);
    const double pt = 11.25;

    auto* f1 = design(Frame1, "Frame1", nullptr, 240, 1320, 4575, 6735);
    f1->setFont(faces::BookAntiqua, pt);
    f1->setCaption(QStringLiteral("Please Read ..."));
    auto* guide = design(txtGuide, "txtGuide", f1, 120, 360, 4335, 6255);
    guide->setFont(faces::BookAntiqua, pt);
    guide->setLocked(true);

    auto* pic = design(Picture1, "Picture1", nullptr, 240, 120, 11415, 1095);
    pic->setBorderStyle(0);
    Module1::showBanner(pic);

    // Its caption is replaced by ShowExamName once the configuration row is read.
    auto* mode = design(fraMode, "fraMode", nullptr, 4920, 1320, 6735, 6735);
    mode->setFont(faces::BookAntiqua, pt);
    mode->setCaption(QStringLiteral("Exam Name"));
    auto* l1 = design(Label1, "Label1", mode, 240, 480, 3615, 300);
    l1->setFont(faces::BookAntiqua, pt, true);
    l1->setCaption(QStringLiteral("Select Exam Mode"));
    auto* learn = design(optLearn, "optLearn", mode, 480, 900, 3135, 375);
    learn->setFont(faces::BookAntiqua, pt);
    learn->setCaption(QStringLiteral(" &Learn Mode"));
    learn->Click = [this] { optLearn_Click(); };
    auto* exam = design(optExam, "optExam", mode, 480, 1380, 3135, 375);
    exam->setFont(faces::BookAntiqua, pt);
    exam->setCaption(QStringLiteral(" &Exam Mode"));
    exam->Click = [this] { optExam_Click(); };

    // Starts disabled; optExam_Click enables it and every option inside it.
    auto* exams = design(frmExams, "frmExams", mode, 4440, 360, 2055, kExamFrameHeight);
    exams->setFont(faces::BookAntiqua, pt);
    exams->setCaption(QStringLiteral("Select The Exam"));
    exams->setToolTipText(QStringLiteral("Select a Exam type"));
    exams->setEnabled(false);
    // Element 0 is a hidden template: BuildExamList copies its left edge and its caption prefix,
    // and never shows it.
    auto* tmpl = designElement(optExamNum, "optExamNum", 0, exams, 240, 360, 1335, 300);
    tmpl->setFont(faces::BookAntiqua, pt);
    tmpl->setCaption(QStringLiteral("Exam"));
    tmpl->setVisible(false);

    auto* l2 = design(Label2, "Label2", mode, 240, 2280, 3615, 300);
    l2->setFont(faces::BookAntiqua, pt, true);
    l2->setCaption(QStringLiteral("Report and configuration"));
    auto* results = design(optResults, "optResults", mode, 480, 2700, 3855, 375);
    results->setFont(faces::BookAntiqua, pt);
    results->setCaption(QStringLiteral("&Open Previous Exam Reports"));
    results->Click = [this] { optResults_Click(); };
    // Has no click handler of its own: cmdNext_Click reads its value.
    auto* cfg = design(optConfig, "optConfig", mode, 480, 3180, 3855, 375);
    cfg->setFont(faces::BookAntiqua, pt);
    cfg->setCaption(QStringLiteral("E&xam Configuration"));

    // Hidden until Next is pressed; Form_Load sets its maximum.
    auto* prg = design(prgMode, "prgMode", mode, 240, 5520, 6255, 255);
    prg->setVisible(false);

    auto* back = design(cmdBack, "cmdBack", mode, 2520, 6000, 1815, 495);
    back->setFont(faces::BookAntiqua, pt);
    back->setCaption(QStringLiteral("&Back"));
    back->Click = [this] { cmdBack_Click(); };
    auto* next = design(cmdNext, "cmdNext", mode, 4560, 6000, 1815, 495);
    next->setFont(faces::BookAntiqua, pt);
    next->setCaption(QStringLiteral(" &Next"));
    next->Click = [this] { cmdNext_Click(); };

    auto* file = menu(mnuFile, "mnuFile", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", file, QStringLiteral("T&rivane"));
    menu(mnuLM, "mnuLM", trivane, QStringLiteral("&Learn Mode"))->Click = [this] { mnuLM_Click(); };
    // The Exam Mode submenu is mnuCMLin; element 0 of mnuExamLin is its hidden template item.
    auto* cmLin = menu(mnuCMLin, "mnuCMLin", trivane, QStringLiteral("&Exam Mode"));
    menuElement(mnuExamLin, "mnuExamLin", 0, cmLin, QStringLiteral("Exam"));
    mnuExamLin.Click = [this](int i) { mnuExamLin_Click(i); };
    auto* cmAdap = menu(mnuCMAdap, "mnuCMAdap", trivane, QStringLiteral("&Cert Mode(Adaptive)"));
    menuElement(mnuExamAdap, "mnuExamAdap", 0, cmAdap, QStringLiteral("Exam"));
    mnuExamAdap.Click = [this](int i) { mnuExamAdap_Click(i); };
    // Hidden, although Form_Load and optExam_Click can still enable it.
    cmAdap->setVisible(false);
    menu(mnuln, "mnuln", file, QStringLiteral("-"));
    menu(mnuExit, "mnuExit", file, QStringLiteral("&Exit"))->Click = [this] { mnuExit_Click(); };

    auto* options = menu(mnuOptions, "mnuOptions", nullptr, QStringLiteral("&Options"));
    menu(mnuSavRes, "mnuSavRes", options, QStringLiteral("&Manage Saved Results"))->Click = [this] {
        mnuSavRes_Click();
    };
    auto* user = menu(mnuUser, "mnuUser", options, QStringLiteral("User"));
    user->setChecked(true);
    user->setEnabled(false);
    menu(mnuAdminConfig, "mnuAdminConfig", options, QStringLiteral("Admin"))->setEnabled(false);
    auto* size = menu(mnuSize, "mnuSize", options, QStringLiteral("&Text Size"));
    size->setEnabled(false);
    menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"))->setShortcut(QStringLiteral("Ctrl+I"));
    menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"))->setShortcut(QStringLiteral("Ctrl+D"));
    menu(mnuPrint, "mnuPrint", options, QStringLiteral("&Print Screen"))->setEnabled(false);

    auto* help = menu(mnuHelp, "mnuHelp", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", help, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", help, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", help, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };
}

void FrmMode::Form_Load()
{
    setTop(0);
    setLeft(210);
    // Runs before the row is read, so the Exams value read below matches the current size of the
    // bank.
    ResetExamCounts();
    if (!fraMode->Enabled())
        fraMode->setEnabled(true);

    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Etype,LearnMode,ExamMode,SimulatorMode,Exams FROM AdminConfig where Index = 1 "));
    if (rs.Eof()) {
        // Without its configuration row the window cannot tell which modes are allowed: it
        // offers neither, says so, and still leaves the saved results and the configuration.
        MsgBox(QStringLiteral("The exam configuration is missing, so Learn Mode and Exam Mode are not available."),
               vbOKOnly | vbExclamation, QStringLiteral("Exam Configuration"));
        optLearn->setValue(false);
        optLearn->setEnabled(false);
        mnuLM->setEnabled(false);
        optExam->setEnabled(false);
        frmExams->setEnabled(false);
        mnuCMLin->setEnabled(false);
        mnuCMAdap->setEnabled(false);
    } else {
        // Each flag can only disable: a mode the row allows keeps whatever enabled state it
        // already has.
        if (!rs["LearnMode"].toBool()) {
            optLearn->setEnabled(false);
            optLearn->setValue(false);
            mnuLM->setEnabled(false);
        }
        if (!rs["ExamMode"].toBool()) {
            optExam->setEnabled(false);
            frmExams->setEnabled(false);
            mnuCMLin->setEnabled(false);
            mnuCMAdap->setEnabled(false);
        } else {
            // Etype L enables the linear menu and A the adaptive one; any other value leaves both
            // as they were.
            const QString etype = rs["Etype"].toString();
            if (etype == QLatin1String("L"))
                mnuCMLin->setEnabled(true);
            else if (etype == QLatin1String("A"))
                mnuCMAdap->setEnabled(true);
            // A negative count is clamped to zero. With zero exams BuildExamList still produces
            // Exam1 and a Final Exam.
            intExams = std::max(0, rs["Exams"].toInt());
            BuildExamList();
        }
    }
    rs.Close();

    // Reset on every load so that an earlier test's adaptive counts and mode flags do not carry
    // over.
    gintAdapQuesCount = 0;
    gintAdapScore = 0;
    if (gblnAdmin) {
        mnuAdminConfig->setChecked(true);
        mnuUser->setChecked(false);
    }
    gblnExamMode = false;
    gblnAdaptive = false;
    gblnSavedResRev = false;

    ShowModeGuide();
    ShowExamName();
    prgMode->setVisible(false);
    // 11 matches the last value cmdNext_Click sets once loading ends.
    prgMode->setMax(11);
    // The candidate's first keys go to the choice of mode, not to the read-only guide beside it.
    optLearn->focusTabStop();
}

// Callers treat a null result as no option at that index.
OptionButton* FrmMode::examOption(int index) const { return optExamNum.peek(index); }

// With intExams 3, options 1 to 3 sit at tops 300, 600 and 900. The Final Exam is option 4 at top
// 1280, 100 twips wider than option 3.
void FrmMode::BuildExamList()
{
    // A list left over from an earlier build goes first, so that the list always matches intExams.
    for (int i : optExamNum.indexes())
        if (i != 0)
            optExamNum.Unload(i);
    for (int i : mnuExamLin.indexes())
        if (i != 0)
            mnuExamLin.Unload(i);
    for (int i : mnuExamAdap.indexes())
        if (i != 0)
            mnuExamAdap.Unload(i);

    OptionButton* tmpl = optExamNum(0);
    // The exam menus name the exams of the list, in its order. A large bank lists hundreds of
    // exams, and the menus are seldom opened: their items are loaded when a menu is first
    // opened or its items are first used.
    std::vector<std::pair<int, QString>> menuItems;
    // Each option is loaded with its own caption, so that its widget is captioned once.
    const auto place = [&](int i, double top, const QString& caption) {
        optExamNum.Load(i, caption);
        OptionButton* o = optExamNum(i);
        o->setVisible(true);
        o->Move(tmpl->Left(), top);
        menuItems.emplace_back(i, caption);
        return o;
    };

    // Option 1 is checked, so Exam1 is the default choice. Every option stays disabled until
    // optExam_Click enables it.
    OptionButton* first = place(1, kExamListStep, tmpl->Caption() + QStringLiteral("1"));
    first->setValue(true);
    first->setEnabled(false);

    for (int i = 2; i <= intExams; ++i)
        place(i, optExamNum(i - 1)->Top() + kExamListStep, QStringLiteral("Exam") + QString::number(i))
            ->setEnabled(false);

    // Index of the Final Exam: intExams + 1, or 2 when there are no exams, because option 1 always
    // exists.
    const int f = intExams == 0 ? 2 : intExams + 1;
    OptionButton* before = optExamNum(f - 1);
    OptionButton* fin = place(f, before->Top() + kFinalExamStep, QStringLiteral("Final Exam"));
    fin->setWidth(before->Width() + 100);
    fin->setEnabled(false);
    tmpl->setVisible(false);

    // Element i of each menu array names option i.
    const auto loadMenus = [menuItems](ControlArray<Menu>& items) {
        for (const auto& [i, caption] : menuItems)
            items.Load(i, caption);
    };
    // The template items are hidden; only the loaded elements 1 and up are shown.
    mnuExamLin(0)->setVisible(false);
    mnuExamAdap(0)->setVisible(false);
    mnuExamLin.loadOnFirstUse([this, loadMenus] { loadMenus(mnuExamLin); });
    mnuExamAdap.loadOnFirstUse([this, loadMenus] { loadMenus(mnuExamAdap); });

    // A bank of more than five hundred questions lists more exams than the frame was drawn
    // for: the frame grows downwards with its list.
    frmExams->setHeight(std::max(kExamFrameHeight, fin->Top() + fin->Height() + 120));
}

void FrmMode::ResetExamCounts()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select count(*) from questions"));
    // An empty result counts as zero questions, which gives zero exams.
    const int n = rs.Eof() ? 0 : rs.Fields(0).toInt();
    rs.Close();
    // Integer division: 1250 questions give 12 exams, and the last 50 fall in no numbered block.
    const int e = n / kQuestionsPerExam;
    // Neither update has a WHERE clause, so every row of both tables gets NofQues 100 and the
    // computed exam count each time the window loads.
    gconODBC->Execute(QStringLiteral("update AdminDef set NofQuesDef=?, ExamsDef=?"), {kQuestionsPerExam, e});
    gconODBC->Execute(QStringLiteral("update AdminConfig set NofQues=?, Exams=?"), {kQuestionsPerExam, e});
}

QString FrmMode::modeGuideText()
{
    const QString crlf = QStringLiteral("\r\n");
    return crlf + QStringLiteral("  1. Learn Mode allows you to create your own exam ") +
           QStringLiteral("on  editing various parameters like Number of Questions,Time Limit, Selecting Book Marked ") +
           QStringLiteral("Questions, Customizing the Questions according to Difficulty Level, Randomizing the Question and ") +
           QStringLiteral("Answers etc") + crlf + crlf +
           QStringLiteral("  2. Exam Mode gives you mock exams based on the given certification exam pattern.") + crlf +
           crlf + QStringLiteral("  3. Open Previous Exam Reports lists previously saved results.") +
           QStringLiteral(" and allow reviewing all questions for that exam with explanation for each question.") +
           crlf + crlf +
           QStringLiteral("  4. Exam Configuration allows changing exam parameters like No. of exams,No. of questions "
                          "per exam,Pass Percentage,Max time etc ");
}

void FrmMode::ShowModeGuide() { txtGuide->setText(modeGuideText()); }

void FrmMode::ShowExamName()
{
    // No Index filter: the first row returned names the exam. With an empty table the caption
    // stays Exam Name.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT ExamName FROM AdminConfig "));
    if (!rs.Eof())
        fraMode->setCaption(rs["ExamName"].toString() + QStringLiteral(" Practice Tests"));
    rs.Close();
}

void FrmMode::cmdNext_Click()
{
    // Read once up front. haveRow guards every field read, so with no row the globals keep their
    // earlier values.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT ExamName,NofQues,MaxTime,BeginScore,IntScore,ExpScore,Exams FROM AdminConfig "));
    const bool haveRow = !rs.Eof();
    if (haveRow) {
        gstrExamName = rs["ExamName"].toString() + QStringLiteral(" Practice Tests");
        gintQuestCount = rs["NofQues"].toInt();
        intExams = std::max(0, rs["Exams"].toInt());
    }

    // Closes rs itself because its callers return before the final rs.Close.
    const auto noChoice = [&] {
        MsgBox(QStringLiteral("Please Select a Option"), vbOKOnly | vbInformation, QStringLiteral("Select Option"));
        rs.Close();
    };

    if (optLearn->Value()) {
        // The bar jumps to 10 and 11, the settings window opens, and this window is unloaded by
        // code, so Form_QueryUnload does nothing.
        prgMode->setVisible(true);
        prgMode->setValue(10);
        prgMode->setValue(11);
        FrmSettings.Load();
        FrmSettings.Show();
        rt::Unload(*this);
    } else if (optExam->Value()) {
        if (optExamNum.Count() <= 1) {
            // The configuration window took the exam list away and kept it away (its check of
            // the values failed): give the list back and let the candidate choose from it.
            BuildExamList();
            optExam_Click();
            noChoice();
            return;
        }
        prgMode->setVisible(true);
        gblnExamMode = true;
        if (haveRow) {
            // Time limit and question count are copied only when the configuration row exists.
            gintExamMins = rs["MaxTime"].toInt();
            gintQuestCount = rs["NofQues"].toInt();
        }
        // The old test's lists go, the new ones come and the exam window's load resets their
        // answer columns, all in one unit: one commit and one disk sync.
        Transaction unit(*gconODBC);
        gconODBC->Execute(QStringLiteral("DELETE * from QuestIds"));
        gconODBC->Execute(QStringLiteral("DELETE * from AnsIds"));
        // The adaptive count starts equal to the exam's question count.
        gintAdapQuesCount = gintQuestCount;
        prgMode->setValue(1);

        // k defaults to the Final Exam's index, and the first checked numbered option overrides
        // it. Example: with 12 exams, option 3 checked and gintQuestCount 100, k is 3 and start is
        // (3-1)*100+1 = 201, so the exam covers questions 201 to 300.
        int k = intExams + 1;
        for (int i = 1; i <= intExams; ++i) {
            const OptionButton* o = examOption(i);
            if (o && o->Value()) {
                k = i;
                break;
            }
        }
        int start = 1;
        // The Final Exam sets gblnFinalExam and fetches from the start of the bank.
        if (k == intExams + 1)
            gblnFinalExam = true;
        else
            start = (k - 1) * gintQuestCount + 1;

        // Exam k is the k-th block of the bank in question-id order, asked in random order; the
        // options keep their order.
        QuestionList::FetchQuest(QStringLiteral("Questions"), gintQuestCount, true, false, start,
                                 [this](int value) { prgMode->setValue(value); });
        prgMode->setValue(10);
        prgMode->setValue(11);

        // A numbered exam gives a caption such as " Exam3", with a leading space; the Final Exam
        // check below sets its own caption.
        const OptionButton* chosen = examOption(k);
        if (chosen && chosen->Value())
            frmExam.setCaption(QStringLiteral(" Exam") + QString::number(k));
        if (k == intExams + 1)
            frmExam.setCaption(QStringLiteral("Final Exam"));
        frmExam.Load();
        // Committed after frmExam.Load and before Show, so the exam window opens on data already
        // committed.
        unit.commit();
        frmExam.Show();
        rt::Unload(*this);
    } else if (optResults->Value()) {
        frmResBrief.Load();
        frmResBrief.Show();
        // The mode frame stays disabled while reports are open; Form_Activate enables it again
        // unless saved results are being reviewed.
        fraMode->setEnabled(false);
    } else if (optConfig->Value()) {
        // The configuration window opens beside this one, which stays loaded.
        frmAdminConfig.Load();
        frmAdminConfig.Show();
    } else {
        noChoice();
        return;
    }

    // Not reached when no option was chosen, since noChoice returns first.
    rs.Close();
    // The test starts now, also in Learn Mode, where the settings window comes in between.
    const QTime now = Clock::time();
    gvarExamDate = Clock::today();
    // Keeps only hours, minutes and seconds, dropping milliseconds.
    gvarExamTime = QTime(now.hour(), now.minute(), now.second());
}

void FrmMode::optLearn_Click()
{
    // Disables the exam list and every option in it, the hidden template included.
    frmExams->setEnabled(false);
    gblnSavedResRev = false;
    for (int i : optExamNum.indexes())
        optExamNum(i)->setEnabled(false);
}

void FrmMode::optExam_Click()
{
    // The same row as Form_Load. Here Etype B enables both exam menus, and L or A enables one menu
    // and disables the other.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Etype,LearnMode,ExamMode,SimulatorMode,Exams FROM AdminConfig where Index = 1 "));
    if (!rs.Eof()) {
        if (!rs["LearnMode"].toBool()) {
            optLearn->setEnabled(false);
            optLearn->setValue(false);
            mnuLM->setEnabled(false);
        }
        if (!rs["ExamMode"].toBool()) {
            optExam->setEnabled(false);
            frmExams->setEnabled(false);
            mnuCMLin->setEnabled(false);
            mnuCMAdap->setEnabled(false);
        }
        const QString etype = rs["Etype"].toString();
        if (etype == QLatin1String("L")) {
            mnuCMAdap->setEnabled(false);
            mnuCMLin->setEnabled(true);
        } else if (etype == QLatin1String("A")) {
            mnuCMAdap->setEnabled(true);
            mnuCMLin->setEnabled(false);
        } else if (etype == QLatin1String("B")) {
            mnuCMAdap->setEnabled(true);
            mnuCMLin->setEnabled(true);
        }
    }
    rs.Close();
    // Enabling the list does not depend on the row read above.
    frmExams->setEnabled(true);
    for (int i : optExamNum.indexes())
        optExamNum(i)->setEnabled(true);
}

void FrmMode::optResults_Click() { frmExams->setEnabled(false); }

void FrmMode::Form_Activate()
{
    // Runs each time the window is activated, for example after the reports window closes.
    if (!gblnSavedResRev && !fraMode->Enabled())
        fraMode->setEnabled(true);
}

void FrmMode::cmdBack_Click()
{
    // The login window is loaded and shown first; this window then unloads by code, so
    // Form_QueryUnload returns early.
    frmLogin.Load();
    frmLogin.Show();
    rt::Unload(*this);
}

void FrmMode::Form_QueryUnload(int&, int unloadMode)
{
    // Only the candidate closing the window goes back to the login window; an unload by code
    // is a step forward that the caller has arranged.
    if (unloadMode != vbFormControlMenu)
        return;
    // Unloads the exam, grade and brief-results windows, then shows the login window.
    rt::Unload(frmExam);
    rt::Unload(frmGrade);
    rt::Unload(frmResBrief);
    frmLogin.Show();
}

// Calls Next directly, so it acts on whichever option is currently set.
void FrmMode::mnuLM_Click() { cmdNext_Click(); }

void FrmMode::mnuExamLin_Click(int index)
{
    // Checks Exam Mode and the option with the menu's index before Next; when that index has no
    // option, the earlier choice stands.
    optExam->setValue(true);
    if (OptionButton* o = examOption(index))
        o->setValue(true);
    cmdNext_Click();
}

// The adaptive menu takes the same path as the linear one.
void FrmMode::mnuExamAdap_Click(int index) { mnuExamLin_Click(index); }

void FrmMode::mnuSavRes_Click()
{
    // Selects the reports option, so Next opens the saved results.
    optResults->setValue(true);
    cmdNext_Click();
}

void FrmMode::mnuExit_Click() { ExitToLauncher(); }
void FrmMode::mnuCont_Click() { ShowHelpContents(); }
void FrmMode::mnuDisc_Click() { ShowDisclaimer(); }
void FrmMode::mnuAbout_Click() { frmAbout.Show(); }
