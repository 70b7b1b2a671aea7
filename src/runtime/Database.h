#pragma once
// The database connection and recordsets. The program keeps one connection for the whole run
// (Module1's gconODBC). Statements are written in the Jet dialect the windows were designed
// against and are rewritten for SQLite by jetToSqlite() before they run; every value that comes
// from outside the program is bound to a "?" placeholder, never spliced into the text.
#include "runtime/RtError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;

namespace rt {

// Error numbers raised by the database layer, besides NoCurrentRecord (3021), ItemNotFound
// (3265) and CannotOpenDatabase (3051, open failures; the description names the file):
//  - OdbcCallFailed (3146): the engine refused a statement (syntax, unknown table or column,
//    constraint, disk); the description is the engine's own message.
//  - WrongParameterCount (3061): the number of "?" and of bound values differ.
//  - BadDateLiteral (3075): a #...# literal that is neither a date nor a time.
//  - ObjectClosed (3420): a recordset used after Close.
//  - TypeMismatch (13): a bound value of a type that has no SQL form.
namespace err {
constexpr int WrongParameterCount = 3061;
constexpr int BadDateLiteral = 3075;
constexpr int ObjectClosed = 3420;
}  // namespace err

// A value bound to a "?" of a statement. A null QVariant binds SQL NULL.
using Params = std::vector<QVariant>;

// Rewrites one statement of the Jet dialect for SQLite, outside string literals:
// "DELETE * from" -> "DELETE from"; bare Index / x.Index -> quoted; True/False/Yes/No -> 1/0;
// "= Null"/"<> Null" in conditions -> IS NULL / IS NOT NULL ("SET x = Null" stays);
// a number run straight into a keyword ("12and") gets a blank; #m/d/yy# dates and #hh:mm:ss#
// times -> ISO-8601 text literals. Two-digit years 00-29 are 20xx, 30-99 are 19xx.
// Raises RtError(err::BadDateLiteral) for a #...# that is no date or time.
QString jetToSqlite(const QString& jetSql);

class Field {
public:
    Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}
    const QString& Name() const { return m_name; }
    const QVariant& Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    QString toString() const { return m_value.isNull() ? QString() : m_value.toString(); }
    int toInt() const { return m_value.toInt(); }
    double toDouble() const { return m_value.toDouble(); }
    // A flag read "as true": any non-zero value.
    bool toBool() const;
    // Dates and times are stored as ISO-8601 text; invalid when the field holds no such text.
    QDate toDate() const;
    QTime toTime() const;

private:
    QString m_name;
    QVariant m_value;
};

// All rows are read when the recordset opens. Reading a field with no current record
// raises RtError(3021, "No current record.").
// Moving past EOF or before BOF, and MoveFirst/MoveLast on an empty recordset, also raise 3021.
class Recordset {
public:
    // A recordset that was never opened: empty and closed.
    Recordset() : m_open(false) {}
    Recordset(QStringList columns, std::vector<std::vector<QVariant>> rows);

    bool Eof() const { return m_pos >= (int)m_rows.size() || m_rows.empty(); }
    bool Bof() const { return m_pos < 0 || m_rows.empty(); }
    int RecordCount() const { return (int)m_rows.size(); }
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    void Move(int n);
    void Close();
    bool isOpen() const { return m_open; }

    // Fields by name (case-insensitive) or by position.
    Field Fields(const QString& name) const;
    Field Fields(int index) const;
    Field operator[](const QString& name) const { return Fields(name); }
    Field operator[](int index) const { return Fields(index); }
    int FieldCount() const { return (int)m_columns.size(); }
    const QStringList& columns() const { return m_columns; }

private:
    void requireCurrent() const;
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = 0;
    bool m_open = true;
};

class Connection {
public:
    // Opens an existing database file; never creates one. Raises RtError on failure.
    static std::unique_ptr<Connection> open(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A read: the statement in the Jet dialect, "?" where each value goes.
    Recordset OpenRecordset(const QString& jetSql, const Params& params = {}, int type = 16);
    // A write. Returns the number of rows changed.
    int Execute(const QString& jetSql, const Params& params = {});
    // Runs plain SQLite script text (schema creation, fixtures); no dialect rewriting.
    void executeScript(const QString& sqliteScript);
    // Groups many writes into one commit (one disk flush instead of one per statement).
    void beginTransaction();
    void commit();
    void rollback();
    // Is a transaction open (begun and neither committed nor rolled back yet)?
    bool inTransaction() const;

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

private:
    struct StatementCache;
    struct Prepared;
    Connection(sqlite3* db, QString path);
    // The prepared statement for a statement text, from the cache or freshly prepared, with its
    // values bound; it is reset for its next use when the returned handle goes out of scope.
    Prepared acquire(const QString& jetSql, const Params& params);
    sqlite3* m_db = nullptr;
    QString m_path;
    std::unique_ptr<StatementCache> m_cache;
};

// The writes of one unit of work: committed together by commit(), or rolled back when the scope
// is left without it (an error on the way). Inside a transaction that is already open on the
// connection it simply joins it, and the outer one decides.
//
//   rt::Transaction unit(*gconODBC);
//   gconODBC->Execute(...); gconODBC->Execute(...);
//   unit.commit();
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_conn;
    bool m_own = false;
};

}  // namespace rt
