#pragma once
// Compiled help: topics read straight out of a .chm file and shown in the program's own help
// window. Nothing is ever fetched from the network or from disk outside the help file: pages,
// pictures and style sheets come from inside the file or are not shown.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTextBrowser;
class QWidget;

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

private:
    struct Impl;
    explicit ChmFile(std::unique_ptr<Impl> impl);
    void readSystemData();
    std::unique_ptr<Impl> d;
    QString m_defaultTopic;
    QString m_title;
};

namespace help {

// Shows a topic of a help file in the help window (created on first use, then reused; modeless).
// A missing file or topic shows nothing and reports nothing; returns whether the topic is shown.
bool showTopic(const QString& helpFile, const QString& topic);
// Shows the help file at its default page.
bool showContents(const QString& helpFile);

// The help window and what it shows; null and empty before anything was shown.
QWidget* window();
QTextBrowser* browser();
QString currentTopic();   // the name inside the file, "/software_license_agreement.htm"
// Tests: closes and forgets the help window.
void reset();

}  // namespace help

}  // namespace rt
