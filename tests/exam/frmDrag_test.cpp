// The matching window: what it shows in each mode, how it draws or reuses the option order, the
// layout of its columns and rows, a drop on each slot, the scrolling by hand and by itself, what
// closing writes; then the window over a running test: Show Ans, the answering button, the time
// copied into it, the time-out that closes it, and the grading of its answers.
#include "exam/frmExam.h"
#include "exam/frmDrag.h"
#include "runtime/DragDrop.h"
#include "results/frmGrade.h"
#include "review/frmExamreview.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

using namespace rt;

namespace {

struct Pair {
    int index;
    const char* question;
    const char* answer;
};

// Question 40: four ports and their protocols, rows 401 to 404. Question 41 follows at 405, so a
// draw that strayed from the question would find its row.
const std::vector<Pair> kPorts = {
    {401, "Port 22", "SSH"}, {402, "Port 53", "DNS"}, {403, "Port 80", "HTTP"}, {404, "Port 443", "HTTPS & TLS"}};
const std::vector<Pair> kMail = {{405, "Port 25", "SMTP"}, {406, "Port 110", "POP3"}};

class DragWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 1024, 768);
        addPairs(40, kPorts);
        addPairs(41, kMail);
        gintQId = 40;
    }
    void TearDown() override
    {
        pointer::reset();
        WindowTest::TearDown();
        frmDrag.setOpener(nullptr);
    }

    void addPairs(int qid, const std::vector<Pair>& pairs)
    {
        for (const Pair& p : pairs)
            db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer, AnsSel, AnsRand) "
                                           "VALUES (?, ?, ?, ?, 0, 0)"),
                            {p.index, qid, QString::fromUtf8(p.question), QString::fromUtf8(p.answer)});
    }
    void store(int index, int ansSel, int ansRand)
    {
        db.db().Execute(QStringLiteral("UPDATE DragNDrop SET AnsSel = ?, AnsRand = ? WHERE Index = ?"),
                        {ansSel, ansRand, index});
    }
    // The window opened from this test's own opener, modeless so that the test drives it.
    void open(bool toShowAnswer = false)
    {
        fromShowAns = toShowAnswer;
        frmDrag.setOpener(&opener);
        frmDrag.Load();
        frmDrag.Show();
    }
    // Every row's stored state, Index: (AnsSel, AnsRand).
    std::map<int, std::pair<int, int>> stored()
    {
        std::map<int, std::pair<int, int>> out;
        Recordset rs = db.db().OpenRecordset(QStringLiteral("SELECT Index, AnsSel, AnsRand FROM DragNDrop"));
        for (; !rs.Eof(); rs.MoveNext())
            out[rs.Fields(0).toInt()] = {rs.Fields(1).toInt(), rs.Fields(2).toInt()};
        return out;
    }
    static QStringList captions(ControlArray<Label>& arr)
    {
        QStringList out;
        for (int p = 1; p <= frmDrag.rowCount(); ++p)
            out << arr(p)->Caption();
        return out;
    }
    // The position of the option showing a text (as shown, "&" doubled).
    static int optionShowing(const QString& shown)
    {
        for (int p = 1; p <= frmDrag.rowCount(); ++p)
            if (frmDrag.lblOption(p)->Caption() == shown)
                return p;
        ADD_FAILURE() << "no option shows " << shown.toStdString();
        return 1;
    }
    // The candidate presses the option at (300, 150) inside it, drags it over the slot and lets
    // go with its outline (dx, dy) from the slot's top-left corner. Places are whole pixels
    // (15 twips here), as a pointer gives them.
    static void drop(int option, int slot, int dx = 105, int dy = 105)
    {
        pointer::press(*frmDrag.lblOption(option), 300, 150);
        pointer::moveTo(*frmDrag.lblAnswer(slot), 300 + dx, 150 + dy);
        pointer::release();
    }
    // The same drop reported to the window's handlers directly, to the twip.
    static void dropAt(int option, int slot, int dx, int dy)
    {
        frmDrag.lblOption_MouseDown(option, vbLeftButton, 0, 300, 150);
        frmDrag.lblAnswer_DragDrop(slot, frmDrag.lblOption(option), 300 + dx, 150 + dy);
        pointer::reset();
    }
    // Each slot p gets the option showing texts[p - 1].
    static void dropTexts(const QStringList& texts)
    {
        for (int p = 1; p <= texts.size(); ++p)
            drop(optionShowing(texts[p - 1]), p);
    }

    bool fromShowAns = false;
    int showAnsOffCalls = 0;
    presenters::DragOpener opener{fromShowAns, [this] { ++showAnsOffCalls; }};
};

const QStringList kRightTexts = {"SSH", "DNS", "HTTP", "HTTPS && TLS"};

TEST_F(DragWindowTest, ToShowTheAnswerEverySlotHoldsItsOwnItemNothingMovesAndNothingIsWritten)
{
    store(401, 403, 0);
    const auto before = stored();
    open(true);

    EXPECT_EQ(frmDrag.Caption(), " Drag and Drop");
    EXPECT_EQ(frmDrag.lblQId->Caption(), "40");
    EXPECT_EQ(frmDrag.lblTime->Caption(), "Time");
    ASSERT_EQ(frmDrag.rowCount(), 4);
    EXPECT_EQ(captions(frmDrag.lblQuestion), (QStringList{"Port 22", "Port 53", "Port 80", "Port 443"}));
    EXPECT_EQ(captions(frmDrag.lblAnswer), kRightTexts);
    for (int p = 1; p <= 4; ++p)
        for (ControlArray<Label>* arr : {&frmDrag.lblQuestion, &frmDrag.lblAnswer, &frmDrag.lblOption}) {
            EXPECT_FALSE((*arr)(p)->Enabled());
            EXPECT_TRUE((*arr)(p)->isShowing());
        }
    // A disabled option starts no drag and a disabled slot takes no drop.
    drop(optionShowing("DNS"), 1);
    EXPECT_EQ(frmDrag.lblAnswer(1)->Caption(), "SSH");
    EXPECT_EQ(stored(), before);

    frmDrag.cmdClose_Click();
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_FALSE(fromShowAns);
    EXPECT_EQ(showAnsOffCalls, 1);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DragWindowTest, ToAnswerTheStoredAnswersAndOrderShowWhileTheDatabaseKeepsThem)
{
    // Slots 1 and 3 answered; the options in a stored order.
    store(401, 402, 404);
    store(402, 0, 403);
    store(403, 403, 402);
    store(404, 0, 401);
    const auto before = stored();
    open();

    EXPECT_EQ(captions(frmDrag.lblAnswer), (QStringList{"DNS", "", "HTTP", ""}));
    EXPECT_EQ(captions(frmDrag.lblOption), (QStringList{"HTTPS && TLS", "HTTP", "DNS", "SSH"}));
    EXPECT_EQ(frmDrag.optionIndexAt(1), 404);
    EXPECT_EQ(frmDrag.questionIndexAt(4), 404);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(frmDrag.lblOption(p)->Enabled());
        EXPECT_TRUE(frmDrag.lblAnswer(p)->Enabled());
    }
    EXPECT_EQ(stored(), before);

    // Closed unchanged, the same answers and order are written back.
    frmDrag.cmdClose_Click();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(showAnsOffCalls, 1);
}

// Opened while a graded test is on screen, a saved result replayed or the incorrect questions
// reviewed after grading, the window shows the stored answer disabled: no option drops, and
// closing, by its Close or its close box, writes nothing: neither the order drawn for rows that
// stored none nor the empty slot of an answer that named no row.
TEST_F(DragWindowTest, AGradedTestIsShownDisabledAndNothingIsWritten)
{
    store(401, 402, 401);
    store(402, 401, 0);
    store(403, 0, 0);
    store(404, 999, 404);
    const auto before = stored();
    for (const bool savedResult : {true, false}) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(savedResult ? "a saved result" : "after grading") +
                         (closeBox ? ", the close box" : ", Close"));
            gblnSavedResRev = savedResult;
            gblnRevAfterGrade = !savedResult;
            open();
            EXPECT_EQ(captions(frmDrag.lblAnswer), (QStringList{"DNS", "SSH", "", "Answer"}));
            for (int p = 1; p <= 4; ++p) {
                EXPECT_FALSE(frmDrag.lblOption(p)->Enabled());
                EXPECT_FALSE(frmDrag.lblAnswer(p)->Enabled());
            }
            drop(1, 3);
            EXPECT_EQ(frmDrag.lblAnswer(3)->Caption(), "");
            if (closeBox)
                EXPECT_TRUE(frmDrag.userClose());
            else
                ASSERT_TRUE(frmDrag.cmdClose->userClick());
            EXPECT_FALSE(frmDrag.isLoaded());
            EXPECT_EQ(stored(), before);
            gblnSavedResRev = gblnRevAfterGrade = false;
        }
    }
}

TEST_F(DragWindowTest, TheOptionOrderIsReusedWhereStoredAndDrawnAmongTheQuestionsOwnRowsElsewhere)
{
    struct Case {
        const char* what;
        std::map<int, int> ansRand;       // stored order of question 40, by row
        std::vector<Pair> extra;          // rows added to question 40
        QStringList expectAt;             // options expected at positions ("" = drawn)
    };
    const Case cases[] = {
        {"all stored", {{401, 402}, {402, 401}, {403, 404}, {404, 403}}, {}, {"DNS", "SSH", "HTTPS && TLS", "HTTP"}},
        {"none stored", {}, {}, {"", "", "", ""}},
        {"first and last stored", {{401, 403}, {404, 403}}, {}, {"HTTP", "", "", "HTTP"}},
        {"a stored row that is gone", {{401, 999}}, {}, {"", "", "", ""}},
        {"the same text twice", {}, {{407, "Port 8080", "HTTP"}}, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Pair& p : c.extra)
            db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer, AnsSel, AnsRand) "
                                           "VALUES (?, 40, ?, ?, 0, 0)"),
                            {p.index, QString::fromUtf8(p.question), QString::fromUtf8(p.answer)});
        for (const auto& [row, rand] : c.ansRand)
            store(row, 0, rand);
        open();

        const int n = frmDrag.rowCount();
        ASSERT_EQ(n, c.expectAt.size());
        QStringList drawnAbove;
        QStringList shown = captions(frmDrag.lblOption);
        for (int p = 1; p <= n; ++p) {
            const QString text = shown[p - 1];
            // Only question 40's items are ever offered.
            EXPECT_NE(text, "SMTP");
            EXPECT_NE(text, "POP3");
            if (!c.expectAt[p - 1].isEmpty()) {
                EXPECT_EQ(text, c.expectAt[p - 1]) << "position " << p;
            } else if (c.extra.empty()) {
                // A drawn option repeats no text placed above it.
                EXPECT_FALSE(shown.mid(0, p - 1).contains(text)) << "position " << p;
            }
        }
        if (c.extra.empty() && c.ansRand.empty()) {
            QStringList sorted = shown;
            sorted.sort();
            EXPECT_EQ(sorted, (QStringList{"DNS", "HTTP", "HTTPS && TLS", "SSH"}));
        }
        // The order on screen is what closing stores.
        std::vector<int> rows;
        for (int p = 1; p <= n; ++p)
            rows.push_back(frmDrag.questionIndexAt(p));
        frmDrag.cmdClose_Click();
        for (int p = 1; p <= n; ++p)
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT Answer FROM DragNDrop WHERE Index = "
                                               "(SELECT AnsRand FROM DragNDrop WHERE Index = ?)"),
                                {rows[p - 1]})
                          .toString()
                          .replace("&", "&&"),
                      shown[p - 1]);
        db.exec(QStringLiteral("DELETE FROM DragNDrop WHERE \"Index\" > 406; UPDATE DragNDrop SET AnsSel = 0, AnsRand = 0;"));
        unloadAllWindows();
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DragWindowTest, AQuestionOfOneRowOffersThatRowsItemAndAQuestionWithoutRowsOpensEmpty)
{
    db.exec(QStringLiteral("INSERT INTO DragNDrop (\"Index\", QId, Question, Answer) VALUES (500, 50, 'VLAN', 'Layer 2');"));
    gintQId = 50;
    open();
    ASSERT_EQ(frmDrag.rowCount(), 1);
    EXPECT_EQ(frmDrag.lblOption(1)->Caption(), "Layer 2");
    EXPECT_EQ(frmDrag.optionIndexAt(1), 500);
    frmDrag.cmdClose_Click();
    EXPECT_EQ(db.scalar("SELECT AnsRand FROM DragNDrop WHERE Index = 500").toInt(), 500);

    gintQId = 77;
    open();
    EXPECT_EQ(frmDrag.rowCount(), 0);
    EXPECT_FALSE(frmDrag.vsbQuestion->Visible());
    frmDrag.cmdClose_Click();
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DragWindowTest, TheColumnsLineUpAndEveryRowIsAsTallAsTheTallestLabel)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"
                           "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer) VALUES "
                           "(1, 40, 'a', 'b'), (2, 40, 'c', 'd'), (3, 40, 'e f g h i j k l m n o p q r', 'x');"));
    open();
    ASSERT_EQ(frmDrag.rowCount(), 3);
    const int h = (int)frmDrag.lblOption(1)->Height();
    EXPECT_GT(h, 360);  // the wrapped question of row 3 sets every row's height
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        Label* q = frmDrag.lblQuestion(p);
        Label* a = frmDrag.lblAnswer(p);
        Label* o = frmDrag.lblOption(p);
        EXPECT_EQ(q->Left(), 480);
        EXPECT_EQ(q->Width(), 1050);
        EXPECT_EQ(a->Left(), 1680);
        EXPECT_EQ(a->Width(), 1025);
        EXPECT_EQ(o->Left(), 2855);
        EXPECT_EQ(o->Width(), 825);
        EXPECT_EQ(o->Height(), h);
        EXPECT_EQ(a->Height(), h + 200);
        EXPECT_EQ(q->Height(), h + 200);
        EXPECT_EQ(q->Top(), 240 + (p - 1) * (h + 350));
        EXPECT_EQ(a->Top(), q->Top());
        EXPECT_EQ(o->Top(), q->Top());
        EXPECT_EQ(frmDrag.rowTopAt(p), q->Top());
        EXPECT_FALSE(o->AutoSize());
    }
    // Rows that fit: the bar stays hidden with its whole range.
    EXPECT_FALSE(frmDrag.vsbQuestion->Visible());
    EXPECT_EQ(frmDrag.vsbQuestion->Max(), 32767);
    EXPECT_FALSE(frmDrag.lblQuestion(0)->Visible());
    EXPECT_FALSE(frmDrag.lblAnswer(0)->Visible());
    EXPECT_FALSE(frmDrag.lblOption(0)->Visible());
}

TEST_F(DragWindowTest, AWordWiderThanItsColumnWidensTheColumnAndItsSlots)
{
    db.exec(QStringLiteral("UPDATE DragNDrop SET Answer = 'Authentication' WHERE \"Index\" = 402;"));
    open();
    const int wide = (int)frmDrag.lblOption(optionShowing("Authentication"))->Width();
    EXPECT_GT(wide, 825);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(frmDrag.lblOption(p)->Width(), wide);
        EXPECT_EQ(frmDrag.lblAnswer(p)->Width(), wide + 200);
        EXPECT_EQ(frmDrag.lblOption(p)->Left(), frmDrag.lblAnswer(p)->Left() + wide + 200 + 150);
    }
}

TEST_F(DragWindowTest, RowsThatRunBelowThePanelGetTheBarAndItMovesEveryRow)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"));
    for (int i = 1; i <= 9; ++i)
        db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer) VALUES (?, 40, ?, ?)"),
                        {i, QStringLiteral("Step %1").arg(i), QStringLiteral("S%1").arg(i)});
    open();
    ASSERT_EQ(frmDrag.rowCount(), 9);
    Label* last = frmDrag.lblQuestion(9);
    ASSERT_GT(last->Top() + last->Height(), 5175);
    EXPECT_TRUE(frmDrag.vsbQuestion->Visible());
    EXPECT_EQ(frmDrag.vsbQuestion->Max(), (int)(last->Top() + last->Height()));

    frmDrag.vsbQuestion->setValue(1000);
    for (int p = 1; p <= 9; ++p)
        for (ControlArray<Label>* arr : {&frmDrag.lblQuestion, &frmDrag.lblAnswer, &frmDrag.lblOption})
            EXPECT_EQ((*arr)(p)->Top(), frmDrag.rowTopAt(p) - 1000);
    EXPECT_EQ(frmDrag.lblAnswer(3)->Left(), 1680);

    // At the maximum the whole list stands above the panel.
    frmDrag.vsbQuestion->setValue(frmDrag.vsbQuestion->Max());
    EXPECT_EQ(last->Top() + last->Height(), 0);
}

// The bar has no handler for the dragging of its thumb: the rows stay while the thumb is dragged
// and move when it is released; a step of the bar moves them at once.
TEST_F(DragWindowTest, DraggingTheBarsThumbMovesTheRowsWhenItIsReleased)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"));
    for (int i = 1; i <= 9; ++i)
        db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer) VALUES (?, 40, ?, ?)"),
                        {i, QStringLiteral("Step %1").arg(i), QStringLiteral("S%1").arg(i)});
    open();
    ASSERT_TRUE(frmDrag.vsbQuestion->Visible());
    auto* thumb = static_cast<QScrollBar*>(frmDrag.vsbQuestion->widget());
    auto rowsAt = [](int value) {
        for (int p = 1; p <= 9; ++p)
            for (ControlArray<Label>* arr : {&frmDrag.lblQuestion, &frmDrag.lblAnswer, &frmDrag.lblOption})
                EXPECT_EQ((*arr)(p)->Top(), frmDrag.rowTopAt(p) - value) << p;
    };

    thumb->setSliderDown(true);
    thumb->setSliderPosition(700);
    thumb->setSliderPosition(1000);
    EXPECT_EQ(frmDrag.vsbQuestion->Value(), 1000);
    rowsAt(0);
    thumb->setSliderDown(false);
    rowsAt(1000);

    thumb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(frmDrag.vsbQuestion->Value(), 1000 + frmDrag.vsbQuestion->SmallChange());
    rowsAt(frmDrag.vsbQuestion->Value());
}

// A keyboard candidate reaches rows below the panel: Tab stops at the shown bar before Close, and
// its keys move every row as its steps do. A list that fits has no bar to stop at.
TEST_F(DragWindowTest, TabReachesTheBarBeforeCloseAndItsKeysMoveTheRows)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"));
    for (int i = 1; i <= 9; ++i)
        db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer) VALUES (?, 40, ?, ?)"),
                        {i, QStringLiteral("Step %1").arg(i), QStringLiteral("S%1").arg(i)});
    addPairs(42, {{501, "Port 21", "FTP"}});
    open();
    frmDrag.window()->activateWindow();
    QApplication::setActiveWindow(frmDrag.window());
    ScrollBar* bar = frmDrag.vsbQuestion.operator->();
    QWidget* close = frmDrag.cmdClose->widget();
    auto press = [](QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, key, modifiers);
        return QApplication::focusWidget();
    };
    ASSERT_TRUE(bar->isShowing());
    EXPECT_EQ(press(close, Qt::Key_Tab), bar->widget());
    EXPECT_EQ(press(bar->widget(), Qt::Key_Tab), close);
    EXPECT_EQ(press(close, Qt::Key_Backtab, Qt::ShiftModifier), bar->widget());
    auto rowsAt = [](int value) {
        for (int p = 1; p <= 9; ++p)
            for (ControlArray<Label>* arr : {&frmDrag.lblQuestion, &frmDrag.lblAnswer, &frmDrag.lblOption})
                EXPECT_EQ((*arr)(p)->Top(), frmDrag.rowTopAt(p) - value) << p;
    };
    struct Step {
        Qt::Key key;
        int value;  // -1: the bar's Max
    };
    for (const Step& s : {Step{Qt::Key_PageDown, 360}, Step{Qt::Key_Down, 720}, Step{Qt::Key_Right, 1080},
                          Step{Qt::Key_Up, 720}, Step{Qt::Key_End, -1}, Step{Qt::Key_PageUp, -2}, Step{Qt::Key_Home, 0}}) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
        QTest::keyClick(bar->widget(), s.key);
        const int value = s.value == -1 ? bar->Max() : s.value == -2 ? bar->Max() - 360 : s.value;
        EXPECT_EQ(bar->Value(), value);
        rowsAt(value);
    }
    EXPECT_EQ(QApplication::focusWidget(), bar->widget());
    rt::Unload(frmDrag);

    gintQId = 42;
    open();
    frmDrag.window()->activateWindow();
    QApplication::setActiveWindow(frmDrag.window());
    ASSERT_FALSE(frmDrag.vsbQuestion->Visible());
    EXPECT_EQ(press(frmDrag.cmdClose->widget(), Qt::Key_Tab), frmDrag.cmdClose->widget());
}

TEST_F(DragWindowTest, AnOptionDroppedWhollyInsideASlotFillsItAndOneTwipOutsideDoesNot)
{
    open();
    const int ssh = optionShowing("SSH");
    struct Case {
        int dx, dy;
        bool taken;
    };
    // The slot is 200 twips wider and taller than the option.
    const Case cases[] = {{0, 0, true},   {200, 200, true}, {0, 200, true},   {200, 0, true},  {100, 100, true},
                          {-1, 0, false}, {0, -1, false},   {201, 0, false},  {0, 201, false}, {-300, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        for (int slot = 1; slot <= 4; ++slot) {
            frmDrag.lblAnswer(slot)->setCaption(QString());
            const double w = frmDrag.lblAnswer(slot)->Width(), h = frmDrag.lblAnswer(slot)->Height();
            dropAt(ssh, slot, c.dx, c.dy);
            EXPECT_EQ(frmDrag.lblAnswer(slot)->Caption(), c.taken ? "SSH" : "");
            EXPECT_EQ(frmDrag.lblAnswer(slot)->Width(), w);
            EXPECT_EQ(frmDrag.lblAnswer(slot)->Height(), h);
        }
    }
    // The pointer's way: flush with the corner, inside, and a pixel past the far edge.
    frmDrag.lblAnswer(2)->setCaption(QString());
    drop(ssh, 2, 210, 0);
    EXPECT_EQ(frmDrag.lblAnswer(2)->Caption(), "");
    drop(ssh, 2, 0, 0);
    EXPECT_EQ(frmDrag.lblAnswer(2)->Caption(), "SSH");
    // A drop on a filled slot replaces its option; the option stays in its column.
    drop(optionShowing("DNS"), 2);
    EXPECT_EQ(frmDrag.lblAnswer(2)->Caption(), "DNS");
    EXPECT_EQ(frmDrag.lblOption(ssh)->Caption(), "SSH");
    EXPECT_FALSE(DragManager::dragging());
    // A press with another button starts nothing.
    frmDrag.lblAnswer(3)->setCaption(QString());
    pointer::press(*frmDrag.lblOption(ssh), 300, 150, vbRightButton);
    EXPECT_FALSE(DragManager::dragging());
    pointer::moveTo(*frmDrag.lblAnswer(3), 400, 250);
    pointer::release(vbRightButton);
    EXPECT_EQ(frmDrag.lblAnswer(3)->Caption(), "");
    // Dropped on a question, on another option or beside the rows, nothing changes.
    for (Control* beside : std::initializer_list<Control*>{frmDrag.lblQuestion(3), frmDrag.lblOption(1),
                                                           frmDrag.fraDragNDrop.operator->()}) {
        pointer::press(*frmDrag.lblOption(ssh), 300, 150);
        pointer::moveTo(*beside, 60, 60);
        pointer::release();
    }
    EXPECT_EQ(captions(frmDrag.lblAnswer), (QStringList{"", "DNS", "", ""}));
}

TEST_F(DragWindowTest, ClosingWritesEverySlotsMatchAndTheOrder)
{
    struct Case {
        const char* what;
        QStringList dropped;           // per slot, "" = left empty
        std::vector<int> expectSel;    // AnsSel of rows 401..404
        bool closeBox;                 // closed by the close box rather than the Close button
    };
    const Case cases[] = {
        {"nothing dropped", {"", "", "", ""}, {0, 0, 0, 0}, false},
        {"all right", kRightTexts, {401, 402, 403, 404}, false},
        {"one item on two slots", {"DNS", "DNS", "", "SSH"}, {402, 402, 0, 401}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showAnsOffCalls = 0;
        open();
        for (int p = 1; p <= 4; ++p)
            if (!c.dropped[p - 1].isEmpty())
                drop(optionShowing(c.dropped[p - 1]), p);
        std::vector<int> order;
        for (int p = 1; p <= 4; ++p)
            order.push_back(frmDrag.optionIndexAt(p));
        if (c.closeBox)
            frmDrag.userClose();
        else
            ASSERT_TRUE(frmDrag.cmdClose->userClick());
        EXPECT_FALSE(frmDrag.isLoaded());
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(stored()[400 + p].first, c.expectSel[p - 1]) << "row " << 400 + p;
            EXPECT_EQ(stored()[400 + p].second, order[p - 1]) << "row " << 400 + p;
        }
        // The other question's rows are untouched.
        EXPECT_EQ(stored()[405], std::make_pair(0, 0));
        // The close box leaves the opener's Show Ans alone.
        EXPECT_EQ(showAnsOffCalls, c.closeBox ? 0 : 1);
        db.exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = 0, AnsRand = 0;"));
    }
}

TEST_F(DragWindowTest, AStoredAnswerNamingNoRowShowsTheTemplateAndStoresNothing)
{
    store(402, 999, 0);
    open();
    EXPECT_EQ(frmDrag.lblAnswer(2)->Caption(), "Answer");
    frmDrag.cmdClose_Click();
    EXPECT_EQ(stored()[402].first, 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DragWindowTest, ADragHeldAboveOrBelowThePanelScrollsFortyTwipsATick)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"));
    for (int i = 1; i <= 9; ++i)
        db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer) VALUES (?, 40, ?, ?)"),
                        {i, QStringLiteral("Step %1").arg(i), QStringLiteral("S%1").arg(i)});
    open();
    ScrollBar* bar = frmDrag.vsbQuestion.operator->();
    Timer* timer = frmDrag.Timer1.operator->();
    Label* option = frmDrag.lblOption(1);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 10);
    frmDrag.lblOption_MouseDown(1, vbLeftButton, 0, 100, 100);

    // Below the panel (its bottom at 6015 in the window): down.
    frmDrag.Form_DragOver(option, 4000, 6015, 2);
    EXPECT_TRUE(timer->Enabled());
    timer->fire();
    EXPECT_EQ(bar->Value(), 40);
    timer->fire();
    EXPECT_EQ(bar->Value(), 80);
    EXPECT_EQ(frmDrag.lblQuestion(2)->Top(), frmDrag.rowTopAt(2) - 80);
    // Beside the panel the scroll stops.
    frmDrag.Form_DragOver(option, 4000, 3000, 2);
    EXPECT_FALSE(timer->Enabled());
    // Down to the end of the range: no step past the maximum.
    frmDrag.Form_DragOver(option, 4000, 6400, 2);
    while (timer->Enabled())
        timer->fire();
    EXPECT_LE(bar->Value(), bar->Max());
    EXPECT_GT(bar->Value() + 40, bar->Max());

    // Above the panel (its top at 840): up, until less than 40 is left.
    bar->setValue(130);
    frmDrag.Form_DragOver(option, 4000, 839, 2);
    timer->fire();
    EXPECT_EQ(bar->Value(), 90);
    timer->fire();
    timer->fire();
    EXPECT_EQ(bar->Value(), 10);
    timer->fire();
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(bar->Value(), 10);

    // Over a row the scroll stops; a step still due then is the last, the pointer being below
    // the panel's top.
    bar->setValue(400);
    frmDrag.Form_DragOver(option, 4000, 100, 2);
    timer->fire();
    EXPECT_EQ(bar->Value(), 360);
    frmDrag.lblOption_DragOver(3, option, 50, 900, 2);
    EXPECT_FALSE(timer->Enabled());
    timer->setEnabled(true);
    timer->fire();
    EXPECT_EQ(bar->Value(), 320);
    EXPECT_FALSE(timer->Enabled());
}

TEST_F(DragWindowTest, ADragCarriedBelowAndAboveThePanelScrollsItUntilDroppedOnClose)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"));
    for (int i = 1; i <= 9; ++i)
        db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer) VALUES (?, 40, ?, ?)"),
                        {i, QStringLiteral("Step %1").arg(i), QStringLiteral("S%1").arg(i)});
    open();
    Timer* timer = frmDrag.Timer1.operator->();
    pointer::press(*frmDrag.lblOption(1), 150, 150);
    ASSERT_TRUE(DragManager::dragging());
    // Onto the window's own area under the panel, beside the Close button.
    pointer::moveToForm(frmDrag, 3000, 6300);
    EXPECT_TRUE(timer->Enabled());
    timer->fire();
    timer->fire();
    EXPECT_EQ(frmDrag.vsbQuestion->Value(), 80);
    // Over the Close button, which takes no drag-over, the scroll goes on.
    pointer::moveTo(*frmDrag.cmdClose, 300, 150);
    timer->fire();
    EXPECT_EQ(frmDrag.vsbQuestion->Value(), 120);
    // Between the header and the panel: back up.
    pointer::moveToForm(frmDrag, 3000, 780);
    timer->fire();
    EXPECT_EQ(frmDrag.vsbQuestion->Value(), 80);
    pointer::moveTo(*frmDrag.cmdClose, 300, 150);
    pointer::release();
    EXPECT_FALSE(timer->Enabled());
    EXPECT_FALSE(DragManager::dragging());
    EXPECT_TRUE(frmDrag.isLoaded());
}

TEST_F(DragWindowTest, DropsBesideTheSlotsStopTheAutoScrollAndADropOnASlotLeavesIt)
{
    open();
    Label* option = frmDrag.lblOption(1);
    Timer* timer = frmDrag.Timer1.operator->();
    const std::vector<std::pair<const char*, std::function<void()>>> stoppers = {
        {"window", [&] { frmDrag.Form_DragDrop(option, 100, 100); }},
        {"header", [&] { frmDrag.Frame2_DragDrop(option, 100, 100); }},
        {"panel", [&] { frmDrag.fraDragNDrop_DragDrop(option, 7000, 100); }},
        {"Close", [&] { frmDrag.cmdClose_DragDrop(option, 10, 10); }},
    };
    for (const auto& [where, dropThere] : stoppers) {
        SCOPED_TRACE(where);
        frmDrag.Form_DragOver(option, 100, 6300, 2);
        ASSERT_TRUE(timer->Enabled());
        dropThere();
        EXPECT_FALSE(timer->Enabled());
    }
    frmDrag.Form_DragOver(option, 100, 6300, 2);
    dropAt(1, 1, 100, 100);
    EXPECT_EQ(frmDrag.lblAnswer(1)->Caption(), frmDrag.lblOption(1)->Caption());
    EXPECT_TRUE(timer->Enabled());

    // Rows that fit keep the bar hidden at its whole range: a downward scroll still moves them.
    EXPECT_FALSE(frmDrag.vsbQuestion->Visible());
    const double top = frmDrag.lblQuestion(1)->Top();
    timer->fire();
    EXPECT_EQ(frmDrag.lblQuestion(1)->Top(), top - 40);
}

TEST_F(DragWindowTest, PressingAnOptionWithTheListScrolledBringsItBackToTheFirstRow)
{
    db.exec(QStringLiteral("DELETE FROM DragNDrop;"));
    for (int i = 1; i <= 9; ++i)
        db.db().Execute(QStringLiteral("INSERT INTO DragNDrop (Index, QId, Question, Answer) VALUES (?, 40, ?, ?)"),
                        {i, QStringLiteral("Step %1").arg(i), QStringLiteral("S%1").arg(i)});
    open();
    for (int start : {7, 35, 1000}) {
        SCOPED_TRACE(start);
        frmDrag.vsbQuestion->setValue(start);
        frmDrag.Form_DragOver(frmDrag.lblOption(1), 100, 6300, 2);
        frmDrag.lblOption_MouseMove(2, vbLeftButton | vbRightButton, 0, 10, 10);
        EXPECT_EQ(frmDrag.vsbQuestion->Value(), start);
        frmDrag.lblOption_MouseMove(2, vbLeftButton, 0, 10, 10);
        EXPECT_EQ(frmDrag.vsbQuestion->Value(), 0);
        EXPECT_EQ(frmDrag.lblOption(2)->Top(), frmDrag.rowTopAt(2));
        EXPECT_FALSE(frmDrag.Timer1->Enabled());
    }
}

// ---------------------------------------------------------------- over a running test

const QString kTimeOut = QStringLiteral("Sorry! You have exceeded the given time. The exam will end now");

class DragInExamTest : public DragWindowTest {
protected:
    void SetUp() override
    {
        DragWindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        db.exec(QStringLiteral(
            "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Services');"
            "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES "
            "(40, 'Match each port to its protocol', 'D', 1, 'NA', 'NA'),"
            "(7, 'Which protocol encrypts remote logins?', 'S', 1, 'NA', 'NA');"
            "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (71, 7, 'Telnet', 0), (72, 7, 'SSH', 1);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 71, 7), (2, 72, 7);"
            "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 40), (2, 7);"));
        gintQuestCount = 2;
        gintExamMins = 180;
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    }
    void openExam()
    {
        frmExam.Load();
        frmExam.Show();
    }
    static void tick(int times = 1)
    {
        for (int k = 0; k < times; ++k)
            frmExam.tmrExamTime->fire();
    }
};

TEST_F(DragInExamTest, ShowAnsOpensTheCorrectPairsModallyAndItsCloseTurnsShowAnsOff)
{
    openExam();
    ASSERT_EQ(frmExam.strQuestType, "D");
    EXPECT_TRUE(frmExam.cmdDND->isShowing());
    const auto before = stored();
    QStringList shownSlots;
    QString time;
    bool disabled = true;
    modalscript::onNextModal([&](Form& shown) {
        EXPECT_EQ(&shown, &frmDrag);
        EXPECT_TRUE(frmExam.mblnFromShAns);
        EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
        shownSlots = captions(frmDrag.lblAnswer);
        for (int p = 1; p <= frmDrag.rowCount(); ++p)
            disabled = disabled && !frmDrag.lblOption(p)->Enabled();
        tick();
        time = frmDrag.lblTime->Caption();
        ASSERT_TRUE(frmDrag.cmdClose->userClick());
    });
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(shownSlots, kRightTexts);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(time, "02:59:58");
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_FALSE(frmExam.mblnFromShAns);
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_EQ(stored(), before);
    // Closed, the window is not written to again.
    tick();
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_EQ(modalscript::pending(), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DragInExamTest, AfterTheCloseBoxShowAnsStaysWhiteAndTheNextPressOnlyTurnsItOff)
{
    openExam();
    modalscript::onNextModal([](Form&) { frmDrag.userClose(); });
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_FALSE(frmExam.mblnFromShAns);
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);

    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_EQ(stored()[401], std::make_pair(0, 0));
}

// The candidate presses Drag & Drop, drags options onto the slots and closes the window; the
// grade counts the question right only when every slot holds its match, and any match stored
// takes the question out of the unanswered ones.
TEST_F(DragInExamTest, DragAndDropIsAnsweredByDraggingGradedAndCountedAsAnswered)
{
    struct Case {
        const char* what;
        QStringList dropped;
        int percent;  // of two questions, the choice question left unanswered
        int attempted;
    };
    const Case cases[] = {
        {"right", kRightTexts, 50, 1},
        {"wrong", {"DNS", "SSH", "HTTP", "HTTPS && TLS"}, 0, 1},
        {"half answered", {"SSH", "DNS", "", ""}, 0, 1},
        {"empty", {"", "", "", ""}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0;"));
        openExam();
        modalscript::onNextModal([&](Form&) {
            EXPECT_FALSE(frmExam.mblnFromShAns);
            for (int p = 1; p <= 4; ++p)
                if (!c.dropped[p - 1].isEmpty())
                    drop(optionShowing(c.dropped[p - 1]), p);
            ASSERT_TRUE(frmDrag.cmdClose->userClick());
        });
        ASSERT_EQ(frmExam.cmdDND->Caption(), " &Drag && Drop");
        ASSERT_TRUE(frmExam.cmdDND->userClick());
        EXPECT_FALSE(frmDrag.isLoaded());
        EXPECT_EQ(modalscript::pending(), 0);
        EXPECT_EQ(db.scalar("SELECT Attempted FROM QuestIds WHERE QId = 40").toInt(), c.attempted);
        EXPECT_EQ(frmExam.CountUnansQues(), 2 - c.attempted);
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmExam.cmdEndExam->userClick());
        ASSERT_TRUE(frmGrade.isLoaded());
        EXPECT_EQ(frmGrade.mintPerObt, c.percent);
        unloadAllWindows();
        msgboxscript::clearShown();
    }
}

TEST_F(DragInExamTest, ATimeOutWithTheWindowOpenStoresItsMatchesBeforeTheGrade)
{
    gintExamMins = 1;
    openExam();
    tick(59);
    modalscript::onNextModal([](Form&) {
        dropTexts(kRightTexts);
        QTimer::singleShot(0, [] {
            if (frmExam.isLoaded())
                frmExam.tmrExamTime->fire();
        });
    });
    frmExam.cmdDND->Click();

    EXPECT_EQ(prompts(), QStringList{kTimeOut});
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_FALSE(frmExam.isLoaded());
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(frmGrade.mintPerObt, 50);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(stored()[400 + p].first, 400 + p);
    EXPECT_EQ(modalscript::pending(), 0);
}

TEST_F(DragInExamTest, ATimeOutOverShowAnsClosesTheWindowWithoutWriting)
{
    gintExamMins = 1;
    openExam();
    tick(59);
    modalscript::onNextModal([](Form&) {
        QTimer::singleShot(0, [] {
            if (frmExam.isLoaded())
                frmExam.tmrExamTime->fire();
        });
    });
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(prompts(), QStringList{kTimeOut});
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_FALSE(frmExam.isLoaded());
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(frmGrade.mintPerObt, 0);
    EXPECT_EQ(stored()[401], std::make_pair(0, 0));
}

TEST_F(DragInExamTest, OverTheReviewCopyItOpensToAnswerAndItsTimeOutClosesItThroughItsUnload)
{
    frmExamreview.Load();
    frmExamreview.mintCurQuesInd = 1;
    frmExamreview.DispQuestNOpts(40);
    frmExamreview.Show();
    bool enabled = false;
    modalscript::onNextModal([&](Form& shown) {
        EXPECT_EQ(&shown, &frmDrag);
        enabled = frmDrag.lblOption(1)->Enabled();
        dropTexts(kRightTexts);
        // The review copy's first tick finds no time left.
        frmExamreview.tmrExamTime_Timer();
    });
    EXPECT_THROW(frmExamreview.cmdDND_Click(), ProgramEnded);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(prompts(), QStringList{kTimeOut});
    EXPECT_FALSE(frmDrag.isLoaded());
    EXPECT_TRUE(frmGrade.isLoaded());
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(stored()[400 + p].first, 400 + p);
}

}  // namespace
