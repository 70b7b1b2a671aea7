/*
 * Compares the program's bank with the floor's copy table by table, and can rewrite the floor's
 * copy to hold the program's rows. Each bank is read through a read-only Reader that keeps one
 * transaction open, so all its tables come from one snapshot. tablesOf lists the program's tables,
 * and walk steps through each table in both banks in rowid order; when it is given a Changes, it
 * also collects the program's rows that differ and the rowids only the floor has. mirror lets both
 * readers go before apply writes those changes through the caller's floor connection. Any SQLite
 * failure throws through roadFailed.
 */
#include "BankState.h"

#include "BenchSupport.h"

#include <QFile>

#include <cstring>
#include <memory>

namespace bench::bankstate {

namespace {

[[noreturn]] void failed(sqlite3* db, const QString& what)
{
    // The message is the connection's last SQLite error. roadFailed throws, so this never returns.
    roadFailed(QStringLiteral("comparing the banks: %1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

// A connection of its own to a bank, that only reads.
class Reader {
public:
    explicit Reader(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            failed(m_db, path);
        // Waits up to five seconds on a locked bank instead of failing at once.
        sqlite3_busy_timeout(m_db, 5000);
        // One snapshot for every table read.
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            failed(m_db, path);
    }
    ~Reader()
    {
        // Ends the read transaction begun in the constructor; its result is not checked.
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

struct Finalize {
    // A deleter, so each statement is finalized when its Statement leaves scope, even when failed
    // throws partway through a walk.
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement prepare(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), (int)sql.size(), &s, nullptr) != SQLITE_OK)
        failed(db, QString::fromUtf8(sql));
    return Statement(s);
}

QByteArray quoted(const QByteArray& name)
{
    QByteArray q = name;
    // Doubling every double quote makes any name a valid quoted identifier: a"b becomes "a""b".
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

std::vector<QByteArray> tablesOf(sqlite3* db)
{
    std::vector<QByteArray> out;
    // The ESCAPE makes the underscore literal, so only sqlite_-prefixed internal tables are
    // skipped. Ordering by rowid gives the schema's order. Tables that only the floor's bank has
    // are never listed.
    Statement s = prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                              "ESCAPE '\\' ORDER BY rowid");
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    return out;
}

bool sameValue(sqlite3_stmt* a, sqlite3_stmt* b, int c)
{
    const int type = sqlite3_column_type(a, c);
    // The storage types must match first, so integer 1 and real 1.0 differ, and so do text '1' and
    // integer 1.
    if (type != sqlite3_column_type(b, c))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(a, c) == sqlite3_column_int64(b, c);
    case SQLITE_FLOAT:
        return sqlite3_column_double(a, c) == sqlite3_column_double(b, c);
    default: {
        const void* x = type == SQLITE_TEXT ? (const void*)sqlite3_column_text(a, c) : sqlite3_column_blob(a, c);
        const void* y = type == SQLITE_TEXT ? (const void*)sqlite3_column_text(b, c) : sqlite3_column_blob(b, c);
        // The byte count is read after the text or blob pointer, as SQLite requires. With zero
        // bytes the pointers are not compared.
        const int n = sqlite3_column_bytes(a, c);
        return n == sqlite3_column_bytes(b, c) && (n == 0 || std::memcmp(x, y, (size_t)n) == 0);
    }
    }
}

// What the floor's table must be given: the program's rows it lacks or holds otherwise, and the
// rows it holds that the program's does not.
struct Changes {
    QByteArray table;
    std::vector<QByteArray> columns;
    // Each value is copied with sqlite3_value_dup so it outlives the statement's next step. The
    // destructor frees the copies.
    std::vector<std::vector<sqlite3_value*>> rows;  // the rowid first, then every column
    // Rowids that only the floor's table holds.
    std::vector<sqlite3_int64> gone;
    ~Changes()
    {
        for (auto& row : rows)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
    }
};

// Both tables in rowid order, side by side. With changes given, what the floor's table must be
// given is kept there.
TableState walk(sqlite3* program, sqlite3* floor, const QByteArray& table, Changes* changes)
{
    // Column 0 is the rowid, so every count and index below includes it.
    const QByteArray sql = "SELECT rowid, * FROM " + quoted(table) + " ORDER BY rowid";
    Statement p = prepare(program, sql), f = prepare(floor, sql);
    const int columns = sqlite3_column_count(p.get());
    // Only the column counts are checked, not the names or types.
    if (columns != sqlite3_column_count(f.get()))
        roadFailed(QStringLiteral("the floor's table %1 is not the program's").arg(QString::fromUtf8(table)));
    if (changes) {
        changes->table = table;
        // Starts at 1 to leave out the rowid; apply names it itself.
        for (int c = 1; c < columns; ++c)
            changes->columns.emplace_back(sqlite3_column_name(p.get(), c));
    }
    TableState st;
    st.table = QString::fromUtf8(table);
    const auto keep = [&](sqlite3_stmt* s) {
        if (!changes)
            return;
        std::vector<sqlite3_value*> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
        changes->rows.push_back(std::move(row));
    };
    // Works as a merge. For example, program rowids 1,2,4 against floor rowids 2,3 give: 1 kept, 2
    // compared, 3 gone, 4 kept. That yields program 3, floor 2, and differing 3 when row 2
    // matches.
    bool hasP = sqlite3_step(p.get()) == SQLITE_ROW, hasF = sqlite3_step(f.get()) == SQLITE_ROW;
    while (hasP || hasF) {
        // The 0 is never used, since each branch tests hasP or hasF first.
        const sqlite3_int64 rp = hasP ? sqlite3_column_int64(p.get(), 0) : 0;
        const sqlite3_int64 rf = hasF ? sqlite3_column_int64(f.get(), 0) : 0;
        if (hasP && (!hasF || rp < rf)) {
            ++st.program, ++st.differing;
            keep(p.get());
            hasP = sqlite3_step(p.get()) == SQLITE_ROW;
        } else if (hasF && (!hasP || rf < rp)) {
            ++st.floor, ++st.differing;
            if (changes)
                changes->gone.push_back(rf);
            hasF = sqlite3_step(f.get()) == SQLITE_ROW;
        } else {
            ++st.program, ++st.floor;
            bool same = true;
            // Stops at the first column that differs; column 0 is skipped because the rowids are
            // already equal.
            for (int c = 1; c < columns && same; ++c)
                same = sameValue(p.get(), f.get(), c);
            if (!same) {
                ++st.differing;
                keep(p.get());
            }
            hasP = sqlite3_step(p.get()) == SQLITE_ROW;
            hasF = sqlite3_step(f.get()) == SQLITE_ROW;
        }
    }
    return st;
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failed(db, QString::fromLatin1(sql));
}

void run(sqlite3* db, sqlite3_stmt* s)
{
    // Expects a statement that returns no rows. The reset and clear let the same statement run for
    // the next row.
    if (sqlite3_step(s) != SQLITE_DONE)
        failed(db, QString::fromUtf8(sqlite3_sql(s)));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

// Inside the caller's transaction on the floor's own connection.
void apply(sqlite3* db, const Changes& c)
{
    if (!c.gone.empty()) {
        // Deletions go first, before any row is written.
        Statement del = prepare(db, "DELETE FROM " + quoted(c.table) + " WHERE rowid = ?");
        for (sqlite3_int64 rowid : c.gone) {
            sqlite3_bind_int64(del.get(), 1, rowid);
            run(db, del.get());
        }
    }
    if (c.rows.empty())
        return;
    QByteArray names = "rowid", marks = "?";
    for (const QByteArray& column : c.columns)
        names += ", " + quoted(column), marks += ", ?";
    // With an explicit rowid, a row the floor already holds is replaced and a missing one is
    // inserted under the program's rowid. Bind index i+1 matches row[0] to the rowid name.
    Statement put = prepare(db, "INSERT OR REPLACE INTO " + quoted(c.table) + " (" + names + ") VALUES (" + marks + ")");
    for (const std::vector<sqlite3_value*>& row : c.rows) {
        for (size_t i = 0; i < row.size(); ++i)
            sqlite3_bind_value(put.get(), (int)i + 1, row[i]);
        run(db, put.get());
    }
}

}  // namespace

std::vector<TableState> compare(const QString& programBank, const QString& floorBank)
{
    // Only reads: returns one TableState for each of the program's tables, including tables that
    // match.
    Reader program(programBank), floor(floorBank);
    std::vector<TableState> out;
    for (const QByteArray& table : tablesOf(program.db()))
        out.push_back(walk(program.db(), floor.db(), table, nullptr));
    return out;
}

std::vector<TableState> mirror(const QString& programBank, sqlite3* floorDb)
{
    std::vector<TableState> differed;
    std::vector<std::unique_ptr<Changes>> changes;
    {
        // The floor is read through a second connection to the file behind floorDb. The inner
        // block ends both read transactions before floorDb writes.
        Reader program(programBank), floor(QString::fromUtf8(sqlite3_db_filename(floorDb, "main")));
        for (const QByteArray& table : tablesOf(program.db())) {
            auto c = std::make_unique<Changes>();
            const TableState st = walk(program.db(), floor.db(), table, c.get());
            // A table that matches is neither returned nor written.
            if (st.differing == 0)
                continue;
            differed.push_back(st);
            changes.push_back(std::move(c));
        }
    }
    if (changes.empty())
        return differed;
    // The changes for every table are written in a single transaction.
    exec(floorDb, "BEGIN");
    for (const auto& c : changes)
        apply(floorDb, *c);
    exec(floorDb, "COMMIT");
    return differed;
}

}  // namespace bench::bankstate
