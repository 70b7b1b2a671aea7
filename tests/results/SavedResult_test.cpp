// Reopening a saved result without any window: a result file read line by line into the
// question list and the answer tables, the scores and verdicts the file does not keep derived
// again, and files that cannot be reopened refused whole before anything is written.
#include "results/ResultFile.h"
#include "results/SavedResult.h"
#include "runtime/RtError.h"
#include "shell/Module1State.h"
#include "support/Bank.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A small bank with rows of every type whose answer columns the replay writes.
void makeBank(TestDb& t)
{
    // Questions 1 to 14 each carry a type the replay handles. Question 99 is a DT question the
    // legacy file never names; its row is preset to AnsRnd 4 and AnsSel 1, so the tests can see an
    // unnamed question's choice cleared. Rows with AnsCtlVisible or CtlVisible 0 are the hidden
    // ones the refusal tests name: DT item 3, DT1 item 2 and F1 blank 3. Testlet sub-question 1 is
    // single answer with option 1 correct. Sub-question 2 is multiple answer with options 3 and 4
    // correct and option 5 wrong. Node 1 is the heading above nodes 10 and 20.
    t.exec(R"(
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES
  (1, 'q', 'S', 1), (2, 'q', 'DT', 1), (3, 'q', 'S', 1), (4, 'q', 'M', 1), (5, 'q', 'F1', 1), (6, 'q', 'F2', 1),
  (7, 'q', 'HS', 1), (8, 'q', 'HS', 1), (9, 'q', 'TW', 1), (10, 'q', 'TL', 1), (11, 'q', 'SML', 1),
  (12, 'q', 'SIM', 1), (13, 'q', 'D', 1), (14, 'q', 'DT1', 1), (99, 'q', 'DT', 1);
INSERT INTO dragdroptype (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES
  (2, 1, 1, 2, 0, 0), (2, 2, 1, 1, 0, 0), (2, 3, 0, 0, 0, 0), (99, 1, 1, 1, 4, 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES
  (14, 1, 1, 1, 0, 0), (14, 2, 0, 0, 5, 5);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES
  (5, 1, 'router', 1, 'old'), (5, 2, '10:30', 1, NULL), (5, 3, 'hidden', 0, NULL), (5, 4, 'x', 1, NULL);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (6, 1, 'caf', 1, NULL);
INSERT INTO ImgCoord (Qid, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES
  (7, 'Image', 100, 100, 500, 500), (8, 'Image', 100, 100, 500, 500);
INSERT INTO Answers ("Index", QId, Answer, CorrectAns) VALUES
  (11, 1, 'a', 1), (12, 1, 'b', 0), (13, 1, 'c', 0), (14, 1, 'd', 0), (31, 3, 'a', 1), (32, 3, 'b', 0),
  (41, 4, 'a', 1), (42, 4, 'b', 1);
INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES (9, 1, 0, 'Layers'), (9, 10, 1, 'Transport'),
  (9, 20, 1, 'Network');
INSERT INTO NodeAns (Qid, AnsId, LinkNodeid) VALUES (9, 1, 10), (9, 2, 20);
INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (10, 2);
INSERT INTO Testlet_ScsubQus (SubQid, subqtype, Qid, score) VALUES (1, 'S', 10, 0), (2, 'M', 10, 1);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, CorrectAns, AnsSel) VALUES
  (10, 1, 1, 1, 0), (10, 1, 2, 0, 0), (10, 2, 3, 1, 0), (10, 2, 4, 1, 0), (10, 2, 5, 0, 0);
INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (11, 1);
INSERT INTO Simlet_SubQus (Qid, SubQid, SQtype, Score) VALUES (11, 1, 'M', 0);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, CorrectAns, AnsSel) VALUES (11, 1, 1, 1, 0), (11, 1, 2, 1, 0);
INSERT INTO Simulator_commands ("Index", QId, Command, CmdTyped) VALUES (121, 12, 'enable', 0), (122, 12, 'conf t', 0);
INSERT INTO DragNDrop ("Index", QId, AnsSel, AnsRand) VALUES (131, 13, 0, 0), (132, 13, 0, 0);
)");
}

// A file as the program wrote them before values were escaped, in the two label forms, with
// the lines a reader skips: "answer:" lines, a line of no key, empty lines, an empty "anssel:",
// a fill-in answer holding a colon, a hotspot block that stops before its picture, and a
// typed text in the Latin-1 form older files were written in.
const QByteArray kLegacyFile =
    "qid : 1\r\n"
    "qtype : S\r\n"
    "ansid : 12\r\n"
    "ansid:11\r\n"
    "ansid : 14\r\n"
    "ansid : 13\r\n"
    "selansid : 11\r\n"
    "\r\n"
    "qid : 2\r\n"
    "qtype : DT\r\n"
    "ansid : 1\r\n"
    "ansrand : 3\r\n"
    "anssel : 2\r\n"
    "ansid : 2\r\n"
    "ansrand : 1\r\n"
    "anssel : 1x\r\n"
    "qid : 3\r\n"
    "qtype : S\r\n"
    "ansid : 31\r\n"
    "ansid : 32\r\n"
    "qid : 4\r\n"
    "qtype : M\r\n"
    "ansid : 41\r\n"
    "selansid : 41\r\n"
    "selansid:42\r\n"
    "qid : 5\r\n"
    "qtype : F1\r\n"
    "ansid:1\r\n"
    "answer:router\r\n"
    "anssel:Router\r\n"
    "ansid:2\r\n"
    "answer:10:30\r\n"
    "anssel:10:30\r\n"
    "ansid:4\r\n"
    "answer:x\r\n"
    "anssel:\r\n"
    "qid : 6\r\n"
    "qtype : F2\r\n"
    "ansid:1\r\n"
    "anssel:caf\xe9\r\n"
    "qid : 7\r\n"
    "qtype : HS\r\n"
    "Name:Pichsicon\r\n"
    "Type:PictureBox\r\n"
    "Top:100\r\n"
    "Left:500\r\n"
    "Width:240\r\n"
    "Height:240\r\n"
    "Path:Imageicon.jpg\r\n"
    "qid : 8\r\n"
    "qtype : HS\r\n"
    "Name:Pichsicon\r\n"
    "Top:300\r\n"
    "some note the reader does not know\r\n"
    "qid : 9\r\n"
    "qtype : TW\r\n"
    "ansid:1\r\n"
    "linknodeid:10\r\n"
    "qid : 10\r\n"
    "qtype : TL\r\n"
    "ansid:1\r\n"
    "scsubqid:1\r\n"
    "anssel:1\r\n"
    "ansid:2\r\n"
    "scsubqid:1\r\n"
    "anssel:0\r\n"
    "ansid:3\r\n"
    "scsubqid:2\r\n"
    "anssel:3\r\n"
    "ansid:4\r\n"
    "scsubqid:2\r\n"
    "anssel:0\r\n"
    "qid : 11\r\n"
    "qtype : SML\r\n"
    "ansid:1\r\n"
    "simsubqid:1\r\n"
    "anssel:1\r\n"
    "ansid:2\r\n"
    "simsubqid:1\r\n"
    "anssel:2\r\n"
    "qid : 12\r\n"
    "qtype : SIM\r\n"
    "ansid : 122\r\n"
    "qid : 13\r\n"
    "qtype : D\r\n"
    "ansid : 131\r\n"
    "ansrand : 2\r\n"
    "anssel : 131\r\n"
    "ansid : 132\r\n"
    "ansrand : 1\r\n"
    "anssel : \r\n"
    "qid : 14\r\n"
    "qtype : DT1\r\n"
    "ansid:1\r\n"
    "ansrand:2\r\n"
    "anssel:-1\r\n";

// Each named result file is refused with its reason, and nothing of it is read.
struct UnreadableCase {
    // The name as passed to readResultFile, without the ".erf" that the messages add.
    QString name;
    // The exact text that Unreadable::why() must return for that name.
    QString reason;
};

// Taking the array by reference keeps its size N, so callers pass a braced array and every entry
// is checked; the SCOPED_TRACE tells which name failed.
template <std::size_t N>
void expectUnreadable(const UnreadableCase (&cases)[N])
{
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            // Only SavedResult::Unreadable is caught here; any other exception leaves the loop and
            // gtest reports it as a failure of the whole test.
            SavedResult::readResultFile(c.name);
            ADD_FAILURE() << "read";
        } catch (const SavedResult::Unreadable& e) {
            EXPECT_EQ(e.why(), c.reason);
        }
    }
}

// Each test gets a fresh TestDb whose folder becomes the program folder, so the "results" paths
// below resolve under that directory.
class SavedResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is global state in Module1: it is set before the bank rows go in and
        // cleared again in TearDown.
        Module1::setProgramFolder(t.dir());
        makeBank(t);
    }
    // Clearing it to an empty string keeps the setting from outliving this fixture's folder.
    void TearDown() override { Module1::setProgramFolder(QString()); }

    // Every row of a statement, its fields joined by "|" (a null field shows as "null").
    QStringList rows(const QString& sql) { return bank::rows(t, sql); }
    // Everything a reopening writes, table by table.
    QStringList state()
    {
        // Each entry pairs a query with its rows, so a failed comparison of two snapshots names
        // the table that differs. The list covers every table a reopening writes, read in a fixed
        // order with ORDER BY wherever the rows have a key to sort on.
        QStringList out;
        for (const char* sql : {
                 "SELECT Index, QId, Attempted, Incorrect, Bookmarked FROM QuestIds ORDER BY Index",
                 "SELECT Index, AnsId, Qid FROM AnsIds ORDER BY Index",
                 "SELECT QId, Answer FROM AnsSelected ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType1 ORDER BY rowid",
                 "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType2 ORDER BY rowid",
                 "SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor FROM HsIconCoord",
                 "SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY rowid",
                 "SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY rowid",
                 "SELECT Qid, SubQid, score FROM Testlet_ScsubQus ORDER BY rowid",
                 "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY rowid",
                 "SELECT Qid, SubQid, Score FROM Simlet_SubQus ORDER BY rowid",
                 "SELECT Index, CmdTyped FROM Simulator_commands ORDER BY Index",
                 "SELECT Index, AnsRand, AnsSel FROM DragNDrop ORDER BY Index",
             })
            out << QString::fromLatin1(sql) + " => " + rows(QString::fromLatin1(sql)).join(" ; ");
        return out;
    }
    // With the file name "r", every message reads "r.erf". parse is evaluated before replay
    // receives its result, so a refusal thrown by parse leaves every table untouched.
    void reopen(const QByteArray& content) { SavedResult::replay(t.db(), SavedResult::parse(content, "r")); }
    // Reopening the content is refused for the reason given, and every table is as it was.
    void expectRefusedUnchanged(const QByteArray& content, const QString& reason)
    {
        // The snapshot is taken before the attempt. A reopening that wrongly succeeds is reported
        // and is still compared, so its writes show up too.
        const QStringList before = state();
        try {
            reopen(content);
            ADD_FAILURE() << "replayed";
        } catch (const SavedResult::Unreadable& e) {
            EXPECT_EQ(e.why(), reason);
        }
        // The tables must match even when the refusal comes from the last line of the file, which
        // shows that nothing partial was written.
        EXPECT_EQ(state(), before);
    }
    // Writes "<name>.erf" inside the results folder, creating the folder first; the tests then
    // pass readResultFile the bare name.
    void writeResult(const QString& name, const QByteArray& content)
    {
        QDir().mkpath(t.dir() + "/results");
        QFile f(t.dir() + "/results/" + name + ".erf");
        // ASSERT_TRUE in a void helper returns only from this helper, but the failed open is still
        // recorded as fatal for the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Constructed before SetUp runs, so t.dir() is ready when SetUp uses it.
    TestDb t;
};

TEST_F(SavedResultTest, AHandWrittenFileIsReplayedLineByLine)
{
    // The state of an earlier test, which the reopening replaces everywhere in the bank.
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted, Incorrect) VALUES (1, 99, 1, 1);"
           "INSERT INTO AnsSelected VALUES (99, 7);"
           "INSERT INTO HsIconCoord (QID, CtlTop, CtlLeft, AnsCor) VALUES (99, 1, 1, 1);"
           "INSERT INTO TvwAnsSelected VALUES (99, 1, 1);"
           "UPDATE Testlet_ScsubQus SET score = 1; UPDATE Simulator_commands SET CmdTyped = 1 WHERE \"Index\" = 121;");
    // The preset rows of question 99, the testlet scores set to 1 and command 121 marked typed
    // must all be gone or reset after this one call.
    reopen(kLegacyFile);

    // Every question of the file gets one QuestIds row, with Index following file order from 1 to
    // 14 and Attempted, Incorrect and Bookmarked all 0; question 99's preset row is gone. In
    // AnsIds, the DT question's two ansid lines use up positions 5 and 6 without a row there, so
    // question 3's options get 7 and 8. Question 4's selansid lines take no position, which leaves
    // it only 9.
    EXPECT_EQ(rows("SELECT Index, QId, Attempted, Incorrect, Bookmarked FROM QuestIds ORDER BY Index"),
              QStringList({"1|1|0|0|0", "2|2|0|0|0", "3|3|0|0|0", "4|4|0|0|0", "5|5|0|0|0", "6|6|0|0|0", "7|7|0|0|0",
                           "8|8|0|0|0", "9|9|0|0|0", "10|10|0|0|0", "11|11|0|0|0", "12|12|0|0|0", "13|13|0|0|0",
                           "14|14|0|0|0"}));
    // The option positions run through the whole file: the DT question's two items come
    // between the first question's options and the second's.
    EXPECT_EQ(rows("SELECT Index, AnsId, Qid FROM AnsIds ORDER BY Index"),
              QStringList({"1|12|1", "2|11|1", "3|14|1", "4|13|1", "7|31|3", "8|32|3", "9|41|4"}));
    // Only "selansid" lines fill AnsSelected: 11 for question 1, and 41 and 42 for question 4.
    // Question 3 names options but chooses none, and question 99's row 7 is removed. The spaced
    // form "selansid : " and the unspaced "selansid:" read alike.
    EXPECT_EQ(rows("SELECT QId, Answer FROM AnsSelected ORDER BY rowid"), QStringList({"1|11", "4|41", "4|42"}));
    // The row of another question loses its choice too.
    EXPECT_EQ(rows("SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype ORDER BY rowid"),
              QStringList({"2|1|3|2", "2|2|1|1", "2|3|0|0", "99|1|0|0"}));
    // Named item 1 takes ansrand 2 and anssel -1 as written, the negative choice included. Item 2,
    // hidden and not named, has the bank's 5 and 5 reset to 0 and 0.
    EXPECT_EQ(rows("SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 ORDER BY rowid"),
              QStringList({"14|1|2|-1", "14|2|0|0"}));
    // The typed text keeps its colon; an empty "anssel:" is an empty text, not null; a blank
    // the file does not name stays null.
    EXPECT_EQ(rows("SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType1 ORDER BY rowid"),
              QStringList({"5|1|Router", "5|2|10:30", "5|3|null", "5|4|"}));
    // This file holds no UTF-8 sequence of more than one byte, so it is read in the older code
    // page and question 6's typed text comes back as the accented word expected here.
    EXPECT_EQ(rows("SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType2 ORDER BY rowid"),
              QStringList({QString::fromUtf8("6|1|caf\u00e9")}));
    // One marker: the block that stops before its picture restores none. Its place is on the
    // zone's right edge, which counts as inside.
    EXPECT_EQ(rows("SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor FROM HsIconCoord"),
              QStringList({"Pichsicon|PictureBox|100|500|240|240|7|Imageicon.jpg|1"}));
    // Question 99's HsIconCoord row is gone as well, and question 8's block, with an unknown line
    // and no Path, adds no marker. In TvwAnsSelected, question 9's answer 1 placed under node 10
    // replaces the preset row 99|1|1.
    EXPECT_EQ(rows("SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected"), QStringList({"9|10|1"}));
    // Options named together with a scsubqid take the anssel of their block; option 5 is never
    // named and stays 0.
    EXPECT_EQ(rows("SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY rowid"),
              QStringList({"10|1|1|1", "10|1|2|0", "10|2|3|3", "10|2|4|0", "10|2|5|0"}));
    // Scores are worked out, not read. Sub-question 1 is single answer and its correct option 1
    // was chosen, so it scores 1. Sub-question 2 needs options 3 and 4, but only 3 was chosen, so
    // it scores 0 and replaces the 1 preset above.
    EXPECT_EQ(rows("SELECT Qid, SubQid, score FROM Testlet_ScsubQus ORDER BY rowid"), QStringList({"10|1|1", "10|2|0"}));
    EXPECT_EQ(rows("SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY rowid"),
              QStringList({"11|1|1|1", "11|1|2|2"}));
    // Both correct options of simlet sub-question 1 were chosen (anssel 1 and 2), so its Score
    // becomes 1.
    EXPECT_EQ(rows("SELECT Qid, SubQid, Score FROM Simlet_SubQus"), QStringList({"11|1|1"}));
    // Each SIM "ansid" names a command as typed: 122 becomes 1, while 121, preset to 1 and not
    // named, goes back to 0.
    EXPECT_EQ(rows("SELECT Index, CmdTyped FROM Simulator_commands ORDER BY Index"), QStringList({"121|0", "122|1"}));
    // Item 131 keeps its choice 131. Item 132's empty "anssel : " gives 0 here, whereas an empty
    // fill-in text stays an empty string.
    EXPECT_EQ(rows("SELECT Index, AnsRand, AnsSel FROM DragNDrop ORDER BY Index"), QStringList({"131|2|131", "132|1|0"}));
}

TEST_F(SavedResultTest, ReopeningTheSameResultTwiceGivesTheSameTables)
{
    reopen(kLegacyFile);
    const QStringList first = state();
    // A reopening replaces rather than merges: the changed text and the extra AnsSelected row made
    // between the two calls are both undone, so the second snapshot equals the first.
    t.exec("UPDATE FillNBlankType1 SET AnsSel = 'changed'; INSERT INTO AnsSelected VALUES (3, 31);");
    reopen(kLegacyFile);
    EXPECT_EQ(state(), first);
}

TEST_F(SavedResultTest, SubQuestionScoresAndMarkerVerdictsAreDerivedFromTheRestoredRows)
{
    // Each case reopens one file and reads back the three derived values as comma-joined strings;
    // an empty string means the table has no row.
    struct Case {
        const char* what;
        QByteArray lines;
        QString testletScores;  // sub-question 1 (single answer), 2 (multiple answer)
        QString simletScore;
        // AnsCor of the restored marker, or empty when the case writes no marker block.
        QString markerInZone;
    };
    // Builds a testlet block that names options 1 and 2 under sub-question 1 and options 3 and 4
    // under sub-question 2. Each argument is that option's anssel: the option's own id marks it
    // chosen and 0 leaves it unchosen. For example, testlet(1, 0, 3, 4) chooses options 1, 3 and
    // 4.
    const auto testlet = [](int first, int second, int third, int fourth) {
        return QByteArray("qid : 10\r\nqtype : TL\r\n") +
               QStringLiteral("ansid:1\r\nscsubqid:1\r\nanssel:%1\r\nansid:2\r\nscsubqid:1\r\nanssel:%2\r\n"
                              "ansid:3\r\nscsubqid:2\r\nanssel:%3\r\nansid:4\r\nscsubqid:2\r\nanssel:%4\r\n")
                   .arg(first)
                   .arg(second)
                   .arg(third)
                   .arg(fourth)
                   .toUtf8();
    };
    // Takes Top and Left as text, so fractional places such as 99.5 and 500.5 can be written.
    // Question 7's zone in ImgCoord is 100, 100, 500, 500.
    const auto marker = [](const char* top, const char* left) {
        return QByteArray("qid : 7\r\nqtype : HS\r\nName:Pichsicon\r\nType:PictureBox\r\nTop:") + top + "\r\nLeft:" + left +
               "\r\nWidth:240\r\nHeight:240\r\nPath:Imageicon.jpg\r\n";
    };
    // The cases place Top and Left at 100 and at 500 inside the zone, and 99.5 in Top or 500.5 in
    // Left outside it. A single answer still scores 1 when a wrong option is chosen beside the
    // right one, but a multiple answer scores 0 once a wrong option joins. The simlet case writes
    // no testlet block, and both testlet scores read 0.
    const Case cases[] = {
        {"the right options", testlet(1, 0, 3, 4) + marker("100", "100"), "1,1", "0", "1"},
        {"the wrong single option, one of two multiple", testlet(0, 2, 3, 0) + marker("500", "500"), "0,0", "0", "1"},
        {"nothing chosen scores nothing", testlet(0, 0, 0, 0) + marker("99.5", "300"), "0,0", "0", "0"},
        {"a second option beside the right single one", testlet(1, 2, 3, 4) + marker("300", "500.5"), "1,1", "0", "0"},
        {"a wrong option beside the right multiple ones", testlet(1, 0, 3, 4) + "ansid:5\r\nscsubqid:2\r\nanssel:5\r\n",
         "1,0", "0", ""},
        {"a simlet with both correct options",
         QByteArray("qid : 11\r\nqtype : SML\r\nansid:1\r\nsimsubqid:1\r\nanssel:1\r\nansid:2\r\nsimsubqid:1\r\nanssel:2\r\n"),
         "0,0", "1", ""},
    };
    // Each reopen replaces the previous case's rows, so the cases need no cleanup between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen(c.lines);
        EXPECT_EQ(rows("SELECT score FROM Testlet_ScsubQus ORDER BY SubQid").join(','), c.testletScores);
        EXPECT_EQ(rows("SELECT Score FROM Simlet_SubQus").join(','), c.simletScore);
        EXPECT_EQ(rows("SELECT AnsCor FROM HsIconCoord").join(','), c.markerInZone);
    }

    // A single answer is judged by its correct option of the lowest id, the first one shown.
    t.exec("UPDATE Testlet_ScAns SET CorrectAns = 1 WHERE SubQid = 1;");
    // Worked: with options 1 and 2 both marked correct, testlet(0, 2, 0, 0) chooses only option 2
    // and scores 0, and testlet(1, 0, 0, 0) chooses only option 1 and scores 1.
    reopen(testlet(0, 2, 0, 0));
    EXPECT_EQ(rows("SELECT score FROM Testlet_ScsubQus ORDER BY SubQid").join(','), "0,0");
    reopen(testlet(1, 0, 0, 0));
    EXPECT_EQ(rows("SELECT score FROM Testlet_ScsubQus ORDER BY SubQid").join(','), "1,0");

    // A marker of a question without a zone is outside it; a sub-question of another kind is
    // never scored.
    t.exec("DELETE FROM ImgCoord; UPDATE Testlet_ScsubQus SET subqtype = 'X' WHERE SubQid = 1;");
    // Option 1 is correct and chosen, yet sub-question 1, now of type 'X', scores 0. With ImgCoord
    // emptied, a marker at 200, 200, inside the old zone, gets AnsCor 0.
    reopen(testlet(1, 0, 0, 0) + marker("200", "200"));
    EXPECT_EQ(rows("SELECT score FROM Testlet_ScsubQus ORDER BY SubQid").join(','), "0,0");
    EXPECT_EQ(rows("SELECT AnsCor FROM HsIconCoord").join(','), "0");
}

TEST_F(SavedResultTest, AFileThatIsNotSoundIsRefusedWholeWithItsReason)
{
    struct Case {
        const char* what;
        QByteArray content;
        QString reason;
    };
    // Messages number lines from 1 and count empty lines. A carriage return without a line feed is
    // refused wherever it stands, even at the very end, while a last line with no line end at all
    // is reported as cut off. NUL bytes make the file "not a result file", with no line number.
    // Text with no "qid" line at all "holds no question".
    const Case cases[] = {
        {"empty", "", "The result file \"r.erf\" is empty."},
        {"cut off in its last line", "qid : 1\r\nqtype : S\r\nansid : 1", "The result file \"r.erf\" is incomplete: its last line is cut off."},
        {"lines ended by a carriage return alone", "qid : 1\rqtype : S\ransid : 11\r",
         "The result file \"r.erf\" is damaged at line 1: the line ends in a carriage return without a line feed."},
        {"one line ended by a carriage return alone", "qid : 1\r\nqtype : S\r\nansid : 11\rselansid : 11\r\n",
         "The result file \"r.erf\" is damaged at line 3: the line ends in a carriage return without a line feed."},
        {"the last line ended by a carriage return alone", "qid : 1\r\nqtype : S\r\nansid : 11\r",
         "The result file \"r.erf\" is damaged at line 3: the line ends in a carriage return without a line feed."},
        {"binary", QByteArray("qid : 1\r\n\0\0\0\r\n", 14), "The result file \"r.erf\" is not a result file."},
        {"no question", "hello\r\nworld\r\n", "The result file \"r.erf\" holds no question."},
        {"a row before the first question", "ansid : 1\r\nqid : 1\r\n",
         "The result file \"r.erf\" is damaged at line 1: the file does not begin with a question."},
        {"a question id that is no number", "qid : 1\r\nqtype : S\r\nqid : two\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"qid\" holds \"two\" where a whole number belongs."},
        {"an id out of range", "qid : 1\r\nqtype : S\r\nansid : 40000\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"ansid\" holds \"40000\" where a whole number belongs."},
        {"a marker place that is no number", "qid : 7\r\nqtype : HS\r\nTop:left\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"Top\" holds \"left\" where a number belongs."},
        {"a line without a value", "qid : 1\r\nqtype : S\r\nselansid 3\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"selansid\" has no value."},
        {"a choice out of range", "qid : 2\r\nqtype : DT\r\nansid : 1\r\nanssel : 99999\r\n",
         "The result file \"r.erf\" is damaged at line 4: \"anssel\" holds \"99999\", a number out of range."},
        // A value is quoted with every character that would show as nothing written as its
        // escape, and no further than its first 40 characters.
        {"a line end turned into a byte the older code page leaves unassigned", "qid : 1\r\nqtype : S\r\nansid : 11\x8D\n",
         "The result file \"r.erf\" is damaged at line 3: \"ansid\" holds \"11\\x8D\" where a whole number belongs."},
        {"characters that show as nothing, a backslash and a letter of UTF-8 text",
         "qid : 1\r\nqtype : S\r\nansid : 1\xe2\x80\x8b" "2\\3\x01" "4\xf3\xa0\x80\x81\xe2\x80\xa8\xc3\xbc\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"ansid\" holds \"1\\u200B2\\\\3\\x014\\U000E0001\\u2028\xc3\xbc\" "
         "where a whole number belongs."},
        {"a value of 40 characters", "qid : 7\r\nqtype : HS\r\nTop:" + QByteArray(39, '1') + "x\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"Top\" holds \"" + QString(39, '1') + "x\" where a number belongs."},
        {"a value of 41 characters", "qid : 7\r\nqtype : HS\r\nTop:" + QByteArray(40, '1') + "x\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"Top\" holds \"" + QString(40, '1') +
             "...\" (the first 40 of 41 characters) where a number belongs."},
        {"a marker place longer than any number the writer writes", "qid : 7\r\nqtype : HS\r\nTop:0." + QByteArray(400, '0') + "1\r\n",
         "The result file \"r.erf\" is damaged at line 3: \"Top\" holds \"0." + QString(38, '0') +
             "...\" (the first 40 of 403 characters) where a number belongs."},
        {"a long choice", "qid : 2\r\nqtype : DT\r\nansid : 1\r\nanssel : 99999%2x" + QByteArray(1234, '0') + "\r\n",
         "The result file \"r.erf\" is damaged at line 4: \"anssel\" holds \"99999%2x" + QString(32, '0') +
             "...\" (the first 40 of 1,242 characters), a number out of range."},
    };
    // Worked quoting: a value of 40 characters is shown whole, and one of 41 shows its first 40,
    // then "...", then the total. "0." plus 400 zeros and a "1" is 403 characters, quoted as "0."
    // and 38 zeros. "99999%2x" plus 1,234 zeros is 1,242 characters, quoted as those 8 and 32
    // zeros, with the count grouped by a comma. An id of 40000 fails as no whole number, while an
    // anssel of 99999 fails as out of range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Only parse runs here, so these cases check the file text alone, with no tables to
            // compare.
            SavedResult::parse(c.content, "r");
            ADD_FAILURE() << "accepted";
        } catch (const SavedResult::Unreadable& e) {
            EXPECT_EQ(e.why(), c.reason);
        }
    }
    // A typed text is a text, whatever it looks like.
    EXPECT_NO_THROW(SavedResult::parse("qid : 5\r\nqtype : F1\r\nansid:1\r\nanssel:99999\r\n", "r"));

    // The name of a user with a "/" in it carries "%2F": the message names it as it stands.
    const struct {
        QByteArray content;
        QString reason;
    } named[] = {
        {"qid : two\r\n",
         "The result file \"..%2Fo%27neil%2Fx_12512_0907.erf\" is damaged at line 1: \"qid\" holds \"two\" where a whole "
         "number belongs."},
        {"qid : 1\r\nqtype : F1\r\nansid : 1\r\nanssel : \xC3\xBC\r\nansid : 2\r\nanssel : a\xFC\r\n",
         "The result file \"..%2Fo%27neil%2Fx_12512_0907.erf\" is damaged at line 6: the line holds bytes that are not UTF-8 "
         "in a file of UTF-8 text."},
    };
    for (const auto& c : named) {
        try {
            SavedResult::parse(c.content, "..%2Fo%27neil%2Fx_12512_0907");
            ADD_FAILURE() << "accepted";
        } catch (const SavedResult::Unreadable& e) {
            EXPECT_EQ(e.why(), c.reason);
        }
    }
}

TEST_F(SavedResultTest, OnlyAFileInsideTheResultsFolderOfAcceptableSizeIsRead)
{
    writeResult("tester_1", "qid : 1\r\nqtype : S\r\n");
    // The summary's questions field counts the question blocks read: one here.
    EXPECT_EQ(SavedResult::readResultFile("tester_1").questions, 1);

    // A folder named like a result file is refused as "not a result file", not as missing.
    QDir().mkpath(t.dir() + "/results/folder.erf");
    {
        QFile big(t.dir() + "/results/big.erf");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // This file is one byte over kMaxFileBytes, and the expected message gives that limit as
        // 32 MB.
        ASSERT_TRUE(big.resize(SavedResult::kMaxFileBytes + 1));
    }
    // A file beside the folder that a crafted name would reach.
    {
        // secret.erf is itself a readable result file, so a refusal of "../secret" comes from the
        // name check and not from a missing file.
        QFile outside(t.dir() + "/secret.erf");
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("qid : 1\r\nqtype : S\r\n");
    }
    // Names holding "..", a backslash path or nothing at all are refused as not naming a file in
    // the results folder. Only a plain name absent from the folder gets the "missing" message.
    const UnreadableCase cases[] = {
        {"missing", "The result file \"missing.erf\" is missing from the results folder."},
        {"../secret", "The result's file name \"../secret\" does not name a file in the results folder."},
        {"..", "The result's file name \"..\" does not name a file in the results folder."},
        {"", "The result's file name \"\" does not name a file in the results folder."},
        {"a\\..\\..\\secret", "The result's file name \"a\\..\\..\\secret\" does not name a file in the results folder."},
        {"folder", "The result file \"folder.erf\" is not a result file."},
        {"big", "The result file \"big.erf\" is larger than 32 MB, too large to be a result file."},
    };
    expectUnreadable(cases);
}

TEST_F(SavedResultTest, AStatementTheDatabaseRefusesLeavesEveryTableAsItWas)
{
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 99, 1); INSERT INTO AnsSelected VALUES (99, 7);"
           "UPDATE Testlet_ScsubQus SET score = 1;");
    // The snapshot is taken before the trigger exists; creating the trigger changes no row, so the
    // later comparison sees only what the replay did.
    const QStringList before = state();
    // The tree's insert is the fourteenth question's, well after the reset and most writes.
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON TvwAnsSelected BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    try {
        reopen(kLegacyFile);
        ADD_FAILURE() << "replayed";
    } catch (const rt::RtError& e) {
        EXPECT_TRUE(e.description().contains("disk full")) << e.description().toStdString();
    }
    // Rows written before the failing insert are gone and no transaction is left open, so the
    // failed replay was rolled back as a whole.
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(t.db().inTransaction());
}

TEST_F(SavedResultTest, AResultFileReachedThroughALinkIsRefusedAsTheLinkItIs)
{
    QDir().mkpath(t.dir() + "/results");
    QDir().mkpath(t.dir() + "/elsewhere");
    const QByteArray content = "qid : 1\r\nqtype : S\r\n";
    // The same one-question content goes to a file outside the folder, to one inside it and to one
    // in a sibling folder used at the end.
    for (const char* file : {"/secret.erf", "/results/real.erf", "/elsewhere/tester_1.erf"}) {
        QFile f(t.dir() + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Three symbolic links point to a file outside the folder, to real.erf inside it, and to a
    // target that does not exist. All three get the same message, so the link is refused whatever
    // it points at.
    ASSERT_TRUE(QFile::link(t.dir() + "/secret.erf", t.dir() + "/results/outside.erf"));
    ASSERT_TRUE(QFile::link(t.dir() + "/results/real.erf", t.dir() + "/results/inside.erf"));
    ASSERT_TRUE(QFile::link(t.dir() + "/nowhere.erf", t.dir() + "/results/dangling.erf"));
    // ::link makes hard.erf a second name of secret.erf, whose content would otherwise be
    // accepted; a return of 0 means the POSIX call succeeded.
    ASSERT_EQ(::link(QFile::encodeName(t.dir() + "/secret.erf").constData(),
                     QFile::encodeName(t.dir() + "/results/hard.erf").constData()),
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.dir() + "/results/fifo.erf").constData(), 0600), 0);
    const auto symbolic = [](const char* name) {
        return QStringLiteral("The result file \"%1.erf\" is a symbolic link, which the program does not follow; it was "
                              "not opened.")
            .arg(name);
    };
    const UnreadableCase cases[] = {
        {"outside", symbolic("outside")},
        {"inside", symbolic("inside")},
        {"dangling", symbolic("dangling")},
        {"hard", "The result file \"hard.erf\" is a hard link (the file has another name as well), which the program does "
                 "not open."},
        // Refused by its kind before it is opened, so nothing waits for a writer.
        {"fifo", "The result file \"fifo.erf\" is not a result file."},
        {"missing", "The result file \"missing.erf\" is missing from the results folder."},
    };
    expectUnreadable(cases);
    // The target of the "inside" link opens under its own name, so only the link path was refused.
    EXPECT_EQ(SavedResult::readResultFile("real").questions, 1);

    // The results folder itself a link to a folder outside.
    ASSERT_TRUE(QDir(t.dir() + "/results").removeRecursively());
    // "results" is now a symbolic link to "elsewhere", which holds a sound tester_1.erf. The
    // refusal names the folder, not the file.
    ASSERT_TRUE(QFile::link(t.dir() + "/elsewhere", t.dir() + "/results"));
    const UnreadableCase throughFolder[] = {
        {"tester_1", "The results folder is a symbolic link, which the program does not follow; the result file "
                     "\"tester_1.erf\" was not opened."},
    };
    expectUnreadable(throughFolder);
}

TEST_F(SavedResultTest, AFileNamingAQuestionTwiceIsDamagedAndNothingIsWritten)
{
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 99, 1); INSERT INTO AnsSelected VALUES (99, 7);");
    // Every question of the bank once, as its type.
    QByteArray wholeBank;
    // Builds one "qid" and "qtype" block per row of Questions, all fifteen including 99, with no
    // answer rows.
    for (const QString& row : rows("SELECT QId, QType FROM Questions ORDER BY QId")) {
        const QStringList f = row.split('|');
        wholeBank += "qid : " + f[0].toUtf8() + "\r\nqtype : " + f[1].toUtf8() + "\r\n";
    }
    const struct {
        const char* what;
        QByteArray content;
        QString reason;
    } cases[] = {
        {"a second block of a question, its answer different",
         "qid : 1\r\nqtype : S\r\nansid : 11\r\nselansid : 11\r\nqid : 3\r\nqtype : S\r\nqid : 1\r\nqtype : S\r\n"
         "ansid : 11\r\nselansid : 12\r\n",
         "The result file \"r.erf\" is damaged at line 7: question 1 is named a second time."},
        {"the same block twice in a row", "qid : 4\r\nqtype : M\r\n\r\nqid : 4\r\nqtype : M\r\n",
         "The result file \"r.erf\" is damaged at line 4: question 4 is named a second time."},
        {"more questions than the bank holds", wholeBank + "qid : 13\r\nqtype : D\r\n",
         QStringLiteral("The result file \"r.erf\" is damaged at line %1: question 13 is named a second time.")
             .arg(wholeBank.count('\n') + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged(c.content, c.reason);
    }
    // Every question of the bank once is a test the bank can have held.
    EXPECT_NO_THROW(reopen(wholeBank));
    // All fifteen questions named once are accepted, with one QuestIds row each, and question 99's
    // preset row is replaced.
    EXPECT_EQ(t.scalar("SELECT count(*) FROM QuestIds").toInt(), t.scalar("SELECT count(*) FROM Questions").toInt());
}

TEST_F(SavedResultTest, AFileSavedAgainstAnotherQuestionBankIsRefusedBeforeAnythingIsWritten)
{
    // The preset rows, including the text 'kept', are what expectRefusedUnchanged compares, so any
    // partial write would show there.
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 99, 1); INSERT INTO AnsSelected VALUES (99, 7);"
           "UPDATE FillNBlankType2 SET AnsSel = 'kept';");
    const QString reason =
        "The result file \"r.erf\" was saved against a different question bank and cannot be opened with this one.";
    // Question 6 is a picture fill-in, 5 a text fill-in, 1 a single choice; 50 is no question.
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"a picture fill-in labelled drag and drop", "qid : 6\r\nqtype : DT\r\nansid : 1\r\nansrand : 1\r\nanssel : 1\r\n"},
        {"a question the bank does not have after known ones",
         "qid : 1\r\nqtype : S\r\nansid : 11\r\nqid : 50\r\nqtype : S\r\nansid : 501\r\nselansid : 501\r\n"},
        {"nothing but a question the bank does not have", "qid : 50\r\nqtype : S\r\n"},
        {"a type code in other letters", "qid : 1\r\nqtype : s\r\nansid : 11\r\nselansid : 11\r\n"},
        {"a question the bank lacks without a type line", "qid : 1\r\nqtype : S\r\nqid : 50\r\nansid : 501\r\n"},
    };
    // Every case gets the same message: a bank type that differs from the file's, an id the bank
    // lacks, or a type code that differs only in letter case. Question 50 without a type line
    // still gets this message and not the missing-type one. Question 1's rows earlier in the same
    // file are not written either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged(c.content, reason);
    }
}

TEST_F(SavedResultTest, AMissingOrMisplacedTypeLineIsNamedAsTheDamageItIs)
{
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 99, 1); INSERT INTO AnsSelected VALUES (99, 7);"
           "UPDATE FillNBlankType2 SET AnsSel = 'kept';");
    // Question 5 is a text fill-in, 1 and 3 single choices.
    const struct {
        const char* what;
        QByteArray content;
        QString reason;
    } cases[] = {
        {"a block read under the type of the block before",
         "qid : 1\r\nqtype : S\r\nqid : 5\r\nansid:1\r\nanssel:router\r\n",
         "The result file \"r.erf\" is damaged at line 3: question 5 is not followed by its \"qtype\" line."},
        {"a first block without any type", "qid : 1\r\nansid : 11\r\n",
         "The result file \"r.erf\" is damaged at line 1: question 1 is not followed by its \"qtype\" line."},
        {"a block without any line after its question", "qid : 1\r\nqtype : S\r\nqid : 5\r\nqid : 3\r\nqtype : S\r\n",
         "The result file \"r.erf\" is damaged at line 3: question 5 is not followed by its \"qtype\" line."},
        {"a type line after the rows", "qid : 1\r\nansid : 11\r\nqtype : S\r\n",
         "The result file \"r.erf\" is damaged at line 1: question 1 is not followed by its \"qtype\" line."},
        {"a type line after rows read under the right type",
         "qid : 1\r\nqtype : S\r\nqid : 3\r\nansid : 31\r\nqtype : F1\r\n",
         "The result file \"r.erf\" is damaged at line 5: the \"qtype\" line of question 3 comes after the question's "
         "rows."},
        {"a block whose type changes halfway",
         "qid : 5\r\nqtype : F1\r\nansid:1\r\nanssel:x\r\nqtype : S\r\nselansid : 3\r\n",
         "The result file \"r.erf\" is damaged at line 5: question 5 has a second \"qtype\" line."},
        {"a second type line at once", "qid : 5\r\nqtype : F1\r\nqtype : S\r\n",
         "The result file \"r.erf\" is damaged at line 3: question 5 has a second \"qtype\" line."},
    };
    // Worked: a block without its own type line is read under the type carried from the block
    // before. Question 5 is F1 in the bank while the carried type is S, so it is refused at its
    // qid line; question 3 is S like the carried type and is accepted below. A late type line is
    // reported at the qid line when no type was carried, and at the type line itself when one was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged(c.content, c.reason);
    }
    // A block without a type line of its own is read under the type before it, which here is
    // the bank's.
    reopen("qid : 1\r\nqtype : S\r\nansid : 11\r\nqid : 3\r\nansid : 31\r\nselansid : 31\r\n");
    // Question 1 chose nothing, and question 3 chose 31 under the carried type S; question 99's
    // preset row is gone.
    EXPECT_EQ(rows("SELECT QId, Answer FROM AnsSelected"), QStringList({"3|31"}));
}

TEST_F(SavedResultTest, ARowTheBanksQuestionDoesNotHoldIsRefusedBeforeAnythingIsWritten)
{
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 99, 1); INSERT INTO AnsSelected VALUES (99, 7);"
           "UPDATE FillNBlankType2 SET AnsSel = 'kept';");
    const QString reason =
        "The result file \"r.erf\" was saved against a different question bank and cannot be opened with this one.";
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"an option no option of the question has", "qid : 1\r\nqtype : S\r\nansid : 11\r\nansid : 956\r\n"},
        {"an option of another question", "qid : 1\r\nqtype : S\r\nansid : 11\r\nansid : 31\r\n"},
        {"a choice of an unknown option", "qid : 4\r\nqtype : M\r\nansid : 41\r\nselansid : 956\r\n"},
        {"an unknown option with a plus sign", "qid : 4\r\nqtype : M\r\nansid : +956\r\n"},
        {"option minus nought", "qid : 1\r\nqtype : S\r\nselansid : -0\r\n"},
        {"an unknown matching row", "qid : 13\r\nqtype : D\r\nansid : 133\r\nansrand : 1\r\nanssel : 0\r\n"},
        {"an unknown drag item", "qid : 2\r\nqtype : DT\r\nansid : 5\r\nansrand : 1\r\nanssel : 1\r\n"},
        {"a drag item the question does not show", "qid : 2\r\nqtype : DT\r\nansid : 3\r\nansrand : 1\r\nanssel : 1\r\n"},
        {"a hidden item on a picture", "qid : 14\r\nqtype : DT1\r\nansid:2\r\nansrand:1\r\nanssel:1\r\n"},
        {"an unknown blank", "qid : 5\r\nqtype : F1\r\nansid:9\r\nanssel:router\r\n"},
        {"a hidden blank", "qid : 5\r\nqtype : F1\r\nansid:3\r\nanssel:router\r\n"},
        {"an unknown box on a picture", "qid : 6\r\nqtype : F2\r\nansid:+2\r\nanssel:80\r\n"},
        {"an unknown tree answer", "qid : 9\r\nqtype : TW\r\nansid:7\r\nlinknodeid:10\r\n"},
        {"an unknown tree node", "qid : 9\r\nqtype : TW\r\nansid:1\r\nlinknodeid:30\r\n"},
        {"an answer placed under a heading", "qid : 9\r\nqtype : TW\r\nansid:1\r\nlinknodeid:1\r\n"},
        {"an unknown testlet option", "qid : 10\r\nqtype : TL\r\nansid:9\r\nscsubqid:1\r\nanssel:0\r\n"},
        {"a testlet option under another sub-question", "qid : 10\r\nqtype : TL\r\nansid:3\r\nscsubqid:1\r\nanssel:3\r\n"},
        {"an unknown testlet sub-question", "qid : 10\r\nqtype : TL\r\nansid:1\r\nscsubqid:5\r\n"},
        {"an unknown simlet option", "qid : 11\r\nqtype : SML\r\nansid:3\r\nsimsubqid:1\r\nanssel:3\r\n"},
        {"an unknown router command", "qid : 12\r\nqtype : SIM\r\nansid : 122\r\nansid : 956\r\n"},
        {"a router command of no question", "qid : 12\r\nqtype : SIM\r\nansid : 131\r\n"},
        {"a row of another type: a choice in a drag block",
         "qid : 2\r\nqtype : DT\r\nansid : 1\r\nansrand : 1\r\nanssel : 1\r\nselansid : 1\r\n"},
        {"a row of another type: a node in a choice block", "qid : 1\r\nqtype : S\r\nansid : 11\r\nlinknodeid:10\r\n"},
        {"a row of another type: a marker line in a fill-in block", "qid : 5\r\nqtype : F1\r\nansid:1\r\nTop:100\r\n"},
        {"a row of another type: a testlet sub-question in a simlet",
         "qid : 11\r\nqtype : SML\r\nansid:1\r\nscsubqid:1\r\nanssel:1\r\n"},
        {"a row that takes the id kept from the block before, which the question lacks",
         "qid : 2\r\nqtype : DT\r\nansid : 2\r\nansrand : 1\r\nanssel : 1\r\nqid : 14\r\nqtype : DT1\r\nansrand:1\r\n"},
    };
    // Every case gets the one message: an id the question lacks, a hidden item or blank, a node
    // that is a heading, or a key that belongs to another type's rows. A leading "+" does not make
    // an unknown id known. The last case's ansrand, with no ansid in its block, takes item 2
    // carried from question 2, which question 14 holds only hidden.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged(c.content, reason);
    }

    // The rows the bank's questions hold, in every spelling of their numbers.
    reopen("qid : 2\r\nqtype : DT\r\nansid : +1\r\nansrand : 3\r\nanssel : 2\r\nqid : 9\r\nqtype : TW\r\nansid:02\r\n"
           "linknodeid:+20\r\nqid : 10\r\nqtype : TL\r\nansid:3\r\nscsubqid:2\r\nanssel:3\r\n");
    // "+1", "02" and "+20" read as 1, 2 and 20. Question 2's unnamed items 2 and 3 are reset to 0
    // and 0.
    EXPECT_EQ(rows("SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE QID = 2 ORDER BY rowid"),
              QStringList({"2|1|3|2", "2|2|0|0", "2|3|0|0"}));
    // Answer 2, written "02", is placed under node 20, written "+20".
    EXPECT_EQ(rows("SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected"), QStringList({"9|20|2"}));
    // Only testlet option 3 is chosen; every other option reads 0.
    EXPECT_EQ(rows("SELECT AnsId, AnsSel FROM Testlet_ScAns WHERE AnsSel <> 0"), QStringList({"3|3"}));
}

TEST_F(SavedResultTest, ARowNamedTwiceInItsQuestionIsDamagedAndNothingIsWritten)
{
    t.exec("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 99, 1); INSERT INTO AnsSelected VALUES (99, 7);");
    // Every message ends with "a second time" after the question and what it names, so each case
    // gives only the line and that naming.
    const auto damaged = [](int line, const char* what) {
        return QStringLiteral("The result file \"r.erf\" is damaged at line %1: %2 a second time.").arg(line).arg(what);
    };
    // A complete marker of seven lines, the last of them its Path.
    const QByteArray marker = "Name:Pichsicon\r\nType:PictureBox\r\nTop:100\r\nLeft:500\r\nWidth:240\r\nHeight:240\r\n"
                              "Path:Imageicon.jpg\r\n";
    const struct {
        const char* what;
        QByteArray content;
        QString reason;
    } cases[] = {
        {"a single-choice option offered twice", "qid : 1\r\nqtype : S\r\nansid : 11\r\nansid : 12\r\nansid:11\r\n",
         damaged(5, "question 1 names option 11")},
        {"a multiple-choice option chosen twice",
         "qid : 4\r\nqtype : M\r\nansid : 41\r\nansid : 42\r\nselansid : 41\r\nselansid : 42\r\nselansid : 41\r\n",
         damaged(7, "question 4 names the choice of option 41")},
        {"a tree placement twice", "qid : 9\r\nqtype : TW\r\nansid:1\r\nlinknodeid:10\r\nansid:1\r\nlinknodeid:10\r\n",
         damaged(6, "question 9 names the placement of answer 1 under node 10")},
        {"a tree row opened twice", "qid : 9\r\nqtype : TW\r\nansid:1\r\nansid:1\r\nlinknodeid:10\r\n",
         damaged(4, "question 9 names answer 1")},
        {"a testlet option's row opened twice", "qid : 10\r\nqtype : TL\r\nansid:2\r\nansid:2\r\nscsubqid:1\r\nanssel:0\r\n",
         damaged(4, "question 10 names option 2")},
        {"a second node in one tree row", "qid : 9\r\nqtype : TW\r\nansid:1\r\nlinknodeid:10\r\nlinknodeid:20\r\n",
         damaged(5, "question 9 names \"linknodeid\" of answer 1")},
        {"a drag item twice", "qid : 2\r\nqtype : DT\r\nansid : 1\r\nansrand : 3\r\nanssel : 2\r\nansid : 1\r\nansrand : 1\r\n",
         damaged(6, "question 2 names item 1")},
        {"a drag item whose next row lost its first line",
         "qid : 2\r\nqtype : DT\r\nansid : 1\r\nansrand : 3\r\nanssel : 2\r\nansrand : 1\r\nanssel : 1\r\n",
         damaged(6, "question 2 names \"ansrand\" of item 1")},
        {"a row kept from the block before, then given again",
         "qid : 2\r\nqtype : DT\r\nansid : 1\r\nqid : 14\r\nqtype : DT1\r\nansrand:2\r\nanssel:1\r\nansid:1\r\n",
         damaged(8, "question 14 names item 1")},
        {"a matching row twice", "qid : 13\r\nqtype : D\r\nansid : 131\r\nansid : 132\r\nansid : 131\r\n",
         damaged(5, "question 13 names item 131")},
        {"a blank twice", "qid : 5\r\nqtype : F1\r\nansid:1\r\nanssel:a\r\nansid:2\r\nanssel:b\r\nansid:1\r\nanssel:c\r\n",
         damaged(7, "question 5 names blank 1")},
        {"a blank typed twice", "qid : 6\r\nqtype : F2\r\nansid:1\r\nanssel:80\r\nanssel:443\r\n",
         damaged(5, "question 6 names \"anssel\" of blank 1")},
        {"a testlet option twice",
         "qid : 10\r\nqtype : TL\r\nansid:1\r\nscsubqid:1\r\nanssel:1\r\nansid:1\r\nscsubqid:1\r\nanssel:0\r\n",
         damaged(8, "question 10 names option 1 of sub-question 1")},
        {"a simlet option twice", "qid : 11\r\nqtype : SML\r\nansid:2\r\nsimsubqid:1\r\nanssel:2\r\nanssel:0\r\n",
         damaged(6, "question 11 names \"anssel\" of option 2")},
        {"a router command twice", "qid : 12\r\nqtype : SIM\r\nansid : 121\r\nansid : 122\r\nansid : 121\r\n",
         damaged(5, "question 12 names command 121")},
        {"a second marker", "qid : 7\r\nqtype : HS\r\n" + marker + marker,
         damaged(16, "question 7 names its marker")},
        {"a marker line twice", "qid : 7\r\nqtype : HS\r\nName:Pichsicon\r\nTop:100\r\nTop:300\r\nPath:Imageicon.jpg\r\n",
         damaged(5, "question 7 names \"Top\" of its marker")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged(c.content, c.reason);
    }

    // The same ids in the rows of different questions are rows of their own.
    reopen("qid : 2\r\nqtype : DT\r\nansid : 1\r\nansrand : 3\r\nanssel : 2\r\nqid : 14\r\nqtype : DT1\r\nansid:1\r\n"
           "ansrand:2\r\nanssel:1\r\nqid : 10\r\nqtype : TL\r\nansid:1\r\nscsubqid:1\r\nanssel:1\r\nqid : 11\r\n"
           "qtype : SML\r\nansid:1\r\nsimsubqid:1\r\nanssel:1\r\n");
    // Item 1 appears in both question 2 and question 14 without refusal, and question 14's row
    // takes ansrand 2 and anssel 1.
    EXPECT_EQ(rows("SELECT QID, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE AnsSrNo = 1"), QStringList({"14|1|2|1"}));
    // Simlet option 1 is chosen even though question 10 also has an option 1.
    EXPECT_EQ(rows("SELECT Qid, AnsId, AnsSel FROM Simlet_Ans WHERE AnsSel <> 0"), QStringList({"11|1|1"}));
}

TEST_F(SavedResultTest, ABlankWithoutItsAnswerReadsAsTheUnansweredBlankTheWriterWrites)
{
    const struct {
        const char* what;
        QByteArray content;
        QStringList blanks;  // FillNBlankType1 rows, then FillNBlankType2 rows
    } cases[] = {
        {"a text blank without its answer line",
         "qid : 5\r\nqtype : F1\r\nansid:1\r\nanswer:router\r\nanssel:Router\r\nansid:2\r\nanswer:10:30\r\nansid:4\r\n"
         "anssel:x\r\n",
         {"5|1|Router", "5|2|", "5|3|null", "5|4|x", "6|1|null"}},
        {"a text blank the file leaves out", "qid : 5\r\nqtype : F1\r\nansid:1\r\nanssel:Router\r\n",
         {"5|1|Router", "5|2|", "5|3|null", "5|4|", "6|1|null"}},
        {"a picture box without its answer line", "qid : 6\r\nqtype : F2\r\nansid:1\r\nanswer:caf\r\n",
         {"5|1|null", "5|2|null", "5|3|null", "5|4|null", "6|1|"}},
    };
    // Each expected list gives all FillNBlankType1 rows first, then the FillNBlankType2 row.
    const QString blanks = "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType1 UNION ALL "
                           "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType2";
    // For a question in the file, a visible blank with no "anssel" line becomes an empty text,
    // whether its block gives only "answer" or leaves the blank out entirely. A hidden blank, and
    // every blank of a question the file leaves out, stays null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reopen(c.content);
        EXPECT_EQ(rows(blanks), c.blanks);
        // Saved again and reopened, the tables are the same.
        const QStringList reopened = state();
        // compose writes the tables back into file form. Reopening that content must give the same
        // snapshot, so both empty texts and nulls come through a save unchanged.
        reopen(ResultFile::compose(t.db(), false));
        EXPECT_EQ(state(), reopened);
    }
}

TEST_F(SavedResultTest, AFileIsReadAsUtf8OrInTheOlderCodePageAndAMixOfBothIsDamaged)
{
    // These four lines open a text fill-in block whose "anssel:" value is blank 1's text; each
    // case appends the rest.
    const QByteArray start = "qid : 5\r\nqtype : F1\r\nansid:1\r\nanssel:";
    const struct {
        const char* what;
        QByteArray content;
        QString typed;
    } accepted[] = {
        {"UTF-8", start + "Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x98\x80\r\n", QString::fromUtf8("Z\u00fcrich \u20ac \U0001F600")},
        {"the older code page", start + "Z\xfcrich\r\nnote \xe9\r\n", QString::fromUtf8("Z\u00fcrich")},
        {"the older code page's own characters", start + "it\x92s \x80 5\r\n", QString::fromUtf8("it\u2019s \u20ac 5")},
        {"plain ASCII", start + "Zurich\r\n", "Zurich"},
    };
    // A file with no byte that is invalid as UTF-8 is read as UTF-8. A file holding no multi-byte
    // UTF-8 sequence is read wholly in the older code page, even when its odd byte sits on a line
    // the reader skips.
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.what);
        reopen(c.content);
        EXPECT_EQ(rows("SELECT AnsSel FROM FillNBlankType1 WHERE AnsSrNo = 1"), QStringList({c.typed}));
    }

    // The text 'before' marks the row, so a refused case that wrote anything would show it.
    t.exec("UPDATE FillNBlankType1 SET AnsSel = 'before' WHERE AnsSrNo = 1;");
    const auto damaged = [](int line) {
        return QStringLiteral("The result file \"r.erf\" is damaged at line %1: the line holds bytes that are not UTF-8 in "
                              "a file of UTF-8 text.")
            .arg(line);
    };
    const struct {
        const char* what;
        QByteArray content;
        QString reason;
    } refused[] = {
        {"a stray byte in a line the reader skips", start + "Z\xc3\xbcrich\r\nanswer:x\r\nnote \xff\r\n", damaged(6)},
        {"a stray byte before the UTF-8 text", "qid : 5\r\nqtype : F1\r\nansid:1\r\nanswer:\xe9\r\nanssel:Z\xc3\xbcrich\r\n",
         damaged(4)},
        {"a cut sequence", start + "Z\xc3\xbcrich\r\nansid:2\r\nanssel:\xe2\x82\r\n", damaged(6)},
        {"a surrogate written as UTF-8", start + "Z\xc3\xbcrich \xed\xa0\x80\r\n", damaged(4)},
        {"an overlong form", start + "\xc0\xba Z\xc3\xbcrich\r\n", damaged(4)},
    };
    // Once a file holds valid UTF-8 beyond ASCII, any line with an invalid byte is refused at that
    // line, even a skipped "note" line or an "answer:" line before the UTF-8 text. A cut sequence,
    // a surrogate in UTF-8 form and an overlong form all count as invalid.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        expectRefusedUnchanged(c.content, c.reason);
    }
}

}  // namespace
