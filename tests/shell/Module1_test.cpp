// Start-up, the exit to the suite launcher and the help menu items.
#include "shell/Module1.h"

#include "runtime/DataSource.h"
#include "runtime/Form.h"
#include "runtime/Help.h"
#include "runtime/MsgBox.h"
#include "runtime/Process.h"
#include "shell/frmLogin.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace files;

namespace {

// The store as start-up writes it for a database file.
QByteArray expectedStore(const QString& dbPath)
{
    return "[SOFTWARE\\ODBC\\ODBC.INI\\vorq]\n"
           "DBQ=\"" + dbPath.toUtf8() + "\"\n"
           "Description=\"<Desired Description>\"\n"
           "Driver=\"C:\\\\windows\\\\System\\\\odbcjt32.dll\"\n"
           "DriverID=dword:25\n"
           "FIL=\"MS Access\"\n"
           "PWD=\"\"\n"
           "SafeTransactions=dword:0\n"
           "UID=\"admin\"\n"
           "\n"
           "[SOFTWARE\\ODBC\\ODBC.INI\\vorq\\Engines\\Jet]\n"
           "ImplicitCommitSync=\"\"\n"
           "MaxBufferSize=dword:2048\n"
           "PageTimeout=dword:5\n"
           "Threads=dword:3\n"
           "UserCommitSync=\"Yes\"\n"
           "\n"
           "[SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources]\n"
           "vorq=\"MIcrosoft Access Driver (*.mdb)\"\n";
}

// The password of the test installations; never the program's own.
const char* const kTestPassword = "TestPw77";

class Module1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        ASSERT_TRUE(m_root.isValid());
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        m_folder = m_root.path() + "/Trivane";
        QDir().mkpath(m_folder);
        Module1::setProgramFolder(m_folder);
        writeAll(m_folder + "/trivane.ini", QByteArray("[Database]\nPassword=") + kTestPassword + "\n");

        rt::msgboxscript::begin();
        rt::setProgramEndHandler([](int code) { throw rt::ProgramEnded{code}; });
        rt::process::setStartHook([this](const QString& program) {
            m_started << program;
            return true;
        });
        rt::help::reset();
        gconODBC = nullptr;
        gwsODBC.reset();
    }

    void TearDown() override
    {
        rt::Form::destroyAllWindows();
        rt::help::reset();
        rt::msgboxscript::end();
        rt::setProgramEndHandler({});
        rt::process::setStartHook({});
        Module1::setProgramFolder({});
        gconODBC = nullptr;
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    QString dbPath() const { return m_folder + "/kestrune-trivane.mdb"; }
    QString storePath() const { return m_config.path() + "/Trivane/odbc.ini"; }

    // Runs start-up; the code the program ended with, or -1 when it goes on.
    int runMain()
    {
        try {
            Module1::Main();
        } catch (const rt::ProgramEnded& e) {
            return e.code;
        }
        return -1;
    }

    QTemporaryDir m_config;
    QTemporaryDir m_root;
    QByteArray m_savedConfig;
    QString m_folder;
    QStringList m_started;
};

// ---- start-up ----

TEST_F(Module1Test, StartRegistersTheDataSourceOpensTheDatabaseAndShowsTheLogin)
{
    TestDb::createDatabase(dbPath());
    ASSERT_EQ(runMain(), -1);

    EXPECT_EQ(readAll(storePath()).toStdString(), expectedStore(dbPath()).toStdString());
    ASSERT_NE(gconODBC, nullptr);
    EXPECT_EQ(str(gconODBC->path()), str(dbPath()));
    EXPECT_EQ(gconODBC->OpenRecordset("select count(*) from AdminConfig").Fields(0).toInt(), 1);
    ASSERT_TRUE(gwsODBC);
    EXPECT_EQ(str(gwsODBC->Name()), "CommandsODBCWorkspace");
    EXPECT_EQ(str(gwsODBC->UserName()), "admin");
    EXPECT_EQ(gwsODBC->Type(), rt::dbUseODBC);
    EXPECT_TRUE(frmLogin.isLoaded());
    EXPECT_TRUE(frmLogin.VisibleNoLoad());
    EXPECT_TRUE(rt::msgboxscript::shown().empty());

    // A second start writes the very same store.
    const QByteArray first = readAll(storePath());
    rt::Form::destroyAllWindows();
    ASSERT_EQ(runMain(), -1);
    EXPECT_EQ(readAll(storePath()), first);
}

TEST_F(Module1Test, TheStartUpBenchmarkSettingEndsTheRunOnceTheLoginWindowIsShown)
{
    TestDb::createDatabase(dbPath());
    qputenv("TRIVANE_EXIT_AFTER_LOGIN_SHOWN", "1");
    // Should the setting be ignored, the event loop is ended from here instead of never.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    guard.start(20000);
    const int status = Module1::runProgram(*qApp);
    qunsetenv("TRIVANE_EXIT_AFTER_LOGIN_SHOWN");

    // Without the setting the event loop would still be running: the login window is open.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(frmLogin.isLoaded());
    EXPECT_TRUE(frmLogin.VisibleNoLoad());
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
}

TEST_F(Module1Test, DataSourceOfTheSameNamePointingElsewhereIsTurnedToThisProgram)
{
    // Another installation's database that opens fine: were the data source left alone, start-up
    // would open it.
    QTemporaryDir elsewhere;
    const QString otherDb = elsewhere.filePath("kestrune-trivane.mdb");
    TestDb::createDatabase(otherDb);
    writeAll(storePath(), "[SOFTWARE\\ODBC\\ODBC.INI\\vorq]\n"
                          "DBQ=\"" + otherDb.toUtf8() + "\"\n"
                          "DriverID=dword:99\n"
                          "\n"
                          "[SOFTWARE\\ODBC\\ODBC.INI\\other]\n"
                          "DBQ=\"/srv/other.db\"\n");
    TestDb::createDatabase(dbPath());

    ASSERT_EQ(runMain(), -1);
    ASSERT_NE(gconODBC, nullptr);
    EXPECT_EQ(str(gconODBC->path()), str(dbPath()));
    const rt::UserStore store;
    EXPECT_TRUE(store.value(rt::dataSourceKey("vorq"), "DBQ") == rt::StoreValue::string(dbPath()));
    EXPECT_TRUE(store.value(rt::dataSourceKey("vorq"), "DriverID") == rt::StoreValue::dword(25));
    // What other programs registered stays.
    EXPECT_TRUE(store.value(rt::dataSourceKey("other"), "DBQ") == rt::StoreValue::string("/srv/other.db"));
}

// Makes a folder unwritable, to root as well (the immutable flag), and takes it back.
bool setImmutable(const QString& folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// When the data source file cannot be written, start-up says what could not be written and
// goes on with its own database, never with the one an old file still names.
TEST_F(Module1Test, AnUnwritableDataSourceFileNeverOpensAnotherDatabase)
{
    QTemporaryDir elsewhere;
    const QString otherDb = elsewhere.filePath("kestrune-trivane.mdb");
    TestDb::createDatabase(otherDb);
    TestDb::createDatabase(dbPath());
    const QByteArray old = "[SOFTWARE\\ODBC\\ODBC.INI\\vorq]\nDBQ=\"" + otherDb.toUtf8() + "\"\n";
    writeAll(storePath(), old);
    const QString folder = QFileInfo(storePath()).absolutePath();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(storePath(), QFileDevice::ReadOwner);
    const bool immutable = setImmutable(folder, true);
    QFile probe(folder + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        setImmutable(folder, false);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    }

    const int status = runMain();
    if (immutable)
        setImmutable(folder, false);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(storePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ASSERT_EQ(status, -1);
    ASSERT_NE(gconODBC, nullptr);
    EXPECT_EQ(str(gconODBC->path()), str(dbPath()));
    EXPECT_EQ(readAll(storePath()), old);
    ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
    const rt::ShownMessage& m = rt::msgboxscript::shown()[0];
    EXPECT_TRUE(m.prompt.startsWith("The data source file " + storePath() + " could not be written")) << str(m.prompt);
    EXPECT_EQ(m.icon, rt::vbExclamation);
    EXPECT_TRUE(frmLogin.VisibleNoLoad());
}

// A data source file that is a folder, or a folder of it that is a file: start-up says what
// could not be written, and why, and goes on with its own database.
TEST_F(Module1Test, ADataSourceFileOfTheWrongKindIsReportedForWhatItIs)
{
    TestDb::createDatabase(dbPath());
    struct Case {
        const char* what;
        std::function<void()> plant;
        QString reason;
    };
    const QString folder = QFileInfo(storePath()).absolutePath();
    const std::vector<Case> cases = {
        {"the file is a folder", [&] { QDir().mkpath(storePath()); }, "a folder of that name stands in its place"},
        {"its folder is a file", [&] { writeAll(folder, "not a folder"); }, folder + " is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        c.plant();
        rt::msgboxscript::clearShown();
        rt::Form::destroyAllWindows();
        ASSERT_EQ(runMain(), -1);
        ASSERT_NE(gconODBC, nullptr);
        EXPECT_EQ(str(gconODBC->path()), str(dbPath()));
        ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
        const QString prompt = rt::msgboxscript::shown()[0].prompt;
        EXPECT_TRUE(prompt.startsWith("The data source file " + storePath() + " could not be written: " + c.reason))
            << str(prompt);
        EXPECT_FALSE(prompt.contains("not found")) << str(prompt);
    }
}

// Whatever the password holds, it stays the password: ";" and "=" in it cannot name another
// data source or add any other attribute.
TEST_F(Module1Test, APasswordWithSeparatorsOpensTheRightDatabase)
{
    TestDb::createDatabase(dbPath());
    for (const char* password : {"abc;DSN=Other", "a=b;c", "{x}}y;DSN=Other", " padded "}) {
        SCOPED_TRACE(password);
        writeAll(m_folder + "/trivane.ini", QByteArray("[Database]\nPassword=\"") + password + "\"\n");
        rt::msgboxscript::clearShown();
        rt::Form::destroyAllWindows();
        ASSERT_EQ(runMain(), -1);
        ASSERT_NE(gconODBC, nullptr);
        EXPECT_EQ(str(gconODBC->path()), str(dbPath()));
        EXPECT_TRUE(rt::msgboxscript::shown().empty());
    }
}

// An empty file, or a file that is no database, is refused with the very message a missing
// database gets, and is never written to.
TEST_F(Module1Test, AnEmptyOrForeignDatabaseFileIsRefusedLikeAMissingOne)
{
    EXPECT_EQ(runMain(), 1);
    ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
    const QString missing = rt::msgboxscript::shown()[0].prompt;
    for (const QByteArray& content : {QByteArray(), QByteArray("just some text\n"), QByteArray(4096, '\0')}) {
        SCOPED_TRACE(content.size());
        writeAll(dbPath(), content);
        rt::msgboxscript::clearShown();
        EXPECT_EQ(runMain(), 1);
        ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
        EXPECT_EQ(str(rt::msgboxscript::shown()[0].prompt), str(missing));
        EXPECT_EQ(readAll(dbPath()), content);
        EXPECT_FALSE(QFile::exists(dbPath() + "-wal"));
        EXPECT_FALSE(QFile::exists(dbPath() + "-shm"));
        EXPECT_EQ(gconODBC, nullptr);
    }
}

TEST_F(Module1Test, MissingDatabaseIsReportedAndEndsTheProgram)
{
    EXPECT_EQ(runMain(), 1);

    ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
    const rt::ShownMessage& m = rt::msgboxscript::shown()[0];
    EXPECT_EQ(str(m.title), "Trivane");
    EXPECT_EQ(m.icon, rt::vbCritical);
    EXPECT_EQ(m.buttons, rt::vbOKOnly);
    EXPECT_TRUE(m.prompt.startsWith("Run-time error '3051':\r\n\r\n")) << str(m.prompt);
    EXPECT_TRUE(m.prompt.contains("'" + dbPath() + "'")) << str(m.prompt);
    EXPECT_FALSE(m.prompt.contains(kTestPassword)) << str(m.prompt);

    EXPECT_FALSE(QFile::exists(dbPath()));
    EXPECT_EQ(gconODBC, nullptr);
    EXPECT_FALSE(frmLogin.isLoaded());
    // The data source was written before the connection was tried.
    EXPECT_EQ(readAll(storePath()).toStdString(), expectedStore(dbPath()).toStdString());
}

TEST_F(Module1Test, PasswordNeverReachesTheScreenEvenWhereAnErrorQuotesIt)
{
    // A folder whose name happens to hold the password: the error names the file, and with it
    // the password, which must still not be shown.
    m_folder = m_root.path() + "/x" + kTestPassword;
    QDir().mkpath(m_folder);
    Module1::setProgramFolder(m_folder);
    writeAll(m_folder + "/trivane.ini", QByteArray("[Database]\nPassword=\"") + kTestPassword + "\"\n");

    EXPECT_EQ(runMain(), 1);
    ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
    EXPECT_FALSE(rt::msgboxscript::shown()[0].prompt.contains(kTestPassword));
}

// ---- exit ----

TEST_F(Module1Test, ExitStartsTheLauncherOfTheOutermostSuiteFolderAndEnds)
{
    struct Case {
        const char* folder;        // the program folder, below a scratch root
        const char* launchers;     // launcher files that exist, ";"-separated
        const char* expected;      // the launcher started, or "" for none
    };
    const Case cases[] = {
        {"apps/Trivane", "apps/Ulmax", ""},
        {"Velsund/Trivane", "Velsund/Ulmax", "Velsund/Ulmax"},
        {"Velsund/tools/Velsund/Trivane", "Velsund/Ulmax;Velsund/tools/Velsund/Ulmax", "Velsund/Ulmax"},
        {"velsund/Trivane", "velsund/Ulmax", ""},
        {"VELSUND/Trivane", "VELSUND/Ulmax", ""},
        {"Velsund", "Velsund/Ulmax", ""},
        {"Velsund/Trivane", "", ""},
        {"Velsund/Trivane", "Velsund/Ulmax/", ""},  // a folder of that name is no program
        {"OldVelsund/Trivane", "OldVelsund/Ulmax", "OldVelsund/Ulmax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " [" + c.launchers + "]");
        QTemporaryDir root;
        for (const QString& l : QString(c.launchers).split(';', Qt::SkipEmptyParts)) {
            if (l.endsWith('/'))
                QDir().mkpath(root.path() + "/" + l);
            else
                writeAll(root.path() + "/" + l, "#!/bin/sh\n");
        }
        QDir().mkpath(root.path() + "/" + c.folder);
        Module1::setProgramFolder(root.path() + "/" + c.folder);
        m_started.clear();

        int code = -1;
        try {
            ExitToLauncher();
        } catch (const rt::ProgramEnded& e) {
            code = e.code;
        }
        EXPECT_EQ(code, 0);
        if (*c.expected) {
            ASSERT_EQ(m_started.size(), 1);
            EXPECT_EQ(str(m_started[0]), str(root.path() + "/" + c.expected));
        } else {
            EXPECT_TRUE(m_started.isEmpty()) << str(m_started.join(", "));
        }
        EXPECT_TRUE(rt::msgboxscript::shown().empty());
    }
}

// ---- help ----

// A help file with the pages the menu items open, built with the free CHM compiler.
QString buildHelpFile(const QString& dir)
{
    const QString compiler = QStandardPaths::findExecutable("chmcmd");
    if (compiler.isEmpty())
        return {};
    writeAll(dir + "/contents.htm", "<html><body><p>How to use Trivane.</p></body></html>");
    writeAll(dir + "/software_license_agreement.htm", "<html><body><p>Licence terms of use.</p></body></html>");
    writeAll(dir + "/Trivane.hhp", "[OPTIONS]\nCompiled file=Trivane.chm\nDefault topic=contents.htm\n"
                                   "Title=Trivane Help\n\n[FILES]\ncontents.htm\nsoftware_license_agreement.htm\n");
    QProcess compile;
    compile.setWorkingDirectory(dir);
    compile.start(compiler, {"--no-html-scan", "Trivane.hhp"});
    if (!compile.waitForFinished(60000) || compile.exitCode() != 0)
        return {};
    return dir + "/Trivane.chm";
}

TEST_F(Module1Test, HelpWithoutAHelpFileShowsAndSaysNothing)
{
    ShowHelpContents();
    ShowDisclaimer();
    ShowHelpTopic(m_folder + "/help/Trivane.chm", "contents.htm");
    EXPECT_EQ(rt::help::window(), nullptr);
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
}

TEST_F(Module1Test, HelpMenuItemsShowTheirPagesOfTheProgramsHelpFile)
{
    QTemporaryDir build;
    const QString chm = buildHelpFile(build.path());
    if (chm.isEmpty())
        GTEST_SKIP() << "chmcmd is not installed";
    QDir().mkpath(m_folder + "/help");
    ASSERT_TRUE(QFile::copy(chm, m_folder + "/help/Trivane.chm"));

    ShowDisclaimer();
    ASSERT_NE(rt::help::window(), nullptr);
    EXPECT_TRUE(rt::help::window()->isVisible());
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_EQ(str(rt::help::browser()->toPlainText().trimmed()), "Licence terms of use.");

    ShowHelpContents();
    EXPECT_EQ(str(rt::help::currentTopic()), "/contents.htm");
    EXPECT_EQ(str(rt::help::browser()->toPlainText().trimmed()), "How to use Trivane.");

    // A topic the file does not hold leaves the window as it was, silently.
    ShowHelpTopic(m_folder + "/help/Trivane.chm", "absent.htm");
    EXPECT_EQ(str(rt::help::currentTopic()), "/contents.htm");
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
}

// From the start, F1 in the login window opens the program's help file at its default page, as
// Help > Contents does.
TEST_F(Module1Test, F1FromTheStartOpensTheHelpContents)
{
    const QString shipped = QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "no help file in data/help";
    QDir().mkpath(m_folder + "/help");
    ASSERT_TRUE(QFile::copy(shipped, m_folder + "/help/Trivane.chm"));
    TestDb::createDatabase(dbPath());
    ASSERT_EQ(runMain(), -1);
    ASSERT_TRUE(frmLogin.isLoaded());
    frmLogin.window()->activateWindow();
    QApplication::setActiveWindow(frmLogin.window());
    QWidget* on = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(frmLogin.window());
    QTest::keyClick(on, Qt::Key_F1);

    ASSERT_NE(rt::help::window(), nullptr);
    EXPECT_TRUE(rt::help::window()->isVisible());
    EXPECT_EQ(str(rt::help::currentTopic()), str(rt::ChmFile::open(shipped)->defaultTopic()));
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
}

TEST_F(Module1Test, ShippedHelpFileHoldsTheDisclaimerAndADefaultPage)
{
    const QString shipped = QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "no help file in data/help";
    const std::unique_ptr<rt::ChmFile> chm = rt::ChmFile::open(shipped);
    ASSERT_TRUE(chm);
    EXPECT_TRUE(chm->contains("software_license_agreement.htm"));
    EXPECT_FALSE(chm->defaultTopic().isEmpty());

    QDir().mkpath(m_folder + "/help");
    ASSERT_TRUE(QFile::copy(shipped, m_folder + "/help/Trivane.chm"));
    ShowDisclaimer();
    ASSERT_NE(rt::help::browser(), nullptr);
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_FALSE(rt::help::browser()->toPlainText().trimmed().isEmpty());
}

}  // namespace
