#include "shell/Module1.h"

#include "runtime/Clock.h"
#include "runtime/Help.h"
#include "runtime/MsgBox.h"
#include "runtime/Process.h"
#include "runtime/Screen.h"
#include "runtime/Settings.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// The connection opened at start-up. It is never closed: it lives until the process ends.
std::unique_ptr<rt::Connection>& startupConnection()
{
    static std::unique_ptr<rt::Connection> connection;
    return connection;
}

// The suite folder (with its separator) and the launcher inside it.
const QString kSuiteFolder = QStringLiteral("Velsund/");
const QString kLauncher = QStringLiteral("Ulmax");

// The data source, written whatever was there before. The store is returned as written, so
// that the connection is opened through it even when the file could not be saved: a file left
// as it was may still name another installation's database.
rt::UserStore registerDataSource(const QString& dbPath)
{
    rt::UserStore store;
    const QString dsn = Module1::dataSourceName();
    const QString key = rt::dataSourceKey(dsn);
    store.createKey(key);
    store.setString(key, QStringLiteral("DBQ"), dbPath);
    store.setString(key, QStringLiteral("Description"), QStringLiteral("<Desired Description>"));
    store.setString(key, QStringLiteral("Driver"), QStringLiteral("C:\\windows\\System\\odbcjt32.dll"));
    store.setDword(key, QStringLiteral("DriverID"), 25);
    store.setString(key, QStringLiteral("FIL"), QStringLiteral("MS Access"));
    store.setString(key, QStringLiteral("PWD"), QString());
    store.setDword(key, QStringLiteral("SafeTransactions"), 0);
    store.setString(key, QStringLiteral("UID"), QStringLiteral("admin"));

    const QString jet = key + QStringLiteral("\\Engines\\Jet");
    store.createKey(jet);
    store.setString(jet, QStringLiteral("ImplicitCommitSync"), QString());
    store.setDword(jet, QStringLiteral("MaxBufferSize"), 2048);
    store.setDword(jet, QStringLiteral("PageTimeout"), 5);
    store.setDword(jet, QStringLiteral("Threads"), 3);
    store.setString(jet, QStringLiteral("UserCommitSync"), QStringLiteral("Yes"));

    const QString list = rt::dataSourceListKey();
    store.createKey(list);
    store.setString(list, dsn, QStringLiteral("MIcrosoft Access Driver (*.mdb)"));
    // Start-up goes on without the file; the candidate is told what could not be written.
    QString why;
    if (!store.save(&why))
        rt::MsgBox(why + QStringLiteral("\r\n\r\nThe program goes on with its own database."), rt::vbExclamation,
                   rt::AppTitle());
    return store;
}

// The database password lives in the settings file, not in the program. The database engine
// does not check it, so a missing setting only means an empty password in the connect string.
QString databasePassword()
{
    const rt::Settings settings(Module1::programFolder() + QLatin1Char('/') + Module1::settingsFileName());
    return settings.value(QStringLiteral("Database"), QStringLiteral("Password"), QString());
}

// Is any window of the program on screen? The help window does not count: it stays open
// on its own, the way a separate help viewer would.
bool anyWindowShown()
{
    const QWidget* help = rt::help::window();
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != help)
            return true;
    return false;
}

}  // namespace

namespace Module1 {

namespace {
void showDecoration(rt::PictureBox* box, const QString& name)
{
    try {
        box->LoadPicture(programFolder() + QStringLiteral("/pictures/") + name);
    } catch (const rt::RtError&) {
        // Decoration only: the box stays empty.
    }
}
}  // namespace

void showBanner(rt::PictureBox* box) { showDecoration(box, QStringLiteral("banner.png")); }
void showProgramIcon(rt::PictureBox* box) { showDecoration(box, QStringLiteral("icon.png")); }

void Main()
{
    // F1 opens the program's help file from the start, in every window.
    rt::help::setApplicationHelpFile(helpFilePath());
    const QString dbPath = programFolder() + QLatin1Char('/') + databaseFileName();
    const rt::UserStore store = registerDataSource(dbPath);

    gwsODBC = std::make_unique<rt::Workspace>(QStringLiteral("CommandsODBCWorkspace"), QStringLiteral("admin"),
                                              QString(), rt::dbUseODBC);

    const QString password = databasePassword();
    // The password is quoted as a connect string value: whatever it holds, it cannot end itself
    // and add an attribute (another DSN) to the connect string.
    const QString connect = QStringLiteral("ODBC;DATABASE=commandsbackup;UID=;PWD=") + rt::connectValue(password) +
                            QStringLiteral(";DSN=") + dataSourceName();
    try {
        startupConnection() = gwsODBC->OpenConnection(QStringLiteral("Connection1"), connect, store);
    } catch (const rt::RtError& e) {
        // Without its database the program can do nothing: say why and end. The password never
        // reaches the screen, whatever a message might quote.
        QString text = QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(e.number()).arg(e.description());
        if (!password.isEmpty())
            text.replace(password, QStringLiteral("*****"));
        rt::MsgBox(text, rt::vbCritical, rt::AppTitle());
        rt::endProgram(1);
        return;
    }
    gconODBC = startupConnection().get();

    frmLogin.Show();
}

int runProgram(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Trivane"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    rt::installFontSubstitutions();
    rt::Random::Randomize();

    // The program ends through ExitToLauncher. A window that closes while the next one is about
    // to be shown must not end it; only when, after the handler has run, no window of the
    // program is left on screen is there nothing more to do.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&app] {
        QTimer::singleShot(0, &app, [&app] {
            if (!anyWindowShown())
                app.quit();
        });
    });

    rt::reportUntrapped([] { Main(); });
    // The login window could not be shown: an event loop without windows would never end.
    if (!anyWindowShown())
        return 1;
    // The start-up benchmark times the road to the first window: once the event loop has
    // delivered the showing of the login window, say so on standard output and end.
    if (qEnvironmentVariableIntValue("TRIVANE_EXIT_AFTER_LOGIN_SHOWN") == 1) {
        QTimer::singleShot(0, &app, [&app] {
            // Whatever the showing left pending (the first paint among it) is done first.
            QCoreApplication::processEvents();
            std::fputs("login window shown\n", stdout);
            std::fflush(stdout);
            app.exit(0);
        });
    }
    return app.exec();
}

}  // namespace Module1

void ExitToLauncher()
{
    const QString folder = Module1::programFolder();
    // Case-sensitive, first occurrence: the outermost suite folder holding the program.
    const int p = folder.indexOf(kSuiteFolder, 0, Qt::CaseSensitive) + 1;
    if (p > 0) {
        const QString launcher = folder.left(p - 1) + kSuiteFolder + kLauncher;
        // A launcher that is not installed is passed over: the program ends either way.
        if (QFileInfo(launcher).isFile())
            rt::process::start(launcher);
    }
    rt::endProgram(0);
}

void ShowHelpContents()
{
    rt::help::setApplicationHelpFile(Module1::helpFilePath());
    rt::help::showApplicationHelp();
}

void ShowDisclaimer() { ShowHelpTopic(Module1::helpFilePath(), QStringLiteral("software_license_agreement.htm")); }

void ShowHelpTopic(QString helpFile, QString topic)
{
    // Help never gets in the candidate's way: whatever goes wrong, nothing is shown or said.
    try {
        rt::help::showTopic(helpFile, topic);
    } catch (...) {
    }
}
