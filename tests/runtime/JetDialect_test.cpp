// The rewrite of the windows' statements for SQLite, text in and text out. Whether the rewritten
// statements then select and change the right rows is Database_test's corpus.
#include "runtime/Database.h"

#include <gtest/gtest.h>

namespace {

// A Jet statement and the SQLite text it must rewrite to, compared character for character.
struct Rewrite {
    const char* jet;
    const char* sqlite;
};

class JetRewrite : public ::testing::TestWithParam<Rewrite> {};

// Comparing std::string values lets gtest print both texts in full when they differ.
TEST_P(JetRewrite, ProducesSqliteText)
{
    EXPECT_EQ(rt::jetToSqlite(QString::fromUtf8(GetParam().jet)).toStdString(), GetParam().sqlite);
}

// Beyond the group notes: "DELETE *" is dropped only before FROM, with the keywords' case kept and
// any spacing shrunk to one space; Index is quoted, but IndexNo and Reindexed are not; Yes, No,
// True and False become 1 or 0 except inside longer names or after a dot; = and <> null become IS
// and IS NOT only in conditions; a glued number gets a space, yet 1.5e3 stays; dates read
// month/day/year, with years 29 and 30 becoming 2029 and 1930.
INSTANTIATE_TEST_SUITE_P(
    Dialect, JetRewrite,
    ::testing::Values(
        // DELETE * from, any case and spacing
        Rewrite{"DELETE * from QuestIds", "DELETE from QuestIds"},
        Rewrite{"delete * from Cust_Ques", "delete from Cust_Ques"},
        Rewrite{"Delete   *\tFROM HsIconCoord", "Delete FROM HsIconCoord"},
        Rewrite{"DELETE * from BookMark where Deleted = 1 ", "DELETE from BookMark where Deleted = 1 "},
        Rewrite{"DELETE from ResultsBrief where FileName = ? ", "DELETE from ResultsBrief where FileName = ? "},
        Rewrite{"SELECT * FROM QuestIds order by Index ", "SELECT * FROM QuestIds order by \"Index\" "},
        // Index in every spelling, and brackets in general
        Rewrite{"select Index,CatName from Categories order by index",
                "select \"Index\",CatName from Categories order by \"index\""},
        Rewrite{"select QId,categories.Index from Questions", "select QId,categories.\"Index\" from Questions"},
        Rewrite{"SELECT QId,[Index] FROM QuestIds where Attempted = 0 and [Index] > ?",
                "SELECT QId,\"Index\" FROM QuestIds where Attempted = 0 and \"Index\" > ?"},
        Rewrite{"ORDER BY [QuestIds].[Index]", "ORDER BY \"QuestIds\".\"Index\""},
        Rewrite{"SELECT [Questions].[QType] FROM QuestIds", "SELECT \"Questions\".\"QType\" FROM QuestIds"},
        Rewrite{"select IndexNo, Reindexed from t", "select IndexNo, Reindexed from t"},
        // True/False/Yes/No as whole words only
        Rewrite{"update Simulator_commands set CmdTyped =true where [Index]=?",
                "update Simulator_commands set CmdTyped =1 where \"Index\"=?"},
        Rewrite{"UPDATE SimCommands SET CmdTyped = false where QId = ?",
                "UPDATE SimCommands SET CmdTyped = 0 where QId = ?"},
        Rewrite{"select Index,Qid from QuestIds where Bookmarked=Yes order by Index ",
                "select \"Index\",Qid from QuestIds where Bookmarked=1 order by \"Index\" "},
        Rewrite{"update HsIconCoord set AnsCor=False where Qid=8", "update HsIconCoord set AnsCor=0 where Qid=8"},
        Rewrite{"select Yes_x, NoofQus, TrueName, No from t where x = NO", "select Yes_x, NoofQus, TrueName, 0 from t where x = 0"},
        Rewrite{"select t.Yes from t", "select t.Yes from t"},
        // Null comparisons in conditions, assignments in SET lists
        Rewrite{"select Simuresfilename from Simulator_Confpath where Simuresfilename<>null",
                "select Simuresfilename from Simulator_Confpath where Simuresfilename IS NOT null"},
        Rewrite{"select a from t where a = Null and b <> NULL", "select a from t where a IS Null and b IS NOT NULL"},
        Rewrite{"update Simulator_Confpath set Simuresfilename = null",
                "update Simulator_Confpath set Simuresfilename = null"},
        Rewrite{"update FillNblankType1 set AnsSel=Null", "update FillNblankType1 set AnsSel=Null"},
        Rewrite{"update t set a = Null, b=Null where c=Null and d <> null",
                "update t set a = Null, b=Null where c IS Null and d IS NOT null"},
        Rewrite{"select a from t where a is null", "select a from t where a is null"},
        // Numbers glued to the keyword after them
        Rewrite{"select count(dispcoranssrno) from dragdroptype where QID= 12and dispcoranssrno<>0",
                "select count(dispcoranssrno) from dragdroptype where QID= 12 and dispcoranssrno<>0"},
        Rewrite{"SELECT QId FROM QuestIds where Index=3order by Index",
                "SELECT QId FROM QuestIds where \"Index\"=3 order by \"Index\""},
        Rewrite{"where QID=4and AnsCtlVisible=1and AnsSrNo=2", "where QID=4 and AnsCtlVisible=1 and AnsSrNo=2"},
        Rewrite{"select CmdVal1,CmdVal2 from FillNBlankType1 where x=1.5e3", "select CmdVal1,CmdVal2 from FillNBlankType1 where x=1.5e3"},
        Rewrite{"values(1,2.5,3)", "values(1,2.5,3)"},
        // Dates and times
        Rewrite{"VALUES (7,#12/5/12#, #09:07:33#,650)", "VALUES (7,'2012-12-05', '09:07:33',650)"},
        Rewrite{"where ExDate = #1/2/29#", "where ExDate = '2029-01-02'"},
        Rewrite{"where ExDate = #1/2/30#", "where ExDate = '1930-01-02'"},
        Rewrite{"where ExDate = #12/31/1999#", "where ExDate = '1999-12-31'"},
        Rewrite{"where ExTime = #9:07:33 PM#", "where ExTime = '21:07:33'"},
        Rewrite{"where ExTime = #12:00:00 AM#", "where ExTime = '00:00:00'"},
        Rewrite{"where ExTime = #12:30:00 pm#", "where ExTime = '12:30:00'"},
        Rewrite{"where ExTime = #9:07#", "where ExTime = '09:07:00'"},
        Rewrite{"where t = #12/5/12 9:07:33 AM#", "where t = '2012-12-05 09:07:33'"},
        // Literals and quoted names are never touched
        Rewrite{"select * from User where Uname = 'DELETE * from Index where Yes = null and 12and #1/2/3#'",
                "select * from User where Uname = 'DELETE * from Index where Yes = null and 12and #1/2/3#'"},
        Rewrite{"update FillNBlankType1 set AnsSel ='it''s True'where QID=6and AnsSrNo=1",
                "update FillNBlankType1 set AnsSel ='it''s True'where QID=6 and AnsSrNo=1"},
        Rewrite{"select \"Yes\" from t where x = 'unterminated Index", "select \"Yes\" from t where x = 'unterminated Index"},
        Rewrite{"", ""}));

TEST(JetDialect, RefusesAHashThatIsNoDateOrTime)
{
    // Month 13, plain text, February 30, a missing closing '#', hour 25 and "13 PM" must each be
    // refused, not passed to SQLite as text.
    for (const char* bad : {"where d = #13/45/12#", "where d = #hello#", "where d = #2/30/12#", "where d = #1/2/12",
                            "where t = #25:00:00#", "where t = #13:00:00 PM#"}) {
        try {
            rt::jetToSqlite(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const rt::RtError& e) {
            // The refusal is an RtError carrying err::BadDateLiteral, with a description that
            // quotes the expression starting from its '#'.
            EXPECT_EQ(e.number(), rt::err::BadDateLiteral) << bad;
            EXPECT_TRUE(e.description().startsWith("Syntax error in date in query expression '#")) << bad;
        }
    }
}

// A hang would show as a test that never ends, and a crash would end the run, so it is enough to
// call the rewrite on each input.
TEST(JetDialect, EndsOnAnyInput)
{
    // Unbalanced quotes, brackets and stray characters must neither hang nor crash.
    for (const char* odd : {"'", "\"", "[", "[Index", "''''", "select ] from t", "a <> ", "= null", "DELETE *",
                            "DELETE * ", "1e", "1e+", ".5", "a.", "?", "\x01\x02"}) {
        EXPECT_NO_THROW(rt::jetToSqlite(QString::fromUtf8(odd))) << odd;
    }
    // Without a FROM after it, "DELETE *" is left exactly as it was.
    EXPECT_EQ(rt::jetToSqlite("DELETE *").toStdString(), "DELETE *");
}

}  // namespace
