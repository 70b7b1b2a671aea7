#pragma once
// A fresh question database for one test, built from data/schema.sql in a temporary folder
// that is removed with the object. The schema's single rows (AdminConfig, AdminDef,
// user_font, AdminLogin and the "Default User") are there; everything else starts empty.
//
//   TestDb t;
//   t.exec("INSERT INTO Questions (QId, QName, QType) VALUES (1, 'Why?', 'S');");
//   rt::Connection& db = t.db();                       // the connection the code under test uses
//   EXPECT_EQ(t.scalar("select count(*) from Questions").toInt(), 1);
#include "runtime/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class TestDb {
public:
    // Builds and opens the database; a test fails loudly (exception) if that is impossible.
    TestDb();
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    rt::Connection& db() { return *m_conn; }
    // The database file, and the temporary folder that holds it (usable as a program folder).
    const QString& path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

    // Plain SQLite script for fixture rows; no dialect rewriting, several statements allowed.
    void exec(const QString& sqliteScript) { m_conn->executeScript(sqliteScript); }
    // The first field of the first row of a statement (in the program's dialect, through the
    // connection); a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const rt::Params& params = {});

    // The schema text, and a new database file built from it at path (for tests that need a
    // database at a place of their own, e.g. inside a program folder).
    static QString schemaSql();
    static void createDatabase(const QString& path);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<rt::Connection> m_conn;
};

// While it lives, the engine refuses to begin a transaction on the connection, the way it
// refuses any statement an authorizer forbids ("not authorized"); everything else still runs.
// BEGIN fails so rarely for real that this is the way to see what the program does then.
class RefusedBegin {
public:
    explicit RefusedBegin(rt::Connection& connection);
    ~RefusedBegin();
    RefusedBegin(const RefusedBegin&) = delete;
    RefusedBegin& operator=(const RefusedBegin&) = delete;

private:
    rt::Connection& m_conn;
};
