#include "exam/ExamCore.h"

#include "exam/ListStepper.h"
#include "exam/NewTestReset.h"
#include "exam/frmReview.h"
#include "presenters/AnswerRows.h"
#include "exam/RouterSim.h"
#include "exam/frmDrag.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmsimultor.h"
#include "results/Grader.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmfeedback.h"

#include <QStringList>
#include <limits>
#include <utility>

using namespace rt;

namespace exam {

int countOf(const QString& sql, const Params& params)
{
    Recordset rs = gconODBC->OpenRecordset(sql, params);
    const int n = rs.Eof() ? 0 : rs.Fields(0).toInt();
    rs.Close();
    return n;
}

ExamCore::ExamCore(const QString& name) : Form(name)
{
    m_registry.of(qtype::kSingle).showAnswer = [this] { showChoiceAns(); };
    m_registry.of(qtype::kMultiple).showAnswer = [this] { showChoiceAns(); };
    m_registry.of(qtype::kSingle).takeAnswerAway = [this] { hideChoiceAns(false); };
    m_registry.of(qtype::kMultiple).takeAnswerAway = [this] { hideChoiceAns(true); };
    // A router simulation's typed commands go when its answer is taken away.
    m_registry.of(qtype::kRouterSim).showAnswer = [this] { ShowSimAns(); };
    m_registry.of(qtype::kRouterSim).takeAnswerAway = [] { RouterSim::clearTypedCommands(*gconODBC, gintQId); };
}

void ExamCore::bindAnswerRows(presenters::FillType1Presenter& fill1, presenters::HotspotPresenter& hotspot,
                              presenters::TreePresenter& tree)
{
    m_panels = {&m_frame.choicePanel(),
                &m_dragText.textPanel(),
                &m_dragText.optionPanel(),
                &m_dragPicture.questionPanel(),
                &m_dragPicture.optionPanel(),
                &fill1.panel(),
                &hotspot.panel(),
                &tree.panel(),
                &m_fill2.panel(),
                &m_simlet.simulationPanel(),
                &m_simlet.instructionPanel(),
                &m_simlet.lowerPanel(),
                &m_testlet.scenarioPanel(),
                &m_testlet.scenarioAcross(),
                &m_testlet.lowerPanel()};
    // Storing, clearing, showing and taking away an answer of the other types.
    presenters::bindAnswerRows({m_dragText, m_dragPicture, fill1, m_fill2, hotspot, tree, m_testlet, m_simlet},
                               m_registry, [this] {
                                   cleardrdropcontrol();
                                   lblnote1->setVisible(false);
                                   lblnote2->setVisible(false);
                               });
    // The displays both windows run alike.
    m_registry.of(qtype::kDragText).display = [this] { m_dragText.Display(); };
    m_registry.of(qtype::kFillPicture).display = [this] {
        m_fill2.DispFillType2();
        m_fill2.RestoreFillType2Ans();
    };
    m_registry.of(qtype::kHotspot).display = [h = &hotspot] {
        h->PopulateHotspotqus();
        h->RestoreHotspotAns();
    };
    m_registry.of(qtype::kTestlet).display = [this] {
        m_testlet.DispTestlet();
        m_testlet.disbletestletctl();
    };
    m_registry.of(qtype::kSimlet).display = [this] {
        m_simlet.DispSimlet();
        m_simlet.disblesimletctl();
        // The simlet's Exhibit offers what the lower bar's offers, and nothing else.
        Command1->setEnabled(cmdExhibit->Visible());
    };
}

bool ExamCore::placedByPresenter(const rt::Control& c) const { return m_registry.placedByPresenter(c.Name()); }

void ExamCore::designMenuBar()
{
    auto* fileMenu = menu(file, "file", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", fileMenu, QStringLiteral("T&rivane"));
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
    user->setChecked(true);
    user->setEnabled(false);
    menu(mnuAdminConfig, "mnuAdminConfig", optionsMenu, QStringLiteral("Admin"))->setEnabled(false);
    auto* size = menu(mnuTxtSize, "mnuTxtSize", optionsMenu, QStringLiteral("Text Si&ze"));
    auto* inc = menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"));
    inc->setShortcut(QStringLiteral("Ctrl+I"));
    inc->Click = [this] { mnuIncFont_Click(); };
    auto* dec = menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"));
    dec->setShortcut(QStringLiteral("Ctrl+D"));
    dec->Click = [this] { mnuDecFont_Click(); };
    menu(mnuPrint, "mnuPrint", optionsMenu, QStringLiteral("&Print Screen"))->setEnabled(false);

    auto* helpMenu = menu(help, "help", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", helpMenu, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", helpMenu, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", helpMenu, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };
}

void ExamCore::designQuestionCaptions(Control* bar, Place questId, Place qid, Place srno, Place slno)
{
    auto at = [&](auto& slot, const char* name, Place p) {
        return design(slot, QString::fromLatin1(name), bar, p.left, p.top, p.width, p.height);
    };
    auto* qidCaption = at(lblQuestID, "lblQuestID", questId);
    qidCaption->setFontBold(true);
    qidCaption->setCaption(QStringLiteral("QuestionID:"));
    auto* id = at(lblQId, "lblQId", qid);
    id->setCaption(QStringLiteral("QId"));
    id->setAutoSize(true);
    // The position's caption has no font of its own: the window's, not bold.
    at(lblsrno, "lblsrno", srno)->setCaption(QStringLiteral("Sl.No."));
    auto* sr = at(lblslno, "lblslno", slno);
    sr->setCaption(QStringLiteral("slno"));
    sr->setAutoSize(true);
}

void ExamCore::designBookmarks(Control* bar, Place p, const QString& caption)
{
    auto* learnMark = design(chkBookMark, QStringLiteral("chkBookMark"), bar, p.left, p.top, p.width, p.height);
    learnMark->setCaption(caption);
    learnMark->Click = [this] { chkBookMark_Click(); };
    auto* examMark = design(BookMark, QStringLiteral("BookMark"), bar, p.left, p.top, p.width, p.height);
    examMark->setCaption(caption);
    examMark->Click = [this] { BookMark_Click(); };
}

CommandButton* ExamCore::designCommand(Ctl<CommandButton>& slot, const char* name, Control* in, Place p)
{
    struct Command {
        Ctl<CommandButton>* slot;
        const char* caption;
        void (ExamCore::*click)();
    };
    const Command commands[] = {
        {&cmdFlash, "&Flash Card", &ExamCore::cmdFlash_Click},
        {&cmdPauseTim, " P&ause Timer", &ExamCore::cmdPauseTim_Click},
        {&cmdSimulator, " &Simulator", &ExamCore::cmdSimulator_Click},
        {&cmdDND, " &Drag && Drop", &ExamCore::cmdDND_Click},
        {&cmdShowAns, "S&how Ans", &ExamCore::cmdShowAns_Click},
        {&cmdExhibit, " &Exhibit", &ExamCore::cmdExhibit_Click},
        {&cmdPrev, " &Previous", &ExamCore::cmdPrev_Click},
        {&cmdnext, "&Next", &ExamCore::cmdnext_Click},
        {&cmdReview, "Re&view", &ExamCore::cmdReview_Click},
        {&cmdEndExam, "End E&xam", &ExamCore::cmdEndExam_Click},
    };
    auto* b = design(slot, QString::fromLatin1(name), in, p.left, p.top, p.width, p.height);
    for (const Command& c : commands) {
        if (c.slot != &slot)
            continue;
        b->setCaption(QString::fromLatin1(c.caption));
        b->Click = [this, click = c.click] { (this->*click)(); };
    }
    // Only a question of the matching type shows and enables it.
    if (&slot == &cmdDND) {
        b->setEnabled(false);
        b->setVisible(false);
    }
    return b;
}

// ---------------------------------------------------------------- the frames

QString ExamCore::timeText(int hours, int minutes, int seconds)
{
    auto two = [](int v) { return (v < 10 ? QStringLiteral("0") : QString()) + QString::number(v); };
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

QString ExamCore::DeleteSimufile() { return NewTestReset::removeResultFiles(*gconODBC); }

void ExamCore::ArrangeExamFrames()
{
    auto bottom = [](Control* c) { return c->Top() + c->Height(); };
    picexam->setTop(0);
    picexam->setLeft(0);
    Frame2->setLeft(0);
    Frame2->setWidth(Width());
    Frame2->setTop(bottom(picexam.peek()));
    fraQuestion->setTop(bottom(Frame2.peek()));
    fraQuestion->setLeft(0);
    fraQuestion->setWidth(Width());
    for (Ctl<Frame>* f : {&FraHSType, &FraFillType2, &FrafillType1, &FraTreeviewType})
        (*f)->Move(0, fraQuestion->Top(), Width(), fraQuestion->Height());
    Fraselectans->setWidth(Width());
    FraDragType1Ans->setLeft(0);
    FraDragType1Ans->setTop(bottom(FraDragType1qus.peek()));
    FraDragType1Ans->setWidth(Width());
    Frame1->setTop(bottom(fraQuestion.peek()));
    Frame1->setWidth(Width());
    setHeight(8490);
}

// ---------------------------------------------------------------- bookmarks

namespace {
// The statements of one bookmark table: the Exam Mode box keeps BookMarkExam, the Learn Mode
// box BookMark.
struct MarkTable {
    const char* count;
    const char* insert;
    const char* remove;
};
const MarkTable kExamMarks{"SELECT count(*) FROM BookMarkExam where QId = ? ", "INSERT INTO BookMarkExam (QId) VALUES (?)",
                           "Delete from BookMarkExam where QId = ? "};
const MarkTable kLearnMarks{"SELECT count(*) FROM BookMark where QId = ? ", "INSERT INTO BookMark (QId) VALUES (?)",
                            "Delete from BookMark where QId = ? "};

// The question's rows in the table: as known (rows), else counted.
int markCount(const MarkTable& t, int& rows)
{
    if (rows < 0)
        rows = countOf(QString::fromLatin1(t.count), {gintQId});
    return rows;
}

// A ticked box leaves at least one row, whatever the table held.
void keepMark(const MarkTable& t, int& rows)
{
    if (markCount(t, rows) == 0) {
        gconODBC->Execute(QString::fromLatin1(t.insert), {gintQId});
        rows = 1;
    }
}

void boxClicked(const CheckBox& box, const MarkTable& t, int& rows)
{
    if (box.Value() == vbChecked) {
        keepMark(t, rows);
    } else {
        gconODBC->Execute(QString::fromLatin1(t.remove), {gintQId});
        rows = 0;
    }
}

}  // namespace

int& ExamCore::knownMarks(bool exam)
{
    if (m_markRows.qid != gintQId)
        m_markRows = MarkRows{gintQId, -1, -1};
    return exam ? m_markRows.exam : m_markRows.learn;
}

void ExamCore::BookMark_Click()
{
    if (!m_markingByCode || m_everyBookmarkChangeStores)
        boxClicked(*BookMark, kExamMarks, knownMarks(true));
}

void ExamCore::chkBookMark_Click()
{
    if (!m_markingByCode || m_everyBookmarkChangeStores)
        boxClicked(*chkBookMark, kLearnMarks, knownMarks(false));
}

void ExamCore::LoadBookMarkState()
{
    // Both tables in one read, with the counts of their own statements.
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT (SELECT count(*) FROM BookMarkExam where QId = ?), (SELECT count(*) FROM BookMark where QId = ?)"),
        {gintQId, gintQId});
    const int exam = rs.Eof() ? 0 : rs.Fields(0).toInt();
    const int learn = rs.Eof() ? 0 : rs.Fields(1).toInt();
    rs.Close();
    LoadBookMarkState(exam, learn);
}

void ExamCore::showMarksReadWithHeader(bool found)
{
    if (found)
        LoadBookMarkState(m_frame.examMarks(), m_frame.learnMarks());
    else
        LoadBookMarkState();
}

void ExamCore::LoadBookMarkState(int exam, int learn)
{
    m_markRows = MarkRows{gintQId, exam, learn};
    m_markingByCode = true;
    BookMark->setValue(exam == 1 ? vbChecked : vbUnchecked);
    chkBookMark->setValue(learn == 1 ? vbChecked : vbUnchecked);
    m_markingByCode = false;
}

void ExamCore::SaveBookMark()
{
    // Both boxes, whichever is shown: the hidden one may carry a bookmark of the other mode,
    // which stays as it is. Nothing is ever deleted here.
    for (auto [box, exam] : {std::pair{&*chkBookMark, false}, std::pair{&*BookMark, true}}) {
        if (box->Value() != vbChecked)
            continue;
        m_markingByCode = true;
        box->setValue(vbUnchecked);
        m_markingByCode = false;
        keepMark(exam ? kExamMarks : kLearnMarks, knownMarks(exam));
    }
}

void ExamCore::SetBookmarkedFlag()
{
    // The flag only ever goes to 1: a bookmark removed later still leaves the question in the
    // bookmark filter.
    if (markCount(gblnExamMode ? kExamMarks : kLearnMarks, knownMarks(gblnExamMode)) != 0)
        gconODBC->Execute(QStringLiteral("update QuestIds set Bookmarked=1 where Qid=?"), {gintQId});
}

void ExamCore::RemBookMark()
{
    // Kept for marking a lasting bookmark for removal at the end of the test; no command of the
    // window offers it.
    if (MsgBox(QStringLiteral("Do You Want to Remove Book Mark for this Question"), vbYesNo,
               QStringLiteral("BookMarking")) == vbYes)
        gconODBC->Execute(QStringLiteral("UPDATE BookMark SET Deleted  = 1 where QId = ? "), {gintQId});
}

// ---------------------------------------------------------------- answers

void ExamCore::SaveAnswer(const QString& type)
{
    KnownIfStored known(*this);
    rt::Transaction batch(*gconODBC);
    m_registry.save(type);
    batch.commit();
}

void ExamCore::SetAttempted() { presenters::SetAttempted(); }

void ExamCore::forgetAnswersAndMarks()
{
    m_markRows = MarkRows{};
    m_judged.clear();
}

std::vector<int> ExamCore::chosenOnScreen(bool multiple)
{
    std::vector<int> chosen;
    for (int i : multiple ? chkAnswer.indexes() : optAnswer.indexes()) {
        if (i < 1 || i >= (int)intOptAnsId.size())
            continue;
        if (multiple ? chkAnswer(i)->Value() != vbChecked : !optAnswer(i)->Value())
            continue;
        chosen.push_back(intOptAnsId[i]);
    }
    return chosen;
}

// An answer judged during this load and left as it stood then has its verdict and its attempt
// already: the bank's correct options do not change during a test, and no other window of the
// test writes the answer's rows. Those rows are the answer as it was judged (each store writes
// the answer it judges), so there is nothing to read either.
bool ExamCore::judgedAsItStands(const std::vector<int>& chosen) const
{
    const auto judged = m_judged.find(gintQId);
    return judged != m_judged.end() && judged->second == chosen;
}

bool ExamCore::storeChoiceAns(bool multiple)
{
    const std::vector<int> chosen = chosenOnScreen(multiple);
    if (judgedAsItStands(chosen))
        return false;
    // An answer stored as it stands is not written again: stepping back over answered
    // questions leaves the file alone and costs no disk sync.
    std::vector<int> stored;
    bool readable = true;
    for (Recordset rs = gconODBC->OpenRecordset(
             QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid"), {gintQId});
         !rs.Eof(); rs.MoveNext()) {
        bool ok = false;
        stored.push_back(rs.Fields(0).Value().toInt(&ok));
        readable = readable && ok;
    }
    const bool changed = !readable || stored != chosen;
    if (changed) {
        // Where nothing is stored there is nothing to delete.
        if (!stored.empty() || !readable)
            gconODBC->Execute(QStringLiteral("DELETE * from AnsSelected where QId = ? "), {gintQId});
        for (int answer : chosen)
            gconODBC->Execute(QStringLiteral("INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)"), {gintQId, answer});
    }
    if (!chosen.empty())
        SetAttempted();
    m_judged[gintQId] = chosen;
    return true;
}

// ---------------------------------------------------------------- show answer

void ExamCore::cmdShowAns_Click()
{
    panelBarsToTop();
    if (cmdShowAns->BackColor() == vbWhite) {
        cmdShowAns->setBackColor(syscolor::ButtonFace);
        m_registry.takeAnswerAway(strQuestType);
        return;
    }
    if (cmdShowAns->BackColor() == syscolor::ButtonFace)
        cmdShowAns->setBackColor(vbWhite);
    if (!m_registry.showAnswer(strQuestType))
        showChoiceAns();
}

void ExamCore::showChoiceAns()
{
    const bool single = strQuestType == qtype::kSingle;
    const bool multiple = strQuestType == qtype::kMultiple;
    Recordset correct = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Index FROM Answers WHERE QId = ? and CorrectAns = 1 "), {gintQId});
    while (!correct.Eof()) {
        const int key = correct.Fields(QStringLiteral("Index")).toInt();
        Recordset order = gconODBC->OpenRecordset(QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? "), {gintQId});
        for (int k = 1; !order.Eof(); ++k, order.MoveNext()) {
            if (order.Fields(QStringLiteral("AnsId")).toInt() != key)
                continue;
            // Content whose option was never loaded on screen has nothing to mark.
            if (Label* text = lblAnswers.peek(k))
                text->setBackColor(presenters::kCorrectColour);
            Control* box = nullptr;
            if (single && optAnswer.exists(k)) {
                optAnswer(k)->setValue(true);
                box = optAnswer(k);
            } else if (multiple && chkAnswer.exists(k)) {
                chkAnswer(k)->setValue(vbChecked);
                box = chkAnswer(k);
            }
            // A correct option below the panel's bottom scrolls the panel to it.
            if (box && box->Top() + box->Height() > fraQuestion->Height())
                vsbQuestion->setValue(presenters::wholeTwips(box->Top()));
            break;
        }
        order.Close();
        if (single)
            break;
        correct.MoveNext();
    }
    correct.Close();
}

void ExamCore::hideChoiceAns(bool multiple)
{
    if (multiple)
        ResetMAns();
    else
        ResetSAns();
}

void ExamCore::ResetSAns()
{
    for (int i : optAnswer.indexes()) {
        if (!optAnswer(i)->Value())
            continue;
        optAnswer(i)->setValue(false);
        if (Label* text = lblAnswers.peek(i))
            text->setBackColor(syscolor::WindowBackground);
        break;
    }
}

void ExamCore::ResetMAns()
{
    for (int i : chkAnswer.indexes()) {
        if (chkAnswer(i)->Value() != vbChecked)
            continue;
        chkAnswer(i)->setValue(vbUnchecked);
        if (Label* text = lblAnswers.peek(i))
            text->setBackColor(syscolor::WindowBackground);
    }
}

// ---------------------------------------------------------------- moving through the list

// A move stores what the candidate did on the question being left before it asks for the
// next one. At the end of the list each empty attempt steps one position back and tries again,
// with the end-of-list message every time, so that the nearest question the filter still keeps
// is shown. When the filter keeps no question at all on that side any more, the stepping could
// never find one: the move then ends at once and the question on screen stays.
void ExamCore::moveInList(bool forward)
{
    ResetQuesView();
    const Pass pass = activePass(forward);
    const int step = forward ? 1 : -1;
    Ctl<CommandButton>& onward = forward ? cmdnext : cmdPrev;
    Ctl<CommandButton>& back = forward ? cmdPrev : cmdnext;
    const int generation = m_loadGeneration;
    for (;;) {
        if (!back->Enabled())
            back->setEnabled(true);
        intPrevQuesInd = mintCurQuesInd;
        if (!leftAsStored()) {
            KnownIfStored known(*this);
            rt::Transaction batch(*gconODBC);
            SaveBookMark();
            if (storesOnMove())
                SaveAnswer(strQuestType);
            SetBookmarkedFlag();
            batch.commit();
        }

        int qid = 0, index = 0;
        if (firstRow(moveSql(pass, forward), mintCurQuesInd, qid, index)) {
            // The question left goes and the next is laid out: each control moves once.
            const rt::PlaceOnce once;
            // Whatever of a handed-on column the display did not take over goes, also when the
            // display failed.
            struct HandOver {
                ExamCore& w;
                explicit HandOver(ExamCore& window) : w(window) { w.m_columnHandOver = true; }
                ~HandOver()
                {
                    w.m_columnHandOver = false;
                    w.m_frame.releaseKeptColumn();
                }
            } handOver(*this);
            ClearQuesControls(strQuestType);
            m_columnHandOver = false;
            mintCurQuesInd = index;
            intRevPos += step;
            if (filterActive() && intRevPos < 1)
                intRevPos = 1;
            DispQuestNOpts(qid);  // ticks the bookmark boxes too
            return;
        }

        onward->setEnabled(false);
        MsgBox(forward ? QStringLiteral("You are at the last question") : QStringLiteral("You are at the first question"),
               vbOKOnly | vbInformation);
        // The countdown runs on while the message waits: a test that ran out of time meanwhile
        // has been handed to grading, and this window is gone or holds another test.
        if (!isLoaded() || m_loadGeneration != generation)
            return;
        // Stepping on finds something only while the filter keeps a question at or beyond this
        // position on the side the move came from.
        int keptQid = 0, keptIndex = 0;
        if (!firstRow(moveSql(pass, !forward), intPrevQuesInd + step, keptQid, keptIndex)) {
            nothingKeptOnMove();
            return;
        }
        mintCurQuesInd = intPrevQuesInd - step;
        intRevPos -= step;
    }
}

bool ExamCore::leftAsStored()
{
    // SaveBookMark keeps the row of a ticked box; SetBookmarkedFlag writes the flag of a question
    // with a row, or counts the rows when they are not known.
    if (chkBookMark->Value() == vbChecked || BookMark->Value() == vbChecked)
        return false;
    if (m_markRows.qid != gintQId || (gblnExamMode ? m_markRows.exam : m_markRows.learn) != 0)
        return false;
    if (!storesOnMove())
        return true;
    // Only a choice answer is known as stored; every other type's save writes.
    const bool single = strQuestType == qtype::kSingle, multiple = strQuestType == qtype::kMultiple;
    return (single || multiple) && judgedAsItStands(chosenOnScreen(multiple));
}

void ExamCore::panelBarsToTop()
{
    for (const presenters::QuestionPanel* panel : m_panels)
        panel->toTop();
}

void ExamCore::hideTypePanels()
{
    // The frames first, then the bars; a panel not designed yet is hidden already.
    const presenters::QuestionPanel* choice = &m_frame.choicePanel();
    for (const presenters::QuestionPanel* panel : m_panels)
        if (Frame* frame = panel != choice ? panel->frame().designed() : nullptr)
            frame->setVisible(false);
    for (const presenters::QuestionPanel* panel : m_panels)
        if (panel != choice)
            panel->unrange();
}

void ExamCore::ResetQuesView()
{
    panelBarsToTop();
    // The picture types' targets and boxes get their own colour back, one block per type.
    // DT1
    if (cmdShowAns->BackColor() == vbWhite)
        m_dragPicture.repaintTargets();

    // F2
    if (cmdShowAns->BackColor() == vbWhite)
        m_fill2.repaintBoxes();

    // An answer put on screen by Show Ans stops being shown as such; it is not taken away.
    if (cmdShowAns->BackColor() == vbWhite)
        cmdShowAns->setBackColor(syscolor::ButtonFace);
}

void ExamCore::clearChoiceControls(bool multiple)
{
    unloadRunTimeElements(lblQuest);
    if (multiple)
        unloadRunTimeElements(chkAnswer);
    else
        unloadRunTimeElements(optAnswer);
    unloadRunTimeElements(lblAnswers);
    intAnsLbls = 0;
    intQuestLbls = 0;
}

// ---------------------------------------------------------------- the adaptive selection

namespace {
const QString kBasic = QStringLiteral("B");
const QString kIntermediate = QStringLiteral("I");
const QString kExpert = QStringLiteral("E");

bool isLevel(const QString& level) { return level == kBasic || level == kIntermediate || level == kExpert; }

bool nextInList(int index, int& qid, int& foundIndex)
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId,Index FROM QuestIds where Index > ? ORDER BY Index "),
                                           {index});
    if (rs.Eof())
        return false;
    qid = rs["QId"].toInt();
    foundIndex = rs["Index"].toInt();
    return true;
}

// A comparison with a value that is not there decides nothing: a blank never filled in, or a
// slot nothing was dropped on, does not make the answer wrong.
bool numbersDiffer(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return !(okA && okB && x == y);
}

bool textsDiffer(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return a.toString().toUpper() != b.toString().toUpper();
}

bool scoredNothing(const QVariant& score, const QVariant&)
{
    bool ok = false;
    const double v = score.toDouble(&ok);
    return !score.isNull() && ok && v == 0;
}

// The types this check reads otherwise than the grading does: drag and drop looks at every row,
// item rows without a slot too; a fill-in blank left empty does not count against the answer; a
// testlet or simlet is right when none of its sub-questions scored nothing. Any row that differs
// makes the answer wrong.
struct RowRule {
    QLatin1String type;
    const char* sql;
    bool (*rowWrong)(const QVariant&, const QVariant&);
};
const RowRule kRowRules[] = {
    {qtype::kDragText, "select AnsSel,dispcoranssrno from dragdroptype where QID=?", numbersDiffer},
    {qtype::kDragPicture, "select AnsSel,Dispcoranssrno from DragDropType1 where QID=?", numbersDiffer},
    {qtype::kFillText, "select Answer,AnsSel from FillNBlankType1 where QID=? and AnsCtlVisible=1", textsDiffer},
    {qtype::kFillPicture, "select Answer,AnsSel from FillNBlankType2 where QID=? and CtlVisible=1", textsDiffer},
    {qtype::kTestlet, "select score from Testlet_ScSubQus where Qid =?", scoredNothing},
    {qtype::kSimlet, "select score from Simlet_SubQus where Qid =?", scoredNothing},
};

// The types this check judges exactly as the grading does. Multiple choice is right only when
// the ticked options are the correct ones, no more and no fewer, as everywhere else.
const QLatin1String kGradedTypes[] = {qtype::kSingle, qtype::kMultiple, qtype::kRouterSim,
                                      qtype::kMatching, qtype::kHotspot, qtype::kTree};
}  // namespace

void ExamCore::FetchAdapQues()
{
    // The end message was given: the question it left on screen is graded and shown again.
    if (intAdapPos < intAdapOrder) {
        replayAdapQues();
        return;
    }
    const QString level = strDiffLvl;
    const bool right = gradeAdapQues();
    if (isLevel(level)) {
        if (intAdapDone >= gintAdapQuesCount) {
            const int generation = m_loadGeneration;
            cmdnext->setEnabled(false);
            const bool scoreTitle = right ? level != kExpert : level != kBasic;
            MsgBox(QStringLiteral("You are at the Last Question"), vbOKOnly | vbInformation,
                   scoreTitle ? QStringLiteral("Exam Score") : QString());
            // A test that ran out of time meanwhile has gone to grading.
            if (!isLoaded() || m_loadGeneration != generation)
                return;
            intAdapPos -= 1;
            gblnRevUnans = false;
            if (!(right && level == kBasic))
                replayAdapQues();
            return;
        }
        if (pickAdapQues(level, right))
            intAdapDone += 1;
    }
    // With nothing left to pick, the question still on screen takes the next serving number.
    numberAdapQues();
}

bool ExamCore::gradeAdapQues()
{
    const bool right = chkanscor();
    if (right) {
        if (strDiffLvl == kBasic)
            gintAdapScore += gintBeginWeight;
        else if (strDiffLvl == kIntermediate)
            gintAdapScore += gintIntWeight;
        else if (strDiffLvl == kExpert)
            gintAdapScore += gintExpWeight;
    }
    return right;
}

void ExamCore::replayAdapQues()
{
    gradeAdapQues();
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT QId,Index,DiffLvl FROM QuestIds where ExamQIdsOrder > ? ORDER BY ExamQIdsOrder "), {intAdapPos});
    // Only a list rebuilt under a running test lacks the question served after this one: the
    // question on screen then stays.
    if (rs.Eof())
        return;
    showAdapRow(rs);
    intAdapPos += 1;
}

bool ExamCore::pickAdapQues(const QString& level, bool right)
{
    // A right answer moves up a level and stays at the top, a wrong one moves down and stays at
    // the bottom; a level used up gives way to the others in this order.
    struct PoolOrder {
        const QString& level;
        bool right;
        const char* pools;
    };
    static const PoolOrder kOrders[] = {
        {kBasic, true, "IEB"},        {kBasic, false, "BIE"},  {kIntermediate, true, "EIB"},
        {kIntermediate, false, "BIE"}, {kExpert, true, "EIB"}, {kExpert, false, "IBE"},
    };
    const char* pools = nullptr;
    for (const PoolOrder& o : kOrders)
        if (o.level == level && o.right == right)
            pools = o.pools;
    if (!pools)
        return false;
    for (const char* p = pools; *p; ++p) {
        QString sql;
        switch (*p) {
        case 'B':
            sql = QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'B' and Attempted = 0 ORDER BY Index ");
            break;
        case 'I':
            sql = QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'I' and Attempted = 0 ORDER BY Index ");
            break;
        default:
            sql = QStringLiteral("SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'E' and Attempted = 0 ORDER BY Index ");
            break;
        }
        Recordset rs = gconODBC->OpenRecordset(sql);
        if (rs.Eof())
            continue;
        showAdapRow(rs);
        return true;
    }
    return false;
}

void ExamCore::numberAdapQues()
{
    intAdapOrder += 1;
    intAdapPos = intAdapOrder;
    gconODBC->Execute(QStringLiteral("UPDATE QuestIds SET Attempted = 1,ExamQIdsOrder = ? where Index = ? "),
                      {intAdapOrder, mintCurQuesInd});
}

bool ExamCore::chkanscor()
{
    const int q = gintQId;
    for (QLatin1String t : kGradedTypes)
        if (strQuestType == t)
            return Grader::judgeQuestion(*gconODBC, q, strQuestType).right;
    for (const RowRule& r : kRowRules) {
        if (strQuestType != r.type)
            continue;
        Recordset rs = gconODBC->OpenRecordset(QString::fromLatin1(r.sql), {q});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant first = rs.Fields(0).Value();
            const QVariant second = rs.FieldCount() > 1 ? rs.Fields(1).Value() : QVariant();
            if (r.rowWrong(first, second))
                return false;
        }
        return true;
    }
    return false;
}

void ExamCore::RemControls()
{
    if (strQuestType == qtype::kMultiple || strQuestType == qtype::kSingle) {
        clearChoiceControls(strQuestType == qtype::kMultiple);
        return;
    }
    unloadRunTimeElements(lblQuest);
    intAnsLbls = 0;
    intQuestLbls = 0;
}

void ExamCore::showAdapRow(rt::Recordset& rs)
{
    strDiffLvl = rs["DiffLvl"].toString();
    mintCurQuesInd = rs["Index"].toInt();
    const int qid = rs["QId"].toInt();
    rs.Close();
    clearQuesOnScreen();
    DispQuestNOpts(qid);
}

// The choice controls are RemControls' own; the panels of the other types are cleared by their
// presenters, so that the next question of any type finds no control of this one still loaded.
void ExamCore::clearQuesOnScreen()
{
    if (strQuestType != qtype::kMultiple && strQuestType != qtype::kSingle)
        ClearQuesControls(strQuestType);
    RemControls();
}

// At the end of the list each empty attempt gives the message and tries again from a position
// further back (or, in the unanswered pass, from the position before the last move), so that
// the last question is shown again. An attempt that could never find a question (an empty
// list, or nothing beyond the position the pass goes back to) ends the move at once: the
// question on screen stays, and its position with it.
void ExamCore::FetchNormQues()
{
    const int generation = m_loadGeneration;
    const int shownAt = mintCurQuesInd;
    for (;;) {
        int qid = 0, index = 0;
        if (nextInList(mintCurQuesInd, qid, index)) {
            intPrevQuesInd = mintCurQuesInd;
            clearQuesOnScreen();
            mintCurQuesInd = index;
            if (gblnRevUnans && frmReview.chkQuesAnswered(qid))
                intLastAnsQId = qid;
            DispQuestNOpts(qid);
            return;
        }
        const bool unanswered = gblnRevUnans;
        if (unanswered) {
            if (intQuestLbls == 0) {
                clearQuesOnScreen();
                DispQuestNOpts(intLastAnsQId);
            }
            cmdnext->setEnabled(false);
            MsgBox(QStringLiteral("You are at the Last Unaswered Question"), vbOKOnly | vbInformation,
                   QStringLiteral("Exam Questions"));
            mintCurQuesInd = intPrevQuesInd;
        } else {
            intPrevQuesInd = mintCurQuesInd;
            cmdnext->setEnabled(false);
            MsgBox(QStringLiteral("You are at the Last Question"), vbOKOnly | vbInformation,
                   QStringLiteral("Exam Questions"));
            mintCurQuesInd = intPrevQuesInd - 1;
        }
        if (!isLoaded() || m_loadGeneration != generation)
            return;
        // Stepping back one position at a time reaches a question whenever the list holds one.
        const int from = unanswered ? mintCurQuesInd : std::numeric_limits<int>::min();
        if (!nextInList(from, qid, index)) {
            mintCurQuesInd = shownAt;
            return;
        }
    }
}

void ExamCore::FetchNormQues1(int qdd)
{
    int qid = 0, index = 0;
    if (!nextInList(mintCurQuesInd, qid, index))
        return;
    clearQuesOnScreen();
    mintCurQuesInd = index;
    DispQuestNOpts(qdd);
}

// ---------------------------------------------------------------- the countdown

void ExamCore::tmrExamTime_Timer()
{
    if (m_timedOut)
        return;
    intSecs -= 1;
    if (intSecs < 0) {
        intMins -= 1;
        if (intMins >= 0) {
            intSecs = 59;
        } else {
            intHrs -= 1;
            if (intHrs >= 0) {
                intMins = 59;
                intSecs = 59;
            } else {
                // Nothing is left. The clock stays at nothing, so that a time-out that waits for
                // a message box to be answered comes with the first tick after it.
                intHrs = intMins = intSecs = 0;
                if (!timeOutMustWait())
                    TimeOut();
                return;
            }
        }
    }
    const QString shown = timeText(intHrs, intMins, intSecs);
    lblTime->setCaption(shown);
    // Only a window that is still loaded: touching the label of a closed one would load it again.
    if (blnSimOpen && frmsimultor.isLoaded())
        frmsimultor.lblTime->setCaption(shown);
    else if (blnDragOpen && frmDrag.isLoaded())
        frmDrag.lblTime->setCaption(shown);
    else if (blnExhibitOpen && frmExhibit.isLoaded())
        frmExhibit.lblTime->setCaption(shown);
    else if (blnReviewOpen && frmReview.isLoaded())
        frmReview.lblTime->setCaption(shown);
    else if (blnFlashOpen && frmFlashCard.isLoaded())
        frmFlashCard.lblTime->setCaption(shown);
}

// The answer on screen counts: ending the exam saves it before the grade window grades. The
// windows over this one are closed first, each through its own close handler where it has one,
// and the handler that opened a modal one resumes only to clear its mark.
void ExamCore::TimeOut()
{
    m_timedOut = true;
    tmrExamTime->setEnabled(false);
    MsgBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"), vbOKOnly | vbInformation,
           QStringLiteral("Exam Time..."));

    closeUntimedWindows();

    bool childOpen = true;
    if (blnSimOpen) {
        blnSimOpen = false;
        frmsimultor.cmdsimuclose_Click();
        // Closed as Save and Close would: what it stored counts before the test is graded. A
        // failure to note it is reported, and the test still goes to grading.
        if (isLoaded())
            reportUntrapped([this] { SetSimAttempted(); });
    } else if (blnDragOpen) {
        // Its unload stores the matches; a write that fails is reported and the exam still ends.
        blnDragOpen = false;
        dispatch([] { frmDrag.cmdClose_Click(); });
    } else if (blnExhibitOpen) {
        blnExhibitOpen = false;
        frmExhibit.cmdClose_Click();
    } else if (blnFlashOpen) {
        blnFlashOpen = false;
        frmFlashCard.cmdClose_Click();
    } else if (blnReviewOpen) {
        // The list's End Exam ends the exam itself, this window included.
        blnReviewOpen = false;
        frmReview.cmdGrade_Click();
    } else {
        childOpen = false;
    }
    if (!isLoaded())
        return;
    if (!childOpen) {
        cmdnext->setEnabled(false);
        cmdPrev->setEnabled(false);
    }
    endAfterTimeOut();
}

void ExamCore::cmdPauseTim_Click()
{
    if (tmrExamTime->Enabled()) {
        tmrExamTime->setEnabled(false);
        cmdPauseTim->setCaption(QStringLiteral("&Restart Timer"));
    } else {
        tmrExamTime->setEnabled(true);
        cmdPauseTim->setCaption(QStringLiteral("P&ause Timer"));
    }
}

// ---------------------------------------------------------------- windows over the exam window

void ExamCore::cmdExhibit_Click()
{
    frmExhibit.Load();
    OpenMark open(blnExhibitOpen);
    frmExhibit.Show(vbModal);
}

void ExamCore::cmdFlash_Click()
{
    OpenMark open(blnFlashOpen);
    frmFlashCard.Load();
    frmFlashCard.Show(vbModal);
}

// The answer and the bookmark on screen are stored before the list reads them, so the list
// shows this question as it stands; any review pass ends here.
void ExamCore::cmdReview_Click()
{
    ResetScrollNNav();
    {
        KnownIfStored known(*this);
        rt::Transaction batch(*gconODBC);
        SaveBookMark();
        SaveAnswer(strQuestType);
        SetBookmarkedFlag();
        batch.commit();
    }
    const int generation = m_loadGeneration;
    {
        OpenMark open(blnReviewOpen);
        gblnRevUnans = gblnRevBookmark = gblnRevIncorrect = false;
        frmReview.Load();
        frmReview.Show(vbModal);
    }
    // Storing unticked the boxes; whatever the list did, they show the stored bookmarks of the
    // question now on screen, so that one click removes a bookmark.
    if (sameTestAfter(generation))
        LoadBookMarkState();
}

// The question has no panel of its own: in a graded test too its window is the only place where
// the candidate sees the question and the answer given, so the button opens it there as well. The
// window reads the graded modes itself and then takes and stores nothing.
void ExamCore::offerAnswerWindow(Ctl<CommandButton>& button)
{
    button->setVisible(true);
    button->setEnabled(true);
}

// Opened from here the window is for answering, also when a close box left the flag of an
// earlier Show Ans set.
void ExamCore::cmdSimulator_Click() { openSimWindow(false); }

// The router simulation window shows the model answer; its buttons mark the commands typed, and
// a shown answer counts as the candidate's.
void ExamCore::ShowSimAns() { openSimWindow(true); }

void ExamCore::openSimWindow(bool toShowAnswer)
{
    const int generation = m_loadGeneration;
    mblnFromShAns = toShowAnswer;
    {
        OpenMark open(blnSimOpen);
        frmsimultor.Load();
        frmsimultor.Show(vbModal);
    }
    if (sameTestAfter(generation))
        SetSimAttempted();
}

void ExamCore::SetSimAttempted()
{
    // A graded test stores nothing.
    if (presenters::readOnlyMode())
        return;
    bool typed = countOf(QStringLiteral("SELECT count(*) FROM Simulator_commands where QId = ? and CmdTyped <> 0 "
                                        "and Command<>'NA'"),
                         {gintQId}) > 0;
    if (!typed) {
        const QString name = RouterSim::storedResultName(*gconODBC, gintQId).value_or(QString());
        // A file that cannot be read is reported, and counts as holding nothing.
        if (!name.isEmpty())
            reportUntrapped([&] {
                for (const QString& line : RouterSim::resultFileLines(name))
                    typed = typed || !presenters::trimBlanks(line).isEmpty();
            });
    }
    if (typed)
        SetAttempted();
}

void ExamCore::Command1_Click()
{
    // The simlet's display enables the button only for a question with an exhibit, the one the
    // lower bar's Exhibit shows.
    if (cmdExhibit->Visible())
        cmdExhibit_Click();
}

// The countdown neither writes its time into the feedback window nor closes it through a handler
// of its own: the window takes the question and the exam from the program-wide state.
void ExamCore::lblsendfeedback_Click() { frmfeedback.Show(vbModal); }

}  // namespace exam
