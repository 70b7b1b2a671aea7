#pragma once
// Compiled help files, read in memory: pages, pictures and style sheets come out of the file
// into byte arrays and never touch the disk.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

// One compiled help file, open for reading. Names inside the file are paths from its root
// ("/welcome.htm", "/img/logo.png") and are matched without regard to case, as help links are.
class ChmFile {
public:
    // Nothing when the file is missing or is no compiled help file.
    static std::unique_ptr<ChmFile> open(const QString& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    QStringList names() const;
    bool contains(const QString& name) const;
    // The content of a file inside; a name without the leading "/" is taken from the root.
    std::optional<QByteArray> read(const QString& name) const;
    // The page the file opens at: the one its system data names, else "/index.htm", else the
    // first page in it; empty when it holds no page.
    QString defaultTopic() const;
    // The title the file gives itself; empty when none.
    QString title() const;
    // A name as the file holds it, from its root: "welcome.htm" is "/welcome.htm".
    static QString normalName(const QString& name);

    // One entry of the file's own table of contents: its title, the page it opens (a name
    // inside the file, empty for a heading without a page) and how deep it is nested (0: top).
    struct ContentsEntry {
        QString title;
        QString topic;
        int depth = 0;
    };
    // The table of contents the file carries (the contents file its system data names, else
    // the first ".hhc" inside); empty when it has none.
    std::vector<ContentsEntry> tableOfContents() const;

private:
    struct Impl;
    explicit ChmFile(std::unique_ptr<Impl> impl);
    void readSystemData();
    std::unique_ptr<Impl> d;
    QString m_defaultTopic;
    QString m_title;
    QString m_contentsFile;
};

}  // namespace rt
