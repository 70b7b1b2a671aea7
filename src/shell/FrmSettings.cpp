/*
 * Builds and runs the Learn Mode settings window. createControls lays out the controls and menus
 * and connects their events to the handlers. Form_Load reads the bank's size into mintTotalQuest
 * and the number boxes. The four option buttons rewrite the available count, the number of
 * questions and the starting position, and lock or unlock the two number boxes. Next runs
 * settingsPass, then, in one transaction, empties QuestIds and AnsIds and builds the new list
 * through FetchQuest, opens the exam window and unloads this one. Back and the control box return
 * to the mode window.
 */
#include "shell/FrmSettings.h"

#include "exam/frmExam.h"
#include "runtime/Clock.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/QuestionList.h"
#include "shell/frmAbout.h"
#include "shell/frmMode.h"
#include "shell/frmcustomizeques.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace rt;

FrmSettingsWindow FrmSettings;

namespace {

// Typed keys that a number box takes: digits and Backspace. Tab only moves the focus on.
bool keyTakenByNumberBox(int keyAscii)
{
    // Anything else, such as a minus sign, a point or a letter, gives false, and the callers then
    // zero the key.
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9;
}

// An empty text passes. Every caller checks for an empty box before it calls this.
bool isDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The whole number a run of digits stands for; a run longer than any count the program keeps
// reads as a number above every limit, so that it fails the range checks instead of wrapping.
long long wholeNumber(const QString& digits)
{
    // Leading zeros go first, so "000180" is counted as three digits and reads 180. "0000" keeps a
    // single "0" and reads 0.
    QString s = digits;
    while (s.size() > 1 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    // Twelve digits, at most 999999999999, fit in a long long. A 13-digit run such as
    // "1234567890123" returns the 10^12 sentinel instead of being parsed.
    if (s.size() > 12)
        return 1000000000000LL;
    // An empty text fails to parse, and QString::toLongLong gives 0 for it.
    return s.toLongLong();
}

}  // namespace

// The form's name is "FrmSettings", the same as the global instance that holds it.
FrmSettingsWindow::FrmSettingsWindow() : Form(QStringLiteral("FrmSettings")) {}

void FrmSettingsWindow::createControls()
{
    setCaption(QStringLiteral("Settings"));
    setDesignClientSize(10800, 7335);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    // The size used for every control's font, larger than the form's own 9.75.
    const double pt = 11.25;

    // Next comes first in the tab order, so the focus never starts in a number box (which
    // would switch the choice to "Select Number of Questions :").
    auto* f2 = design(Frame2, "Frame2", nullptr, 5760, 6240, 3975, 375);
    f2->setBorderStyle(0);
    auto* next = design(cmdNext, "cmdNext", f2, 2040, 0, 1455, 375);
    next->setFont(faces::BookAntiqua, pt);
    next->setCaption(QStringLiteral(" &Next"));
    next->Click = [this] { cmdNext_Click(); };
    auto* back = design(cmdBack, "cmdBack", f2, 480, 0, 1455, 375);
    back->setFont(faces::BookAntiqua, pt);
    back->setCaption(QStringLiteral(" &Back"));
    back->Click = [this] { cmdBack_Click(); };

    auto* pic = design(Picture1, "Picture1", nullptr, 240, 120, 10335, 1095);
    pic->setBorderStyle(0);
    Module1::showBanner(pic);

    // Inside the class, FrmSettings names this frame member, not the global window instance of the
    // same name.
    auto* opts = design(FrmSettings, "FrmSettings", nullptr, 1560, 1440, 7695, 1935);
    opts->setFont(faces::BookAntiqua, pt);
    opts->setCaption(QStringLiteral("Exam Options"));
    auto* rq = design(chkRandQuest, "chkRandQuest", opts, 1080, 600, 2895, 255);
    rq->setFont(faces::BookAntiqua, pt);
    rq->setCaption(QStringLiteral(" Randomize Questions"));
    auto* ra = design(chkRandAns, "chkRandAns", opts, 4560, 600, 2775, 255);
    ra->setFont(faces::BookAntiqua, pt);
    ra->setCaption(QStringLiteral("Randomize Answers"));
    auto* dur = design(lblExamDur, "lblExamDur", opts, 1080, 1200, 2235, 300);
    dur->setFont(faces::BookAntiqua, pt);
    dur->setCaption(QStringLiteral(" Duration of the Exam"));
    auto* mins = design(txtMin, "txtMin", opts, 3480, 1200, 495, 375);
    mins->setFont(faces::BookAntiqua, pt);
    // Four characters allow up to 9999 minutes, but settingsPass refuses anything above 999.
    mins->setMaxLength(4);
    mins->setAccessibleLabel(QStringLiteral("Duration of the Exam in minutes"));
    auto* lmin = design(lblMin, "lblMin", opts, 4080, 1320, 405, 300);
    lmin->setFont(faces::BookAntiqua, pt);
    lmin->setCaption(QStringLiteral("Min"));

    auto* f1 = design(Frame1, "Frame1", nullptr, 1560, 3480, 7695, 2415);
    f1->setFont(faces::BookAntiqua, pt);
    f1->setCaption(QStringLiteral("Question Options"));
    auto* all = design(optAll, "optAll", f1, 120, 360, 3615, 375);
    all->setFont(faces::BookAntiqua, pt);
    all->setCaption(QStringLiteral("Select all the Questions"));
    // Selected by design: no Click runs for it, so the number boxes start editable.
    all->setValue(true);
    all->Click = [this] { optAll_Click(); };
    auto* bm = design(optBookMark, "optBookMark", f1, 120, 840, 3855, 375);
    bm->setFont(faces::BookAntiqua, pt);
    bm->setCaption(QStringLiteral("Select Bookmarked Questions only"));
    bm->Click = [this] { optBookMark_Click(); };
    auto* num = design(Optselectnoques, "Optselectnoques", f1, 120, 1320, 3375, 375);
    num->setFont(faces::BookAntiqua, pt);
    num->setCaption(QStringLiteral("Select Number of Questions :"));
    num->Click = [this] { Optselectnoques_Click(); };
    auto* qn = design(txtQuestNum, "txtQuestNum", f1, 3720, 1320, 495, 375);
    qn->setFont(faces::BookAntiqua, pt);
    qn->setToolTipText(QStringLiteral("Select no. of question require to start the exam"));
    qn->setAccessibleLabel(QStringLiteral("Number of Questions"));
    qn->GotFocus = [this] { txtQuestNum_GotFocus(); };
    qn->KeyPress = [this](int& k) { txtQuestNum_KeyPress(k); };
    auto* of = design(lblOf, "lblOf", f1, 4320, 1440, 195, 300);
    of->setFont(faces::BookAntiqua, pt);
    of->setCaption(QStringLiteral("of"));
    auto* avail = design(lblAvailQuest, "lblAvailQuest", f1, 4680, 1440, 120, 300);
    avail->setFont(faces::BookAntiqua, pt);
    avail->setAutoSize(true);
    // Shows "0" until Form_Load or an option button writes the real count.
    avail->setCaption(QStringLiteral("0"));
    auto* l2 = design(Label2, "Label2", f1, 5160, 1440, 1500, 300);
    l2->setFont(faces::BookAntiqua, pt);
    l2->setCaption(QStringLiteral("Starting From :"));
    auto* start = design(txtStartFrom, "txtStartFrom", f1, 6840, 1320, 495, 375);
    start->setFont(faces::BookAntiqua, pt);
    // The starting position begins at 1. Form_Load drops it to 0 only for an empty bank.
    start->setText(QStringLiteral("1"));
    start->setToolTipText(QStringLiteral("select question from which you start the exam"));
    start->setAccessibleLabel(QStringLiteral("Starting From"));
    start->GotFocus = [this] { txtStartFrom_GotFocus(); };
    start->KeyPress = [this](int& k) { txtStartFrom_KeyPress(k); };
    auto* cust = design(optCustom, "optCustom", f1, 120, 1920, 4575, 255);
    cust->setFont(faces::BookAntiqua, pt);
    cust->setCaption(QStringLiteral(" Customize the Questions "));
    cust->Click = [this] { optCustom_Click(); };

    // The border: a rectangle from (120, 0) to (10680, 6960).
    design(Line1, "Line1", nullptr, 0, 0, 0, 0)->setPoints(120, 0, 10680, 0);
    design(Line2, "Line2", nullptr, 0, 0, 0, 0)->setPoints(10680, 0, 10680, 6960);
    design(Line3, "Line3", nullptr, 0, 0, 0, 0)->setPoints(120, 6960, 10680, 6960);
    design(Line4, "Line4", nullptr, 0, 0, 0, 0)->setPoints(120, 0, 120, 6960);

    auto* fileMenu = menu(file, "file", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", fileMenu, QStringLiteral("T&rivane"));
    // The whole mode submenu is disabled, and none of its items is given a Click handler here.
    trivane->setEnabled(false);
    menu(mnuLM, "mnuLM", trivane, QStringLiteral("&Learn Mode"));
    auto* cmLin = menu(mnuCMLin, "mnuCMLin", trivane, QStringLiteral("&Cert Mode(Linear)"));
    menuElement(mnuExamLin, "mnuExamLin", 0, cmLin, QStringLiteral("Exam"));
    auto* cmAdap = menu(mnuCMAdap, "mnuCMAdap", trivane, QStringLiteral("&Cert Mode(Adaptive)"));
    menuElement(mnuExamAdap, "mnuExamAdap", 0, cmAdap, QStringLiteral("Exam"));
    menu(mnuln, "mnuln", fileMenu, QStringLiteral("-"));
    menu(exit, "exit", fileMenu, QStringLiteral("&Exit"))->Click = [this] { exit_Click(); };

    auto* optionsMenu = menu(options, "options", nullptr, QStringLiteral("&Options"));
    menu(mnuSavRes, "mnuSavRes", optionsMenu, QStringLiteral("&Manage Saved Results"))->setEnabled(false);
    auto* user = menu(mnuUser, "mnuUser", optionsMenu, QStringLiteral("User"));
    // User shows as checked but is disabled, like the rest of Options, so it cannot be chosen.
    user->setChecked(true);
    user->setEnabled(false);
    menu(mnuAdminConfig, "mnuAdminConfig", optionsMenu, QStringLiteral("Admin"))->setEnabled(false);
    auto* size = menu(mnuTxtSize, "mnuTxtSize", optionsMenu, QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"))->setEnabled(false);
    menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"))->setEnabled(false);
    menu(print, "print", optionsMenu, QStringLiteral("&Print Screen"))->setEnabled(false);

    auto* helpMenu = menu(help, "help", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", helpMenu, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", helpMenu, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", helpMenu, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };
}

void FrmSettingsWindow::Form_Load()
{
    // A count query returns one row. If it is at Eof anyway, mintTotalQuest stays 0 and the number
    // box keeps its empty design text.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Count (*) FROM Questions"));
    if (!rs.Eof()) {
        mintTotalQuest = rs.Fields(0).toInt();
        lblAvailQuest->setCaption(QString::number(mintTotalQuest));
        txtQuestNum->setText(QString::number(mintTotalQuest));
        // With an empty bank both boxes read "0". With a == 0, settingsPass then skips the zero
        // checks and gives a "not available" message.
        if (mintTotalQuest == 0) {
            txtStartFrom->setText(QStringLiteral("0"));
            txtQuestNum->setText(QStringLiteral("0"));
        }
    }
    // The default limit is 180 minutes, well inside the 1–999 range that settingsPass accepts.
    txtMin->setText(QStringLiteral("180"));
    rs.Close();
}

void FrmSettingsWindow::optAll_Click()
{
    // Clears the number-of-questions choice first, then resets to the whole bank from position 1
    // and locks both boxes so they cannot be edited.
    if (Optselectnoques->Value())
        Optselectnoques->setValue(false);
    txtStartFrom->setText(QStringLiteral("1"));
    lblAvailQuest->setCaption(QString::number(mintTotalQuest));
    txtQuestNum->setText(QString::number(mintTotalQuest));
    txtQuestNum->setLocked(true);
    txtStartFrom->setLocked(true);
}

void FrmSettingsWindow::optBookMark_Click()
{
    txtStartFrom->setText(QStringLiteral("1"));
    // With 0 bookmarks, both boxes end at "0", and settingsPass answers with "BookMarked questions
    // are not available".
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Count (*) FROM BookMark"));
    const int count = rs.Fields(0).toInt();
    lblAvailQuest->setCaption(QString::number(count));
    if (count == 0)
        txtStartFrom->setText(QStringLiteral("0"));
    txtQuestNum->setText(QString::number(count));
    rs.Close();
    txtQuestNum->setLocked(true);
    txtStartFrom->setLocked(true);
}

void FrmSettingsWindow::Optselectnoques_Click()
{
    // The boxes are unlocked first, then reset to the whole bank from position 1. The candidate
    // edits from there.
    txtQuestNum->setLocked(false);
    txtStartFrom->setLocked(false);
    txtStartFrom->setText(QStringLiteral("1"));
    lblAvailQuest->setCaption(QString::number(mintTotalQuest));
    txtQuestNum->setText(QString::number(mintTotalQuest));
}

void FrmSettingsWindow::optCustom_Click()
{
    // The boxes are reset to the whole bank before the modal window opens. The pool's count
    // replaces them once that window returns.
    lblAvailQuest->setCaption(QString::number(mintTotalQuest));
    txtQuestNum->setText(QString::number(mintTotalQuest));
    txtStartFrom->setText(QStringLiteral("1"));
    txtQuestNum->setLocked(true);
    txtStartFrom->setLocked(true);
    frmcustomizeques.Load();
    frmcustomizeques.Show(vbModal);

    // The pool as the customisation left it: rewritten by its buttons, or as it was before
    // when the candidate closed the window.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select count(Qid) from cust_ques"));
    if (!rs.Eof()) {
        const QString count = QString::number(rs.Fields(0).toInt());
        txtQuestNum->setText(count);
        lblAvailQuest->setCaption(count);
    }
    rs.Close();
    // An empty pool sets the start to 0 as well, so n, s and a are all 0 and settingsPass gives
    // the "Customize Questions cannot be zero" message.
    if (wholeNumber(txtQuestNum->Text()) == 0)
        txtStartFrom->setText(QStringLiteral("0"));
}

// A locked box (all, bookmarked or custom chosen) can take the focus without changing the choice.
// Only an editable box switches it.
void FrmSettingsWindow::selectNumberOfQuestionsOnFocus(TextBox* box)
{
    // Clicking into an editable number box means choosing a number of questions.
    if (!box->Locked() && !Optselectnoques->Value())
        Optselectnoques->setValue(true);
}

void FrmSettingsWindow::txtQuestNum_GotFocus() { selectNumberOfQuestionsOnFocus(&*txtQuestNum); }
void FrmSettingsWindow::txtStartFrom_GotFocus() { selectNumberOfQuestionsOnFocus(&*txtStartFrom); }

void FrmSettingsWindow::txtQuestNum_KeyPress(int& keyAscii)
{
    if (keyTakenByNumberBox(keyAscii))
        return;
    // keyAscii is passed by reference, and zeroing it drops the key. The message then says why.
    keyAscii = 0;
    MsgBox(QStringLiteral("Please Enter only Numeric value for Number of Questions"), vbOKOnly | vbInformation,
           QStringLiteral("Number of Questions"));
}

void FrmSettingsWindow::txtStartFrom_KeyPress(int& keyAscii)
{
    if (keyTakenByNumberBox(keyAscii))
        return;
    keyAscii = 0;
    MsgBox(QStringLiteral("Please Enter only Numeric value for starting question number"), vbOKOnly);
}

// refuse shows the message, moves the focus when a box is given and returns false, so each check
// ends in a single return.
bool FrmSettingsWindow::settingsPass()
{
    const auto refuse = [](const QString& message, const QString& title, TextBox* focus) {
        MsgBox(message, vbOKOnly | vbInformation, title);
        if (focus)
            focus->SetFocus();
        return false;
    };
    const QString examQuestions = QStringLiteral("Exam Questions");
    const QString examTime = QStringLiteral("Exam TIme");

    if (txtQuestNum->Text().isEmpty())
        return refuse(QStringLiteral("Please Enter the number of Questions"), examQuestions, &*txtQuestNum);
    if (txtStartFrom->Text().isEmpty())
        return refuse(QStringLiteral("Please Enter the starting Question number"), examQuestions, &*txtStartFrom);
    // Pasted text is not filtered as typed keys are: text that is no whole number is refused
    // with the message its box gives a key that is not a digit.
    if (!isDigits(txtQuestNum->Text()))
        return refuse(QStringLiteral("Please Enter only Numeric value for Number of Questions"),
                      QStringLiteral("Number of Questions"), &*txtQuestNum);
    // This message is written out, not passed to refuse, so it matches txtStartFrom_KeyPress:
    // vbOKOnly alone, with no icon and no title.
    if (!isDigits(txtStartFrom->Text())) {
        MsgBox(QStringLiteral("Please Enter only Numeric value for starting question number"), vbOKOnly);
        txtStartFrom->SetFocus();
        return false;
    }

    const long long n = wholeNumber(txtQuestNum->Text());
    const long long s = wholeNumber(txtStartFrom->Text());
    const long long a = wholeNumber(lblAvailQuest->Caption());
    const long long t = mintTotalQuest;

    // Zero is refused only while there is a pool (a != 0). With a == 0 the choice's own check
    // below reports that nothing is available.
    if (n == 0 && a != 0)
        return refuse(QStringLiteral("Number of Questions cannot be zero"), QStringLiteral("Number of Questions"),
                      &*txtQuestNum);
    if (s == 0 && a != 0)
        return refuse(QStringLiteral("Starting Question Number cannot be zero"), QString(), &*txtStartFrom);
    if (optBookMark->Value()) {
        // The run ends at s - 1 + n. With a = 5 bookmarks, s = 3, n = 4 gives 6 > 5 and is
        // refused, while n = 3 ends at 5 and passes.
        if (s - 1 + n > a && a != 0)
            return refuse(QStringLiteral("Sufficient Questions not available"), examQuestions, &*txtQuestNum);
        if (n == 0 && s == 0 && a == 0)
            return refuse(QStringLiteral("BookMarked questions are not available"), QString(), nullptr);
    } else if (optAll->Value()) {
        // Checked against the whole bank t, not the label. For example, t = 100, s = 1, n = 100
        // ends at 100 and passes.
        if (s - 1 + n > t && t != 0)
            return refuse(QStringLiteral("Sufficient Questions not avialable"), examQuestions, &*txtQuestNum);
        // Choosing all the questions again offers them from "1" even in an empty bank.
        if ((n == 0 && s == 0 && a == 0) || t == 0)
            return refuse(QStringLiteral("Questions are not available"), QString(), nullptr);
    } else if (Optselectnoques->Value()) {
        // The same range check as for all questions, now on numbers the candidate typed. s = 90, n
        // = 20 with t = 100 ends at 109 and is refused.
        if (s - 1 + n > t && t != 0)
            return refuse(QStringLiteral("Sufficient Questions not available"), examQuestions, &*txtQuestNum);
        // An empty bank has nothing to take a number of questions from.
        if (t == 0)
            return refuse(QStringLiteral("Questions are not available"), QString(), nullptr);
    } else if (optCustom->Value()) {
        // A custom pool is checked only for being empty. Its run is not checked against a.
        if (n == 0 && s == 0 && a == 0)
            return refuse(QStringLiteral("Number of Customize Questions cannot be zero"), QString(), nullptr);
    }

    const QString minutes = txtMin->Text();
    // The time checks run after the question checks, so a question error is always reported first.
    if (minutes.isEmpty())
        return refuse(QStringLiteral("Please Enter the Time"), QStringLiteral("Exam Time"), &*txtMin);
    if (!isDigits(minutes))
        return refuse(QStringLiteral("Please Specify the Time Properly"), examTime, &*txtMin);
    // Catches "0" and "000", which pass isDigits but read as 0.
    if (wholeNumber(minutes) <= 0)
        return refuse(QStringLiteral("Please Specify the Time Properly"), examTime, &*txtMin);
    // "1000" is refused. Four characters allow up to 9999, so this is the real upper bound.
    if (wholeNumber(minutes) > 999)
        return refuse(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), examTime, &*txtMin);
    return true;
}

void FrmSettingsWindow::cmdNext_Click()
{
    if (!settingsPass())
        return;

    // Every check passed: the numbers are whole and within the bank (or the pool) now.
    const int n = (int)std::min<long long>(wholeNumber(txtQuestNum->Text()), 32767);
    const int s = (int)std::min<long long>(wholeNumber(txtStartFrom->Text()), 32767);
    const bool bookmarked = optBookMark->Value();
    // All questions and a number of questions both draw from Questions. Only the bookmarked and
    // custom choices use other tables.
    const QString table = bookmarked           ? QStringLiteral("BookMark")
                          : optCustom->Value() ? QStringLiteral("cust_ques")
                                               : QStringLiteral("Questions");

    // Cannot overflow: the checks above limited the minutes to 1–999.
    gintExamMins = (int)wholeNumber(txtMin->Text());
    {
        // The old test's lists go and the new ones come in one unit: one disk sync, not three.
        Transaction unit(*gconODBC);
        // The deletes and the new list are committed together at unit.commit(), so the exam window
        // sees either the old lists or the complete new ones.
        gconODBC->Execute(QStringLiteral("DELETE * from QuestIds"));
        gconODBC->Execute(QStringLiteral("DELETE * from AnsIds"));
        // The builder leaves gintQuestCount at the number of questions it wrote, which is N
        // unless the pool lists a question twice; the exam window counts from it, also for the
        // bookmarked test that it loads and shows below.
        FetchQuest(table, n, chkRandQuest->Value() == vbChecked, chkRandAns->Value() == vbChecked, s);
        unit.commit();
    }

    if (bookmarked) {
        // Every question of this test is bookmarked. Touching the exam window's Learn Mode
        // bookmark box loads the window, which shows the first question already ticked, so
        // ticking it again writes nothing.
        frmExam.chkBookMark->setValue(vbChecked);
    }
    // The exam window is loaded and shown before this window unloads, so the application always
    // has a window open.
    frmExam.Load();
    frmExam.Show();
    rt::Unload(*this);
}

void FrmSettingsWindow::cmdBack_Click()
{
    // Back takes the same path as Next, opening the next window first and then unloading this one.
    frmMode.Load();
    frmMode.Show();
    rt::Unload(*this);
}

void FrmSettingsWindow::Form_QueryUnload(int&, int unloadMode)
{
    // Only a close from the control menu reopens the mode window here. Next and Back unload from
    // code after opening their own next window, so no second window appears.
    if (unloadMode == vbFormControlMenu) {
        frmMode.Load();
        frmMode.Show();
    }
}

void FrmSettingsWindow::exit_Click() { ExitToLauncher(); }
void FrmSettingsWindow::mnuCont_Click() { ShowHelpContents(); }
void FrmSettingsWindow::mnuDisc_Click() { ShowDisclaimer(); }
// About opens without vbModal, so this window stays usable beside it.
void FrmSettingsWindow::mnuAbout_Click() { frmAbout.Show(); }

void FrmSettingsWindow::FetchCustQuest(const QString&, int, bool, bool) {}

int FrmSettingsWindow::FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns,
                                  int intStartInd)
{
    // Each progress value the builder reports goes straight to the mode window's bar.
    return QuestionList::FetchQuest(strTblName, intMaxQuests, blnRandQuest, blnRandAns, intStartInd,
                                    [](int value) { frmMode.prgMode->setValue(value); });
}
