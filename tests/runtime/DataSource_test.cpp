// The per-user data-source store: its file format, reading it back, and opening a connection
// through a data source registered in it.
#include "runtime/DataSource.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace files;

namespace {

// Each test gets its own empty configuration folder. SetUp points XDG_CONFIG_HOME at a fresh
// temporary directory and TearDown puts the earlier value back. The store the tests write
// therefore stays apart from the real per-user one, and no test sees a file left by another.
class DataSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary directory could not be made, the test must stop here, before the
        // variable is pointed at a path that does not exist.
        ASSERT_TRUE(m_config.isValid());
        // Kept so TearDown can put it back; qgetenv gives an empty array when the variable is not
        // set.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        // encodeName gives the path in the local 8-bit encoding that the environment expects.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_savedConfig); }

    // Where the tests expect the store file under the redirected folder. The first test checks
    // that the store's own default path agrees; the others seed or read this file directly.
    QString storePath() const { return m_config.path() + "/Trivane/odbc.ini"; }

    // Removed with its contents when the fixture is destroyed, so every test starts with no store
    // file.
    QTemporaryDir m_config;
    QByteArray m_savedConfig;
};

// The default path is rebuilt from the variable on each call. An absolute value is used as the
// configuration folder; a relative one falls back to .config under the home directory.
TEST_F(DataSourceTest, StoreFileFollowsTheUsersConfigurationFolder)
{
    EXPECT_EQ(str(rt::UserStore::defaultPath()), str(storePath()));
    qputenv("XDG_CONFIG_HOME", "relative/config");  // not absolute: to be ignored
    EXPECT_EQ(str(rt::UserStore::defaultPath()), str(QDir::homePath() + "/.config/Trivane/odbc.ini"));
}

// The saved text has one section per key, headed by the full key path in brackets, then one
// Name=value line per value in the order they were set. A blank line separates sections and none
// follows the last. A key created with no values still gets its heading.
TEST_F(DataSourceTest, WritesKeysAsSectionsStringsQuotedAndNumbersAsDwords)
{
    rt::UserStore store;
    // dataSourceKey puts the name under the data-source root, which the expected text shows as the
    // bracketed path.
    const QString key = rt::dataSourceKey("vorq");
    store.createKey(key);
    // A quote inside the value is written as backslash-quote and a backslash as two backslashes,
    // as the DBQ and Driver lines show.
    store.setString(key, "DBQ", "/opt/a \"b\"/kestrune-trivane.mdb");
    store.setString(key, "Driver", "C:\\windows\\System\\odbcjt32.dll");
    store.setDword(key, "DriverID", 25);
    // An empty string is still written, as a pair of quotes.
    store.setString(key, "PWD", "");
    // A nested key joins its parts with a backslash and is written as its own section.
    store.createKey(key + "\\Engines\\Jet");
    store.setDword(key + "\\Engines\\Jet", "MaxBufferSize", 2048);
    // The list key has no values, so it appears as a heading alone, at the end because it was
    // created last.
    store.createKey(rt::dataSourceListKey());
    // Nothing is on disk until save, which reports success as a bool.
    ASSERT_TRUE(store.save());

    EXPECT_EQ(readAll(storePath()).toStdString(),
              "[SOFTWARE\\ODBC\\ODBC.INI\\vorq]\n"
              "DBQ=\"/opt/a \\\"b\\\"/kestrune-trivane.mdb\"\n"
              "Driver=\"C:\\\\windows\\\\System\\\\odbcjt32.dll\"\n"
              "DriverID=dword:25\n"
              "PWD=\"\"\n"
              "\n"
              "[SOFTWARE\\ODBC\\ODBC.INI\\vorq\\Engines\\Jet]\n"
              "MaxBufferSize=dword:2048\n"
              "\n"
              "[SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources]\n");
}

// Every kind of string, and both ends of the unsigned 32-bit dword range, must survive being
// written by one store and loaded by a new one.
TEST_F(DataSourceTest, ValuesReadBackAsWritten)
{
    struct Case {
        const char* name;
        rt::StoreValue value;
    };
    // The quoted case holds a real line feed, a carriage return, then a backslash followed by the
    // letter n. The escaping must therefore keep an escaped backslash apart from an escaped line
    // break.
    const Case cases[] = {
        {"Plain", rt::StoreValue::string("MS Access")},
        {"Empty", rt::StoreValue::string("")},
        {"Backslashes", rt::StoreValue::string("C:\\windows\\System\\odbcjt32.dll")},
        {"QuotesAndBreaks", rt::StoreValue::string("a \"quoted\"\nline\r\\n")},
        {"Unicode", rt::StoreValue::string(QString::fromUtf8("/home/Zoë/Прога"))},
        {"Zero", rt::StoreValue::dword(0)},
        {"Max", rt::StoreValue::dword(0xFFFFFFFFu)},
    };
    {
        // The writing store lives only in this block, so the reading store below gets everything
        // from the file alone.
        rt::UserStore store;
        for (const Case& c : cases) {
            // setString and setDword make key K on first use; no createKey call is needed for the
            // values to be saved and read back.
            if (c.value.type == rt::StoreValue::Type::Dword)
                store.setDword("K", c.name, c.value.number);
            else
                store.setString("K", c.name, c.value.text);
        }
        ASSERT_TRUE(store.save());
    }
    // A store built with no arguments loads the file at the default path.
    const rt::UserStore reread;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<rt::StoreValue> v = reread.value("K", c.name);
        ASSERT_TRUE(v.has_value());
        // On failure the message shows both the text and the number, since a value may have come
        // back as the other type.
        EXPECT_TRUE(*v == c.value) << str(v->text) << " / " << v->number;
    }
    // Key and value names match without regard to case.
    ASSERT_TRUE(reread.value("k", "PLAIN").has_value());
    // The value keeps its stored case; only the lookup ignores case.
    EXPECT_EQ(str(reread.value("k", "PLAIN")->text), "MS Access");
    // An unknown value name in a known key and a known name in an unknown key both give an empty
    // optional.
    EXPECT_FALSE(reread.value("K", "Missing").has_value());
    EXPECT_FALSE(reread.value("Other", "Plain").has_value());
}

// Saving over a loaded file keeps the sections of other data sources and any of our values that
// were not set again. CRLF endings become LF, and comment lines and lines without an equals sign
// are dropped. A value set again under another case replaces the old value but keeps the spelling
// already in the file, so dbq stays lower-case.
TEST_F(DataSourceTest, RewritingKeepsWhatOthersRegisteredAndReplacesOurValues)
{
    // The file is written before the store is built, because the store reads it when it is
    // constructed.
    writeAll(storePath(),
             "[SOFTWARE\\ODBC\\ODBC.INI\\other]\r\n"
             "DBQ=\"/srv/other.db\"\r\n"
             "; a comment is not a value\r\n"
             "garbage line\r\n"
             "[SOFTWARE\\ODBC\\ODBC.INI\\vorq]\r\n"
             "dbq=\"/elsewhere/old.mdb\"\r\n"
             "Extra=dword:7\r\n");
    rt::UserStore store;
    store.setString(rt::dataSourceKey("vorq"), "DBQ", "/new/kestrune-trivane.mdb");
    ASSERT_TRUE(store.save());

    // Extra keeps its place after dbq, and no blank line follows the last section.
    EXPECT_EQ(readAll(storePath()).toStdString(),
              "[SOFTWARE\\ODBC\\ODBC.INI\\other]\n"
              "DBQ=\"/srv/other.db\"\n"
              "\n"
              "[SOFTWARE\\ODBC\\ODBC.INI\\vorq]\n"
              "dbq=\"/new/kestrune-trivane.mdb\"\n"
              "Extra=dword:7\n");
}

// Each broken line reads as missing rather than as a partial or raw value. The cases are a string
// with no closing quote, one whose only closing quote is escaped, a bare unquoted word, and a
// dword with a non-digit after its digits. A good line in the same section still reads normally.
TEST_F(DataSourceTest, DamagedValuesReadAsMissing)
{
    writeAll(storePath(),
             "[K]\n"
             "Unclosed=\"abc\n"
             "EscapedEnd=\"abc\\\"\n"
             "Bare=abc\n"
             "BadNumber=dword:12x\n"
             "Good=\"ok\"\n");
    const rt::UserStore store;
    for (const char* name : {"Unclosed", "EscapedEnd", "Bare", "BadNumber"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(store.value("K", name).has_value());
    }
    ASSERT_TRUE(store.value("K", "Good").has_value());
    EXPECT_EQ(str(store.value("K", "Good")->text), "ok");
}

// resolveDataSource reads the DSN attribute of a connect string and returns the DBQ string of that
// data source. The attribute name and the data-source name are both matched without regard to
// case. Nothing is returned when there is no DSN, when it is empty or unknown, when its DBQ is a
// dword, or when the name holds backslashes that would reach a nested key.
TEST_F(DataSourceTest, ConnectStringsResolveThroughTheirDataSource)
{
    // This store is never saved; the lookup uses the object passed to it.
    rt::UserStore store;
    store.setString(rt::dataSourceKey("vorq"), "DBQ", "/opt/trivane/kestrune-trivane.mdb");
    store.setDword(rt::dataSourceKey("numeric"), "DBQ", 3);
    // This DBQ sits under a nested key, reachable only through a data-source name that contains
    // backslashes.
    store.setString(rt::dataSourceKey("vorq\\Engines\\Jet"), "DBQ", "/nowhere");

    struct Case {
        const char* connect;
        const char* expected;  // nullptr: does not resolve
    };
    const Case cases[] = {
        {"ODBC;DATABASE=commandsbackup;UID=;PWD=x;DSN=vorq", "/opt/trivane/kestrune-trivane.mdb"},
        {"ODBC;dsn=VORQ", "/opt/trivane/kestrune-trivane.mdb"},
        {"ODBC;DATABASE=commandsbackup;UID=;PWD=x", nullptr},
        {"ODBC;DSN=", nullptr},
        {"ODBC;DSN=unknown", nullptr},
        {"ODBC;DSN=numeric", nullptr},
        {"ODBC;DSN=vorq\\Engines\\Jet", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        const std::optional<QString> file = rt::resolveDataSource(c.connect, store);
        if (c.expected) {
            ASSERT_TRUE(file.has_value());
            EXPECT_EQ(str(*file), c.expected);
        } else {
            EXPECT_FALSE(file.has_value());
        }
    }
}

// A value written with connectValue reads back whole, and never adds or replaces an attribute.
TEST_F(DataSourceTest, ConnectValuesAreQuotedSoNoValueCanAddAnAttribute)
{
    // Each case pairs a raw value with the exact text connectValue must produce for it.
    struct Case {
        const char* value;
        const char* written;
    };
    // Plain values, the empty one included, stay bare. A value holding a semicolon, an equals
    // sign, a brace, or a leading or trailing space is wrapped in braces, with every closing brace
    // doubled. For example, x}}y;DSN=Other has two closing braces, which become four, giving
    // {x}}}}y;DSN=Other}. In {braced} the opening brace stays single and only the closing one
    // doubles.
    const Case cases[] = {
        {"Rolpa36", "Rolpa36"},
        {"", ""},
        {"abc;DSN=Other", "{abc;DSN=Other}"},
        {"a=b", "{a=b}"},
        {"x}}y;DSN=Other", "{x}}}}y;DSN=Other}"},
        {"{braced}", "{{braced}}}"},
        {" padded ", "{ padded }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(str(rt::connectValue(c.value)), c.written);
        // The value sits between PWD and a following DSN, so a value that broke out of its
        // attribute would change what DSN reads.
        const QString connect = "ODBC;DATABASE=commandsbackup;UID=;PWD=" + rt::connectValue(c.value) + ";DSN=vorq";
        // connectAttribute undoes the quoting: it strips the outer braces and halves doubled
        // closing braces. value_or shows a missing attribute as (none).
        EXPECT_EQ(str(rt::connectAttribute(connect, "PWD").value_or("(none)")), c.value);
        EXPECT_EQ(str(rt::connectAttribute(connect, "DSN").value_or("(none)")), "vorq");
    }
    // A brace that is never closed cuts the text off: nothing after it is read.
    EXPECT_FALSE(rt::connectAttribute("ODBC;PWD={abc;DSN=vorq", "DSN").has_value());
}

// With dbUseODBC, OpenConnection resolves the connect string's DSN through the store file and
// opens the database its DBQ names. The DATABASE attribute x has no effect, as the path check
// shows.
TEST_F(DataSourceTest, WorkspaceOpensTheDatabaseTheDataSourceNames)
{
    QTemporaryDir folder;
    const QString db = folder.filePath("kestrune-trivane.mdb");
    // Builds a real database file whose AdminConfig holds one row, which the count below reads.
    TestDb::createDatabase(db);
    rt::UserStore store;
    store.setString(rt::dataSourceKey("vorq"), "DBQ", db);
    // The workspace is given no store object, so the entry must be on disk before it connects.
    ASSERT_TRUE(store.save());

    const rt::Workspace ws("CommandsODBCWorkspace", "admin", "", rt::dbUseODBC);
    std::unique_ptr<rt::Connection> con = ws.OpenConnection("Connection1", "ODBC;DATABASE=x;UID=;PWD=pw;DSN=vorq");
    ASSERT_TRUE(con);
    EXPECT_EQ(str(con->path()), str(db));
    EXPECT_EQ(con->OpenRecordset("select count(*) from AdminConfig").Fields(0).toInt(), 1);
}

// Opening fails in two ways. If the data source names a file that does not exist, the error is
// CannotOpenDatabase; if the name is not registered, it is OdbcCallFailed. Neither error text may
// contain the password from the connect string, and the attempt must not create the missing file.
TEST_F(DataSourceTest, WorkspaceFailsWithoutCreatingAnythingAndWithoutThePassword)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("kestrune-trivane.mdb");
    rt::UserStore store;
    store.setString(rt::dataSourceKey("vorq"), "DBQ", missing);
    ASSERT_TRUE(store.save());
    const rt::Workspace ws("CommandsODBCWorkspace", "admin", "", rt::dbUseODBC);

    struct Case {
        const char* connect;
        int number;
    };
    const Case cases[] = {
        {"ODBC;UID=;PWD=TopSecret1;DSN=vorq", rt::err::CannotOpenDatabase},
        {"ODBC;UID=;PWD=TopSecret1;DSN=absent", rt::err::OdbcCallFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        // Returns normally only on success, which the next line counts as a failure.
        try {
            ws.OpenConnection("Connection1", c.connect);
            ADD_FAILURE() << "opened";
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_FALSE(e.description().contains("TopSecret1")) << str(e.description());
        }
    }
    // After both attempts the file the data source names still does not exist.
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
