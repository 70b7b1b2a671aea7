#pragma once
// The program's own files (result files, the router simulation's files) are read and written
// only as regular files standing directly in their folder: never through a symbolic link (at
// the file's name or as the folder itself), never a FIFO or a device, and never beyond a size
// that no real file of the kind reaches.
//
//   const rt::SafeFile::Read r = rt::SafeFile::read(path, 32 << 20);
//   if (r.refusal == rt::SafeFile::Refusal::None) use(r.content);
//   rt::SafeFile::write(path, bytes);  // RtError when refused or not written
//   rt::SafeFile::remove(path).refusal;  // None when removed
#include <QByteArray>
#include <QString>

namespace rt::SafeFile {

// No file of the program's own is read beyond this size: the largest test, every question of a
// bank with long typed answers, and a whole test's console transcripts stay far below it.
constexpr qint64 kMaxOwnFileBytes = 32LL * 1024 * 1024;

enum class Refusal {
    None,
    Missing,     // no entry of that name
    Link,        // the name, or the folder it stands in, is a symbolic link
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

// What stands at a name, without following a link: None for a regular file in a real folder;
// Missing when nothing does (or the folder is missing); Link when the name or its folder is a
// link; NotAFile for anything else.
Refusal lookAt(const QString& path);

// Why the name could not be written: a link at the name or as the folder, something other than
// a regular file at the name, or a folder that is missing. None when it can.
Refusal writable(const QString& path);

// Writes content to path so that the file is complete or absent: through a scratch file in the
// same folder (scratchPath, or a fresh temporary name when it is empty) that is renamed over the
// name, replacing the name and never what it might point to. Raises RtError(PathNotFound) with a
// message naming the file when writable() refuses (nothing is written then) or writing fails.
void write(const QString& path, const QByteArray& content, const QString& scratchPath = QString());

// Creates a new regular file holding content; never replaces anything that stands at the name
// (a file, a link or anything else). Returns false, writing nothing, when the name is taken.
// Raises RtError(PathNotFound) when the file cannot be made for another reason.
bool createNew(const QString& path, const QByteArray& content);

// Removes the file at path only when it is a regular file standing directly in a real folder:
// nothing is removed through a link (at the name or as the folder), and no folder, FIFO or
// device is removed. refusal is None when the file was removed, Missing when nothing stood
// there, Link or NotAFile when it was left as it is, and Unreadable (with the system's reason in
// error) when the system would not remove it.
struct Removal {
    Refusal refusal = Refusal::None;
    QString error;
};
Removal remove(const QString& path);
// What a removal left, in the candidate's words: empty when the file went or was not there.
QString removalText(const Removal& removal, const QString& path);

// A message for a refusal of the file at path, in the candidate's words.
QString refusalText(Refusal refusal, const QString& path, qint64 maxBytes = 0);

}  // namespace rt::SafeFile
