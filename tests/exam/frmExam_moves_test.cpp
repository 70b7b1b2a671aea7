// Moving through a test in the exam window: the answers and bookmarks stored at every move under
// every filter, Next and Previous at the ends of the list, the three review passes and the
// read-only modes, what a move writes to the file and what it leaves as it was, a save that
// cannot begin, and no answer lost when the program is killed right after a move.
#include "exam/ExamWindowFixture.h"
#include "exam/frmExam.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QtTest/QTest>
#include <map>
#include <memory>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rt;

namespace {

using bank::Option;

// ---------------------------------------------------------------- moving through a test

// What the database holds for one question of the test.
struct Want {
    std::vector<int> answers;  // AnsSelected.Answer
    int attempted = 0, incorrect = 0, bookmarked = 0;
    int examMarks = 0, learnMarks = 0;  // rows in BookMarkExam and in BookMark
};

class ExamMoveTest : public ExamWindowTest {
protected:
    // Six questions at indexes 1 to 6 (QIds 11 to 16), single and multiple choice by turns.
    void sixQuestions()
    {
        addChoice(11, "S", "Which port does SSH use?", {{111, "23", false}, {112, "22", true}});
        addChoice(12, "M", "Which two are link-state protocols? (Choose two.)",
                  {{121, "OSPF", true}, {122, "RIP", false}, {123, "IS-IS", true}});
        addChoice(13, "S", "Which layer routes packets?", {{131, "Network", true}, {132, "Session", false}});
        addChoice(14, "M", "Which two are private ranges? (Choose two.)",
                  {{141, "10.0.0.0/8", true}, {142, "172.16.0.0/12", true}, {143, "8.8.8.0/24", false}});
        addChoice(15, "S", "Which protocol resolves names?", {{151, "ARP", false}, {152, "DNS", true}});
        addChoice(16, "M", "Which one is a routed protocol?", {{161, "IPv4", true}, {162, "OSPF", false}});
        addToTest({11, 12, 13, 14, 15, 16});
        for (int q = 11; q <= 16; ++q)
            want[q] = Want{};
    }

    static QString describe(int qid, const Want& w)
    {
        QStringList answers;
        for (int a : w.answers)
            answers << QString::number(a);
        return QStringLiteral("%1: [%2] attempted %3 incorrect %4 bookmarked %5 exam marks %6 learn marks %7")
            .arg(qid)
            .arg(answers.join(' '))
            .arg(w.attempted)
            .arg(w.incorrect)
            .arg(w.bookmarked)
            .arg(w.examMarks)
            .arg(w.learnMarks);
    }
    // Everything stored about the test's questions, and the number of rows of the three tables,
    // so that a row written for any other question shows too.
    static QString storedIn(Connection& c)
    {
        auto scalar = [&c](const QString& sql, const Params& p = {}) {
            Recordset rs = c.OpenRecordset(sql, p);
            return rs.Eof() ? 0 : rs.Fields(0).toInt();
        };
        QStringList lines;
        Recordset rs = c.OpenRecordset(QStringLiteral("SELECT QId, Attempted, Incorrect, Bookmarked FROM QuestIds ORDER BY QId"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const int qid = rs.Fields(0).toInt();
            Want w;
            Recordset a = c.OpenRecordset(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY Answer"), {qid});
            for (; !a.Eof(); a.MoveNext())
                w.answers.push_back(a.Fields(0).toInt());
            w.attempted = rs.Fields(1).toInt();
            w.incorrect = rs.Fields(2).toInt();
            w.bookmarked = rs.Fields(3).toInt();
            w.examMarks = scalar(QStringLiteral("SELECT count(*) FROM BookMarkExam WHERE QId = ?"), {qid});
            w.learnMarks = scalar(QStringLiteral("SELECT count(*) FROM BookMark WHERE QId = ?"), {qid});
            lines << describe(qid, w);
        }
        lines << QStringLiteral("rows %1 %2 %3")
                     .arg(scalar(QStringLiteral("SELECT count(*) FROM AnsSelected")))
                     .arg(scalar(QStringLiteral("SELECT count(*) FROM BookMarkExam")))
                     .arg(scalar(QStringLiteral("SELECT count(*) FROM BookMark")));
        return lines.join('\n');
    }
    QString stored() { return storedIn(db.db()); }
    QString expected() const
    {
        QStringList lines;
        size_t answers = 0;
        int examMarks = 0, learnMarks = 0;
        for (const auto& [qid, w] : want) {
            lines << describe(qid, w);
            answers += w.answers.size();
            examMarks += w.examMarks;
            learnMarks += w.learnMarks;
        }
        lines << QStringLiteral("rows %1 %2 %3").arg(answers).arg(examMarks).arg(learnMarks);
        return lines.join('\n');
    }

    // The question on screen as the header shows it: its id and position.
    static QString where() { return frmExam.lblQId->Caption() + QLatin1Char(' ') + frmExam.lblslno->Caption(); }
    static QString at(int qid, int pos, int of) { return QStringLiteral("%1 %2 of %3").arg(qid).arg(pos).arg(of); }

    // One press of Next or Previous, and the messages it showed.
    QStringList press(Ctl<CommandButton>& button)
    {
        msgboxscript::clearShown();
        EXPECT_TRUE(button->userClick());
        return prompts();
    }
    static QStringList lastQuestion(int times = 1) { return QStringList(times, QStringLiteral("You are at the last question")); }
    static QStringList firstQuestion() { return {QStringLiteral("You are at the first question")}; }

    // Which options of the choice question on screen are chosen (1-based control indexes).
    static std::vector<int> chosenOnScreen()
    {
        std::vector<int> out;
        const bool multiple = frmExam.strQuestType == "M";
        for (int i = 1; i <= frmExam.intAnsLbls; ++i)
            if (multiple ? frmExam.chkAnswer(i)->Value() == vbChecked : frmExam.optAnswer(i)->Value())
                out.push_back(i);
        return out;
    }

    std::map<int, Want> want;
};

TEST_F(ExamMoveTest, AWholeTestForwardAndBackUnderEveryFilterHasEveryAnswerStoredAfterEveryMove)
{
    sixQuestions();
    gblnExamMode = true;
    open();

    struct Step {
        int qid;
        std::vector<int> clicks;  // option texts clicked, by control index
        bool mark;
        Want after;
    };
    const std::vector<Step> steps = {
        {11, {2}, true, {{112}, 1, 0, 1, 1, 0}},
        {12, {1, 2}, false, {{121, 122}, 1, 1, 0, 0, 0}},
        {13, {}, false, {{}, 0, 1, 0, 0, 0}},
        {14, {1, 2}, true, {{141, 142}, 1, 0, 1, 1, 0}},
        {15, {}, false, {{}, 0, 1, 0, 0, 0}},
        // Every option ticked is not an answer.
        {16, {1, 2}, false, {{161, 162}, 1, 1, 0, 0, 0}},
    };
    const int n = (int)steps.size();
    EXPECT_FALSE(frmExam.cmdPrev->Enabled());
    for (int k = 0; k < n; ++k) {
        const Step& s = steps[k];
        SCOPED_TRACE(s.qid);
        EXPECT_EQ(where(), at(s.qid, k + 1, n));
        for (int i : s.clicks)
            ASSERT_TRUE(frmExam.lblAnswers(i)->userClick());
        if (s.mark) {
            ASSERT_TRUE(frmExam.BookMark->userClick());
        }
        // The tick is stored at once; the answer when the candidate leaves the question.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BookMarkExam WHERE QId = %1").arg(s.qid)), s.mark ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = %1").arg(s.qid)), 0);

        EXPECT_EQ(press(frmExam.cmdnext), k + 1 < n ? QStringList() : lastQuestion());
        want[s.qid] = s.after;
        EXPECT_EQ(stored(), expected());
        EXPECT_TRUE(frmExam.cmdPrev->Enabled());
    }
    // Next on the last question showed it again with its stored answer, and stopped there.
    EXPECT_EQ(where(), at(16, 6, 6));
    EXPECT_EQ(chosenOnScreen(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
    EXPECT_EQ(lastMessage().title, "Trivane");

    // Back to the first question: each answer and bookmark comes back on screen as stored.
    for (int k = n - 1; k >= 0; --k) {
        const Step& s = steps[k];
        SCOPED_TRACE(s.qid);
        EXPECT_EQ(where(), at(s.qid, k + 1, n));
        EXPECT_EQ(chosenOnScreen(), s.clicks);
        EXPECT_EQ(frmExam.BookMark->Value() == vbChecked, s.mark);
        EXPECT_EQ(press(frmExam.cmdPrev), k > 0 ? QStringList() : firstQuestion());
        EXPECT_EQ(stored(), expected());
    }
    EXPECT_EQ(where(), at(11, 1, 6));
    EXPECT_FALSE(frmExam.cmdPrev->Enabled());
    EXPECT_TRUE(frmExam.cmdnext->Enabled());

    // Each review pass, as the review list starts it, from its first question to its last and
    // back, counting positions within the pass.
    struct Pass {
        const char* name;
        bool* flag;
        void (FrmExam::*start)();
        std::vector<int> qids;
    };
    for (const Pass& p : {Pass{"bookmarked", &gblnRevBookmark, &FrmExam::rev_bookmarkques, {11, 14}},
                          Pass{"unanswered", &gblnRevUnans, &FrmExam::rev_unansques, {13, 15}},
                          Pass{"incorrect", &gblnRevIncorrect, &FrmExam::rev_incorrectques, {12, 13, 15, 16}}}) {
        SCOPED_TRACE(p.name);
        const int m = (int)p.qids.size();
        *p.flag = true;
        msgboxscript::clearShown();
        (frmExam.*p.start)();
        EXPECT_TRUE(prompts().isEmpty());
        for (int k = 0; k < m; ++k) {
            EXPECT_EQ(where(), at(p.qids[k], k + 1, m));
            EXPECT_EQ(press(frmExam.cmdnext), k + 1 < m ? QStringList() : lastQuestion());
            EXPECT_EQ(stored(), expected());
        }
        EXPECT_EQ(where(), at(p.qids[m - 1], m, m));
        EXPECT_FALSE(frmExam.cmdnext->Enabled());
        for (int k = m - 1; k >= 0; --k) {
            EXPECT_EQ(where(), at(p.qids[k], k + 1, m));
            EXPECT_EQ(press(frmExam.cmdPrev), k > 0 ? QStringList() : firstQuestion());
            EXPECT_EQ(stored(), expected());
        }
        EXPECT_EQ(where(), at(p.qids[0], 1, m));
        *p.flag = false;
    }

    // The exam's bookmarks end with it; the answers stay for the grading.
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 7);
}

TEST_F(ExamMoveTest, LeavingAChoiceQuestionStoresTheChoiceAndJudgesIt)
{
    const std::vector<Option> oneRight = {{11, "a", false}, {12, "b", true}};
    const std::vector<Option> noneRight = {{11, "a", false}, {12, "b", false}};
    const std::vector<Option> twoRight = {{11, "a", true}, {12, "b", false}, {13, "c", true}};
    struct Case {
        const char* name;
        const char* type;
        const std::vector<Option>& options;
        std::vector<int> clicks;
        std::vector<int> rows;
        int attempted, incorrect;
    };
    const Case cases[] = {
        {"single, nothing chosen", "S", oneRight, {}, {}, 0, 1},
        {"single, wrong", "S", oneRight, {1}, {11}, 1, 1},
        {"single, right", "S", oneRight, {2}, {12}, 1, 0},
        {"single without a correct option", "S", noneRight, {2}, {12}, 1, 1},
        {"multiple, nothing ticked", "M", twoRight, {}, {}, 0, 1},
        {"multiple, exactly the correct ones", "M", twoRight, {1, 3}, {11, 13}, 1, 0},
        {"multiple, every option", "M", twoRight, {1, 2, 3}, {11, 12, 13}, 1, 1},
        {"multiple, a correct one missing", "M", twoRight, {3}, {13}, 1, 1},
        {"multiple without a correct option, nothing ticked", "M", noneRight, {}, {}, 0, 0},
        {"multiple without a correct option, one ticked", "M", noneRight, {2}, {12}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds; DELETE FROM QuestIds;"
                               "DELETE FROM AnsSelected;"));
        addChoice(1, c.type, "Which?", c.options);
        addChoice(2, "S", "And then?", {{21, "x", true}});
        addToTest({1, 2});
        // The flag starts at the opposite of the verdict, so that the save is seen writing it.
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = %1;").arg(1 - c.incorrect));
        open();
        for (int i : c.clicks)
            ASSERT_TRUE(frmExam.lblAnswers(i)->userClick());
        EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());

        std::vector<int> rows;
        Recordset rs = db.db().OpenRecordset("SELECT Answer FROM AnsSelected WHERE QId = 1 ORDER BY Answer");
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back(rs.Fields(0).toInt());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), (int)c.rows.size());
        EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 1"), c.attempted);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 1"), c.incorrect);
        unloadAllWindows();
    }
}

// A candidate with the keyboard only: Tab reaches the options as one stop, at the first; Down
// moves to the next option and chooses it; Next, reached with Tab and pressed with Space, stores
// that option, judged, as after a click. Coming back, Tab enters the options at the stored
// choice.
TEST_F(ExamMoveTest, AChoiceAnsweredWithTheKeyboardOnlyIsStoredOnNext)
{
    addChoice(1, "S", "Which protocol encrypts remote logins?", {{11, "Telnet", false}, {12, "SSH", true}, {13, "HTTP", false}});
    addChoice(2, "S", "Which layer routes packets?", {{21, "Network", true}, {22, "Session", false}});
    addToTest({1, 2});
    open();
    QWidget* before = tabFrom(frmExam.optAnswer(1), true);  // the stop before the options
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before, frmExam.optAnswer(1)->widget());

    EXPECT_EQ(tabFrom(before), frmExam.optAnswer(1)->widget());
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{});
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), frmExam.optAnswer(2)->widget());
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});
    key(Qt::Key_Down);
    key(Qt::Key_Down);  // round past the last to the first
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{1});
    key(Qt::Key_Down);
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});

    // On to Next with Tab, and Space presses it.
    for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != frmExam.cmdnext->widget(); ++tabs)
        key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), frmExam.cmdnext->widget());
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});  // Tab chose nothing on its way
    msgboxscript::clearShown();
    key(Qt::Key_Space);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
    ASSERT_EQ(gintQId, 2);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 1"), 1);
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 1"), 12);
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 1"), 1);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 1"), 0);

    ASSERT_TRUE(press(frmExam.cmdPrev).isEmpty());
    ASSERT_EQ(gintQId, 1);
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});
    EXPECT_EQ(tabFrom(before), frmExam.optAnswer(2)->widget());
}

TEST_F(ExamMoveTest, AChangedAnswerReplacesTheStoredOneAndAttemptedStays)
{
    sixQuestions();
    open();
    // A single-choice answer changed: still exactly one row, now the right one.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    press(frmExam.cmdPrev);
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    press(frmExam.cmdnext);
    want[11] = {{112}, 1, 0, 0, 0, 0};
    // Left once by Previous without an answer.
    want[12] = {{}, 0, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());

    // A multiple-choice answer taken back: no row, yet the question stays attempted.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    want[12] = {{121}, 1, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
    want[13] = {{}, 0, 1, 0, 0, 0};
    press(frmExam.cmdPrev);
    EXPECT_EQ(chosenOnScreen(), (std::vector<int>{1}));
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    want[12] = {{}, 1, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

// The answer rows as stored, with their row ids: rewriting a row gives it a new id.
QStringList answerRows(Connection& c)
{
    QStringList rows;
    for (Recordset rs = c.OpenRecordset(QStringLiteral("SELECT rowid, QId, Answer FROM AnsSelected ORDER BY rowid"));
         !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1 %2 %3").arg(rs.Fields(0).toInt()).arg(rs.Fields(1).toInt()).arg(rs.Fields(2).toInt());
    return rows;
}

// The data version of the file as a second connection sees it: it moves with every commit
// that wrote to the file.
long long dataVersion(Connection& other)
{
    return other.OpenRecordset(QStringLiteral("PRAGMA data_version")).Fields(0).Value().toLongLong();
}

TEST_F(ExamMoveTest, MovingOverAnswersLeftAsTheyWereWritesNothingToTheFile)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    press(frmExam.cmdnext);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    ASSERT_TRUE(frmExam.lblAnswers(3)->userClick());
    press(frmExam.cmdnext);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    // The fourth question left unanswered once: judged wrong.
    press(frmExam.cmdPrev);
    want[11] = {{112}, 1, 0, 0, 0, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    want[13] = {{131}, 1, 0, 0, 0, 0};
    want[14] = {{}, 0, 1, 0, 0, 0};
    ASSERT_EQ(stored(), expected());
    const QStringList rows = answerRows(db.db());

    // Back to the first question and forward to the fourth again, every answer as it was: not
    // one commit writes to the file, and the rows keep their ids and order.
    const std::unique_ptr<Connection> watch = Connection::open(db.path());
    const long long before = dataVersion(*watch);
    for (Ctl<CommandButton>* button :
         {&frmExam.cmdPrev, &frmExam.cmdPrev, &frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev})
        EXPECT_TRUE(press(*button).isEmpty());
    EXPECT_EQ(where(), at(13, 3, 6));
    EXPECT_EQ(dataVersion(*watch), before);
    EXPECT_EQ(answerRows(db.db()), rows);
    EXPECT_EQ(stored(), expected());

    // An answer changed on the way back is written as before.
    press(frmExam.cmdPrev);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdPrev);
    EXPECT_NE(dataVersion(*watch), before);
    want[12] = {{123}, 1, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

// The statements the connection runs while the log lives.
class StatementLog {
public:
    explicit StatementLog(Connection& c) : m_db(c.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::note, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements run since the last call that contain every one of the parts.
    int take(std::initializer_list<const char*> parts)
    {
        int n = 0;
        for (const QString& sql : m_sql) {
            bool all = true;
            for (const char* part : parts)
                all = all && sql.contains(QLatin1String(part), Qt::CaseInsensitive);
            n += all ? 1 : 0;
        }
        return n;
    }
    void clear() { m_sql.clear(); }

private:
    static int note(unsigned, void* self, void*, void* text)
    {
        const char* sql = static_cast<const char*>(text);
        // Statements inside triggers come as comments.
        if (sql && std::strncmp(sql, "--", 2) != 0)
            static_cast<StatementLog*>(self)->m_sql << QString::fromUtf8(sql);
        return 0;
    }
    sqlite3* m_db;
    QStringList m_sql;
};

TEST_F(ExamMoveTest, AnAnswerLeftAsItWasJudgedIsNotJudgedAgainAndAChangedOneIs)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    StatementLog log(db.db());
    const auto judged = [&log] { return log.take({"SELECT", "FROM Answers", "CorrectAns = 1"}); };
    // Question 11 answered, 12 and 13 left unanswered: each is judged as it is first left, an
    // unanswered one as wrong.
    for (Ctl<CommandButton>* button : {&frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev}) {
        log.clear();
        EXPECT_TRUE(press(*button).isEmpty());
        EXPECT_EQ(judged(), 1);
    }
    want[11] = {{112}, 1, 0, 0, 0, 0};
    want[12] = {{}, 0, 1, 0, 0, 0};
    want[13] = {{}, 0, 1, 0, 0, 0};
    ASSERT_EQ(stored(), expected());

    // Back and forth over them as they were: none is judged again, nor written.
    for (Ctl<CommandButton>* button : {&frmExam.cmdPrev, &frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev}) {
        log.clear();
        EXPECT_TRUE(press(*button).isEmpty());
        EXPECT_EQ(judged(), 0);
        EXPECT_EQ(log.take({"update QuestIds set"}), 0);
        EXPECT_EQ(log.take({"AnsSelected"}), log.take({"SELECT", "AnsSelected"}));
    }
    EXPECT_EQ(where(), at(12, 2, 6));
    EXPECT_EQ(stored(), expected());

    // Answers changed on the way are written and judged: 12 now right, 11 now wrong.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    ASSERT_TRUE(frmExam.lblAnswers(3)->userClick());
    log.clear();
    press(frmExam.cmdPrev);
    EXPECT_EQ(judged(), 1);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    log.clear();
    press(frmExam.cmdnext);
    EXPECT_EQ(judged(), 1);
    want[11] = {{111}, 1, 1, 0, 0, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    EXPECT_EQ(stored(), expected());

    // A new test knows nothing of the verdicts of the last: a question left unanswered in both
    // is judged again in the new one.
    unloadAllWindows();
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0;"));
    open();
    log.clear();
    for (int i = 0; i < 3; ++i)
        press(frmExam.cmdnext);
    EXPECT_EQ(judged(), 3);
    want[11] = {{}, 1, 1, 0, 0, 0};
    want[12] = {{}, 1, 1, 0, 0, 0};
    want[13] = {{}, 0, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

// Leaving an answer as it was judged during the load stores nothing and reads nothing for it:
// the move runs the reads of the question it shows and no statement of its own for the one it
// leaves, not even a unit of work with nothing in it. What is shown and stored stays as it was.
TEST_F(ExamMoveTest, LeavingAnAnswerAsItWasJudgedRunsNoStatementForIt)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    press(frmExam.cmdnext);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    ASSERT_TRUE(frmExam.lblAnswers(3)->userClick());
    press(frmExam.cmdnext);
    // Question 13 is left for the first time: judged, as unanswered.
    press(frmExam.cmdPrev);
    want[11] = {{112}, 1, 0, 0, 0, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    want[13] = {{}, 0, 1, 0, 0, 0};
    ASSERT_EQ(stored(), expected());

    StatementLog log(db.db());
    struct Step {
        Ctl<CommandButton>* button;
        int qid, pos;
        std::vector<int> chosen;
    };
    const Step steps[] = {{&frmExam.cmdPrev, 11, 1, {2}}, {&frmExam.cmdnext, 12, 2, {1, 3}}, {&frmExam.cmdnext, 13, 3, {}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.qid);
        log.clear();
        EXPECT_TRUE(press(*step.button).isEmpty());
        EXPECT_EQ(where(), at(step.qid, step.pos, 6));
        EXPECT_EQ(chosenOnScreen(), step.chosen);
        for (const char* write : {"INSERT", "DELETE", "UPDATE", "SAVEPOINT"})
            EXPECT_EQ(log.take({write}), 0) << write;
        // The stored rows of the answer left are not read back and no unit of work is opened: the
        // move asks for the question before or after, then reads its header and its options.
        EXPECT_EQ(log.take({"FROM AnsSelected WHERE QId = ? ORDER BY rowid"}), 0);
        EXPECT_EQ(log.take({"BEGIN"}), 0);
        EXPECT_EQ(log.take({}), 3);
    }
    EXPECT_EQ(stored(), expected());
}

TEST_F(ExamMoveTest, AMoveCountsTheBookmarkTablesOnceAndTheTextSizeIsReadOncePerLoad)
{
    sixQuestions();
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (13); INSERT INTO BookMarkExam (QId) VALUES (12);"));
    gblnExamMode = true;
    StatementLog log(db.db());
    open();
    EXPECT_EQ(log.take({"from user_font"}), 1);
    ASSERT_TRUE(frmExam.BookMark->userClick());
    log.clear();
    for (Ctl<CommandButton>* button : {&frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev, &frmExam.cmdnext}) {
        log.clear();
        EXPECT_TRUE(press(*button).isEmpty());
        EXPECT_EQ(log.take({"SELECT", "BookMark"}), 1);
        EXPECT_EQ(log.take({"from user_font"}), 0);
    }
    // The boxes and flags as the tables have them.
    EXPECT_EQ(where(), at(13, 3, 6));
    EXPECT_EQ(frmExam.BookMark->Value(), vbUnchecked);
    EXPECT_EQ(frmExam.chkBookMark->Value(), vbChecked);
    want[11] = {{}, 0, 1, 1, 1, 0};
    want[12] = {{}, 0, 1, 1, 1, 0};
    want[13] = {{}, 0, 1, 0, 0, 1};
    EXPECT_EQ(stored(), expected());

    // A size stored while the window is closed shows at its next load.
    unloadAllWindows();
    db.exec(QStringLiteral("UPDATE user_font SET font_size = 14;"));
    log.clear();
    open();
    EXPECT_EQ(log.take({"from user_font"}), 1);
    EXPECT_EQ(frmExam.lblAnswers(1)->FontSize(), 14);
}

TEST_F(ExamMoveTest, EachBookmarkBoxKeepsAtMostOneRowInItsOwnTable)
{
    sixQuestions();
    struct Case {
        bool examMode;
        Ctl<CheckBox> FrmExam::*box;
        Ctl<CheckBox> FrmExam::*hiddenBox;
        const char* table;
        const char* otherTable;
    };
    for (const Case& c : {Case{true, &FrmExam::BookMark, &FrmExam::chkBookMark, "BookMarkExam", "BookMark"},
                          Case{false, &FrmExam::chkBookMark, &FrmExam::BookMark, "BookMark", "BookMarkExam"}}) {
        SCOPED_TRACE(c.table);
        db.exec("DELETE FROM BookMark; DELETE FROM BookMarkExam; UPDATE QuestIds SET Bookmarked = 0;");
        // A bookmark of the other mode on the second question.
        db.exec(QStringLiteral("INSERT INTO %1 (QId) VALUES (12);").arg(c.otherTable));
        gblnExamMode = c.examMode;
        open();
        CheckBox* box = (frmExam.*c.box).peek();
        auto rows = [&](const char* table, int qid) {
            return count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = %2").arg(table).arg(qid));
        };

        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 1);
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 0);
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 1);
        EXPECT_EQ(rows(c.otherTable, 11), 0);

        press(frmExam.cmdnext);
        EXPECT_EQ(rows(c.table, 11), 1);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 11"), 1);
        // The next question's boxes come from the tables: the hidden one shows the other mode's.
        EXPECT_EQ(box->Value(), vbUnchecked);
        EXPECT_EQ((frmExam.*c.hiddenBox)->Value(), vbChecked);

        // Leaving it keeps that bookmark as it is and does not count it for this mode.
        press(frmExam.cmdPrev);
        EXPECT_EQ(rows(c.otherTable, 12), 1);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 12"), 0);
        EXPECT_EQ(box->Value(), vbChecked);

        // A bookmark taken off later is gone at once; the question stays in the bookmark filter.
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 0);
        press(frmExam.cmdnext);
        EXPECT_EQ(rows(c.table, 11), 0);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 11"), 1);

        // A box set by code writes nothing: a ticked box turned off for a question the table
        // holds twice leaves both rows.
        db.exec(QStringLiteral("INSERT INTO %1 (QId) VALUES (13); INSERT INTO %1 (QId) VALUES (13);"
                               "UPDATE QuestIds SET Bookmarked = (QId = 13);")
                    .arg(c.table));
        ASSERT_TRUE(box->userClick());
        gblnRevBookmark = true;
        frmExam.rev_bookmarkques();
        EXPECT_EQ(where(), at(13, 1, 1));
        EXPECT_EQ(box->Value(), vbUnchecked);
        EXPECT_EQ(rows(c.table, 13), 2);
        gblnRevBookmark = false;
        unloadAllWindows();
    }
}

// A question shown ticks each bookmark box as its table's rows for it are counted: exactly one
// row ticks the box, none or more than one leaves it unticked, whatever the other table holds.
TEST_F(ExamMoveTest, TheBoxesOfAQuestionShownAreTickedAsItsRowsAreCounted)
{
    sixQuestions();
    for (int examRows = 0; examRows <= 2; ++examRows) {
        for (int learnRows = 0; learnRows <= 2; ++learnRows) {
            SCOPED_TRACE(QStringLiteral("%1 exam rows, %2 lasting rows").arg(examRows).arg(learnRows).toStdString());
            db.exec(QStringLiteral("DELETE FROM BookMarkExam; DELETE FROM BookMark;"));
            for (int i = 0; i < examRows; ++i)
                db.exec(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (12);"));
            for (int i = 0; i < learnRows; ++i)
                db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (12);"));
            open();
            EXPECT_EQ(frmExam.BookMark->Value(), vbUnchecked);
            EXPECT_EQ(frmExam.chkBookMark->Value(), vbUnchecked);
            press(frmExam.cmdnext);
            EXPECT_EQ(where(), at(12, 2, 6));
            EXPECT_EQ(frmExam.BookMark->Value(), examRows == 1 ? vbChecked : vbUnchecked);
            EXPECT_EQ(frmExam.chkBookMark->Value(), learnRows == 1 ? vbChecked : vbUnchecked);
            // Shown again from the question after it, the same.
            press(frmExam.cmdnext);
            press(frmExam.cmdPrev);
            EXPECT_EQ(frmExam.BookMark->Value(), examRows == 1 ? vbChecked : vbUnchecked);
            EXPECT_EQ(frmExam.chkBookMark->Value(), learnRows == 1 ? vbChecked : vbUnchecked);
            unloadAllWindows();
        }
    }
}

// The options of one question are handed on to the next question of the same kind. An option
// chosen in both keeps its mark all the way (it is never seen without it, nor marked twice over);
// one chosen only in the question left loses it; one chosen only in the question shown gets it.
TEST_F(ExamMoveTest, AnOptionChosenInTheQuestionLeftAndInTheOneShownKeepsItsMark)
{
    struct Move {
        bool next;
        int qid;
        int steady;  // a control chosen in the question left and in the one shown, or 0
    };
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::vector<int>> chosen;  // the options chosen in questions 1 to 4
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"single choice", "S", {{2}, {2}, {1}, {}},
         {{false, 3, 0}, {false, 2, 0}, {false, 1, 2}, {true, 2, 2}, {true, 3, 0}, {true, 4, 0}}},
        {"multiple choice", "M", {{1, 3}, {3}, {2, 3}, {}},
         {{false, 3, 0}, {false, 2, 3}, {false, 1, 3}, {true, 2, 3}, {true, 3, 3}, {true, 4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool multiple = QString::fromLatin1(c.type) == "M";
        db.exec(QStringLiteral("DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds; DELETE FROM QuestIds;"
                               "DELETE FROM AnsSelected;"));
        for (int q = 1; q <= 4; ++q)
            addChoice(q, c.type, QStringLiteral("Question %1?").arg(q),
                      {{q * 10 + 1, "first", true}, {q * 10 + 2, "second", false}, {q * 10 + 3, "third", false}});
        addToTest({1, 2, 3, 4});
        open();
        for (int q = 1; q <= 4; ++q) {
            for (int option : c.chosen[(size_t)q - 1])
                ASSERT_TRUE(frmExam.lblAnswers(option)->userClick());
            ASSERT_EQ(chosenOnScreen(), c.chosen[(size_t)q - 1]);
            if (q < 4) {
                EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
            }
        }
        for (const Move& m : c.moves) {
            SCOPED_TRACE(m.qid);
            auto control = [&](int i) -> QWidget* {
                return multiple ? frmExam.chkAnswer(i)->widget() : frmExam.optAnswer(i)->widget();
            };
            auto* box = m.steady ? qobject_cast<QAbstractButton*>(control(m.steady)) : nullptr;
            int toggles = 0;
            QMetaObject::Connection watch;
            if (box)
                watch = QObject::connect(box, &QAbstractButton::toggled, [&toggles] { ++toggles; });
            EXPECT_TRUE(press(m.next ? frmExam.cmdnext : frmExam.cmdPrev).isEmpty());
            QObject::disconnect(watch);
            EXPECT_EQ(frmExam.lblQId->Caption(), QString::number(m.qid));
            EXPECT_EQ(chosenOnScreen(), c.chosen[(size_t)m.qid - 1]);
            if (box) {
                // The same option control, marked, and not once unmarked on the way.
                EXPECT_EQ(box, control(m.steady));
                EXPECT_TRUE(box->isChecked());
                EXPECT_EQ(toggles, 0);
            }
        }
        unloadAllWindows();
    }
}

// From a single-choice question to a multiple-choice one and back, by Next and by Previous, the
// question's text and the options' texts are taken over by the next question and only the option
// controls change kind; the panel's controls stand (and assistive tools read them) in the order
// of the column, as when it is loaded anew: the question, then each option and its text; each
// question shows its own texts and the options chosen in it.
TEST_F(ExamMoveTest, AChangeOfChoiceKindKeepsTheTextsAndTheColumnsOrder)
{
    struct Question {
        const char* type;
        int options;
        std::vector<int> chosen;
    };
    const Question questions[] = {{"S", 3, {3}}, {"M", 3, {1, 3}}, {"S", 2, {2}}, {"M", 4, {2}}, {"M", 4, {}}};
    for (int q = 1; q <= 5; ++q) {
        std::vector<Option> options;
        for (int i = 1; i <= questions[q - 1].options; ++i)
            options.push_back({q * 10 + i, QStringLiteral("Answer %1.%2").arg(q).arg(i), i == 1});
        addChoice(q, questions[q - 1].type, QStringLiteral("Question %1?").arg(q), options);
    }
    addToTest({1, 2, 3, 4, 5});
    open();
    auto column = [] {
        std::vector<QWidget*> shown;
        bool started = false;
        for (QObject* o : frmExam.fraQuestion->widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            started = started || w == frmExam.lblQuest(1)->widget();
            if (started && w && !w->isHidden())
                shown.push_back(w);
        }
        return shown;
    };
    auto texts = [] {
        std::vector<QWidget*> out;
        for (int i = 1; i <= frmExam.intAnsLbls; ++i)
            out.push_back(frmExam.lblAnswers(i)->widget());
        return out;
    };
    const int order[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
    for (size_t step = 0; step < std::size(order); ++step) {
        const int q = order[step];
        SCOPED_TRACE(step);
        const std::vector<QWidget*> textsBefore = texts();
        if (step > 0) {
            EXPECT_TRUE(press(q > order[step - 1] ? frmExam.cmdnext : frmExam.cmdPrev).isEmpty());
        }
        ASSERT_EQ(frmExam.lblQId->Caption(), QString::number(q));
        const Question& question = questions[q - 1];
        const bool multiple = QString::fromLatin1(question.type) == "M";
        const int n = question.options;
        ASSERT_EQ(frmExam.intAnsLbls, n);
        EXPECT_EQ(frmExam.lblQuest(1)->Caption(), QStringLiteral("Question %1?").arg(q));
        std::vector<QWidget*> expected{frmExam.lblQuest(1)->widget()};
        for (int i = 1; i <= n; ++i) {
            QWidget* box = multiple ? frmExam.chkAnswer(i)->widget() : frmExam.optAnswer(i)->widget();
            EXPECT_EQ(box->inherits("QCheckBox"), multiple);
            expected.push_back(box);
            expected.push_back(frmExam.lblAnswers(i)->widget());
            EXPECT_EQ(frmExam.lblAnswers(i)->Caption(), QStringLiteral("Answer %1.%2").arg(q).arg(i));
        }
        EXPECT_EQ(column(), expected);
        // The texts the question before showed show this question's, as many as both have.
        if (step > 0) {
            const std::vector<QWidget*> now = texts();
            for (size_t i = 0; i < std::min(now.size(), textsBefore.size()); ++i)
                EXPECT_EQ(now[i], textsBefore[i]) << "text " << i + 1;
        }
        // Answered on the way forward; shown as answered on the way back.
        if (step < 4) {
            EXPECT_TRUE(chosenOnScreen().empty());
            for (int option : question.chosen)
                ASSERT_TRUE(frmExam.lblAnswers(option)->userClick());
        }
        EXPECT_EQ(chosenOnScreen(), question.chosen);
    }
}

TEST_F(ExamMoveTest, OnlyTheChoiceTypesHaveASaveSoFar)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    for (const char* type : {"D", "SIM", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "UA", "s", ""}) {
        SCOPED_TRACE(type);
        frmExam.SaveAnswer(QString::fromLatin1(type));
        EXPECT_EQ(stored(), expected());
    }
    frmExam.SaveAnswer(QStringLiteral("S"));
    want[11] = {{112}, 1, 0, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

TEST_F(ExamMoveTest, AnsweringTheLastUnansweredQuestionEndsThePassOnIt)
{
    sixQuestions();
    db.exec("UPDATE QuestIds SET Attempted = 1 WHERE \"Index\" NOT IN (2, 5);");
    open();
    gblnRevUnans = true;
    frmExam.rev_unansques();
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
    EXPECT_EQ(where(), at(15, 2, 2));

    // Answered, the question leaves the pass: Next steps back one position per message, from
    // index 5 down to 2, to the nearest unanswered question, still counted from 1.
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    EXPECT_EQ(press(frmExam.cmdnext), lastQuestion(4));
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 15"), 152);
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(press(frmExam.cmdPrev), firstQuestion());
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_TRUE(frmExam.cmdnext->Enabled());

    // The last unanswered question answered too: one message, and the move ends on it.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    EXPECT_EQ(press(frmExam.cmdnext), lastQuestion());
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_EQ(chosenOnScreen(), (std::vector<int>{1}));
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 12"), 121);
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Attempted = 0"), 0);
    EXPECT_EQ(press(frmExam.cmdPrev), firstQuestion());
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_FALSE(frmExam.cmdPrev->Enabled());
    EXPECT_TRUE(gblnRevUnans);
}

TEST_F(ExamMoveTest, AnEmptyListEndsEachMoveAfterOneMessage)
{
    open();
    EXPECT_EQ(press(frmExam.cmdnext), lastQuestion());
    EXPECT_EQ(press(frmExam.cmdPrev), firstQuestion());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
}

TEST_F(ExamMoveTest, AStarterOverAnEmptyFilterSaysSoAndTheNextMoveIsUnfiltered)
{
    sixQuestions();
    struct Case {
        bool* flag;
        void (FrmExam::*start)();
        const char* message;
    };
    for (const Case& c : {Case{&gblnRevBookmark, &FrmExam::rev_bookmarkques, "Bookmarked questions are not available"},
                          Case{&gblnRevUnans, &FrmExam::rev_unansques, "Unanswered questions are not available"},
                          Case{&gblnRevIncorrect, &FrmExam::rev_incorrectques, "Incorrect questions are not available"}}) {
        SCOPED_TRACE(c.message);
        // Every question answered, right, and none bookmarked.
        db.exec("UPDATE QuestIds SET Attempted = 1, Incorrect = 0, Bookmarked = 0;");
        open();
        ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
        press(frmExam.cmdnext);
        msgboxscript::clearShown();
        *c.flag = true;
        (frmExam.*c.start)();
        EXPECT_EQ(prompts(), QStringList{c.message});
        EXPECT_EQ(lastMessage().icon, 0);
        EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
        EXPECT_EQ(lastMessage().title, "Trivane");
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(where(), at(12, 2, 6));
        EXPECT_EQ(frmExam.intAnsLbls, 3);
        EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
        EXPECT_EQ(where(), at(13, 3, 6));
        unloadAllWindows();
    }
}

TEST_F(ExamMoveTest, MovesInTheReadOnlyModesWriteNoAnswer)
{
    sixQuestions();
    db.exec("INSERT INTO AnsSelected VALUES (11, 111); INSERT INTO AnsSelected VALUES (12, 122);"
            "UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId IN (11, 12);"
            "UPDATE QuestIds SET Incorrect = 1 WHERE QId = 15;");
    const QString before = stored();
    struct Case {
        const char* name;
        bool* flag;
        std::vector<int> qids;
    };
    for (const Case& c : {Case{"saved result", &gblnSavedResRev, {11, 12, 13, 14, 15, 16}},
                          Case{"after grading", &gblnRevAfterGrade, {11, 12, 15}}}) {
        SCOPED_TRACE(c.name);
        *c.flag = true;
        open();
        if (gblnRevAfterGrade)
            frmExam.rev_incorrectques();
        const int n = (int)c.qids.size();
        // The correct options are marked chosen on screen: a save would store them.
        EXPECT_EQ(chosenOnScreen(), (std::vector<int>{2}));
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(where(), at(c.qids[k], k + 1, n));
            EXPECT_EQ(press(frmExam.cmdnext), k + 1 < n ? QStringList() : lastQuestion());
            EXPECT_EQ(stored(), before);
        }
        for (int k = n - 1; k >= 0; --k) {
            EXPECT_EQ(where(), at(c.qids[k], k + 1, n));
            EXPECT_EQ(press(frmExam.cmdPrev), k > 0 ? QStringList() : firstQuestion());
            EXPECT_EQ(stored(), before);
        }
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

TEST_F(ExamMoveTest, ATestEndedWhileTheEndOfListMessageWaitsIsNotOpenedAgain)
{
    sixQuestions();
    open();
    for (int k = 0; k < 5; ++k)
        press(frmExam.cmdnext);
    ASSERT_EQ(where(), at(16, 6, 6));
    // The test ends while the message is on screen, as the countdown ends it at the time-out.
    msgboxscript::answerWith([](const ShownMessage&) {
        msgboxscript::answer(vbYes);
        rt::Unload(frmExam);
        return (int)vbOK;
    });
    QStringList shown = press(frmExam.cmdnext);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Do you want to end the exam", "You are at the last question"}));
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 6);
}

TEST_F(ExamMoveTest, AMoveTakesThePanelsBackToTheTopAndEndsShowAns)
{
    sixQuestions();
    open();
    for (Ctl<CommandButton>* button : {&frmExam.cmdnext, &frmExam.cmdPrev}) {
        frmExam.vsbQuestion->setValue(720);
        frmExam.VScFillType1->setValue(360);
        frmExam.HScTestletQus->setValue(360);
        frmExam.cmdShowAns->setBackColor(vbWhite);
        press(*button);
        EXPECT_EQ(frmExam.vsbQuestion->Value(), 0);
        EXPECT_EQ(frmExam.VScFillType1->Value(), 0);
        EXPECT_EQ(frmExam.HScTestletQus->Value(), 0);
        EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    }
}

TEST_F(ExamMoveTest, KillingTheProgramRightAfterANextLosesNoAnswer)
{
    sixQuestions();
    gblnExamMode = true;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The program: a connection of its own to the database file, a candidate answering and
        // moving on, then nothing until it is killed.
        close(ready[0]);
        int status = 0;
        try {
            std::unique_ptr<Connection> own = Connection::open(db.path());
            gconODBC = own.get();
            open();
            const bool done = frmExam.lblAnswers(2)->userClick() && frmExam.BookMark->userClick() &&
                              frmExam.cmdnext->userClick() && frmExam.lblAnswers(1)->userClick() &&
                              frmExam.lblAnswers(3)->userClick() && frmExam.cmdnext->userClick() &&
                              frmExam.lblAnswers(2)->userClick() && frmExam.cmdnext->userClick();
            status = done && msgboxscript::shown().empty() ? 0 : 1;
        } catch (...) {
            status = 2;
        }
        if (status != 0)
            _exit(status);
        const char go = 'k';
        if (write(ready[1], &go, 1) != 1)
            _exit(3);
        for (;;)
            pause();
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char got = 0;
    // A watchdog, not a timing: a child that never gets there must not hang the suite.
    const bool reached = poll(&wait, 1, 120000) == 1 && read(ready[0], &got, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(reached) << "the child stopped with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // What a restarted program finds: every answer given before the last move.
    std::unique_ptr<Connection> reopened = Connection::open(db.path());
    want[11] = {{112}, 1, 0, 1, 1, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    want[13] = {{132}, 1, 1, 0, 0, 0};
    EXPECT_EQ(storedIn(*reopened), expected());
}


TEST_F(ExamMoveTest, ASaveWhoseTransactionCannotBeginIsReportedAndWritesNothing)
{
    sixQuestions();
    gblnExamMode = true;
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    ASSERT_TRUE(frmExam.BookMark->userClick());
    const QString before = stored();
    {
        RefusedBegin refused(db.db());
        EXPECT_EQ(press(frmExam.cmdnext), QStringList{"Run-time error '3146':\r\n\r\nnot authorized"});
        EXPECT_EQ(stored(), before);
        // The candidate stays on the question, with the answer and the bookmark as given.
        EXPECT_EQ(where(), at(11, 1, 6));
        EXPECT_EQ(chosenOnScreen(), (std::vector<int>{2}));
        EXPECT_EQ(frmExam.BookMark->Value(), vbChecked);
        EXPECT_FALSE(db.db().inTransaction());
    }
    // Once the database takes writes again, the next move stores them.
    EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
    EXPECT_EQ(where(), at(12, 2, 6));
    want[11] = {{112}, 1, 0, 1, 1, 0};
    EXPECT_EQ(stored(), expected());
}

}  // namespace
