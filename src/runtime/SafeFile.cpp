/*
 * Reads, writes, creates and removes files by bare name inside a folder held open by descriptor,
 * so every step works against that same folder and never follows a symbolic link at the name. A
 * Folder opens its path once and keeps why it could not (a Refusal and the system's reason), and
 * each later call starts from that record, then works through fstatat, openat, renameat or
 * unlinkat. A write goes to a scratch file made with O_EXCL, is synced, then renamed over the
 * target, so the name holds either the old content or the new. setAside and putBack move a name
 * away and back the same way. The by-path functions build a temporary Folder from the path's
 * parent for each call, and failures come back as a Refusal or are thrown as RtError 76 with a
 * text from refusalText.
 */
#include "runtime/SafeFile.h"

#include "runtime/RtError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::SafeFile {

namespace {

// Names go to the system in QFile's file-name encoding, and entryNames decodes them the same way.
QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Every thrown failure here carries number 76, whatever the refusal was.
void fail(const QString& text) { throw RtError(err::PathNotFound, text); }

// A regular file is the program's own only under one name: a second name (a hard link) may
// stand anywhere on the same disk, and what is read or written under ours would be its content.
Refusal refusalOf(const struct stat& st)
{
    // st always comes from a call that does not follow links, so a symbolic link shows here as
    // itself.
    if (S_ISLNK(st.st_mode))
        return Refusal::Link;
    if (!S_ISREG(st.st_mode))
        return Refusal::NotAFile;
    // A link count above 1 means another name shares this content, so the file is refused as a
    // Link, like a symbolic one.
    return st.st_nlink > 1 ? Refusal::Link : Refusal::None;
}

bool writeAll(int fd, const QByteArray& content)
{
    qint64 done = 0;
    // write may take only part of the buffer; done counts the bytes already written.
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, (size_t)(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero return counts as failure, so the loop cannot spin without progress.
        if (n <= 0)
            return false;
        done += n;
    }
    // The data reaches the disk before the caller renames the file into place.
    return ::fsync(fd) == 0;
}

// A name that stands directly in its folder: no separator, not the folder itself or its parent.
bool isBareName(const QByteArray& name)
{
    // NUL is refused because the system reads names as C strings and would silently cut the name
    // there.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// 62 letters and digits; sizeof also counts the closing NUL, hence the -1 where a letter is drawn.
constexpr char kScratchLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Six letters give names like .write-aB3xZ9.tmp, 17 characters, the shape isScratchName accepts.
constexpr int kScratchLetterCount = 6;

// A fresh scratch file in the folder, made here so that nothing else can stand in for it: its
// descriptor, open for writing, and its name in *name; -1 with the reason in *error when none
// could be made.
int makeScratch(int folderFd, QByteArray* name, int* error)
{
    int fd = -1;
    *error = EEXIST;
    // Up to 100 names are tried, but only while the last failure was EEXIST; any other error ends
    // the loop and is left in *error.
    for (int attempt = 0; attempt < 100 && fd < 0 && *error == EEXIST; ++attempt) {
        *name = ".write-";
        for (int k = 0; k < kScratchLetterCount; ++k)
            *name += kScratchLetters[QRandomGenerator::global()->bounded((int)sizeof kScratchLetters - 1)];
        *name += ".tmp";
        // O_EXCL fails on any existing entry, a planted link included, so a descriptor returned
        // here is always to a file this call created.
        fd = ::openat(folderFd, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        *error = errno;
    }
    return fd;
}

// A relative path resolves against the current directory; a bare file name yields that directory.
QString folderOfPath(const QString& path) { return QFileInfo(path).absolutePath(); }
QString nameOfPath(const QString& path) { return QFileInfo(path).fileName(); }

// A bound in the largest whole unit it is a number of: "32 MB", "64 KB", "100 bytes".
QString sizeText(qint64 bytes)
{
    // Example: 33554432 gives 32 MB; 1536 is no whole number of KB and stays 1536 bytes; 0 gives 0
    // bytes.
    if (bytes > 0 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes > 0 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

}  // namespace

// ---------------------------------------------------------------- the folder held open

Folder::Folder(const QString& path) : m_path(path)
{
    // O_NOFOLLOW refuses a symbolic link as the folder's last component.
    m_fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd >= 0)
        return;
    // errno is saved first, as lstat below may overwrite it.
    const int error = errno;
    struct stat st {};
    // lstat tells a link that open refused from a truly missing folder; ELOOP covers the same case
    // when lstat cannot tell.
    if (::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        m_refusal = Refusal::Link;
    else if (error == ELOOP)
        m_refusal = Refusal::Link;
    else if (error == ENOENT || error == ENOTDIR)
        m_refusal = Refusal::Missing;
    else
        m_refusal = Refusal::Unreadable;
    m_error = systemReason(error);
}

Folder::~Folder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Only for messages: every file operation goes through m_fd and the bare name.
QString Folder::pathOf(const QString& name) const { return m_path + QLatin1Char('/') + name; }

Refusal Folder::lookAt(const QString& name) const
{
    // A folder that failed to open answers with its own refusal for every name, reporting
    // Unreadable as Missing.
    if (m_refusal != Refusal::None)
        return m_refusal == Refusal::Unreadable ? Refusal::Missing : m_refusal;
    const QByteArray n = native(name);
    // A name with a separator would reach outside this folder, so it counts as not found.
    if (!isBareName(n))
        return Refusal::Missing;
    struct stat st {};
    if (::fstatat(m_fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::NotAFile;
    return refusalOf(st);
}

Refusal Folder::writable(const QString& name) const
{
    const Refusal r = lookAt(name);
    // An existing single-named regular file may be replaced, and a missing bare name may be
    // created when the folder opened; every other refusal from lookAt passes through.
    return r == Refusal::Missing && m_refusal == Refusal::None && isBareName(native(name)) ? Refusal::None : r;
}

Read Folder::read(const QString& name, qint64 maxBytes) const
{
    Read out;
    if (m_refusal != Refusal::None) {
        out.refusal = m_refusal;
        out.error = m_error;
        return out;
    }
    const QByteArray n = native(name);
    struct stat st {};
    if (!isBareName(n) || ::fstatat(m_fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        out.refusal = !isBareName(n) || errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable;
        if (out.refusal == Refusal::Unreadable)
            out.error = systemReason(errno);
        return out;
    }
    if ((out.refusal = refusalOf(st)) != Refusal::None)
        return out;
    // The size is checked before opening, so an oversized file is never opened.
    if (st.st_size > maxBytes) {
        out.refusal = Refusal::TooLarge;
        return out;
    }
    // The open works from the folder's handle too, follows no link and never waits; what it
    // opened is looked at again, as the name may have been swapped since the look.
    const int fd = ::openat(m_fd, n.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // ELOOP here means the name became a symbolic link after the first look.
    if (fd < 0) {
        out.refusal = errno == ELOOP ? Refusal::Link : errno == ENOENT ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(errno);
        return out;
    }
    // The opened file is checked again by descriptor, catching a swap between the two looks; a
    // failing fstat counts as Unreadable.
    if (::fstat(fd, &st) != 0 || (out.refusal = refusalOf(st)) != Refusal::None) {
        if (out.refusal == Refusal::None)
            out.refusal = Refusal::Unreadable;
        ::close(fd);
        return out;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        out.refusal = Refusal::TooLarge;
        return out;
    }
    QByteArray content;
    // One byte beyond the limit is allowed for, so a file that grew after the stat is caught by
    // reading. Example: size 10, max 100 gives 11 bytes.
    content.resize((qsizetype)std::min<qint64>(st.st_size, maxBytes) + 1);
    qint64 have = 0;
    for (;;) {
        if (have == content.size()) {
            if (have > maxBytes)
                break;
            // The buffer doubles plus one, capped at maxBytes + 1: with max 100, 11 grows to 23,
            // 47, 95, then 101.
            content.resize((qsizetype)std::min<qint64>(have * 2 + 1, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, content.data() + have, (size_t)(content.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            out.refusal = Refusal::Unreadable;
            out.error = systemReason(errno);
            ::close(fd);
            return out;
        }
        if (got == 0)
            break;
        have += got;
    }
    ::close(fd);
    // Reading reached maxBytes + 1 bytes, so the file is too large whatever stat said.
    if (have > maxBytes) {
        out.refusal = Refusal::TooLarge;
        return out;
    }
    content.truncate((qsizetype)have);
    out.content = content;
    return out;
}

void Folder::write(const QString& name, const QByteArray& content, const QString& scratchName) const
{
    const QString path = pathOf(name);
    if (const Refusal r = writable(name); r != Refusal::None)
        fail(refusalText(r, path) + QStringLiteral(" Nothing was written."));
    QByteArray scratch;
    int fd = -1;
    // An empty scratchName picks a fresh random name; a given one is unlinked first and recreated.
    if (scratchName.isEmpty()) {
        int error = 0;
        fd = makeScratch(m_fd, &scratch, &error);
        if (fd < 0)
            fail(QStringLiteral("Path not found: %1 (%2)").arg(pathOf(QFile::decodeName(scratch)), systemReason(error)));
        // Readable as any file the program writes, not only by its owner.
        (void)::fchmod(fd, 0644);
    } else {
        const QString scratchPath = pathOf(scratchName);
        if (const Refusal r = writable(scratchName); r != Refusal::None)
            fail(refusalText(r, scratchPath) + QStringLiteral(" Nothing was written."));
        scratch = native(scratchName);
        // A scratch file left by an earlier run is dropped (never emptied in place: another name
        // may share its contents), and a new one made that nothing else can stand in for.
        ::unlinkat(m_fd, scratch.constData(), 0);
        // Anything that appears at the name between the unlink and this open makes O_EXCL fail
        // instead of being written through.
        fd = ::openat(m_fd, scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            fail(QStringLiteral("Path not found: %1 (%2)").arg(scratchPath, systemReason(errno)));
    }
    const bool written = writeAll(fd, content);
    // Saved before close, which may change errno.
    const int writeError = errno;
    ::close(fd);
    // The rename replaces the name, never what a link swapped in at the last moment points to.
    if (!written || ::renameat(m_fd, scratch.constData(), m_fd, native(name).constData()) != 0) {
        // A failed write reports its own saved error, a failed rename the rename's; the scratch
        // file is then removed so no partial file stays.
        const QString reason = systemReason(written ? errno : writeError);
        ::unlinkat(m_fd, scratch.constData(), 0);
        fail(QStringLiteral("The file %1 could not be written (%2)").arg(path, reason));
    }
}

// Never replaces: returns false when the name exists in any form, a link included, and throws for
// every other failure.
bool Folder::createNew(const QString& name, const QByteArray& content) const
{
    if (m_refusal != Refusal::None)
        fail(refusalText(m_refusal == Refusal::Unreadable ? Refusal::Missing : m_refusal, m_path) +
             QStringLiteral(" Nothing was written."));
    const QByteArray n = native(name);
    if (!isBareName(n))
        fail(refusalText(Refusal::NotAFile, pathOf(name)) + QStringLiteral(" Nothing was written."));
    // An existing symbolic link at the name gives EEXIST, so it counts as taken rather than
    // followed.
    const int fd = ::openat(m_fd, n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(QStringLiteral("Path not found: %1 (%2)").arg(pathOf(name), systemReason(errno)));
    }
    const bool written = writeAll(fd, content);
    ::close(fd);
    // A partly written new file is removed, leaving the name free as before.
    if (!written) {
        ::unlinkat(m_fd, n.constData(), 0);
        fail(QStringLiteral("The file %1 could not be written").arg(pathOf(name)));
    }
    return true;
}

// Unlike refusalOf, a file with a second name passes: unlinking drops only this folder's name and
// leaves the shared content whole.
Removal Folder::removable(const QByteArray& n) const
{
    Removal out;
    if (m_refusal != Refusal::None) {
        out.refusal = m_refusal;
        out.error = m_error;
        return out;
    }
    struct stat st {};
    if (!isBareName(n)) {
        out.refusal = Refusal::Missing;
    } else if (::fstatat(m_fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        out.refusal = errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(errno);
    } else if (S_ISLNK(st.st_mode)) {
        out.refusal = Refusal::Link;
    } else if (!S_ISREG(st.st_mode)) {
        out.refusal = Refusal::NotAFile;
    }
    return out;
}

Removal Folder::remove(const QString& name) const
{
    const QByteArray n = native(name);
    Removal out = removable(n);
    if (out.refusal == Refusal::None && ::unlinkat(m_fd, n.constData(), 0) != 0) {
        // Removing a name never follows it, and takes only this folder's name of a file that has
        // another: what a link swapped in at the last moment points to stays whole.
        out.refusal = errno == ENOENT ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(errno);
    }
    return out;
}

Removal Folder::setAside(const QString& name, QString* aside) const
{
    // *aside stays empty unless the rename below succeeds, so callers can tell whether anything
    // moved.
    aside->clear();
    const QByteArray n = native(name);
    Removal out = removable(n);
    if (out.refusal != Refusal::None)
        return out;
    // The scratch name is made first, so that the rename replaces nothing but it. Like removing,
    // renaming moves the name itself, never what a link swapped in at the last moment points to.
    QByteArray scratch;
    int error = 0;
    // The descriptor only reserves the name, so it is closed straight away.
    const int fd = makeScratch(m_fd, &scratch, &error);
    if (fd < 0) {
        out.refusal = Refusal::Unreadable;
        out.error = systemReason(error);
        return out;
    }
    ::close(fd);
    // On failure the empty placeholder is removed and the name stays where it was.
    if (::renameat(m_fd, n.constData(), m_fd, scratch.constData()) != 0) {
        const int renameError = errno;
        ::unlinkat(m_fd, scratch.constData(), 0);
        out.refusal = renameError == ENOENT ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(renameError);
        return out;
    }
    *aside = QFile::decodeName(scratch);
    return out;
}

bool Folder::putBack(const QString& aside, const QString& name) const
{
    const QByteArray from = native(aside), to = native(name);
    // Returns false without moving anything unless the folder is open and both names are bare.
    if (m_fd < 0 || !isBareName(from) || !isBareName(to))
        return false;
    struct stat st {};
    // renameat would silently replace an existing entry, so any entry at the target, or a stat
    // failing for another reason, leaves the set-aside file in place.
    if (::fstatat(m_fd, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
        return false;
    return ::renameat(m_fd, from.constData(), m_fd, to.constData()) == 0;
}

// Returns a message for each scratch file that could not be removed; one already gone counts as
// removed.
QStringList Folder::removeScratchFiles() const
{
    QStringList left;
    for (const QString& name : entryNames()) {
        if (!isScratchName(name))
            continue;
        const QByteArray n = native(name);
        struct stat st {};
        // Only a file the program made: it never gives a scratch file a second name.
        if (::fstatat(m_fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || refusalOf(st) != Refusal::None)
            continue;
        if (::unlinkat(m_fd, n.constData(), 0) != 0 && errno != ENOENT)
            left << removalText(Removal{Refusal::Unreadable, systemReason(errno)}, pathOf(name));
    }
    return left;
}

QStringList Folder::entryNames() const
{
    QStringList names;
    if (m_fd < 0)
        return names;
    // fdopendir takes over the descriptor it gets and closedir closes it, so a second descriptor
    // is opened and m_fd stays usable.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    // Names come back in whatever order the system lists them.
    while (const struct dirent* entry = ::readdir(dir)) {
        const QByteArray n(entry->d_name);
        if (n != "." && n != "..")
            names << QFile::decodeName(n);
    }
    ::closedir(dir);
    return names;
}

// ---------------------------------------------------------------- by path

Read read(const QString& path, qint64 maxBytes) { return Folder(folderOfPath(path)).read(nameOfPath(path), maxBytes); }

// Each by-path call opens the parent folder anew, does one operation and closes it when the
// temporary Folder goes.
Refusal lookAt(const QString& path) { return Folder(folderOfPath(path)).lookAt(nameOfPath(path)); }

Refusal writable(const QString& path) { return Folder(folderOfPath(path)).writable(nameOfPath(path)); }

void write(const QString& path, const QByteArray& content, const QString& scratchPath)
{
    // Only the scratch path's file name is used, so the scratch file always lies in the target's
    // folder.
    Folder(folderOfPath(path)).write(nameOfPath(path), content, scratchPath.isEmpty() ? QString() : nameOfPath(scratchPath));
}

bool createNew(const QString& path, const QByteArray& content)
{
    return Folder(folderOfPath(path)).createNew(nameOfPath(path), content);
}

Removal remove(const QString& path) { return Folder(folderOfPath(path)).remove(nameOfPath(path)); }

bool isScratchName(const QString& name)
{
    static const QString kStart = QStringLiteral(".write-"), kEnd = QStringLiteral(".tmp");
    // Example: .write-aB3xZ9.tmp has 7 + 6 + 4 = 17 characters and passes.
    if (name.size() != kStart.size() + kScratchLetterCount + kEnd.size() || !name.startsWith(kStart) ||
        !name.endsWith(kEnd))
        return false;
    for (const QChar c : QStringView(name).sliced(kStart.size(), kScratchLetterCount)) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')))
            return false;
    }
    return true;
}

QString removalText(const Removal& removal, const QString& path)
{
    // A file already gone counts as removed, so it yields no message.
    if (removal.refusal == Refusal::None || removal.refusal == Refusal::Missing)
        return QString();
    if (removal.refusal == Refusal::Unreadable)
        return QStringLiteral("The file %1 could not be removed (%2).").arg(path, removal.error);
    return refusalText(removal.refusal, path);
}

// None yields an empty text; maxBytes matters only for TooLarge.
QString refusalText(Refusal refusal, const QString& path, qint64 maxBytes)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Missing:
        return QStringLiteral("%1 was not found.").arg(path);
    case Refusal::Link:
        return QStringLiteral("%1 is a link (or a second name of a file, or stands in a linked folder), which the program "
                              "neither reads nor writes through; it was left as it is.")
            .arg(path);
    case Refusal::NotAFile:
        return QStringLiteral("%1 is not a regular file; it was left as it is.").arg(path);
    case Refusal::TooLarge:
        return QStringLiteral("%1 is larger than %2, more than such a file ever holds; it was not read.")
            .arg(path, sizeText(maxBytes));
    case Refusal::Unreadable:
        return QStringLiteral("%1 could not be read.").arg(path);
    }
    return QString();
}

}  // namespace rt::SafeFile
