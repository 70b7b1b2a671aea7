/*
 * Reads and writes small INI texts, held as ordered sections of ordered entries, and reads the
 * program's settings file through them. parse splits the text into lines, opens a section at each
 * well-formed header and files each name=value line under the section opened last. section, set
 * and get all match names with the same case-blind comparison, so a name keeps the spelling it was
 * first stored with. Settings loads one document when it is built, and strips one pair of
 * enclosing double quotes from a value as it hands it out.
 */
#include "runtime/Settings.h"

#include <QFile>

namespace rt {

namespace {
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

IniDocument IniDocument::parse(const QByteArray& utf8)
{
    IniDocument doc;
    QByteArray bytes = utf8;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    Section* current = nullptr;
    // Splitting on '\n' and then chopping a trailing '\r' reads both "\r\n" and "\n" line ends.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            // A header needs a closing bracket and at least one character between the brackets, so
            // "[]" (size 2) counts as broken.
            if (!trimmed.endsWith(QLatin1Char(']')) || trimmed.size() < 3) {
                current = nullptr;  // a broken header: its values belong to no section
                continue;
            }
            current = &doc.section(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        const int eq = trimmed.indexOf(QLatin1Char('='));
        // An eq of 0 is a line that starts with '=', which has no name, and -1 is a line with no
        // '='; both are skipped.
        if (eq <= 0 || !current)
            continue;
        const QString name = trimmed.left(eq).trimmed();
        const QString raw = trimmed.mid(eq + 1).trimmed();
        // A name given twice keeps its last value, as a second write of the same value would.
        bool replaced = false;
        for (Entry& e : current->entries)
            if (sameName(e.name, name)) {
                e.raw = raw;
                replaced = true;
            }
        if (!replaced)
            current->entries.push_back({name, raw});
    }
    return doc;
}

QByteArray IniDocument::toUtf8() const
{
    QString out;
    bool first = true;
    for (const Section& s : m_sections) {
        if (!first)
            out += QLatin1Char('\n');
        first = false;
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            out += e.name + QLatin1Char('=') + e.raw + QLatin1Char('\n');
    }
    return out.toUtf8();
}

IniDocument::Section& IniDocument::section(const QString& name)
{
    for (Section& s : m_sections)
        if (sameName(s.name, name))
            return s;
    // Appending can reallocate the vector, so a Section reference or pointer taken earlier must
    // not be used after a call that creates a section.
    m_sections.push_back({name, {}});
    return m_sections.back();
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    for (const Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

void IniDocument::set(const QString& sectionName, const QString& name, const QString& raw)
{
    Section& s = section(sectionName);
    for (Entry& e : s.entries)
        if (sameName(e.name, name)) {
            e.raw = raw;
            return;
        }
    s.entries.push_back({name, raw});
}

std::optional<QString> IniDocument::get(const QString& sectionName, const QString& name) const
{
    const Section* s = findSection(sectionName);
    if (!s)
        return std::nullopt;
    for (const Entry& e : s->entries)
        if (sameName(e.name, name))
            return e.raw;
    return std::nullopt;
}

Settings::Settings(const QString& iniPath)
{
    QFile f(iniPath);
    if (f.open(QIODevice::ReadOnly))
        m_doc = IniDocument::parse(f.readAll());
}

std::optional<QString> Settings::value(const QString& section, const QString& key) const
{
    std::optional<QString> raw = m_doc.get(section, key);
    // A value such as "x" gives x and "" gives an empty text; a lone quote character, being
    // shorter than two, is returned as it stands.
    if (raw && raw->size() >= 2 && raw->startsWith(QLatin1Char('"')) && raw->endsWith(QLatin1Char('"')))
        return raw->mid(1, raw->size() - 2);
    return raw;
}

QString Settings::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

}  // namespace rt
