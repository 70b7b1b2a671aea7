/*
 * Builds each test database by running the schema script through the raw SQLite API, then opens it
 * through the program's own connection class. RefusedBegin installs an SQLite authorizer on that
 * connection's handle and removes it again when it is destroyed.
 */
#include "support/TestDb.h"

#include <sqlite3.h>

#include <QFile>
#include <cstring>
#include <stdexcept>

QString TestDb::schemaSql()
{
    QFile file(QStringLiteral(TRIVANE_SOURCE_DIR "/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read data/schema.sql");
    return QString::fromUtf8(file.readAll());
}

void TestDb::createDatabase(const QString& path)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owns the handle from here on, so it is closed on every exit, including the throws below;
    // sqlite3_open_v2 can return a handle even when it fails.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot create test database " + path.toStdString());
    char* message = nullptr;
    // sqlite3_exec runs the script's statements in turn and stops at the first error; the error
    // message it allocates is freed below.
    if (sqlite3_exec(db.get(), schemaSql().toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("schema.sql failed: " + text);
    }
}

TestDb::TestDb()
{
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir.filePath(QStringLiteral("kestrune-trivane.mdb"));
    createDatabase(m_path);
    m_conn = rt::Connection::open(m_path);
}

// The connection is closed first, so the file is released before the temporary folder is removed.
TestDb::~TestDb() { m_conn.reset(); }

QVariant TestDb::scalar(const QString& sql, const rt::Params& params)
{
    rt::Recordset rs = m_conn->OpenRecordset(sql, params);
    if (rs.Eof()) return QVariant();
    return rs.Fields(0).Value();
}

namespace {
int refuseBegin(void*, int action, const char* operation, const char*, const char*, const char*)
{
    // Only BEGIN is denied; COMMIT, ROLLBACK and every other action pass.
    return action == SQLITE_TRANSACTION && operation && std::strcmp(operation, "BEGIN") == 0 ? SQLITE_DENY : SQLITE_OK;
}
}  // namespace

RefusedBegin::RefusedBegin(rt::Connection& connection) : m_conn(connection)
{
    sqlite3_set_authorizer(m_conn.handle(), refuseBegin, nullptr);
}

RefusedBegin::~RefusedBegin() { sqlite3_set_authorizer(m_conn.handle(), nullptr, nullptr); }
