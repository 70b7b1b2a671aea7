// The connection, the recordsets, the schema, and the program's own statements run against it.
#include "runtime/Database.h"
#include "support/Printers.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <functional>

namespace {

// Every row of a recordset: fields joined by "|", rows by ";", Null as "NULL".
QString render(rt::Recordset rs)
{
    // Walks from the current row to Eof by MoveNext, so rows before the current one are skipped
    // and the recordset ends at Eof. An empty result renders as an empty string, and so does a
    // single row holding one empty text. A text field holding the word NULL renders the same as a
    // Null.
    QStringList rows;
    while (!rs.Eof()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const rt::Field f = rs.Fields(i);
            // IsNull is checked first because the toString of a Null field is an empty string,
            // which would look like empty text.
            fields << (f.IsNull() ? QStringLiteral("NULL") : f.toString());
        }
        // Fields of one row are joined with a bar; rows are joined with a semicolon below.
        rows << fields.join(u'|');
        rs.MoveNext();
    }
    return rows.join(u';');
}

// ---------------------------------------------------------------------------------------------
// Schema

struct TableColumns {
    const char* table;
    const char* columns;  // in stored order, comma-separated
};

// The complete expected schema. The first schema test checks each table's columns in order, and
// the second checks that the database holds exactly these tables. The order of entries here
// matters to neither, because the table list is sorted before it is compared.
const TableColumns kSchema[] = {
    {"Questions", "QId,QName,QType,DiffLevel,CatInd,ExhibitPath,Expln"},
    {"Categories", "Index,CatName"},
    {"Answers", "Index,QId,Answer,CorrectAns"},
    {"DragNDrop", "Index,QId,Question,Answer,AnsSel,AnsRand"},
    {"dragdroptype", "QID,AnsSrNo,Answer,AnsCtlVisible,Dispcoranssrno,AnsRnd,AnsSel"},
    {"DragDropType1", "QID,AnsSrNo,Answer,AnsCtlVisible,Dispcoranssrno,AnsRnd,AnsSel"},
    {"coordinates", "Qid,CtlType,CtlVisible,CtlTop,CtlLeft,CtlHeight,CtlWidth"},
    {"Type1ImagePath", "QID,ImgPathType1"},
    {"FillNBlankType1", "QID,AnsSrNo,Answer,AnsCtlVisible,AnsSel"},
    {"FillNBlankType2", "QID,AnsSrNo,Answer,CtlVisible,AnsSel"},
    {"Coordinates1", "Qid,CtlType,CtlVisible,CtlTop,CtlLeft,CtlHeight,CtlWidth"},
    {"ImgCoord", "Qid,CtlType,CtlLeft,CtlTop,CtlWidth,CtlHeight,CtlPath"},
    {"HsIconCoord", "CtlName,CtlType,CtlTop,CtlLeft,CtlWidth,CtlHeight,QID,CtlPath,AnsCor"},
    {"NodeQus", "Qid,Nodeid,Parentnodeid,NodeName"},
    {"NodeAns", "Qid,AnsId,NodeAnswer,LinkNodeid"},
    {"TvwAnsSelected", "Qid,LinkNodeid,AnsId"},
    {"Testlet_Scmqus", "Qid,ScenarioText,NoofQus,Exp_Path"},
    {"Testlet_ScsubQus", "SubQid,SubQname,subqtype,Qid,score"},
    {"Testlet_ScAns", "Qid,SubQid,AnsId,Answer,CorrectAns,AnsSel"},
    {"Simlet_Mqus", "Qid,QName,Exp_Conf,noofqus"},
    {"Simlet_SubQus", "Qid,SubQid,SubQname,SQtype,Score"},
    {"Simlet_Ans", "Qid,SubQid,AnsId,Answer,CorrectAns,AnsSel"},
    {"Simulator_commands", "Index,QId,Command,CmdPmt,DevName,Response,ResPmt,CmdVal1,CmdVal2,CmdVal3,CmdVal4,CmdTyped"},
    {"Simulator_Confpath", "Qid,Exp_Conf,Simuqname,Simuresfilename"},
    {"SimCommands", "Index,QId,Command,Response,ResPmt,CmdPmt,DevName,CmdTyped"},
    {"SimCmdValues", "CmdInd,CmdVal"},
    {"QuestIds", "Index,QId,DiffLvl,Attempted,ExamQIdsOrder,Incorrect,Bookmarked"},
    {"AnsIds", "Index,AnsId,Qid"},
    {"AnsSelected", "QId,Answer"},
    {"BookMark", "QId,Deleted"},
    {"BookMarkExam", "QId"},
    {"Cust_Ques", "Qid,catind"},
    {"User", "Uname,Name,Email,Phone"},
    {"AdminLogin", "Uname,Pwd"},
    {"AdminConfig", "Index,ExamName,Etype,NofQues,PassPercentage,MaxScore,MaxTime,LearnMode,ExamMode,SimulatorMode,"
                    "BeginScore,IntScore,ExpScore,Previous,Review,Exams"},
    {"AdminDef", "Index,ExamNameDef,EtypeDef,NofQuesDef,PassPercentageDef,MaxScoreDef,MaxTimeDef,LearnModeDef,"
                 "ExamModeDef,SimulatorModeDef,BeginScoreDef,IntScoreDef,ExpScoreDef,PreviousDef,ReviewDef,ExamsDef"},
    {"user_font", "font_size"},
    {"ResultsBrief", "Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,PassScore,MaxScore,Percentage,Result,"
                     "FileName"},
};

TEST(Schema, EveryTableHasItsColumnsInOrder)
{
    // Each TestDb starts from a new database carrying the shipped schema and rows that these tests
    // check.
    TestDb t;
    for (const TableColumns& tc : kSchema) {
        QStringList names;
        // The table name is put into the statement text itself, not bound as a value.
        rt::Recordset rs = t.db().OpenRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(tc.table));
        for (; !rs.Eof(); rs.MoveNext()) names << rs.Fields("name").toString();
        // Streaming the table name labels which table differed.
        EXPECT_EQ(str(names.join(u',')), tc.columns) << tc.table;
    }
}

// Any table listed in sqlite_master that is not in kSchema makes the two lists differ, including
// one the engine adds for its own use.
TEST(Schema, HoldsNoTableBeyondTheKnownOnes)
{
    TestDb t;
    QStringList expected;
    for (const TableColumns& tc : kSchema) expected << QString::fromLatin1(tc.table);
    QStringList actual;
    // The comparison needs the engine's order of these names to agree with the code-unit order
    // that std::sort gives QString. For these ASCII names under byte order, capitalised names sort
    // before lower-case ones such as coordinates, dragdroptype and user_font.
    rt::Recordset rs = t.db().OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !rs.Eof(); rs.MoveNext()) actual << rs.Fields(0).toString();
    // Sorted here because kSchema lists the tables in its own order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(str(actual.join(u',')), str(expected.join(u',')));
}

// A new database ships one configuration row in AdminConfig, with the same values in AdminDef, a
// font size of 11, an admin login and a default user. The question, list and result tables start
// empty. Other tests rely on these rows: the User count of 1 after a refused statement, and the
// corpus reading two user names once the bank adds one.
TEST(Schema, ShipsTheSingleRows)
{
    TestDb t;
    rt::Connection& db = t.db();
    EXPECT_EQ(str(render(db.OpenRecordset("SELECT * FROM AdminConfig"))),
              "1|Kestrune 410-525|L|100|70|1000|180|1|1|1|0|0|0|1|1|1");
    EXPECT_EQ(str(render(db.OpenRecordset("SELECT * FROM AdminDef"))),
              "1|Kestrune 410-525|L|100|70|1000|180|1|1|1|0|0|0|1|1|1");
    EXPECT_EQ(str(render(db.OpenRecordset("SELECT * FROM user_font"))), "11");
    EXPECT_EQ(str(render(db.OpenRecordset("SELECT Uname FROM AdminLogin"))), "admin");
    EXPECT_EQ(str(render(db.OpenRecordset("SELECT * FROM User"))), "Default User|Default User|NA|NA");
    // Each table named here must hold no rows; the name labels a failure.
    for (const char* empty : {"Questions", "QuestIds", "AnsIds", "AnsSelected", "BookMark", "BookMarkExam", "ResultsBrief"})
        EXPECT_EQ(t.scalar(QStringLiteral("select count(*) from %1").arg(empty)).toInt(), 0) << empty;
}

// Columns left out of an insert take their defaults. DiffLvl stays Null, while Attempted,
// ExamQIdsOrder, Incorrect and Bookmarked become 0. A freshly listed question therefore matches
// filters such as Attempted=0.
TEST(Schema, AQuestionListRowWithIndexAndQIdOnlyIsUnansweredUnflagged)
{
    TestDb t;
    // Values in the braced list are bound to the question marks in order.
    t.db().Execute("INSERT INTO QuestIds (Index,QId) VALUES (?,?)", {1, 42});
    EXPECT_EQ(str(render(t.db().OpenRecordset("SELECT * FROM QuestIds"))), "1|42|NULL|0|0|0|0");
    EXPECT_EQ(t.scalar("select count(*) from QuestIds where Attempted=0").toInt(), 1);
}

// Text equality ignores case for both bound and literal values, and so does the key on Uname. A
// second row whose name differs only in case is therefore refused with an RtError.
TEST(Schema, ComparesTextWithoutRegardToCase)
{
    TestDb t;
    // Trailing spaces after the statement are accepted, as the program's own statements carry
    // them.
    t.db().Execute("INSERT into User (Uname,Name,Email,Phone) values(?,?,'NA','NA')  ", {"Alice", "Alice Example"});
    EXPECT_EQ(t.scalar("SELECT count(*) FROM User where Uname = ? ", {"alice"}).toInt(), 1);
    EXPECT_EQ(t.scalar("SELECT Name FROM User where Uname = 'ALICE' ").toString(), "Alice Example");
    // A second sign-up under another spelling of the same name is refused by the key.
    EXPECT_THROW(t.db().Execute("INSERT into User (Uname,Name,Email,Phone) values(?,?,'NA','NA')", {"ALICE", "x"}),
                 rt::RtError);
}

// ---------------------------------------------------------------------------------------------
// Opening

TEST(Connection, OpeningAMissingFileFailsAndCreatesNothing)
{
    // Opening a path with no file behind it must raise CannotOpenDatabase, with the path in the
    // description. It must also leave the directory as it was, with no database or side file made
    // by the attempt.
    QTemporaryDir dir;
    const QString path = dir.filePath("kestrune-trivane.mdb");
    try {
        rt::Connection::open(path);
        FAIL() << "opened a missing file";
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number(), rt::err::CannotOpenDatabase);
        EXPECT_TRUE(e.description().contains(path)) << str(e.description());
    }
    EXPECT_FALSE(QFile::exists(path));
    // NoDotAndDotDot with AllEntries lists the directory's files and subdirectories apart from .
    // and .., so an empty list means nothing was created next to the missing path.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Neither a file of 4096 x bytes nor a directory is accepted as a database. Both raise
// CannotOpenDatabase, whose text starts with a fixed sentence quoting the path; anything after
// that start is not checked.
TEST(Connection, OpeningSomethingThatIsNoDatabaseFails)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.mdb");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The directory path itself is tried, as well as the junk file inside it.
    for (const QString& path : {junk, dir.path()}) {
        try {
            rt::Connection::open(path);
            ADD_FAILURE() << "opened " << str(path);
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), rt::err::CannotOpenDatabase);
            EXPECT_TRUE(e.description().startsWith("Cannot open the database file '" + path + "'"))
                << str(e.description());
        }
    }
}

// The connection runs in write-ahead-log mode with synchronous set to full. A row written by one
// Execute is seen by a second connection opened on the same file while the first is still open.
// The row's Deleted column shows its default of 0.
TEST(Connection, WritesThroughToDiskAtOnce)
{
    TestDb t;
    rt::Connection& db = t.db();
    EXPECT_EQ(db.OpenRecordset("PRAGMA journal_mode").Fields(0).toString(), "wal");
    EXPECT_EQ(db.OpenRecordset("PRAGMA synchronous").Fields(0).toInt(), 2);  // FULL
    db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {7});
    // A second connection, as after a crash and restart, sees the row.
    auto other = rt::Connection::open(t.path());
    EXPECT_EQ(str(render(other->OpenRecordset("select QId, Deleted from BookMark"))), "7|0");
}

// ---------------------------------------------------------------------------------------------
// Statements: values, errors, cache

TEST(Connection, BindsEveryKindOfValue)
{
    // Each Qt value type is bound as one engine storage class, shown by typeof on an untyped
    // column. bool becomes integer 1 or 0; int, and a qlonglong too big for 32 bits, become
    // integer; double and float become real. QString and QByteArray become text, and QDate, QTime
    // and QDateTime become text, with a space between date and time. A quote and a semicolon in a
    // bound string are stored as they are.
    TestDb t;
    // Declared with no type, so the column keeps whatever storage class the bound value has.
    t.exec("CREATE TABLE v (x);");
    struct Bound {
        QVariant value;
        const char* stored;  // typeof(x)|x
    };
    const Bound cases[] = {
        {QVariant(), "null|NULL"},
        {QVariant(true), "integer|1"},
        {QVariant(false), "integer|0"},
        {QVariant(-5), "integer|-5"},
        {QVariant(qlonglong(5000000000LL)), "integer|5000000000"},
        {QVariant(1560.5), "real|1560.5"},
        {QVariant(1440.25f), "real|1440.25"},
        {QVariant(QString("O'Brien; DROP TABLE v")), "text|O'Brien; DROP TABLE v"},
        {QVariant(QString("")), "text|"},
        {QVariant(QByteArray("bytes")), "text|bytes"},
        {QVariant(QDate(2012, 12, 5)), "text|2012-12-05"},
        {QVariant(QTime(9, 7, 33)), "text|09:07:33"},
        {QVariant(QDateTime(QDate(2012, 12, 5), QTime(21, 7, 33))), "text|2012-12-05 21:07:33"},
    };
    for (const Bound& b : cases) {
        // Cleared each round, so the select reads only this round's row.
        t.exec("DELETE FROM v;");
        // Execute returns the number of rows the statement changed, here the one inserted.
        EXPECT_EQ(t.db().Execute("insert into v values(?)", {b.value}), 1);
        // The float case uses 1440.25, which a float holds exactly, so its real renders as 1440.25
        // with no rounding digits.
        EXPECT_EQ(str(render(t.db().OpenRecordset("select typeof(x), x from v"))), b.stored) << b.stored;
    }
}

// A statement asked for again names its columns as the first time, and a field is found by its
// name in any case; another statement names its own.
TEST(Connection, ARecordsetNamesTheColumnsOfItsOwnStatementEveryTime)
{
    // Running the same texts twice checks that a statement asked for again still reports the names
    // that statement gives, aliases included. It also checks that Fields finds a column by name in
    // any case. Each of the three statements reports its own columns, even right after another.
    TestDb t;
    t.exec("CREATE TABLE v (x, y); INSERT INTO v VALUES (1, 'one');");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rt::Recordset a = t.db().OpenRecordset("select x, y as Name from v");
        EXPECT_EQ(a.columns(), (QStringList{"x", "Name"}));
        EXPECT_EQ(a.Fields("NAME").toString(), "one");
        rt::Recordset b = t.db().OpenRecordset("select y, x, x + 1 as Next from v");
        EXPECT_EQ(b.columns(), (QStringList{"y", "x", "Next"}));
        EXPECT_EQ(b.Fields("next").toInt(), 2);
        rt::Recordset c = t.db().OpenRecordset("select * from v where x = ?", {5});
        // x = 5 matches no row, yet the columns checked below are still known.
        EXPECT_TRUE(c.Eof());
        EXPECT_EQ(c.columns(), (QStringList{"x", "y"}));
    }
    // A table changed under a kept statement gives it the columns the table has now.
    t.exec("ALTER TABLE v ADD COLUMN z DEFAULT 'new'; ALTER TABLE v RENAME COLUMN y TO w;");
    // After the ALTERs, select * expands to the table's present columns. The renamed column keeps
    // its value, and the added one shows its default for the existing row.
    rt::Recordset d = t.db().OpenRecordset("select * from v where x = ?", {1});
    EXPECT_EQ(d.columns(), (QStringList{"x", "w", "z"}));
    EXPECT_EQ(d.Fields("W").toString(), "one");
    EXPECT_EQ(d.Fields("z").toString(), "new");
}

// Engine values come back as QVariants by kind. An integer that fits in 32 bits comes back as Int;
// 5000000000 comes back as LongLong because it does not fit. A real comes back as Double and text
// as QString. A Null gives a Field whose IsNull is true and whose toString and toInt give an empty
// string and 0.
TEST(Connection, ReadsEngineTypesAsVariants)
{
    TestDb t;
    rt::Recordset rs = t.db().OpenRecordset("select 7, 5000000000, 2.5, 'text', null");
    EXPECT_EQ(rs.Fields(0).Value().typeId(), QMetaType::Int);
    EXPECT_EQ(rs.Fields(1).Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.Fields(1).Value().toLongLong(), 5000000000LL);
    EXPECT_EQ(rs.Fields(2).Value().typeId(), QMetaType::Double);
    EXPECT_EQ(rs.Fields(3).Value().typeId(), QMetaType::QString);
    EXPECT_TRUE(rs.Fields(4).IsNull());
    EXPECT_EQ(rs.Fields(4).toString(), QString());
    EXPECT_EQ(rs.Fields(4).toInt(), 0);
}

// The number of values must equal the number of question marks. A mismatch raises
// WrongParameterCount with the message shown: Too few or Too many, then the expected and given
// counts. For example, two marks with one value reads Expected 2, got 1.
TEST(Connection, RefusesAWrongNumberOfValues)
{
    TestDb t;
    struct Mismatch {
        const char* sql;
        rt::Params params;
        const char* message;
    };
    const Mismatch cases[] = {
        {"SELECT count(*) FROM BookMark where QId = ? ", {}, "Too few parameters. Expected 1, got 0."},
        {"INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)", {1}, "Too few parameters. Expected 2, got 1."},
        {"select count(*) from Categories", {1}, "Too many parameters. Expected 0, got 1."},
    };
    for (const Mismatch& m : cases) {
        try {
            // OpenRecordset is used for all three cases, the insert included; it raises on the
            // mismatch.
            t.db().OpenRecordset(m.sql, m.params);
            ADD_FAILURE() << m.sql;
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), rt::err::WrongParameterCount);
            EXPECT_EQ(str(e.description()), m.message);
        }
    }
    // The refused insert left AnsSelected empty.
    EXPECT_EQ(t.scalar("select count(*) from AnsSelected").toInt(), 0);
}

// Errors from the engine keep the engine's own message and carry OdbcCallFailed. A text holding
// two statements, or only spaces, is refused under the same number with the program's own message.
TEST(Connection, ReportsEngineErrorsWithTheEngineMessage)
{
    TestDb t;
    struct Failing {
        const char* sql;
        const char* message;
    };
    const Failing cases[] = {
        {"select * from NoSuchTable", "no such table: NoSuchTable"},
        {"select NoSuchColumn from Questions", "no such column: NoSuchColumn"},
        {"selec * from Questions", "near \"selec\": syntax error"},
        {"select 1; delete from User", "Only one statement can run at a time."},
        {"   ", "The statement is empty."},
    };
    for (const Failing& f : cases) {
        try {
            t.db().Execute(f.sql);
            ADD_FAILURE() << f.sql;
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), rt::err::OdbcCallFailed) << f.sql;
            EXPECT_EQ(str(e.description()), f.message);
        }
    }
    // User still holds only its shipped row, so the delete after the semicolon never ran.
    EXPECT_EQ(t.scalar("select count(*) from User").toInt(), 1);
    // A bad #date# is refused before it reaches the engine.
    try {
        // #2/30/12# is read as month, day and two-digit year, since #12/5/12# in the corpus is
        // stored as 2012-12-05. The thirtieth of February does not exist, so BadDateLiteral is
        // raised.
        t.db().Execute("update ResultsBrief set ExDate = #2/30/12#");
        FAIL();
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number(), rt::err::BadDateLiteral);
    }
}

// A statement that fails, here on a duplicate Index, must not leave the connection or that
// statement's text unusable. The same insert with new values succeeds right after it, and only the
// two good rows remain.
TEST(Connection, AFailedWriteLeavesTheConnectionUsable)
{
    TestDb t;
    rt::Connection& db = t.db();
    const QString insert = "INSERT INTO QuestIds (Index,QId) VALUES (?,?)";
    EXPECT_EQ(db.Execute(insert, {1, 10}), 1);
    EXPECT_THROW(db.Execute(insert, {1, 11}), rt::RtError);  // duplicate position
    EXPECT_EQ(db.Execute(insert, {2, 11}), 1);
    // Ordered by Index, the rows read 10 then 11; the refused QId 11 at position 1 is absent.
    EXPECT_EQ(str(render(db.OpenRecordset("SELECT QId FROM QuestIds order by Index "))), "10;11");
}

// Texts run many times must bind fresh values each time. The 300 inserts give Qid = i % 7, and 600
// distinct select texts each add 1 to their own number and must return that sum.
TEST(Connection, RepeatedStatementsTakeTheirOwnValuesEachTime)
{
    TestDb t;
    rt::Connection& db = t.db();
    // Index runs from 1 to 300 and AnsId is 1000 plus Index, which the later check relies on:
    // Index 300 reads AnsId 1300.
    for (int i = 1; i <= 300; ++i) db.Execute("INSERT INTO AnsIds (Index,AnsId,Qid) VALUES (?,?,?)", {i, 1000 + i, i % 7});
    for (int q = 0; q < 7; ++q)
        EXPECT_EQ(db.OpenRecordset("SELECT Count (*) FROM AnsIds where Qid = ?", {q}).Fields(0).toInt(), q == 0 ? 42 : 43);
    // More distinct texts than the cache holds, then the first ones again.
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("select %1 + ?").arg(i), {1}).Fields(0).toInt(), i + 1);
    // A text used early on, run again after hundreds of others, still returns its own result.
    EXPECT_EQ(db.OpenRecordset("SELECT AnsId FROM AnsIds where Index = ?", {300}).Fields(0).toInt(), 1300);
    // A table rebuilt under a cached statement.
    t.exec("DROP TABLE BookMarkExam; CREATE TABLE BookMarkExam (QId INTEGER, Extra TEXT);");
    // After the drop and create, the insert names only QId, and select * then shows the new Extra
    // column as Null.
    db.Execute("INSERT INTO BookMarkExam (QId) VALUES (?)", {5});
    EXPECT_EQ(str(render(db.OpenRecordset("select * from BookMarkExam"))), "5|NULL");
}

// beginTransaction, rollback and commit act on the connection directly. The rolled-back row 1 is
// gone and the committed row 2 stays.
TEST(Connection, GroupsWritesInATransaction)
{
    TestDb t;
    rt::Connection& db = t.db();
    db.beginTransaction();
    db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {1});
    db.rollback();
    db.beginTransaction();
    db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {2});
    db.commit();
    EXPECT_EQ(str(render(db.OpenRecordset("select QId from BookMark"))), "2");
}

// A Transaction begins on construction unless a transaction is already open, in which case it
// joins that one. Its commit ends only a transaction the unit began itself. Leaving the scope
// without commit, as an exception does, rolls the unit's writes back. A joined unit's commit
// leaves the outer transaction open for its owner to end.
TEST(Transaction, KeepsAUnitOnlyWhenCommittedAndJoinsAnOpenOne)
{
    TestDb t;
    rt::Connection& db = t.db();
    // Renders the bookmarked QIds in ascending order, joined by semicolons.
    const auto marks = [&] { return str(render(db.OpenRecordset("select QId from BookMark order by QId"))); };

    {
        rt::Transaction unit(db);
        // No transaction was open, so the unit began one.
        EXPECT_TRUE(db.inTransaction());
        db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {1});
        db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {2});
        unit.commit();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(marks(), "1;2");

    // An error on the way: the scope is left without commit, and nothing of the unit stays.
    try {
        // The unit lives inside the try block, so its destructor runs while the exception leaves
        // the block, before the catch.
        rt::Transaction unit(db);
        db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {3});
        // There is no such table, so this throws before commit is reached, and row 3 must go with
        // the unit.
        db.Execute("INSERT INTO NoSuchTable (QId) VALUES (?)", {4});
        unit.commit();
    } catch (const rt::RtError&) {
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(marks(), "1;2");

    // Inside an open transaction a unit joins it: its commit leaves the outer one to decide.
    db.beginTransaction();
    {
        // A transaction is already open, so this unit joins it instead of beginning one.
        rt::Transaction unit(db);
        db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {5});
        unit.commit();
    }
    // The unit's commit did not end the outer transaction, and the rollback below removes row 5.
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_EQ(marks(), "1;2");
}

// While RefusedBegin is alive, a Transaction that must begin raises the refusal as an RtError
// carrying the number and text checked below. No write happens under it. A unit that joins an open
// transaction has nothing to begin, so the refusal never reaches it.
TEST(Transaction, ABeginTheEngineRefusesIsRaisedAndTheUnitWritesNothing)
{
    TestDb t;
    rt::Connection& db = t.db();
    {
        // Scoped so the refusal ends at the closing brace, before the count is read.
        RefusedBegin refused(db);
        try {
            rt::Transaction unit(db);
            db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {1});
            unit.commit();
            ADD_FAILURE() << "the unit ran without its transaction";
        } catch (const rt::RtError& e) {
            // The expected number and description of the refused begin.
            EXPECT_EQ(e.number(), 3146);
            EXPECT_EQ(str(e.description()), "not authorized");
        }
        // A refused begin leaves no transaction open.
        EXPECT_FALSE(db.inTransaction());
    }
    // The insert inside the refused unit never took effect.
    EXPECT_EQ(t.scalar("select count(*) from BookMark").toInt(), 0);

    // Inside a transaction already open there is nothing to begin: the unit joins it.
    db.beginTransaction();
    {
        RefusedBegin refused(db);
        rt::Transaction unit(db);
        db.Execute("INSERT INTO BookMark (QId) VALUES (?)", {2});
        unit.commit();
    }
    // The outer commit keeps the joined unit's row, so QId 2 is the only bookmark.
    db.commit();
    EXPECT_EQ(t.scalar("select QId from BookMark").toInt(), 2);
}

// ---------------------------------------------------------------------------------------------
// Recordsets

TEST(Recordset, NavigatesLikeTheWindowsExpect)
{
    // RecordCount is the number of rows, 3 here, whatever the position. A new recordset is on its
    // first row. Stepping past the last row gives Eof, and stepping before the first gives Bof.
    // MovePrevious from Eof returns to the last row, and MoveNext from Bof returns to the first.
    // Move(n) steps n rows and lands on Eof or Bof when it runs past an end; Move(0) stays put.
    TestDb t;
    t.exec("INSERT INTO Categories VALUES (1,'Routing'),(2,'Switching'),(3,'Security');");
    // Column names in the text match without regard to case, so order by index sorts on Index.
    rt::Recordset rs = t.db().OpenRecordset("select Index,CatName from Categories order by index");
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("catname").toString(), "Routing");
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("CATNAME").toString(), "Switching");
    rs.MoveLast();
    EXPECT_EQ(rs.Fields(0).toInt(), 3);
    // Past the last row: Eof, while Bof stays false.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    // From Eof, MovePrevious comes back to row 3.
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields("Index").toInt(), 3);
    rs.MoveFirst();
    // From the first row, MovePrevious gives Bof.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).toInt(), 1);
    // From row 1, Move(2) reaches row 3, and Move(-1) then goes back to row 2.
    rs.Move(2);
    EXPECT_EQ(rs.Fields(0).toInt(), 3);
    rs.Move(-1);
    EXPECT_EQ(rs.Fields(0).toInt(), 2);
    // From row 2, ten rows ahead runs past the end: Eof, with no error.
    rs.Move(10);
    EXPECT_TRUE(rs.Eof());
    // From Eof, ten rows back runs past the start: Bof.
    rs.Move(-10);
    EXPECT_TRUE(rs.Bof());
    rs.MoveFirst();
    rs.Move(0);
    EXPECT_EQ(rs.Fields(1).toString(), "Routing");
    EXPECT_EQ(rs.RecordCount(), 3);
}

// Error 3021, No current record, is raised in three situations. On an empty recordset, which is at
// Eof and Bof at once, Fields, MoveFirst, MoveLast, MoveNext and Move raise it. At Eof, Fields,
// MoveNext and Move(1) raise it. At Bof, Fields and MovePrevious raise it. Moving back from Eof,
// as with Move(-10) in the navigation test, is allowed.
TEST(Recordset, ReadingWithoutACurrentRecordRaises3021)
{
    TestDb t;
    t.exec("INSERT INTO BookMark VALUES (4, 0);");
    // No row has QId 99, so this recordset is empty from the start.
    rt::Recordset empty = t.db().OpenRecordset("SELECT QId FROM BookMark where QId = ?", {99});
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecordCount(), 0);

    rt::Recordset one = t.db().OpenRecordset("SELECT QId FROM BookMark");
    // The only row is passed, so this recordset is now at Eof.
    one.MoveNext();
    rt::Recordset before = t.db().OpenRecordset("SELECT QId FROM BookMark");
    // Stepping back from the only row leaves this recordset at Bof.
    before.MovePrevious();

    using Action = std::function<void()>;
    // The cases run in this order on shared recordsets captured by reference. Those on one expect
    // it still at Eof, and those on before expect it still at Bof.
    const std::pair<const char*, Action> cases[] = {
        {"field of empty", [&] { empty.Fields("QId"); }},
        {"position of empty", [&] { empty.Fields(0); }},
        {"MoveFirst on empty", [&] { empty.MoveFirst(); }},
        {"MoveLast on empty", [&] { empty.MoveLast(); }},
        {"MoveNext on empty", [&] { empty.MoveNext(); }},
        {"Move on empty", [&] { empty.Move(1); }},
        {"field past the end", [&] { one.Fields("QId"); }},
        {"MoveNext past the end", [&] { one.MoveNext(); }},
        {"Move past the end", [&] { one.Move(1); }},
        {"field before the start", [&] { before.Fields(0); }},
        {"MovePrevious before the start", [&] { before.MovePrevious(); }},
    };
    for (const auto& [what, action] : cases) {
        try {
            action();
            ADD_FAILURE() << what;
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), 3021) << what;
            EXPECT_EQ(str(e.description()), "No current record.") << what;
            // numberDescription joins the number and the text with a hyphen.
            EXPECT_EQ(str(e.numberDescription()), "3021-No current record.") << what;
        }
    }
}

// Error 3265, Item not found in this collection, is raised for an unknown field name and for a
// position outside 0 to FieldCount - 1. On this one-column result, both 1 and -1 are outside that
// range.
TEST(Recordset, UnknownFieldRaises3265)
{
    TestDb t;
    rt::Recordset rs = t.db().OpenRecordset("SELECT font_size FROM user_font");
    for (const auto& lookup : std::vector<std::function<void()>>{[&] { rs.Fields("fontsize"); }, [&] { rs.Fields(1); },
                                                                 [&] { rs.Fields(-1); }}) {
        try {
            lookup();
            ADD_FAILURE();
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), 3265);
            EXPECT_EQ(str(e.description()), "Item not found in this collection.");
        }
    }
    // The subscript takes a name in any case, or a position, as Fields does.
    EXPECT_EQ(rs["FONT_SIZE"].toInt(), 11);
    // Name gives the column name as the statement reports it, in its own case.
    EXPECT_EQ(rs[0].Name(), "font_size");
}

// After Close, a recordset reports not open, Eof and zero rows, and reading a field raises
// ObjectClosed rather than 3021. A default-constructed recordset is likewise not open and at Eof.
TEST(Recordset, AClosedRecordsetIsEmptyAndRefusesUse)
{
    TestDb t;
    rt::Recordset rs = t.db().OpenRecordset("SELECT font_size FROM user_font");
    rs.Close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    try {
        rs.Fields(0);
        FAIL();
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number(), rt::err::ObjectClosed);
    }
    rt::Recordset never;
    EXPECT_FALSE(never.isOpen());
    EXPECT_TRUE(never.Eof());
}

// A Null field reads as empty text and as false. Date and time stored as text convert back through
// toDate and toTime. For toBool, any nonzero number is true and zero is false, Null is false, and
// text follows its digit or word: 0 or False is false, 1 or True is true.
TEST(Recordset, ReadsNullsFlagsDatesAndTimes)
{
    TestDb t;
    // The first FillNBlankType1 row's AnsSel is Null; ResultsBrief stores its date and time as
    // text.
    t.exec("INSERT INTO FillNBlankType1 VALUES (6,1,'switch',1,NULL);"
           "INSERT INTO ResultsBrief VALUES (1,'A','a','E','2012-12-05','09:07:33',1,2,3,4,'Fail','f');");
    rt::Recordset fill = t.db().OpenRecordset("select AnsSel, AnsCtlVisible from FillNBlankType1");
    EXPECT_TRUE(fill["AnsSel"].IsNull());
    EXPECT_EQ(fill["AnsSel"].toString(), "");
    EXPECT_FALSE(fill["AnsSel"].toBool());
    EXPECT_TRUE(fill["AnsCtlVisible"].toBool());

    rt::Recordset res = t.db().OpenRecordset("select ExDate, ExTime from ResultsBrief");
    EXPECT_EQ(res["ExDate"].toDate(), QDate(2012, 12, 5));
    EXPECT_EQ(res["ExTime"].toTime(), QTime(9, 7, 33));

    struct Flag {
        QVariant value;
        bool expected;
    };
    // A Field can be built from a name and a value without any query, so toBool is checked on each
    // value directly. The -1 and 2 cases show that any nonzero number counts as true.
    for (const Flag& f : {Flag{0, false}, Flag{1, true}, Flag{-1, true}, Flag{2, true}, Flag{0.0, false},
                          Flag{QVariant(), false}, Flag{QString("0"), false}, Flag{QString("1"), true},
                          Flag{QString("True"), true}, Flag{QString("False"), false}})
        EXPECT_EQ(rt::Field("f", f.value).toBool(), f.expected) << str(f.value.toString());
}

// ---------------------------------------------------------------------------------------------
// The program's statements, exactly as the windows write them, run against a small bank.
// A value that the windows append to the text is a "?" here, bound as the window binds it;
// where the text glues a number to the next keyword, the statement is also run with the number
// written in, as the engine must accept that form too.

const char* const kBank = R"SQL(
BEGIN;
INSERT INTO Categories VALUES (1,'Routing'),(2,'Switching'),(3,'Security');
INSERT INTO Questions VALUES
 (1,'Which layer routes packets?','S','B',1,'NA','NA'),
 (2,'Pick the routing protocols.','M','I',1,'pics/ex2.jpg','RIP and OSPF route.'),
 (3,'Match the devices.','D','E',2,'NA','NA'),
 (4,'A *************** joins networks.','DT','B',1,'NA','NA'),
 (5,'Drag onto the picture.','DT1','I',2,'NA','NA'),
 (6,'A *************** forwards frames.','F1','B',2,'NA','NA'),
 (7,'Name the box.','F2','E',2,'NA','NA'),
 (8,'Click the router.','HS','I',1,'NA','NA'),
 (9,'Place the devices.','TW','B',2,'NA','NA'),
 (10,'Testlet.','TL','E',3,'NA','NA'),
 (11,'Simlet.','SML','I',3,'NA','NA'),
 (12,'Configure R1.','SIM','E',1,'NA','NA');
INSERT INTO Answers VALUES (1,1,'Network',1),(2,1,'Physical',0),(3,2,'RIP',1),(4,2,'OSPF',1),(5,2,'STP',0);
INSERT INTO DragNDrop VALUES (1,3,'Hub','Layer 1',0,0),(2,3,'Switch','Layer 2',2,1),(3,3,'Router','Layer 3',0,0);
INSERT INTO dragdroptype VALUES (4,1,'router',1,1,2,1),(4,2,'switch',1,0,1,0),(4,3,'hub',0,0,0,0);
INSERT INTO DragDropType1 VALUES (5,1,'one',1,1,0,2),(5,2,'two',1,2,0,0);
INSERT INTO coordinates VALUES (5,'PictureBox',1,100,200,3000,4000),(5,'Label',1,500,600,300,900),
 (5,'Label',1,900,650,300,900),(5,'Label',0,0,0,0,0);
INSERT INTO Type1ImagePath VALUES (5,'pics/dt1.jpg'),(7,'pics/f2.jpg');
INSERT INTO FillNBlankType1 VALUES (6,1,'switch',1,'Switch'),(6,2,'bridge',0,NULL);
INSERT INTO FillNBlankType2 VALUES (7,1,'router',1,NULL),(7,2,'hub',1,'HUB');
INSERT INTO Coordinates1 VALUES (7,'PictureBox',1,0,0,2000,3000),(7,'TextBox',1,300,400,250,1200),
 (7,'TextBox',1,700,400,250,1200);
INSERT INTO ImgCoord VALUES (8,'PictureBox',0,0,5000,4000,'pics/hs.jpg'),(8,'Image',1000,1200,2000,2400,'NA');
INSERT INTO HsIconCoord VALUES ('Pichsicon','PictureBox',1300,1100,255,255,8,'Imageicon.jpg',1);
INSERT INTO NodeQus VALUES (9,1,0,'Devices'),(9,2,1,'Layer 2'),(9,3,1,'Layer 3');
INSERT INTO NodeAns VALUES (9,1,'Switch',2),(9,2,'Router',3);
INSERT INTO TvwAnsSelected VALUES (9,2,1);
INSERT INTO Testlet_Scmqus VALUES (10,'The scenario.',2,'NA');
INSERT INTO Testlet_ScsubQus VALUES (1,'First?','S',10,1),(2,'Second?','M',10,0);
INSERT INTO Testlet_ScAns VALUES (10,1,1,'a',1,1),(10,1,2,'b',0,0),(10,2,1,'c',1,0),(10,2,2,'d',1,2);
INSERT INTO Simlet_Mqus VALUES (11,'Sim scenario.','NA',1);
INSERT INTO Simlet_SubQus VALUES (11,1,'Which?','S',1);
INSERT INTO Simlet_Ans VALUES (11,1,1,'x',0,0),(11,1,2,'y',1,2);
INSERT INTO Simulator_commands VALUES
 (1,12,'enable','>','R1','NA','#','NA','NA','NA','NA',1),
 (2,12,'configure terminal','#','R1','Enter configuration commands','(config)#','NA','NA','NA','NA',0),
 (3,12,'NA','#','R1','NA','#','NA','NA','NA','NA',0),
 (4,12,'ip address <ip> <mask>','(config-if)#','R1','NA','(config-if)#','10.0.0.1','255.0.0.0','NA','NA',0);
INSERT INTO Simulator_Confpath VALUES (12,'NA','Configure R1.','1234'),(13,'NA','Other.',NULL);
INSERT INTO SimCommands VALUES (1,12,'enable','NA','#','>','R1',0),(2,12,'show run','config','#','#','R1',0);
INSERT INTO SimCmdValues VALUES (1,'en'),(1,'enable');
INSERT INTO QuestIds VALUES (1,1,'B',1,1,0,0),(2,2,'I',1,2,1,1),(3,4,'B',0,0,0,0),(4,6,'E',0,0,1,0),(5,12,'I',1,0,0,1);
INSERT INTO AnsIds VALUES (1,2,1),(2,1,1),(3,5,2),(4,3,2),(5,4,2);
INSERT INTO AnsSelected VALUES (1,1),(2,3),(2,5);
INSERT INTO BookMark VALUES (2,0),(4,1);
INSERT INTO BookMarkExam VALUES (12);
INSERT INTO Cust_Ques VALUES (1,1),(2,1);
INSERT INTO User VALUES ('Alice','Alice Example','NA','NA');
INSERT INTO ResultsBrief VALUES (1,'Alice Example','Alice','Kestrune 410-525 Practice Tests','2012-12-05','09:07:33',
 650,700,1000,65,'Fail','Alice_12512_0907');
COMMIT;
)SQL";

// One corpus entry. If rows is set, the entry is a read whose rendered rows are compared.
// Otherwise it is a write whose changed-row count is compared with changed, after which check is
// run if one is given.
struct Stmt {
    const char* sql;
    rt::Params params = {};
    // An empty string, not nullptr, marks a read expected to return no rows, since render gives an
    // empty string for an empty result.
    const char* rows = nullptr;  // a read: every row it returns, rendered
    int changed = -1;            // a write: the rows it changes
    // The check statement is run with no bound values, so it writes its values in its own text.
    const char* check = nullptr;  // after a write: a statement whose rows must then read checkRows
    const char* checkRows = nullptr;
    // Both renderings are sorted by row before comparing, so rows that tie or come in no set order
    // still match.
    bool anyOrder = false;  // the statement asks for no order, or ties: compare the rows as a set
};

// Google Test finds this through argument-dependent lookup, so a failing entry is labelled with
// its SQL text instead of the struct's raw bytes.
void PrintTo(const Stmt& s, std::ostream* os) { *os << s.sql; }

// Splits the rendered rows on semicolons, sorts them and joins them again. Two renderings holding
// the same rows in any order thus become equal, and an empty rendering stays empty.
QString sorted(const QString& rendered)
{
    QStringList rows = rendered.split(u';');
    rows.sort();
    return rows.join(u';');
}

// Each Stmt in the Corpus list below becomes its own test case running RunsAgainstTheSchema.
class ProgramStatement : public ::testing::TestWithParam<Stmt> {};

// Every entry starts from a fresh database with the bank loaded, so entries are independent. A
// write in one is never seen by another, and the corpus may list a delete before a read of the
// same rows. For example, DELETE * from QuestIds changes 5 rows, yet SELECT Index FROM QuestIds
// order by Index, in another entry, still reads 1;2;3;4;5.
TEST_P(ProgramStatement, RunsAgainstTheSchema)
{
    const Stmt& s = GetParam();
    TestDb t;
    // exec runs the whole script, its BEGIN and COMMIT included. Several statements in one text
    // are allowed here, unlike in Execute, which refuses a second statement.
    t.exec(kBank);
    rt::Connection& db = t.db();
    // A read is compared with its rendered rows. For example, the bank gives QuestIds Attempted 0
    // only at Index 3 and 4. select Index,Qid from QuestIds where Attempted=0 order by Index
    // therefore renders 3|4;4|6.
    if (s.rows) {
        // Values are bound as in the program. The texts also use the windows' forms: here = Null
        // and <> null select rows that are or are not Null. For example, Simulator_Confpath holds
        // 1234 and a Null, so <> null returns only 1234.
        QString got = render(db.OpenRecordset(s.sql, s.params));
        QString want = QString::fromUtf8(s.rows);
        // For example, the inner join listing category 2 must give 3|2;5|2;6|2;7|2;9|2, but in any
        // order.
        if (s.anyOrder) {
            got = sorted(got);
            want = sorted(want);
        }
        // Expected text uses the render form, so a Null appears as NULL and an empty text as
        // nothing. Binding an empty string to FillNBlankType2 AnsSrNo 2 makes its check read NULL;
        // with the first row's Null kept beside the new empty text.
        EXPECT_EQ(str(got), str(want));
    } else {
        // A write compares the count Execute returns, which covers only the rows its WHERE
        // matched. For example, setting AnsSel where QId is 6, AnsSrNo is 2 and AnsCtlVisible is 1
        // changes 0 rows, because that bank row has AnsCtlVisible 0.
        EXPECT_EQ(db.Execute(s.sql, s.params), s.changed);
        // Only writes carry a check, which reads the write's effect. For example, the HsIconCoord
        // insert leaves AnsCor unset, so its row shows the default 0 beside the shipped row's 1.
        if (s.check) {
            // The check can use the same literal forms as the program. After the AdminConfig
            // update sets LearnMode = True and ExamMode = False, the check filtering on those same
            // words finds the row and reads Previous 0 and Review 1.
            EXPECT_EQ(str(render(db.OpenRecordset(s.check))), s.checkRows) << s.check;
        }
    }
}

// Rendered rows are "field|field;field|field".
INSTANTIATE_TEST_SUITE_P(
    Corpus, ProgramStatement,
    ::testing::Values(
        // Login, sign-up and the administrator window
        Stmt{.sql = "SELECT Uname FROM User", .rows = "Alice;Default User", .anyOrder = true},
        Stmt{.sql = "SELECT count(*) FROM User where Uname = ? ", .params = {"alice"}, .rows = "1"},
        Stmt{.sql = "SELECT Name FROM User where Uname = ? ", .params = {"ALICE"}, .rows = "Alice Example"},
        Stmt{.sql = "INSERT into User (Uname,Name,Email,Phone) values(?,?,'NA','NA')  ",
             .params = {"O'Brien", "Pat O'Brien"}, .changed = 1,
             .check = "select Name, Email from User where Uname = 'o''brien'", .checkRows = "Pat O'Brien|NA"},
        Stmt{.sql = "SELECT count(*) FROM AdminLogin where Uname = ?", .params = {"admin"}, .rows = "1"},
        Stmt{.sql = "UPDATE AdminLogin SET Pwd =? where Uname = ?", .params = {"s3cret", "admin"}, .changed = 1,
             .check = "select Uname, Pwd from AdminLogin", .checkRows = "admin|s3cret"},
        Stmt{.sql = "UPDATE AdminLogin SET Pwd ='tumo',Uname ='admin' where Uname = 'admin'", .changed = 1},
        // Mode window and exam configuration
        Stmt{.sql = "SELECT Etype,LearnMode,ExamMode,SimulatorMode,Exams FROM AdminConfig where Index = 1 ",
             .rows = "L|1|1|1|1"},
        Stmt{.sql = "select count(*) from questions", .rows = "12"},
        Stmt{.sql = "update AdminDef set NofQuesDef=?, ExamsDef=?", .params = {100, 0}, .changed = 1,
             .check = "SELECT ExamsDef FROM AdminDef ", .checkRows = "0"},
        Stmt{.sql = "update AdminConfig set NofQues=?, Exams=?", .params = {100, 0}, .changed = 1,
             .check = "SELECT ExamName,NofQues,MaxTime,BeginScore,IntScore,ExpScore,Exams FROM AdminConfig ",
             .checkRows = "Kestrune 410-525|100|180|0|0|0|0"},
        Stmt{.sql = "SELECT ExamName FROM AdminConfig ", .rows = "Kestrune 410-525"},
        Stmt{.sql = "SELECT ExamName,Etype,NofQues,PassPercentage,MaxScore,MaxTime,LearnMode,ExamMode,SimulatorMode,"
                    "BeginScore,IntScore,ExpScore,Previous,Review,Exams FROM AdminConfig where Index = 1 ",
             .rows = "Kestrune 410-525|L|100|70|1000|180|1|1|1|0|0|0|1|1|1"},
        Stmt{.sql = "SELECT ExamNameDef,EtypeDef,NofQuesDef,PassPercentageDef,MaxScoreDef,MaxTimeDef,LearnModeDef,"
                    "ExamModeDef,SimulatorModeDef,BeginScoreDef,IntScoreDef,ExpScoreDef,PreviousDef,ReviewDef,ExamsDef "
                    "FROM AdminDef where Index = 1 ",
             .rows = "Kestrune 410-525|L|100|70|1000|180|1|1|1|0|0|0|1|1|1"},
        Stmt{.sql = "UPDATE AdminConfig SET Etype = ?,NofQues = ?,PassPercentage = ?,MaxScore = ?, MaxTime = ?,"
                    "LearnMode = ?,ExamMode = ?,SimulatorMode = ?,Previous = ? ,Review = ?,Exams = ? ",
             .params = {"A", 50, 80, 900, 120, 1, 0, 1, 0, 1, 2}, .changed = 1,
             .check = "SELECT Etype,LearnMode,ExamMode,SimulatorMode,Exams FROM AdminConfig where Index = 1 ",
             .checkRows = "A|1|0|1|2"},
        Stmt{.sql = "UPDATE AdminConfig SET Etype = 'B',NofQues = 100,PassPercentage = 75,MaxScore = 1000, MaxTime = 90,"
                    "LearnMode = True,ExamMode = False,SimulatorMode = 1,Previous = 0 ,Review = 1,Exams = 3 ",
             .changed = 1,
             .check = "SELECT Previous,Review FROM AdminConfig where LearnMode = True and ExamMode = False",
             .checkRows = "0|1"},
        Stmt{.sql = "SELECT Previous,Review FROM AdminConfig where Index = 1 ", .rows = "1|1"},
        Stmt{.sql = "SELECT ExamsDef FROM AdminDef ", .rows = "1"},
        // Building the question list
        Stmt{.sql = "DELETE * from QuestIds", .changed = 5, .check = "select count(QId) from QuestIds", .checkRows = "0"},
        Stmt{.sql = "DELETE * from AnsIds", .changed = 5},
        Stmt{.sql = "SELECT QId FROM Questions Order By QId ", .rows = "1;2;3;4;5;6;7;8;9;10;11;12"},
        Stmt{.sql = "SELECT QId FROM cust_ques Order By QId ", .rows = "1;2"},
        Stmt{.sql = "SELECT Count (*) FROM Questions where QId = ? ", .params = {7}, .rows = "1"},
        Stmt{.sql = "SELECT Count (*) FROM QuestIds where QId = ? ", .params = {12}, .rows = "1"},
        Stmt{.sql = "SELECT DiffLevel FROM Questions where QId = ? ", .params = {10}, .rows = "E"},
        Stmt{.sql = "SELECT Index FROM QuestIds order by Index ", .rows = "1;2;3;4;5"},
        Stmt{.sql = "INSERT INTO QuestIds (Index,QId,DiffLvl) VALUES (?,?,?)", .params = {6, 7, "E"}, .changed = 1,
             .check = "SELECT * FROM QuestIds where Index = 6", .checkRows = "6|7|E|0|0|0|0"},
        Stmt{.sql = "INSERT INTO QuestIds (Index,QId) VALUES (6,3)", .changed = 1,
             .check = "select Index,QId,DiffLvl,Attempted,Incorrect,Bookmarked from QuestIds where Index=6",
             .checkRows = "6|3|NULL|0|0|0"},
        Stmt{.sql = "SELECT QId FROM QuestIds order by Index ", .rows = "1;2;4;6;12"},
        Stmt{.sql = "SELECT Index FROM Answers where QId = ? order by Index  ", .params = {2}, .rows = "3;4;5"},
        Stmt{.sql = "INSERT INTO AnsIds (Index,AnsId,Qid) VALUES (?,?,?)", .params = {6, 3, 2}, .changed = 1,
             .check = "SELECT Index FROM AnsIds order by Index ", .checkRows = "1;2;3;4;5;6"},
        Stmt{.sql = "SELECT Count (*) FROM Answers where Index = ? and QId = ? ", .params = {4, 2}, .rows = "1"},
        Stmt{.sql = "SELECT Count (*) FROM AnsIds where AnsId = ? and QId = ? ", .params = {4, 2}, .rows = "1"},
        Stmt{.sql = "SELECT Count (*) FROM Questions", .rows = "12"},
        Stmt{.sql = "SELECT Count (*) FROM BookMark", .rows = "2"},
        Stmt{.sql = "select count(Qid) from cust_ques", .rows = "2"},
        // Category customisation
        Stmt{.sql = "select Index,CatName from Categories order by index", .rows = "1|Routing;2|Switching;3|Security"},
        Stmt{.sql = "select count(Qid) from Questions where CatInd=?", .params = {1}, .rows = "5"},
        Stmt{.sql = "select count(*) from Categories", .rows = "3"},
        Stmt{.sql = "delete * from Cust_Ques", .changed = 2},
        Stmt{.sql = "select QId,categories.Index from Questions inner join Categories on Categories.Index = "
                    "Questions.CatInd where Categories.CatName=?",
             .params = {"switching"}, .rows = "3|2;5|2;6|2;7|2;9|2", .anyOrder = true},
        Stmt{.sql = "select QId,categories.Index from Questions inner join Categories on Categories.Index = "
                    "Questions.CatInd",
             .rows = "1|1;2|1;3|2;4|1;5|2;6|2;7|2;8|1;9|2;10|3;11|3;12|1", .anyOrder = true},
        Stmt{.sql = "insert into Cust_Ques(Qid,catind)values(?,?)", .params = {3, 2}, .changed = 1,
             .check = "select count(Qid) from cust_ques", .checkRows = "3"},
        // The exam window: start of a test
        Stmt{.sql = "select count(QId) from QuestIds", .rows = "5"},
        Stmt{.sql = "SELECT QId,Index FROM QuestIds ORDER BY Index ", .rows = "1|1;2|2;4|3;6|4;12|5"},
        Stmt{.sql = "DELETE * from AnsSelected", .changed = 3},
        Stmt{.sql = "UPDATE DragNDrop SET AnsRand  = 0,AnsSel = 0", .changed = 3,
             .check = "SELECT count(*) FROM DragNDrop where AnsSel <> 0 or AnsRand <> 0", .checkRows = "0"},
        Stmt{.sql = "UPDATE Simulator_commands SET CmdTyped  = 0", .changed = 4},
        Stmt{.sql = "UPDATE dragdroptype SET AnsRnd  = 0,AnsSel = 0", .changed = 3},
        Stmt{.sql = "update DragDropType1 set AnsRnd=0,AnsSel=0", .changed = 2},
        Stmt{.sql = "update FillNblankType1 set AnsSel=Null", .changed = 2,
             .check = "select count(*) from FillNBlanktype1 where AnsSel = Null", .checkRows = "2"},
        Stmt{.sql = "update FillNBlankType2 set AnsSel=Null", .changed = 2,
             .check = "select count(*) from FillNBlankType2 where AnsSel<>null", .checkRows = "0"},
        Stmt{.sql = "Delete * from HsIconCoord", .changed = 1},
        Stmt{.sql = "Delete * from TvwAnsSelected", .changed = 1},
        Stmt{.sql = "update Testlet_ScAns set AnsSel=0", .changed = 4},
        Stmt{.sql = "update Testlet_ScsubQus set score=0", .changed = 2},
        Stmt{.sql = "update Simlet_Ans set Anssel=0", .changed = 2},
        Stmt{.sql = "update Simlet_SubQus set Score=0", .changed = 1},
        Stmt{.sql = "select Simuresfilename from Simulator_Confpath where Simuresfilename<>null", .rows = "1234"},
        Stmt{.sql = "update Simulator_Confpath set Simuresfilename = null", .changed = 2,
             .check = "select count(*) from Simulator_Confpath where Simuresfilename = null", .checkRows = "2"},
        // End of a test, bookmarks
        Stmt{.sql = "DELETE * from BookMark where Deleted = 1 ", .changed = 1,
             .check = "SELECT Count (*) FROM BookMark", .checkRows = "1"},
        Stmt{.sql = "DELETE * from BookMarkExam", .changed = 1},
        Stmt{.sql = "SELECT count(*) FROM BookMarkExam where QId = ? ", .params = {12}, .rows = "1"},
        Stmt{.sql = "SELECT count(*) FROM BookMark where QId = ? ", .params = {4}, .rows = "1"},
        Stmt{.sql = "INSERT INTO BookMark (QId) VALUES (?)", .params = {7}, .changed = 1,
             .check = "select Deleted from BookMark where QId=7", .checkRows = "0"},
        Stmt{.sql = "INSERT INTO BookMarkExam (QId) VALUES (?)", .params = {7}, .changed = 1},
        Stmt{.sql = "Delete from BookMark where QId = ? ", .params = {2}, .changed = 1},
        Stmt{.sql = "Delete from BookMarkExam where QId = ? ", .params = {12}, .changed = 1},
        Stmt{.sql = "update QuestIds set Bookmarked=1 where Qid=?", .params = {4}, .changed = 1,
             .check = "select count(*) from QuestIds where Bookmarked=1", .checkRows = "3"},
        Stmt{.sql = "UPDATE BookMark SET Deleted  = 1 where QId = ? ", .params = {2}, .changed = 1},
        // Navigation and review filters
        Stmt{.sql = "SELECT QId,[Index] FROM QuestIds where Bookmarked = 1 and [Index] > ? ORDER BY Index ",
             .params = {1}, .rows = "2|2;12|5"},
        Stmt{.sql = "SELECT QId,[Index] FROM QuestIds where Bookmarked=1 and [Index] < ? ORDER BY Index desc",
             .params = {5}, .rows = "2|2"},
        Stmt{.sql = "SELECT QId,[Index] FROM QuestIds where Incorrect = 1 and [Index] > ? ORDER BY Index ",
             .params = {2}, .rows = "6|4"},
        Stmt{.sql = "SELECT QId,[Index] FROM QuestIds where Attempted = 0 and [Index] < ? ORDER BY Index desc",
             .params = {5}, .rows = "6|4;4|3"},
        Stmt{.sql = "SELECT QId,Index FROM QuestIds where Index > ? ORDER BY Index ", .params = {3}, .rows = "6|4;12|5"},
        Stmt{.sql = "SELECT QId,Index  FROM QuestIds where Index < ? ORDER BY Index desc", .params = {3},
             .rows = "2|2;1|1"},
        Stmt{.sql = "SELECT QId,Index FROM QuestIds where Index > 3 ORDER BY Index ", .rows = "6|4;12|5"},
        Stmt{.sql = "select count(*) from QuestIds where Bookmarked=1", .rows = "2"},
        Stmt{.sql = "select count(*) from QuestIds where Attempted=0", .rows = "2"},
        Stmt{.sql = "select count(*) from QuestIds where Incorrect=1", .rows = "2"},
        Stmt{.sql = "select Index,Qid from QuestIds where Bookmarked=1 order by Index ", .rows = "2|2;5|12"},
        Stmt{.sql = "select Index,Qid from QuestIds where Attempted=0 order by Index ", .rows = "3|4;4|6"},
        Stmt{.sql = "select Index,Qid from QuestIds where Incorrect=1 order by Index ", .rows = "2|2;4|6"},
        Stmt{.sql = "select Index,Qid from QuestIds where Bookmarked=Yes order by Index ", .rows = "2|2;5|12"},
        // Answer recording
        Stmt{.sql = "DELETE * from AnsSelected where QId = ? ", .params = {2}, .changed = 2},
        Stmt{.sql = "INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)", .params = {1, 2}, .changed = 1,
             .check = "SELECT Answer FROM AnsSelected where QId = 1 ", .checkRows = "1;2"},
        Stmt{.sql = "SELECT Index FROM Answers where QId = ? and CorrectAns = 1  ", .params = {2}, .rows = "3;4"},
        Stmt{.sql = "SELECT Answer FROM AnsSelected where QId = ? ", .params = {2}, .rows = "3;5"},
        Stmt{.sql = "SELECT count(*) FROM AnsSelected where QId = ? and Answer = ? ", .params = {2, 4}, .rows = "0"},
        Stmt{.sql = "update QuestIds set Incorrect=1 where Qid=?", .params = {1}, .changed = 1,
             .check = "select count(*) from QuestIds where Incorrect=1", .checkRows = "3"},
        Stmt{.sql = "update QuestIds set Incorrect=0 where Qid=?", .params = {2}, .changed = 1},
        Stmt{.sql = "update QuestIds set Attempted=1 where Qid=4", .changed = 1,
             .check = "select Index,Qid from QuestIds where Attempted=0 order by Index ", .checkRows = "4|6"},
        // Reset and show answer
        Stmt{.sql = "update Simulator_commands set CmdTyped=false where Qid=?", .params = {12}, .changed = 4,
             .check = "SELECT count(*) FROM Simulator_commands where QId = 12 and CmdTyped = 1", .checkRows = "0"},
        Stmt{.sql = "update Testlet_ScAns set AnsSel=0 where Qid=?", .params = {10}, .changed = 4},
        Stmt{.sql = "update Testlet_ScsubQus set score=0 where Qid=?", .params = {10}, .changed = 2},
        Stmt{.sql = "update Simlet_Ans set AnsSel=0 where Qid=?", .params = {11}, .changed = 2},
        Stmt{.sql = "update Simlet_SubQus set score=0 where Qid=?", .params = {11}, .changed = 1},
        Stmt{.sql = "SELECT Index FROM Answers WHERE QId = ? and CorrectAns = 1 ", .params = {1}, .rows = "1"},
        Stmt{.sql = "SELECT AnsId FROM AnsIds WHERE Qid = ? ", .params = {2}, .rows = "5;3;4"},
        Stmt{.sql = "select count(dispcoranssrno) from dragdroptype where QID= ?and dispcoranssrno<>0", .params = {4},
             .rows = "1"},
        Stmt{.sql = "select count(dispcoranssrno) from dragdroptype where QID= 4and dispcoranssrno<>0", .rows = "1"},
        Stmt{.sql = "select Answer from dragdroptype where QID=4and dispcoranssrno=1", .rows = "router"},
        Stmt{.sql = "select Answer from dragdroptype where QID=?and dispcoranssrno=?", .params = {4, 1}, .rows = "router"},
        Stmt{.sql = "select count(Dispcoranssrno) from DragDropType1 where Qid=5and Dispcoranssrno<>0", .rows = "2"},
        Stmt{.sql = "select Answer from DragDropType1 where Qid=5and Dispcoranssrno=2", .rows = "two"},
        Stmt{.sql = "select Answer from FillNBlankType1 where Qid=6and AnsCtlVisible=1", .rows = "switch"},
        Stmt{.sql = "select Answer from FillNBlankType2 where Qid=?and CtlVisible=1", .params = {7}, .rows = "router;hub"},
        Stmt{.sql = "select * from ImgCoord where Qid=8and CtlType='Image'", .rows = "8|Image|1000|1200|2000|2400|NA"},
        Stmt{.sql = "Select * from NodeAns where Qid=?", .params = {9}, .rows = "9|1|Switch|2;9|2|Router|3"},
        Stmt{.sql = "update Simulator_commands set CmdTyped =true where Qid =?", .params = {12}, .changed = 4,
             .check = "SELECT count(*) FROM Simulator_commands where QId = 12 and CmdTyped = 1", .checkRows = "4"},
        // Adaptive selection and the answered and correctness checks
        Stmt{.sql = "SELECT QId,Index FROM QuestIds where DiffLvl = 'B' ORDER BY Index ", .rows = "1|1;4|3"},
        Stmt{.sql = "UPDATE QuestIds SET Attempted = 1,ExamQIdsOrder = ? where Index = ? ", .params = {3, 3},
             .changed = 1,
             .check = "SELECT QId,Index,DiffLvl FROM QuestIds where ExamQIdsOrder > 1 ORDER BY ExamQIdsOrder ",
             .checkRows = "2|2|I;4|3|B"},
        Stmt{.sql = "SELECT QId,Index,DiffLvl FROM QuestIds where ExamQIdsOrder > ? ORDER BY ExamQIdsOrder ",
             .params = {0}, .rows = "1|1|B;2|2|I"},
        Stmt{.sql = "SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'B' and Attempted = 0 ORDER BY Index ",
             .rows = "3|4|B"},
        Stmt{.sql = "SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'I' and Attempted = 0 ORDER BY Index ",
             .rows = ""},
        Stmt{.sql = "SELECT Index,QId,DiffLvl FROM QuestIds where DiffLvl = 'E' and Attempted = 0 ORDER BY Index ",
             .rows = "4|6|E"},
        Stmt{.sql = "select score from Testlet_ScSubQus where Qid =?", .params = {10}, .rows = "1;0"},
        Stmt{.sql = "select score from Simlet_SubQus where Qid =?", .params = {11}, .rows = "1"},
        Stmt{.sql = "SELECT count(*) FROM Simulator_commands where QId = ? and Command<>'NA'", .params = {12},
             .rows = "3"},
        Stmt{.sql = "SELECT count(*) FROM Simulator_commands where QId = ? and CmdTyped = 1 and Command<>'NA'",
             .params = {12}, .rows = "1"},
        Stmt{.sql = "SELECT Index,AnsSel FROM DragNDrop where QId = ? ", .params = {3}, .rows = "1|0;2|2;3|0"},
        Stmt{.sql = "select AnsSel,dispcoranssrno from dragdroptype where QID=?", .params = {4}, .rows = "1|1;0|0;0|0"},
        Stmt{.sql = "select AnsSel,Dispcoranssrno from DragDropType1 where QID=?", .params = {5}, .rows = "2|1;0|2"},
        Stmt{.sql = "select Answer,AnsSel from FillNBlankType1 where QID=?and AnsCtlVisible=1", .params = {6},
             .rows = "switch|Switch"},
        Stmt{.sql = "select Answer,AnsSel from FillNBlankType2 where QID=7and CtlVisible=1", .rows = "router|NULL;hub|HUB"},
        Stmt{.sql = "select AnsCor from HsIconCoord where Qid=?", .params = {8}, .rows = "1"},
        Stmt{.sql = "SELECT AnsId,LinkNodeid  FROM NodeAns where QId = ?", .params = {9}, .rows = "1|2;2|3"},
        Stmt{.sql = "SELECT count(*) FROM TvwAnsSelected where QId = ? and LinkNodeid = ? and AnsId=?",
             .params = {9, 2, 1}, .rows = "1"},
        // Review list
        Stmt{.sql = "SELECT * FROM QuestIds order by Index ",
             .rows = "1|1|B|1|1|0|0;2|2|I|1|2|1|1;3|4|B|0|0|0|0;4|6|E|0|0|1|0;5|12|I|1|0|0|1"},
        Stmt{.sql = "SELECT Questions.QName,Questions.QType FROM Categories INNER JOIN Questions ON Categories.Index = "
                    "Questions.CatInd where Questions.QId = ? ",
             .params = {8}, .rows = "Click the router.|HS"},
        Stmt{.sql = "SELECT count(*) FROM DragNDrop where QId = ? and AnsSel <> 0 ", .params = {3}, .rows = "1"},
        Stmt{.sql = "SELECT count(*) FROM dragdroptype where QId = ? and AnsSel <> 0 ", .params = {4}, .rows = "1"},
        Stmt{.sql = "SELECT count(*) FROM DragDropType1 where QId = ? and AnsSel <> 0 ", .params = {5}, .rows = "1"},
        Stmt{.sql = "SELECT AnsSel FROM FillNBlankType1 where QId = ? and AnsCtlVisible=1 ", .params = {6},
             .rows = "Switch"},
        Stmt{.sql = "SELECT AnsSel FROM FillNBlankType2 where QId = ? and CtlVisible=1 ", .params = {7},
             .rows = "NULL;HUB"},
        Stmt{.sql = "select count(*) from HsIconCoord where QId=?", .params = {8}, .rows = "1"},
        Stmt{.sql = "select count(*) from TvwAnsSelected where QId=?", .params = {9}, .rows = "1"},
        Stmt{.sql = "select count(*) from TvwAnsselected where qid=?", .params = {9}, .rows = "1"},
        Stmt{.sql = "select count(*) from Testlet_ScAns where Qid = ? and AnsSel<>0", .params = {10}, .rows = "2"},
        Stmt{.sql = "select count(*) from Simlet_Ans where Qid=? and AnsSel<>0 ", .params = {11}, .rows = "1"},
        Stmt{.sql = "SELECT count(*) FROM Simulator_commands where QId = ? and CmdTyped = 1 ", .params = {12},
             .rows = "1"},
        Stmt{.sql = "SELECT QId FROM QuestIds where Index = ? ", .params = {"3"}, .rows = "4"},
        Stmt{.sql = "SELECT QType FROM Questions where QId = ? ", .params = {11}, .rows = "SML"},
        Stmt{.sql = "select NoofQus from Testlet_ScmQus where Qid=?", .params = {10}, .rows = "2"},
        Stmt{.sql = "select score from Testlet_ScSubQus where Qid =? and score <> 0", .params = {10}, .rows = "1"},
        Stmt{.sql = "select Noofqus from Simlet_Mqus where Qid=?", .params = {11}, .rows = "1"},
        Stmt{.sql = "select Score from Simlet_SubQus where Qid=? and Score <> 0", .params = {11}, .rows = "1"},
        // Presenters: header, text size, choice questions
        Stmt{.sql = "SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, Questions.QType,"
                    "Questions.ExhibitPath,Questions.Expln FROM Categories INNER JOIN Questions ON Categories.Index = "
                    "Questions.CatInd where Questions.QId = ? ",
             .params = {2}, .rows = "Routing|Pick the routing protocols.|I|M|pics/ex2.jpg|RIP and OSPF route."},
        Stmt{.sql = "select * from user_font", .rows = "11"},
        Stmt{.sql = "update user_font set font_size=?", .params = {13}, .changed = 1,
             .check = "select * from user_font", .checkRows = "13"},
        Stmt{.sql = "SELECT AnsId FROM AnsIds WHERE Qid = ? Order by Index ", .params = {1}, .rows = "2;1"},
        Stmt{.sql = "SELECT Answer,Index FROM Answers WHERE Index = ? and Qid=?", .params = {3, 2}, .rows = "RIP|3"},
        Stmt{.sql = "SELECT count (*) FROM AnsSelected WHERE QId = ? and Answer = ? ", .params = {2, 5}, .rows = "1"},
        Stmt{.sql = "SELECT ExhibitPath FROM Questions where QId  = ? ", .params = {2}, .rows = "pics/ex2.jpg"},
        Stmt{.sql = "SELECT Expln FROM Questions where QId = ? ", .params = {2}, .rows = "RIP and OSPF route."},
        // Drag-and-drop matching window
        Stmt{.sql = "SELECT Index,Question,Answer,AnsSel,AnsRand FROM DragNDrop WHERE QId = ? Order by Index ",
             .params = {3}, .rows = "1|Hub|Layer 1|0|0;2|Switch|Layer 2|2|1;3|Router|Layer 3|0|0"},
        Stmt{.sql = "UPDATE DragNDrop SET AnsSel  = 0 where Index = ? ", .params = {2}, .changed = 1},
        Stmt{.sql = "SELECT Index,Answer FROM DragNDrop WHERE Index = ? ", .params = {1}, .rows = "1|Layer 1"},
        Stmt{.sql = "SELECT Index, Answer FROM DragNDrop WHERE Index = ? ", .params = {3}, .rows = "3|Layer 3"},
        Stmt{.sql = "SELECT Answer FROM DragNDrop WHERE Index = ? ", .params = {2}, .rows = "Layer 2"},
        Stmt{.sql = "UPDATE DragNDrop SET AnsSel  = ? where Index = ? ", .params = {3, 1}, .changed = 1},
        Stmt{.sql = "UPDATE DragNDrop SET AnsRand  = ? where Index = ? ", .params = {3, 1}, .changed = 1,
             .check = "SELECT Index,AnsSel,AnsRand FROM DragNDrop where QId = 3 ", .checkRows = "1|0|3;2|2|1;3|0|0"},
        // Drag and drop into a text
        Stmt{.sql = "select QName from Questions where QID=4and QType='DT'", .rows = "A *************** joins networks."},
        Stmt{.sql = "select QName from Questions where QID=?and QType='F1'", .params = {6},
             .rows = "A *************** forwards frames."},
        Stmt{.sql = "select * from dragdroptype where QID=? and AnsCtlVisible=1", .params = {4},
             .rows = "4|1|router|1|1|2|1;4|2|switch|1|0|1|0"},
        Stmt{.sql = "select * from dragdroptype where QID= 4and AnsCtlVisible=1",
             .rows = "4|1|router|1|1|2|1;4|2|switch|1|0|1|0"},
        Stmt{.sql = "select Answer,AnsSrNo from dragdroptype where AnsSrNo=2and QID=4and AnsCtlVisible=1",
             .rows = "switch|2"},
        Stmt{.sql = "select AnsSrNo,Answer from dragdroptype where AnsSrNo=?and QID=?and AnsCtlVisible=1",
             .params = {1, 4}, .rows = "1|router"},
        Stmt{.sql = "Update dragdroptype set AnsRnd =2 where QID=4 and AnsSrNo=1and AnsCtlVisible=1", .changed = 1},
        Stmt{.sql = "Update dragdroptype set AnsRnd = 0", .changed = 3},
        Stmt{.sql = "Select AnsSrNo,Answer from dragdroptype where QID=? and AnsCtlVisible=1", .params = {4},
             .rows = "1|router;2|switch"},
        Stmt{.sql = "update dragdroptype set AnsSel = 0 where QID=? and AnsSrNo=?", .params = {4, 1}, .changed = 1},
        Stmt{.sql = "update dragdroptype set AnsSel=? where QID=? and AnsSrNo=?", .params = {2, 4, 2}, .changed = 1,
             .check = "select AnsSrNo,Answer,AnsSel from dragdroptype where QID=4and AnsSel<>0 order by AnsSrNo",
             .checkRows = "1|router|1;2|switch|2"},
        Stmt{.sql = "select Answer,AnsSel from dragdroptype where QID=4and AnsSrNo= 1", .rows = "router|1"},
        // Drag and drop onto a picture
        Stmt{.sql = "select ImgPathType1 from Type1ImagePath where QID=?", .params = {5}, .rows = "pics/dt1.jpg"},
        Stmt{.sql = "select * from coordinates where Qid=5and Ctltype='Label' and CtlVisible= 1",
             .rows = "5|Label|1|500|600|300|900;5|Label|1|900|650|300|900"},
        Stmt{.sql = "select * from Coordinates where QID=?and Ctltype='PictureBox' and Ctlvisible=1", .params = {5},
             .rows = "5|PictureBox|1|100|200|3000|4000"},
        Stmt{.sql = "select * from DragDropType1 where QID=? and AnsCtlVisible= 1", .params = {5},
             .rows = "5|1|one|1|1|0|2;5|2|two|1|2|0|0"},
        Stmt{.sql = "Update DragDropType1 set AnsRnd =2 where QID=5 and AnsSrNo=1and AnsCtlVisible=1", .changed = 1},
        Stmt{.sql = "update DragDropType1 set AnsRnd=0", .changed = 2},
        Stmt{.sql = "select AnsSrNo,Answer,AnsSel from DragDropType1 where QID=5and AnsSel<>0 order by AnsSrNo",
             .rows = "1|one|2"},
        Stmt{.sql = "select Answer,AnsSel from DragDropType1 where QID=?and AnsSrNo =?", .params = {5, 2},
             .rows = "two|0"},
        Stmt{.sql = "update DragDropType1 set AnsSel = 0 where QID=? and AnsSrNo=?", .params = {5, 1}, .changed = 1},
        Stmt{.sql = "update DragDropType1 set AnsSel=? where QID=? and AnsSrNo=?", .params = {1, 5, 2}, .changed = 1},
        Stmt{.sql = "SELECT Dispcoranssrno,AnsSel FROM DragDropType1 where QId = 5and Dispcoranssrno<>0 ",
             .rows = "1|2;2|0"},
        Stmt{.sql = "SELECT dispcoranssrno,AnsSel FROM dragdroptype where QId = ? and dispcoranssrno<>0", .params = {4},
             .rows = "1|1"},
        // Fill-in
        Stmt{.sql = "Select * from FillNBlankType1 where QID=?and AnsCtlVisible=1 ", .params = {6},
             .rows = "6|1|switch|1|Switch"},
        Stmt{.sql = "update FillNBlankType1 set AnsSel ='Router'where QID=6and AnsCtlVisible=1and AnsSrNo=1", .changed = 1,
             .check = "select AnsSel from FillNBlanktype1 where Qid=6and AnsCtlVisible=1", .checkRows = "Router"},
        Stmt{.sql = "update FillNBlankType1 set AnsSel =?where QID=?and AnsCtlVisible=1and AnsSrNo=?",
             .params = {"it's a 'router'", 6, 1}, .changed = 1,
             .check = "select AnsSel from FillNBlanktype1 where Qid=6 and AnsCtlVisible=1",
             .checkRows = "it's a 'router'"},
        Stmt{.sql = "select AnsSel from FillNBlanktype1 where Qid=?and AnsCtlVisible=1", .params = {6}, .rows = "Switch"},
        Stmt{.sql = "select AnsSel from FillNBlanktype2 where Qid=?and CtlVisible=1 ", .params = {7},
             .rows = "NULL;HUB"},
        Stmt{.sql = "select AnsSel from FillNBlankType1 where QID=? and AnsCtlVisible=1", .params = {6}, .rows = "Switch"},
        Stmt{.sql = "Select * from FillNBlankType2 where QID=?and CtlVisible=1 ", .params = {7},
             .rows = "7|1|router|1|NULL;7|2|hub|1|HUB"},
        Stmt{.sql = "update FillNBlankType2 set AnsSel =?where QID=?and CtlVisible=1and AnsSrNo=?",
             .params = {"", 7, 2}, .changed = 1,
             .check = "select AnsSel from FillNBlanktype2 where Qid=7and CtlVisible=1 ", .checkRows = "NULL;"},
        Stmt{.sql = "select * from Coordinates1 where Qid=7and Ctltype='TextBox' and CtlVisible= 1",
             .rows = "7|TextBox|1|300|400|250|1200;7|TextBox|1|700|400|250|1200"},
        Stmt{.sql = "select * from Coordinates1 where QID=?and Ctltype='PictureBox' and Ctlvisible=1", .params = {7},
             .rows = "7|PictureBox|1|0|0|2000|3000"},
        // Hotspot and tree
        Stmt{.sql = "select * from ImgCoord where Qid=?and CtlType='PictureBox'", .params = {8},
             .rows = "8|PictureBox|0|0|5000|4000|pics/hs.jpg"},
        Stmt{.sql = "select * from HsIconCoord where Qid=?", .params = {8},
             .rows = "Pichsicon|PictureBox|1300|1100|255|255|8|Imageicon.jpg|1"},
        Stmt{.sql = "delete from HsIconCoord where Qid=?", .params = {8}, .changed = 1},
        Stmt{.sql = "insert into HsIconCoord(CtlName,CtlType,Ctltop,CtlLeft,CtlWidth,CtlHeight,QID,CtlPath)"
                    "values('Pichsicon','PictureBox',1440,1560.5,255,255,8,'Imageicon.jpg')",
             .changed = 1, .check = "select CtlTop,CtlLeft,AnsCor from HsIconCoord where Qid=8",
             .checkRows = "1300|1100|1;1440|1560.5|0"},
        Stmt{.sql = "update HsIconCoord set AnsCor=False where Qid =8", .changed = 1,
             .check = "SELECT * FROM HsIconCoord where QId = 8",
             .checkRows = "Pichsicon|PictureBox|1300|1100|255|255|8|Imageicon.jpg|0"},
        Stmt{.sql = "update HsIconCoord set AnsCor=? where Qid =?", .params = {true, 8}, .changed = 1,
             .check = "select AnsCor from HsIconCoord where Qid=8 and AnsCor = True", .checkRows = "1"},
        Stmt{.sql = "select * from NodeQus  where Qid=?", .params = {9},
             .rows = "9|1|0|Devices;9|2|1|Layer 2;9|3|1|Layer 3"},
        Stmt{.sql = "select * from NodeAns  where Qid=?", .params = {9}, .rows = "9|1|Switch|2;9|2|Router|3"},
        Stmt{.sql = "select * from TvwAnsSelected where Qid=?", .params = {9}, .rows = "9|2|1"},
        Stmt{.sql = "delete from TvwAnsSelected where Qid=?", .params = {9}, .changed = 1},
        Stmt{.sql = "insert into TvwAnsSelected values(?,?,?)", .params = {9, 3, 2}, .changed = 1,
             .check = "select Qid, LinkNodeid, AnsId from TvwAnsSelected where Qid=9", .checkRows = "9|2|1;9|3|2"},
        Stmt{.sql = "SELECT AnsId,LinkNodeId FROM Nodeans where QId = ?", .params = {9}, .rows = "1|2;2|3"},
        Stmt{.sql = "SELECT count(*) FROM TvwAnsSelected where QId = 9 and LinkNodeid = 2 and AnsId =1", .rows = "1"},
        // Testlets and simlets
        Stmt{.sql = "select * from Testlet_Scmqus where Qid = ?", .params = {10}, .rows = "10|The scenario.|2|NA"},
        Stmt{.sql = "select * from Testlet_ScsubQus where Qid=?", .params = {10},
             .rows = "1|First?|S|10|1;2|Second?|M|10|0"},
        Stmt{.sql = "select * from Testlet_ScAns where Qid=? and SubQid = ? order by AnsId ", .params = {10, 2},
             .rows = "10|2|1|c|1|0;10|2|2|d|1|2"},
        Stmt{.sql = "select * from Testlet_ScAns where Qid=? and SubQid=?", .params = {10, 1},
             .rows = "10|1|1|a|1|1;10|1|2|b|0|0"},
        Stmt{.sql = "select AnsSel from Testlet_ScAns where Qid=? and SubQid=? and AnsId=? and AnsSel<>0",
             .params = {10, 1, 1}, .rows = "1"},
        Stmt{.sql = "update Testlet_ScAns set AnsSel=0 where Qid=? and SubQid=?", .params = {10, 1}, .changed = 2},
        Stmt{.sql = "update Testlet_ScAns set AnsSel =? where Qid=? and SubQid = ? and AnsId=?",
             .params = {2, 10, 1, 2}, .changed = 1},
        Stmt{.sql = "select AnsId,AnsSel from Testlet_ScAns where Qid=? and SubQid=? and CorrectAns =1",
             .params = {10, 2}, .rows = "1|0;2|2"},
        Stmt{.sql = "select count(*) from Testlet_ScAns where Qid=10and SubQid=2 and AnsId= 2 and AnsSel<>0",
             .rows = "1"},
        Stmt{.sql = "update Testlet_ScsubQus set score=? where Qid=? and SubQid=?", .params = {1, 10, 2}, .changed = 1,
             .check = "select score from Testlet_ScSubQus where Qid =10", .checkRows = "1;1"},
        Stmt{.sql = "select * from Simlet_Mqus where Qid=?", .params = {11}, .rows = "11|Sim scenario.|NA|1"},
        Stmt{.sql = "select * from Simlet_SubQus where Qid=?", .params = {11}, .rows = "11|1|Which?|S|1"},
        Stmt{.sql = "select count(*) from Simlet_SubQus where Qid=?", .params = {11}, .rows = "1"},
        Stmt{.sql = "select * from Simlet_Ans where Qid=? and SubQid=?", .params = {11, 1},
             .rows = "11|1|1|x|0|0;11|1|2|y|1|2"},
        Stmt{.sql = "update Simlet_Ans set AnsSel =? where Qid=? and SubQid = ? and Ansid=?", .params = {1, 11, 1, 1},
             .changed = 1},
        Stmt{.sql = "select AnsId from Simlet_Ans where Qid=? and SubQid=? and CorrectAns =1", .params = {11, 1},
             .rows = "2"},
        Stmt{.sql = "select count(AnsSel) from Simlet_Ans where Qid=? and SubQid=? and AnsId= ? and AnsSel<>0",
             .params = {11, 1, 2}, .rows = "1"},
        Stmt{.sql = "update Simlet_SubQus set Score=? where Qid=? and SubQid=?", .params = {0, 11, 1}, .changed = 1},
        // Router simulation
        Stmt{.sql = "select * from Questions where QId=?", .params = {12},
             .rows = "12|Configure R1.|SIM|E|1|NA|NA"},
        Stmt{.sql = "select * from Simulator_Confpath where Qid=?", .params = {12}, .rows = "12|NA|Configure R1.|1234"},
        Stmt{.sql = "select Simuresfilename from Simulator_Confpath where Qid=?", .params = {13}, .rows = "NULL"},
        Stmt{.sql = "update Simulator_Confpath set Simuresfilename=? where Qid=?", .params = {"1307", 13}, .changed = 1,
             .check = "select Simuresfilename from Simulator_Confpath where Simuresfilename<>null",
             .checkRows = "1234;1307"},
        Stmt{.sql = "SELECT [Index],Command,CmdPmt,DevName,Response,ResPmt FROM Simulator_commands WHERE QId = ? and "
                    "Command<>'NA'",
             .params = {12},
             .rows = "1|enable|>|R1|NA|#;2|configure terminal|#|R1|Enter configuration commands|(config)#;"
                     "4|ip address <ip> <mask>|(config-if)#|R1|NA|(config-if)#"},
        Stmt{.sql = "select CmdVal1,CmdVal2,CmdVal3,CmdVal4 from Simulator_commands where Qid=12 and [Index]=4",
             .rows = "10.0.0.1|255.0.0.0|NA|NA"},
        Stmt{.sql = "update Simulator_commands set CmdTyped =true where [Index]=? and Qid =?", .params = {2, 12},
             .changed = 1,
             .check = "SELECT Index FROM Simulator_commands where QId = 12 and CmdTyped = 1 ORDER BY Index ",
             .checkRows = "1;2"},
        Stmt{.sql = "SELECT Index,Command,CmdPmt,DevName,Response FROM Simulator_commands WHERE QId = ? and "
                    "Command<>'NA' and CmdTyped = 1 ORDER BY Index  ",
             .params = {12}, .rows = "1|enable|>|R1|NA"},
        Stmt{.sql = "SELECT Index,Command,Response,ResPmt FROM SimCommands WHERE QId = ?", .params = {12},
             .rows = "1|enable|NA|#;2|show run|config|#"},
        Stmt{.sql = "SELECT Index,Command,CmdPmt,DevName,Response FROM SimCommands WHERE QId = ?", .params = {12},
             .rows = "1|enable|>|R1|NA;2|show run|#|R1|config"},
        Stmt{.sql = "SELECT CmdVal FROM SimCmdValues WHERE CmdInd = ?", .params = {1}, .rows = "en;enable"},
        Stmt{.sql = "UPDATE SimCommands SET CmdTyped  = true where Index = ? ", .params = {1}, .changed = 1,
             .check = "select Index from SimCommands where CmdTyped = 1", .checkRows = "1"},
        Stmt{.sql = "UPDATE SimCommands SET CmdTyped = false where QId = ?", .params = {12}, .changed = 2},
        Stmt{.sql = "SELECT DevName FROM SimCommands WHERE QId = ?", .params = {12}, .rows = "R1;R1"},
        Stmt{.sql = "SELECT QName FROM Questions WHERE QId = ?", .params = {12}, .rows = "Configure R1."},
        // Grading, saving and reopening results
        Stmt{.sql = "SELECT [Questions].[QType],[Questions].[CatInd],[QuestIds].[QId] FROM QuestIds INNER JOIN "
                    "Questions ON [QuestIds].[QId]=[Questions].[QId] ORDER BY [Questions].[CatInd]",
             .rows = "S|1|1;M|1|2;DT|1|4;SIM|1|12;F1|2|6", .anyOrder = true},
        Stmt{.sql = "SELECT CatName FROM Categories where Index = ?", .params = {3}, .rows = "Security"},
        Stmt{.sql = "SELECT MaxScore,PassPercentage FROM AdminConfig where Index = 1 ", .rows = "1000|70"},
        Stmt{.sql = "SELECT PassPercentage FROM AdminConfig where Index = 1 ", .rows = "70"},
        Stmt{.sql = "SELECT count(*) FROM ResultsBrief where FileName = ? ", .params = {"alice_12512_0907"}, .rows = "1"},
        Stmt{.sql = "SELECT [QuestIds].[QId],[Questions].[QType] FROM QuestIds INNER JOIN Questions ON "
                    "[QuestIds].[QId]=[Questions].[QId] ORDER BY [QuestIds].[Index]",
             .rows = "1|S;2|M;4|DT;6|F1;12|SIM"},
        Stmt{.sql = "SELECT [QuestIds].[QId],[Questions].[QType] FROM QuestIds INNER JOIN Questions ON "
                    "[QuestIds].[QId]=[Questions].[QId] where [QuestIds].[Attempted] = 1 ORDER BY "
                    "[QuestIds].[ExamQIdsOrder]",
             .rows = "12|SIM;1|S;2|M"},
        Stmt{.sql = "SELECT AnsId FROM AnsIds where QId = ? ORDER BY Index ", .params = {2}, .rows = "5;3;4"},
        Stmt{.sql = "SELECT Index,AnsRand,AnsSel FROM DragNDrop where QId = ? ", .params = {3},
             .rows = "1|0|0;2|1|2;3|0|0"},
        Stmt{.sql = "SELECT AnsSrNo,AnsRnd,AnsSel FROM dragdroptype where QId = ? and AnsCtlVisible=1", .params = {4},
             .rows = "1|2|1;2|1|0"},
        Stmt{.sql = "select AnsSrNo,AnsRnd,AnsSel from DragDropType1 where QID=? and AnsCtlVisible=1", .params = {5},
             .rows = "1|0|2;2|0|0"},
        Stmt{.sql = "select AnsSrNo,Answer,AnsSel from FillNBlankType1 where QId=? and AnsCtlVisible=1", .params = {6},
             .rows = "1|switch|Switch"},
        Stmt{.sql = "select AnsSrNo,Answer,AnsSel from FillNBlankType2 where QId=? and CtlVisible=1", .params = {7},
             .rows = "1|router|NULL;2|hub|HUB"},
        Stmt{.sql = "select AnsId,SubQid,AnsSel from Testlet_ScAns where Qid=?", .params = {10},
             .rows = "1|1|1;2|1|0;1|2|0;2|2|2"},
        Stmt{.sql = "select AnsId,SubQid,AnsSel from Simlet_Ans where Qid=?", .params = {11}, .rows = "1|1|0;2|1|2"},
        Stmt{.sql = "SELECT Index FROM Simulator_commands where QId = ? and CmdTyped = 1 ORDER BY Index ",
             .params = {12}, .rows = "1"},
        Stmt{.sql = "SELECT [Index] FROM ResultsBrief order by Index ", .rows = "1"},
        Stmt{.sql = "INSERT INTO ResultsBrief (Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,PassScore,"
                    "MaxScore,Percentage,Result,FileName) VALUES (2,'candidate name','tester','exam title',#12/5/12#, "
                    "#09:07:33#,650, 700,1000,65,'Fail','tester_12512_0907' )",
             .changed = 1,
             .check = "SELECT CandidateName,ExamName,ExDate,ExTime,Score,Percentage,Result FROM ResultsBrief where "
                      "UserName = 'TESTER' order by Index ",
             .checkRows = "candidate name|exam title|2012-12-05|09:07:33|650|65|Fail"},
        Stmt{.sql = "INSERT INTO ResultsBrief (Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,PassScore,"
                    "MaxScore,Percentage,Result,FileName) VALUES (?,?,?,?,?, ?,?, ?,?,?,?,? )",
             .params = {2, "Bob O'Neil", "bob", "exam title", QDate(2012, 12, 5), QTime(9, 7, 33), 720, 700, 1000, 72,
                        "Pass", "bob_12512_0907"},
             .changed = 1,
             .check = "select ExDate, ExTime, Result from ResultsBrief where ExDate = #12/5/12# and ExTime = #9:07:33 AM# "
                      "order by Index",
             .checkRows = "2012-12-05|09:07:33|Fail;2012-12-05|09:07:33|Pass"},
        Stmt{.sql = "SELECT CandidateName,ExamName,ExDate,ExTime,Score,Percentage,Result FROM ResultsBrief where "
                    "UserName = ? order by Index ",
             .params = {"alice"},
             .rows = "Alice Example|Kestrune 410-525 Practice Tests|2012-12-05|09:07:33|650|65|Fail"},
        Stmt{.sql = "DELETE from ResultsBrief where FileName = ? ", .params = {"Alice_12512_0907"}, .changed = 1},
        Stmt{.sql = "update FillNBlankType1 set AnsSel=null", .changed = 2},
        Stmt{.sql = "update FillNBlankType2 set AnsSel=null", .changed = 2},
        Stmt{.sql = "delete * from HsIconCoord", .changed = 1},
        Stmt{.sql = "delete * from TvwAnsSelected", .changed = 1},
        Stmt{.sql = "update Simulator_commands set CmdTyped=0", .changed = 4},
        Stmt{.sql = "update Simlet_Ans set AnsSel=0", .changed = 2},
        Stmt{.sql = "UPDATE dragdroptype SET AnsRnd  = 0", .changed = 3},
        Stmt{.sql = "UPDATE Simulator_Commands SET CmdTyped  = 1 where QId = ? and Index = ? ", .params = {12, 3},
             .changed = 1},
        Stmt{.sql = "UPDATE DragNDrop SET AnsRand = ? where QId = ? and Index = ? ", .params = {2, 3, 1}, .changed = 1},
        Stmt{.sql = "Update dragdroptype set AnsRnd=? where Qid=? and AnsSrNo = ?", .params = {3, 4, 3}, .changed = 1},
        Stmt{.sql = "Update DragDropType1 set AnsRnd=? where Qid=? and AnsSrNo = ? and AnsCtlVisible = 1",
             .params = {1, 5, 2}, .changed = 1},
        Stmt{.sql = "UPDATE DragNDrop SET AnsSel  = ? where QId = ? and Index = ? ", .params = {1, 3, 1}, .changed = 1},
        Stmt{.sql = "UPDATE dragdroptype SET AnsSel  = ? where QId = ? and AnsSrNo = ?", .params = {2, 4, 2},
             .changed = 1},
        Stmt{.sql = "Update DragDropType1 set AnsSel=? where Qid = ? and AnsSrNo = ? and AnsCtlVisible = 1",
             .params = {1, 5, 2}, .changed = 1},
        Stmt{.sql = "Update FillNBlankType1 set AnsSel = ? where Qid = ? and AnsSrNo = ? and AnsCtlVisible = 1",
             .params = {"bridge", 6, 2}, .changed = 0},
        Stmt{.sql = "Update FillNBlankType2 set AnsSel = ? where Qid = ? and AnsSrNo = ? and CtlVisible = 1",
             .params = {"router", 7, 1}, .changed = 1},
        Stmt{.sql = "update Simlet_Ans set AnsSel=? where Qid=? and SubQid=? and AnsId=?", .params = {1, 11, 1, 1},
             .changed = 1},
        Stmt{.sql = "update Testlet_ScAns set AnsSel=? where Qid=? and SubQid=? and AnsId=?", .params = {1, 10, 2, 1},
             .changed = 1},
        Stmt{.sql = "Insert into TvwansSelected(Qid,LinkNodeid,AnsId)values(?,?,?)", .params = {9, 3, 2}, .changed = 1},
        Stmt{.sql = "insert into HsIconCoord(Ctlname,CtlType,CtlTop,CtlLeft,Ctlwidth,CtlHeight,Qid,CtlPath) "
                    "values(?,?,?,?,?,?,?,?)",
             .params = {"Pichsicon", "PictureBox", 1440.0f, 1560.0f, 255.0f, 255.0f, 8, "Imageicon.jpg"}, .changed = 1,
             .check = "select CtlLeft, AnsCor from HsIconCoord where Qid=8 and CtlTop > 1400", .checkRows = "1560|0"}));

}  // namespace
