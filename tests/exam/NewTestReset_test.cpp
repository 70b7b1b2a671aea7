// The reset of a new test's answer columns, limited to the test's questions, against the reset
// of every row of the bank: the rows any window, the grader or the result file reads come out
// the same.
#include "exam/NewTestReset.h"
#include "shell/Module1State.h"
#include "support/Files.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// The bank-wide reset: every answer column of every question.
const char* const kBankWide[] = {
    "DELETE * from AnsSelected",
    "UPDATE DragNDrop SET AnsRand  = 0,AnsSel = 0",
    "UPDATE Simulator_commands SET CmdTyped  = 0",
    "UPDATE dragdroptype SET AnsRnd  = 0,AnsSel = 0",
    "update DragDropType1 set AnsRnd=0,AnsSel=0",
    "update FillNblankType1 set AnsSel=Null",
    "update FillNBlankType2 set AnsSel=Null",
    "Delete * from HsIconCoord",
    "Delete * from TvwAnsSelected",
    "update Testlet_ScAns set AnsSel=0",
    "update Testlet_ScsubQus set score=0",
    "update Simlet_Ans set Anssel=0",
    "update Simlet_SubQus set Score=0",
};

// Questions 1 to 6, each with answered rows of every kind (also rows with nulls and repeated
// rows); the test in progress asks 2, 4 and 5, and 4 twice in the list.
void fillBank(TestDb& t)
{
    QString sql;
    for (int q = 1; q <= 6; ++q) {
        const QString s = QString::number(q);
        const QString k = QString::number(q * 10);
        sql += QStringLiteral(
                   "INSERT INTO Questions (QId, QName, QType) VALUES (%1, 'q%1', 'D');"
                   "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) VALUES (%2+1, %1, 'a', 'b', 3, 4);"
                   "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) VALUES (%2+2, %1, 'c', 'd', NULL, 2);"
                   "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdTyped) VALUES (%2+1, %1, 'show', 1);"
                   "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdTyped) VALUES (%2+2, %1, 'NA', NULL);"
                   "INSERT INTO dragdroptype VALUES (%1, 1, 'x', 1, 1, 5, 2);"
                   "INSERT INTO dragdroptype VALUES (%1, 1, 'x', 1, 1, 5, 2);"
                   "INSERT INTO DragDropType1 VALUES (%1, 1, 'x.jpg', 1, 2, 3, 1);"
                   "INSERT INTO FillNBlankType1 VALUES (%1, 1, 'cat', 1, 'dog');"
                   "INSERT INTO FillNBlankType2 VALUES (%1, 1, 'cat', 1, '');"
                   "INSERT INTO HsIconCoord VALUES ('Image1', 'Image', 1, 2, 3, 4, %1, 'p.jpg', 1);"
                   "INSERT INTO TvwAnsSelected VALUES (%1, 3, 4);"
                   "INSERT INTO AnsSelected (QId, Answer) VALUES (%1, %2+1);"
                   "INSERT INTO Testlet_ScsubQus VALUES (1, 'sub', 'S', %1, 1);"
                   "INSERT INTO Testlet_ScAns VALUES (%1, 1, 1, 'a', 1, 1);"
                   "INSERT INTO Simlet_SubQus VALUES (%1, 1, 'sub', 'S', 1);"
                   "INSERT INTO Simlet_Ans VALUES (%1, 1, 1, 'a', 1, 1);")
                   .arg(s, k);
    }
    sql += QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 4), (2, 2), (3, 5), (4, 4);");
    t.exec(sql);
}

// The tables with answer columns, and the column that names the question.
const char* const kAnswerTables[][2] = {
    {"AnsSelected", "QId"},      {"DragNDrop", "QId"},        {"Simulator_commands", "QId"}, {"dragdroptype", "QID"},
    {"DragDropType1", "QID"},    {"FillNBlankType1", "QID"},  {"FillNBlankType2", "QID"},    {"HsIconCoord", "QID"},
    {"TvwAnsSelected", "Qid"},   {"Testlet_ScAns", "Qid"},    {"Testlet_ScsubQus", "Qid"},   {"Simlet_Ans", "Qid"},
    {"Simlet_SubQus", "Qid"},
};

// Every column of every row of a table that belongs to a question of the test, in row order,
// as text (null shown as such, so that null and empty differ).
QStringList rowsOfTest(rt::Connection& db, const char* table, const char* qidColumn)
{
    QStringList out;
    rt::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (SELECT QId FROM QuestIds) ORDER BY rowid")
                                            .arg(QLatin1String(table), QLatin1String(qidColumn)));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << (rs.Fields(i).IsNull() ? QStringLiteral("<null>") : rs.Fields(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

TEST(NewTestReset, LeavesTheTestsRowsAsTheBankWideResetDoes)
{
    TestDb bankWide, ofTest;
    fillBank(bankWide);
    fillBank(ofTest);
    for (const char* sql : kBankWide)
        bankWide.db().Execute(QString::fromLatin1(sql));
    NewTestReset::run(ofTest.db());

    for (const auto& table : kAnswerTables) {
        SCOPED_TRACE(table[0]);
        const QStringList expected = rowsOfTest(bankWide.db(), table[0], table[1]);
        EXPECT_EQ(rowsOfTest(ofTest.db(), table[0], table[1]), expected);
    }
    // The lists of answers given hold nothing of any question afterwards.
    for (const char* table : {"AnsSelected", "HsIconCoord", "TvwAnsSelected"})
        EXPECT_EQ(ofTest.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0) << table;
    // The test's rows are unanswered: a spot check of what the reset is for.
    EXPECT_EQ(ofTest.scalar(QStringLiteral("select count(*) from DragNDrop where QId = 4 and (AnsSel <> 0 or AnsRand <> 0)")).toInt(), 0);
    EXPECT_EQ(ofTest.scalar(QStringLiteral("select count(*) from FillNBlankType1 where QID = 5 and AnsSel is not null")).toInt(), 0);
}

TEST(NewTestReset, LeavesQuestionsOutsideTheTestAlone)
{
    TestDb t;
    fillBank(t);
    NewTestReset::run(t.db());
    // Question 3 is not in the test: its answers wait for the test that asks it, which resets them.
    EXPECT_EQ(t.scalar(QStringLiteral("select AnsSel from DragNDrop where \"Index\" = 31")).toInt(), 3);
    EXPECT_EQ(t.scalar(QStringLiteral("select score from Testlet_ScsubQus where Qid = 3")).toInt(), 1);
}

// A write stopped before its rename (the program killed, the machine off) leaves its scratch
// file in the folder of router-simulation results or of saved results. The start of the next
// test removes those, and only those: what merely looks like one, a link or a folder of that
// name, and anything in a folder reached through a link stay as they are.
TEST(NewTestReset, RemovesTheScratchFilesAStoppedWriteLeftAndNothingElse)
{
    TestDb t;
    Module1::setProgramFolder(t.dir());
    const QString simures = t.dir() + "/Simures", results = t.dir() + "/results", outside = t.dir() + "/outside";
    for (const QString& folder : {simures, results, outside})
        ASSERT_TRUE(QDir().mkpath(folder));
    files::writeAll(simures + "/.write-Q7x2Lm.tmp", "R1>enable\r\nR1#conf t\r\n");
    files::writeAll(results + "/.write-0aB9zZ.tmp", "qid : 1\r\n");
    files::writeAll(simures + "/735.txt", "R1>enable\r\n");
    files::writeAll(results + "/tester_12512_0907.erf", "qid : 1\r\n");
    files::writeAll(simures + "/.write-Q7x2L.tmp", "not ours");
    files::writeAll(results + "/x.write-0aB9zZ.tmp", "not ours");
    files::writeAll(outside + "/victim.txt", "keep me");
    ASSERT_TRUE(QFile::link(outside + "/victim.txt", simures + "/.write-LiNk00.tmp"));
    ASSERT_TRUE(QDir().mkpath(results + "/.write-F0lder.tmp"));

    EXPECT_EQ(NewTestReset::removeScratchFiles(), QString());
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_EQ(entries(simures), QStringList({".write-LiNk00.tmp", ".write-Q7x2L.tmp", "735.txt"}));
    EXPECT_EQ(entries(results), QStringList({".write-F0lder.tmp", "tester_12512_0907.erf", "x.write-0aB9zZ.tmp"}));
    EXPECT_EQ(files::readAll(outside + "/victim.txt"), "keep me");

    // The results folder a link to another folder: nothing is removed there.
    files::writeAll(outside + "/.write-0aB9zZ.tmp", "keep me");
    ASSERT_TRUE(QDir(results).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, results));
    EXPECT_EQ(NewTestReset::removeScratchFiles(), QString());
    EXPECT_EQ(files::readAll(outside + "/.write-0aB9zZ.tmp"), "keep me");
    Module1::setProgramFolder(QString());
}

}  // namespace
