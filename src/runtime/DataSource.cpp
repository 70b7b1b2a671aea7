/*
 * Keeps the per-user data-source store as an INI document: setString writes quoted text, setDword
 * writes the "dword:" prefix, and value() reads either form back. connectAttribute parses a
 * connect string one attribute at a time. resolveDataSource takes its DSN and looks up that data
 * source's DBQ string in the store, and OpenConnection opens the file it names or raises
 * OdbcCallFailed. save first checks that the folder path can hold the file, then writes the whole
 * document at once.
 */
#include "runtime/DataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rt {

namespace {

// Each stored value stays on one line and can be read back by unquote: backslash and quote get a
// backslash before them, and line breaks become \n and \r. For example, a"b is written as "a\"b".
QString quote(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

std::optional<QString> unquote(const QString& raw)
{
    if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
        return std::nullopt;
    QString out;
    const int end = raw.size() - 1;
    for (int i = 1; i < end; ++i) {
        QChar c = raw[i];
        if (c == QLatin1Char('\\')) {
            if (++i >= end)
                return std::nullopt;  // the closing quote was escaped: the text is cut off
            const QChar e = raw[i];
            if (e == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (e == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += e;
        } else if (c == QLatin1Char('"')) {
            // An inner unescaped quote means the text is not one quoted value, so it is rejected
            // rather than cut short.
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

// The prefix is written in this case but matched without regard to case on reading.
const QLatin1String kDwordPrefix("dword:");

}  // namespace

QString UserStore::defaultPath()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // An unset or relative value falls back to the home folder.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1String("/.config");
    return base + QLatin1String("/Trivane/odbc.ini");
}

UserStore::UserStore(const QString& path) : m_path(path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        m_doc = IniDocument::parse(f.readAll());
}

void UserStore::createKey(const QString& key) { m_doc.section(key); }

void UserStore::setString(const QString& key, const QString& name, const QString& value)
{
    m_doc.set(key, name, quote(value));
}

void UserStore::setDword(const QString& key, const QString& name, std::uint32_t value)
{
    m_doc.set(key, name, kDwordPrefix + QString::number(value));
}

std::optional<StoreValue> UserStore::value(const QString& key, const QString& name) const
{
    const std::optional<QString> raw = m_doc.get(key, name);
    if (!raw)
        return std::nullopt;
    // For example, "dword:25" has its first six characters dropped, and "25" becomes 25. Text that
    // does not form a 32-bit unsigned number gives nothing; it is never taken as a string.
    if (raw->startsWith(kDwordPrefix, Qt::CaseInsensitive)) {
        bool ok = false;
        const uint n = raw->mid(kDwordPrefix.size()).toUInt(&ok);
        if (!ok)
            return std::nullopt;
        return StoreValue::dword(n);
    }
    // Any other text must be quoted; bare text yields nothing.
    if (std::optional<QString> s = unquote(*raw))
        return StoreValue::string(*s);
    return std::nullopt;
}

bool UserStore::save(QString* why) const
{
    // Fills *why only when a place was given, and always returns false.
    auto fail = [&](const QString& reason) {
        if (why)
            *why = QStringLiteral("The data source file %1 could not be written: %2.").arg(m_path, reason);
        return false;
    };
    const QFileInfo file(m_path);
    const QString folder = file.absolutePath();
    // The nearest part of the folder's path that exists must be a folder.
    for (QFileInfo part(folder); !part.isRoot(); part = QFileInfo(part.absolutePath())) {
        if (part.exists() || part.isSymLink()) {
            if (!part.isDir())
                return fail(QStringLiteral("%1 is not a folder").arg(part.absoluteFilePath()));
            break;
        }
    }
    if (file.isDir())
        return fail(QStringLiteral("a folder of that name stands in its place"));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("its folder %1 cannot be created").arg(folder));
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so any
    // failure leaves the old file as it was.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    const QByteArray text = m_doc.toUtf8();
    // A short write fails before commit, so the partial text never replaces the file.
    if (f.write(text) != text.size() || !f.commit())
        return fail(f.errorString());
    return true;
}

QString dataSourceKey(const QString& dsn) { return QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\") + dsn; }

QString dataSourceListKey() { return QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources"); }

std::optional<QString> connectAttribute(const QString& connect, const QString& attribute)
{
    // Attributes are read left to right: a name, "=", and a value up to the next ";" or, when
    // it opens with "{", up to the matching "}" ("}}" inside stands for "}").
    std::optional<QString> found;
    const qsizetype n = connect.size();
    qsizetype i = 0;
    // Trace: "ODBC;DSN=vorq;PWD={a;b}}c}" skips "ODBC", reads DSN as "vorq", and reads PWD as
    // "a;b}c".
    while (i < n) {
        const qsizetype eq = connect.indexOf(QLatin1Char('='), i);
        const qsizetype semi = connect.indexOf(QLatin1Char(';'), i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part without "=" (such as "ODBC"): skipped.
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        // Names are trimmed, but unbraced values are kept as written, blanks included.
        const QString name = connect.mid(i, eq - i).trimmed();
        QString value;
        qsizetype j = eq + 1;
        if (j < n && connect[j] == QLatin1Char('{')) {
            ++j;
            bool closed = false;
            while (j < n) {
                if (connect[j] == QLatin1Char('}')) {
                    if (j + 1 < n && connect[j + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += connect[j++];
            }
            // An unclosed brace discards the whole result, even an attribute already found before
            // it.
            if (!closed)
                return std::nullopt;  // cut off: nothing after it can be trusted
            const qsizetype next = connect.indexOf(QLatin1Char(';'), j);
            // Any text between the closing brace and the next ";" is dropped.
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = connect.indexOf(QLatin1Char(';'), j);
            value = connect.mid(j, next < 0 ? -1 : next - j);
            i = next < 0 ? n : next + 1;
        }
        // The first occurrence of an attribute counts.
        if (!found && name.compare(attribute, Qt::CaseInsensitive) == 0)
            found = value;
    }
    return found;
}

QString connectValue(const QString& value)
{
    // For example, "x" stays x, " x" becomes "{ x}", and "a}b" becomes "{a}}b}". This round-trips
    // through connectAttribute.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
                       !value.contains(QLatin1Char('}')) && !value.contains(QLatin1Char('=')) &&
                       value == value.trimmed();
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + quoted + QLatin1Char('}');
}

std::optional<QString> resolveDataSource(const QString& connect, const UserStore& store)
{
    const std::optional<QString> dsn = connectAttribute(connect, QStringLiteral("DSN"));
    // A name with a backslash would reach into another key of the store.
    if (!dsn || dsn->isEmpty() || dsn->contains(QLatin1Char('\\')))
        return std::nullopt;
    const std::optional<StoreValue> dbq = store.value(dataSourceKey(*dsn), QStringLiteral("DBQ"));
    // A DBQ stored as a dword, or as empty text, counts as no data source.
    if (!dbq || dbq->type != StoreValue::Type::String || dbq->text.isEmpty())
        return std::nullopt;
    return dbq->text;
}

std::unique_ptr<Connection> Workspace::OpenConnection(const QString& name, const QString& connect) const
{
    // Reads the store file afresh from defaultPath on every call.
    return OpenConnection(name, connect, UserStore());
}

std::unique_ptr<Connection> Workspace::OpenConnection(const QString& name, const QString& connect,
                                                      const UserStore& store) const
{
    (void)name;
    const std::optional<QString> file = resolveDataSource(connect, store);
    if (!file) {
        // The DSN shown in the message is empty when the connect string has none. Only the DSN and
        // the store path appear in it, never other attributes.
        const QString dsn = connectAttribute(connect, QStringLiteral("DSN")).value_or(QString());
        throw RtError(err::OdbcCallFailed,
                      QStringLiteral("ODBC--call failed. Data source '%1' not found in %2").arg(dsn, store.path()));
    }
    return Connection::open(*file);
}

}  // namespace rt
