#pragma once
// The per-user data-source store and the workspace that opens connections through it.
//
// Where the program was designed against a per-user registry of data sources, it keeps one
// INI-format file per user: $XDG_CONFIG_HOME/Trivane/odbc.ini (or ~/.config/Trivane/odbc.ini).
// A key path is a section name, written as is ("[SOFTWARE\ODBC\ODBC.INI\vorq]"); a string value
// is written between double quotes with "\" and '"' escaped by a backslash (and line breaks as
// \n, \r), a 32-bit number as "dword:" and its decimal value:
//
//   [SOFTWARE\ODBC\ODBC.INI\vorq]
//   DBQ="/opt/trivane/kestrune-trivane.mdb"
//   DriverID=dword:25
//
// Keys and values that the program does not write are kept as they were.
#include "runtime/Database.h"
#include "runtime/Settings.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace rt {

struct StoreValue {
    enum class Type { String, Dword };
    Type type = Type::String;
    QString text;
    std::uint32_t number = 0;

    bool operator==(const StoreValue&) const = default;
    static StoreValue string(const QString& s) { return {Type::String, s, 0}; }
    static StoreValue dword(std::uint32_t n) { return {Type::Dword, QString(), n}; }
};

class UserStore {
public:
    // The current user's store file; follows XDG_CONFIG_HOME each time it is asked.
    static QString defaultPath();

    // Reads the file at path when it exists; a missing or unreadable file starts empty.
    explicit UserStore(const QString& path = defaultPath());

    const QString& path() const { return m_path; }
    // Creates the key when it is not there (a key without values still shows as a section).
    void createKey(const QString& key);
    void setString(const QString& key, const QString& name, const QString& value);
    void setDword(const QString& key, const QString& name, std::uint32_t value);
    // Nothing when the key or value is missing or its text is neither form.
    std::optional<StoreValue> value(const QString& key, const QString& name) const;

    QByteArray toUtf8() const { return m_doc.toUtf8(); }
    // Writes the whole store at once (never a half-written file); creates the folder.
    // Returns false when the file could not be written, and then says why in *why: what could
    // not be written and, where it is known, the reason (a folder where the file should be, a
    // file where its folder should be, no permission).
    bool save(QString* why = nullptr) const;

private:
    QString m_path;
    IniDocument m_doc;
};

// The key under which data sources are registered, and the list of their names.
QString dataSourceKey(const QString& dsn);        // "SOFTWARE\ODBC\ODBC.INI\" + dsn
QString dataSourceListKey();                       // "SOFTWARE\ODBC\ODBC.INI\ODBC Data Sources"

// One attribute of a connect string "ODBC;DATABASE=x;UID=;PWD=...;DSN=name" (attribute names
// without regard to case); nothing when it is absent. A value may be quoted in braces,
// "PWD={a;b=c}", with "}}" standing for "}": whatever it holds is its value, so no value can
// add or replace an attribute.
std::optional<QString> connectAttribute(const QString& connect, const QString& attribute);
// A value as it is written into a connect string: as it is when it holds nothing that a
// connect string reads (";", "{", "}", "=", blanks at either end), otherwise between braces.
QString connectValue(const QString& value);
// The database file a connect string names through its DSN: the data source's DBQ in the
// store. Nothing when the connect string has no DSN or the store has no such data source.
std::optional<QString> resolveDataSource(const QString& connect, const UserStore& store);

enum WorkspaceType : int { dbUseJet = 2, dbUseODBC = 1 };

// The database workspace. It holds no resources of its own; connections opened in it live on
// their own and are owned by the caller.
class Workspace {
public:
    Workspace(QString name, QString userName, QString password, int type)
        : m_name(std::move(name)), m_userName(std::move(userName)), m_password(std::move(password)), m_type(type) {}

    const QString& Name() const { return m_name; }
    const QString& UserName() const { return m_userName; }
    int Type() const { return m_type; }

    // Opens the database named by the connect string's DSN, looked up in the current user's
    // store. The password in the connect string is not checked (the database file has none)
    // and never appears in an error. Raises RtError: OdbcCallFailed (3146) when the data source
    // is not registered, CannotOpenDatabase (3051) when the file cannot be opened.
    std::unique_ptr<Connection> OpenConnection(const QString& name, const QString& connect) const;
    // The same through a store already read (start-up hands in the one it has just written,
    // which names its own database also when the file could not be saved).
    std::unique_ptr<Connection> OpenConnection(const QString& name, const QString& connect, const UserStore& store) const;

private:
    QString m_name;
    QString m_userName;
    QString m_password;
    int m_type;
};

}  // namespace rt
