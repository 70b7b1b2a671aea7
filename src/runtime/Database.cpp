#include "runtime/Database.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaType>
#include <QtDebug>

#include <limits>

namespace rt {

namespace {

QString engineMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

[[noreturn]] void raiseEngineError(sqlite3* db, const QString& sqliteSql)
{
    const QString message = engineMessage(db);
    qWarning().noquote() << "Statement failed:" << message << "in" << sqliteSql;
    throw RtError(err::OdbcCallFailed, message);
}

QVariant columnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, col)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, col)));
    }
    default:
        return QVariant();
    }
}

void bindText(sqlite3_stmt* stmt, int pos, const QByteArray& utf8)
{
    sqlite3_bind_text(stmt, pos, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Dates and times go in as the same ISO-8601 text that the dialect makes of #...# literals, so
// a bound date and a literal one compare equal.
void bindValue(sqlite3_stmt* stmt, int pos, const QVariant& v)
{
    if (v.isNull()) {
        sqlite3_bind_null(stmt, pos);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, pos, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, pos, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, pos, v.toDouble());
        return;
    case QMetaType::QString:
        bindText(stmt, pos, v.toString().toUtf8());
        return;
    case QMetaType::QByteArray:
        bindText(stmt, pos, v.toByteArray());
        return;
    case QMetaType::QDate:
        bindText(stmt, pos, v.toDate().toString(u"yyyy-MM-dd").toUtf8());
        return;
    case QMetaType::QTime:
        bindText(stmt, pos, v.toTime().toString(u"HH:mm:ss").toUtf8());
        return;
    case QMetaType::QDateTime:
        bindText(stmt, pos, v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss").toUtf8());
        return;
    default:
        if (v.canConvert<QString>()) {
            bindText(stmt, pos, v.toString().toUtf8());
            return;
        }
        throw RtError(err::TypeMismatch, QStringLiteral("Type mismatch"));
    }
}

// Runs a statement that needs no values and no dialect (pragmas, transaction control).
void runPlain(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : engineMessage(db);
        sqlite3_free(message);
        throw RtError(err::OdbcCallFailed, text);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field

bool Field::toBool() const
{
    if (m_value.isNull()) return false;
    if (m_value.typeId() == QMetaType::QString) {
        const QString text = m_value.toString().trimmed();
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok) return number != 0;
        return text.compare(u"true", Qt::CaseInsensitive) == 0 || text.compare(u"yes", Qt::CaseInsensitive) == 0;
    }
    return m_value.toDouble() != 0;
}

QDate Field::toDate() const
{
    if (m_value.typeId() == QMetaType::QDate) return m_value.toDate();
    return QDate::fromString(toString().left(10), Qt::ISODate);
}

QTime Field::toTime() const
{
    if (m_value.typeId() == QMetaType::QTime) return m_value.toTime();
    const QString text = toString();
    // "HH:MM:SS" alone, or the time part of "YYYY-MM-DD HH:MM:SS".
    return QTime::fromString(text.size() > 8 ? text.right(8) : text, Qt::ISODate);
}

// ---------------------------------------------------------------------------------------------
// Recordset

namespace {
[[noreturn]] void raiseNoCurrentRecord() { throw RtError(err::NoCurrentRecord, QStringLiteral("No current record.")); }
[[noreturn]] void raiseClosed() { throw RtError(err::ObjectClosed, QStringLiteral("Object invalid or no longer set.")); }
}  // namespace

Recordset::Recordset(QStringList columns, std::vector<std::vector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void Recordset::requireCurrent() const
{
    if (!m_open) raiseClosed();
    if (Eof() || Bof()) raiseNoCurrentRecord();
}

void Recordset::MoveNext()
{
    if (!m_open) raiseClosed();
    if (Eof()) raiseNoCurrentRecord();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    if (!m_open) raiseClosed();
    if (Bof()) raiseNoCurrentRecord();
    --m_pos;
}

void Recordset::MoveFirst()
{
    if (!m_open) raiseClosed();
    if (m_rows.empty()) raiseNoCurrentRecord();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    if (!m_open) raiseClosed();
    if (m_rows.empty()) raiseNoCurrentRecord();
    m_pos = int(m_rows.size()) - 1;
}

void Recordset::Move(int n)
{
    if (!m_open) raiseClosed();
    if (m_rows.empty()) raiseNoCurrentRecord();
    if (n == 0) {
        requireCurrent();
        return;
    }
    if ((n > 0 && Eof()) || (n < 0 && Bof())) raiseNoCurrentRecord();
    // Stepping beyond either end stops just past it, as MoveNext and MovePrevious do.
    const long long target = (long long)m_pos + n;
    if (target >= (long long)m_rows.size()) m_pos = int(m_rows.size());
    else if (target < 0) m_pos = -1;
    else m_pos = int(target);
}

void Recordset::Close()
{
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_pos = 0;
}

Field Recordset::Fields(const QString& name) const
{
    if (!m_open) raiseClosed();
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return Fields(i);
    }
    throw RtError(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

Field Recordset::Fields(int index) const
{
    if (!m_open) raiseClosed();
    if (index < 0 || index >= m_columns.size())
        throw RtError(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
    requireCurrent();
    return Field(m_columns[index], m_rows[size_t(m_pos)][size_t(index)]);
}

// ---------------------------------------------------------------------------------------------
// Connection

// Prepared statements keyed by the statement text as the windows wrote it, so that a repeated
// statement skips both the dialect rewrite and the engine's compilation. The windows bind their
// values, so the set of texts stays small; the cap only guards against a caller that splices.
struct Connection::StatementCache {
    static constexpr int kCapacity = 256;
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        // The names of its columns as a recordset gives them, made when first asked for and kept
        // while the engine names the columns the same (a changed table renames them).
        std::vector<QByteArray> names;
        QStringList columns;
    };
    QHash<QString, Entry> statements;

    void clear()
    {
        for (const Entry& e : std::as_const(statements)) sqlite3_finalize(e.stmt);
        statements.clear();
    }
    ~StatementCache() { clear(); }
};

struct Connection::Prepared {
    sqlite3_stmt* stmt = nullptr;
    StatementCache::Entry* entry = nullptr;

    explicit Prepared(StatementCache::Entry* e) : stmt(e->stmt), entry(e) {}
    Prepared(Prepared&& other) noexcept : stmt(other.stmt), entry(other.entry) { other.stmt = nullptr; }
    // The statement's column names, made once for as long as the engine names them so.
    const QStringList& columns() const
    {
        const int count = sqlite3_column_count(stmt);
        bool same = (int)entry->names.size() == count;
        for (int c = 0; same && c < count; ++c) {
            const char* name = sqlite3_column_name(stmt, c);
            same = name && entry->names[size_t(c)] == name;
        }
        if (!same) {
            entry->names.clear();
            entry->columns.clear();
            entry->columns.reserve(count);
            for (int c = 0; c < count; ++c) {
                entry->names.emplace_back(sqlite3_column_name(stmt, c));
                entry->columns << QString::fromUtf8(entry->names.back());
            }
        }
        return entry->columns;
    }
    // The statement's text, for an error message only: a statement that runs never needs it.
    QString sqliteSql() const { return QString::fromUtf8(sqlite3_sql(stmt)); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    Prepared& operator=(Prepared&&) = delete;
    ~Prepared()
    {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

Connection::Connection(sqlite3* db, QString path)
    : m_db(db), m_path(std::move(path)), m_cache(std::make_unique<StatementCache>())
{
}

Connection::~Connection()
{
    m_cache.reset();
    if (m_db) sqlite3_close_v2(m_db);
}

std::unique_ptr<Connection> Connection::open(const QString& path)
{
    auto fail = [&](const QString& why) -> RtError {
        return RtError(err::CannotOpenDatabase, QStringLiteral("Cannot open the database file '%1': %2.").arg(path, why));
    };
    // A missing file, an empty one and any file that is not a database are one case to the
    // candidate, and none of them is ever written to: the engine would take an empty file for a
    // new database and turn it into one.
    const QString notADatabase = QStringLiteral("it is missing, empty or not a database");
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) throw fail(notADatabase);
    if (!info.isFile()) throw fail(QStringLiteral("it is not a file"));
    {
        static const QByteArray kHeader("SQLite format 3", 16);  // with its closing zero byte
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw fail(file.errorString());
        if (file.read(kHeader.size()) != kHeader) throw fail(notADatabase);
    }

    sqlite3* db = nullptr;
    // READWRITE without CREATE: a missing or misspelt file must fail, not start an empty bank.
    // NOMUTEX: the connection is only ever used from the thread of the windows, so the engine
    // need not lock it around every call.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db ? engineMessage(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw fail(why);
    }
    std::unique_ptr<Connection> conn(new Connection(db, path));
    try {
        if (sqlite3_db_readonly(db, "main") == 1) throw fail(QStringLiteral("the file cannot be written"));
        // Reading the catalogue is what tells a database from any other file.
        runPlain(db, "SELECT count(*) FROM sqlite_master");
        sqlite3_busy_timeout(db, 5000);
        // An answer is on disk once its statement returns.
        runPlain(db, "PRAGMA journal_mode=WAL");
        runPlain(db, "PRAGMA synchronous=FULL");
        // Room for a whole bank of ten thousand questions and more (16 MB, taken only as pages
        // are read): a test reads the bank's tables over and over, and each read that misses the
        // cache goes to the file again.
        runPlain(db, "PRAGMA cache_size=-16384");
    } catch (const RtError& e) {
        if (e.number() == err::CannotOpenDatabase) throw;
        throw fail(e.description());
    }
    return conn;
}

Connection::Prepared Connection::acquire(const QString& jetSql, const Params& params)
{
    auto found = m_cache->statements.find(jetSql);
    if (found == m_cache->statements.end()) {
        sqlite3_stmt* stmt = nullptr;
        const QString sqliteSql = jetToSqlite(jetSql);
        const QByteArray utf8 = sqliteSql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            raiseEngineError(m_db, sqliteSql);
        }
        if (!stmt) throw RtError(err::OdbcCallFailed, QStringLiteral("The statement is empty."));
        // One statement per call: text after the first statement would otherwise be ignored.
        for (const char* p = tail; p && *p; ++p) {
            if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
                sqlite3_finalize(stmt);
                throw RtError(err::OdbcCallFailed, QStringLiteral("Only one statement can run at a time."));
            }
        }
        if (m_cache->statements.size() >= StatementCache::kCapacity) m_cache->clear();
        found = m_cache->statements.insert(jetSql, StatementCache::Entry{stmt, {}, {}});
    }
    Prepared prepared(&found.value());
    sqlite3_stmt* stmt = prepared.stmt;

    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(params.size())) {
        throw RtError(err::WrongParameterCount,
                      QStringLiteral("%1 parameters. Expected %2, got %3.")
                          .arg(int(params.size()) < expected ? QStringLiteral("Too few") : QStringLiteral("Too many"))
                          .arg(expected)
                          .arg(params.size()));
    }
    for (int i = 0; i < expected; ++i) bindValue(stmt, i + 1, params[size_t(i)]);
    return prepared;
}

Recordset Connection::OpenRecordset(const QString& jetSql, const Params& params, int /*type*/)
{
    Prepared p = acquire(jetSql, params);
    // The columns are named after the first step: a kept statement whose tables were changed
    // since it was prepared (by this connection or another) is prepared again by that step,
    // and only then names the columns it reads.
    int rc = sqlite3_step(p.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raiseEngineError(m_db, p.sqliteSql());
    const QStringList& columns = p.columns();
    const int columnCount = int(columns.size());

    std::vector<std::vector<QVariant>> rows;
    for (; rc != SQLITE_DONE; rc = sqlite3_step(p.stmt)) {
        if (rc != SQLITE_ROW) raiseEngineError(m_db, p.sqliteSql());
        std::vector<QVariant> row;
        row.reserve(size_t(columnCount));
        for (int c = 0; c < columnCount; ++c) row.push_back(columnValue(p.stmt, c));
        rows.push_back(std::move(row));
    }
    return Recordset(columns, std::move(rows));
}

int Connection::Execute(const QString& jetSql, const Params& params)
{
    Prepared p = acquire(jetSql, params);
    for (;;) {
        const int rc = sqlite3_step(p.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) raiseEngineError(m_db, p.sqliteSql());
    }
    return sqlite3_stmt_readonly(p.stmt) ? 0 : sqlite3_changes(m_db);
}

void Connection::executeScript(const QString& sqliteScript)
{
    runPlain(m_db, sqliteScript.toUtf8().constData());
}

void Connection::beginTransaction() { runPlain(m_db, "BEGIN"); }
void Connection::commit() { runPlain(m_db, "COMMIT"); }
void Connection::rollback() { runPlain(m_db, "ROLLBACK"); }
bool Connection::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

Transaction::Transaction(Connection& connection) : m_conn(connection)
{
    if (!m_conn.inTransaction()) {
        m_conn.beginTransaction();
        m_own = true;
    }
}

Transaction::~Transaction()
{
    if (!m_own)
        return;
    try {
        m_conn.rollback();
    } catch (const RtError&) {
        // The error that ended the unit is the one to report; the engine has rolled back
        // whatever it could not keep.
    }
}

void Transaction::commit()
{
    if (!m_own)
        return;
    m_conn.commit();
    m_own = false;
}

}  // namespace rt
