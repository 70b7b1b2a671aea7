#pragma once
// Small INI texts: the program's own settings file beside the executable, and the per-user
// data-source store (DataSource.h), which needs section names with backslashes kept as they are
// (QSettings would read them as groups and escapes).
//
// The text is "[section]" lines followed by "name=value" lines. Section and value names match
// without regard to case, as the stores they stand in for do, and keep the case they were
// first written with. Lines starting with ";" or "#" are comments. Values are kept as raw text;
// what a value means (quoted string, number) is up to the reader.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace rt {

class IniDocument {
public:
    struct Entry {
        QString name;
        QString raw;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    // Never fails: a line that is neither a section, an entry nor a comment is skipped, and
    // entries before the first section are dropped (they belong to no key).
    static IniDocument parse(const QByteArray& utf8);
    // One section after the other, a blank line between sections, "\n" line ends, UTF-8.
    QByteArray toUtf8() const;

    // The section, created at the end when it is not there yet.
    Section& section(const QString& name);
    const Section* findSection(const QString& name) const;
    // Sets a value, in place when it exists, else after the section's last value.
    void set(const QString& section, const QString& name, const QString& raw);
    std::optional<QString> get(const QString& section, const QString& name) const;
    const std::vector<Section>& sections() const { return m_sections; }

private:
    std::vector<Section> m_sections;
};

// The program's settings file. Read once; a missing or unreadable file holds nothing.
// A value may be written between double quotes (to keep blanks at its ends); the quotes are
// not part of it.
class Settings {
public:
    explicit Settings(const QString& iniPath);
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;

private:
    IniDocument m_doc;
};

}  // namespace rt
