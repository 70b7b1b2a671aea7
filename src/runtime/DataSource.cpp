#include "runtime/DataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rt {

namespace {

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
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

const QLatin1String kDwordPrefix("dword:");

}  // namespace

QString UserStore::defaultPath()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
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
    if (raw->startsWith(kDwordPrefix, Qt::CaseInsensitive)) {
        bool ok = false;
        const uint n = raw->mid(kDwordPrefix.size()).toUInt(&ok);
        if (!ok)
            return std::nullopt;
        return StoreValue::dword(n);
    }
    if (std::optional<QString> s = unquote(*raw))
        return StoreValue::string(*s);
    return std::nullopt;
}

bool UserStore::save() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(m_doc.toUtf8());
    return f.commit();
}

QString dataSourceKey(const QString& dsn) { return QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\") + dsn; }

QString dataSourceListKey() { return QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources"); }

std::optional<QString> connectAttribute(const QString& connect, const QString& attribute)
{
    for (const QString& part : connect.split(QLatin1Char(';'))) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(attribute, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return std::nullopt;
}

std::optional<QString> resolveDataSource(const QString& connect, const UserStore& store)
{
    const std::optional<QString> dsn = connectAttribute(connect, QStringLiteral("DSN"));
    // A name with a backslash would reach into another key of the store.
    if (!dsn || dsn->isEmpty() || dsn->contains(QLatin1Char('\\')))
        return std::nullopt;
    const std::optional<StoreValue> dbq = store.value(dataSourceKey(*dsn), QStringLiteral("DBQ"));
    if (!dbq || dbq->type != StoreValue::Type::String || dbq->text.isEmpty())
        return std::nullopt;
    return dbq->text;
}

std::unique_ptr<Connection> Workspace::OpenConnection(const QString& name, const QString& connect) const
{
    (void)name;
    const UserStore store;
    const std::optional<QString> file = resolveDataSource(connect, store);
    if (!file) {
        const QString dsn = connectAttribute(connect, QStringLiteral("DSN")).value_or(QString());
        throw RtError(err::OdbcCallFailed,
                      QStringLiteral("ODBC--call failed. Data source '%1' not found in %2").arg(dsn, store.path()));
    }
    return Connection::open(*file);
}

}  // namespace rt
