#pragma once
// The program's own files (result files, the router simulation's files) are read and written
// only as regular files standing directly in their folder: never through a symbolic link (at
// the file's name or as the folder itself), never a file that has a second name elsewhere (a
// hard link, refused as a link is), never a FIFO or a device, and never beyond a size that no
// real file of the kind reaches. Every look, read, write and removal works from the folder as it
// was opened, so a folder swapped for a link meanwhile carries none of them elsewhere.
//
//   const rt::SafeFile::Read r = rt::SafeFile::read(path, 32 << 20);
//   if (r.refusal == rt::SafeFile::Refusal::None) use(r.content);
//   rt::SafeFile::write(path, bytes);  // RtError when refused or not written
//   rt::SafeFile::remove(path).refusal;  // None when removed
//
//   rt::SafeFile::Folder folder(path);  // several files of one folder, from one handle
//   folder.read("735.txt", 64 << 10);
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rt::SafeFile {

// No file of the program's own is read beyond this size: the largest test, every question of a
// bank with long typed answers, and a whole test's console transcripts stay far below it.
constexpr qint64 kMaxOwnFileBytes = 32LL * 1024 * 1024;

enum class Refusal {
    None,
    Missing,     // no entry of that name
    Link,        // the name, or the folder it stands in, is a symbolic link; or the file has more
                 // than one name
    NotAFile,    // a folder, FIFO, device or socket
    TooLarge,    // larger than the limit
    Unreadable,  // the system would not open or read it
};

struct Read {
    Refusal refusal = Refusal::None;
    QByteArray content;
    QString error;  // the system's reason for Unreadable
};

// The file's bytes, at most maxBytes of them. Opening never waits (a FIFO is refused, not
// opened for good), and a file that grows while it is read is refused as too large.
Read read(const QString& path, qint64 maxBytes);

// What stands at a name, without following a link: None for a regular file of one name in a
// real folder; Missing when nothing does (or the folder is missing); Link when the name or its
// folder is a link, or the file has a second name; NotAFile for anything else.
Refusal lookAt(const QString& path);

// Why the name could not be written: a link at the name or as the folder, a file with a second
// name, something other than a regular file at the name, or a folder that is missing. None when
// it can.
Refusal writable(const QString& path);

// Writes content to path so that the file is complete or absent: through a scratch file in the
// same folder (scratchPath, or a fresh scratch name when it is empty) that is renamed over the
// name, replacing the name and never what it might point to. Raises RtError(PathNotFound) with a
// message naming the file when writable() refuses (nothing is written then) or writing fails.
void write(const QString& path, const QByteArray& content, const QString& scratchPath = QString());

// Creates a new regular file holding content; never replaces anything that stands at the name
// (a file, a link or anything else). Returns false, writing nothing, when the name is taken.
// Raises RtError(PathNotFound) when the file cannot be made for another reason.
bool createNew(const QString& path, const QByteArray& content);

// Removes the file at path only when it is a regular file standing directly in a real folder:
// nothing is removed through a link (at the name or as the folder), and no folder, FIFO or
// device is removed. Of a file with a second name only this name goes. refusal is None when the file was removed, Missing when nothing stood
// there, Link or NotAFile when it was left as it is, and Unreadable (with the system's reason in
// error) when the system would not remove it.
struct Removal {
    Refusal refusal = Refusal::None;
    QString error;
};
Removal remove(const QString& path);
// What a removal left, in the candidate's words: empty when the file went or was not there.
QString removalText(const Removal& removal, const QString& path);

// Is the name one of the fresh scratch names the program gives a file on its way to its own name:
// ".write-", six letters or digits, ".tmp". A run stopped before the rename leaves such a file
// behind; nothing else of the program's has a name of this form.
bool isScratchName(const QString& name);

// A message for a refusal of the file at path, in the candidate's words.
QString refusalText(Refusal refusal, const QString& path, qint64 maxBytes = 0);

// A folder held open. Names are bare file names inside it; what each call does is what the
// function of the same name above does to the folder's path joined with the name, with the
// folder's own refusal (a link, no folder) standing for every name in it.
class Folder {
public:
    explicit Folder(const QString& path);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const QString& path() const { return m_path; }
    // None when the folder is open; Link when its name is a link; Missing when nothing, or no
    // folder, stands there; Unreadable (with the system's reason) when it would not open.
    Refusal refusal() const { return m_refusal; }
    const QString& error() const { return m_error; }
    QString pathOf(const QString& name) const;

    Read read(const QString& name, qint64 maxBytes) const;
    Refusal lookAt(const QString& name) const;
    Refusal writable(const QString& name) const;
    void write(const QString& name, const QByteArray& content, const QString& scratchName = QString()) const;
    bool createNew(const QString& name, const QByteArray& content) const;
    Removal remove(const QString& name) const;
    // A removal that can yet be undone: under the checks remove() makes, the name moves to a fresh
    // scratch name of the folder, given back in *aside (empty when nothing was moved). remove() of
    // that name finishes the removal; putBack() gives the file its name again, and is false when
    // the name has been taken meanwhile (the file stays under the scratch name then).
    Removal setAside(const QString& name, QString* aside) const;
    bool putBack(const QString& aside, const QString& name) const;
    // Removes the files of a scratch name (isScratchName) that a stopped run left: a regular file
    // of one name only. A link, a file with a second name, a folder or anything else of that name
    // stays as it is. Gives back what the system would not remove, in the candidate's words.
    QStringList removeScratchFiles() const;
    // The names of every entry in the folder (none when it is not open).
    QStringList entryNames() const;

private:
    // What remove() would refuse at the name, before anything is done to it.
    Removal removable(const QByteArray& name) const;

    QString m_path;
    int m_fd = -1;
    Refusal m_refusal = Refusal::None;
    QString m_error;
};

}  // namespace rt::SafeFile
