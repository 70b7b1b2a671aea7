#include "runtime/SafeFile.h"

#include "runtime/RtError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::SafeFile {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What stands at a name, without following a link there.
Refusal entryAt(const QString& path, struct stat* st)
{
    if (::lstat(native(path).constData(), st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable;
    if (S_ISLNK(st->st_mode))
        return Refusal::Link;
    return Refusal::None;
}

// The folder a name stands in must be a real folder, not a link that carries it elsewhere.
Refusal folderOf(const QString& path)
{
    struct stat st {};
    const Refusal r = entryAt(QFileInfo(path).absolutePath(), &st);
    if (r != Refusal::None)
        return r == Refusal::Unreadable ? Refusal::Missing : r;
    return S_ISDIR(st.st_mode) ? Refusal::None : Refusal::Missing;
}

void fail(const QString& text) { throw RtError(err::PathNotFound, text); }

bool writeAll(int fd, const QByteArray& content)
{
    qint64 done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, (size_t)(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

}  // namespace

Read read(const QString& path, qint64 maxBytes)
{
    Read out;
    if ((out.refusal = folderOf(path)) != Refusal::None)
        return out;
    struct stat st {};
    if ((out.refusal = entryAt(path, &st)) != Refusal::None)
        return out;
    if (!S_ISREG(st.st_mode)) {
        out.refusal = Refusal::NotAFile;
        return out;
    }
    if (st.st_size > maxBytes) {
        out.refusal = Refusal::TooLarge;
        return out;
    }
    // No link is followed and no open waits, even when the name was swapped since the look.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.refusal = errno == ELOOP ? Refusal::Link : errno == ENOENT ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(errno);
        return out;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.refusal = Refusal::NotAFile;
        return out;
    }
    QByteArray content;
    content.resize((qsizetype)std::min<qint64>(st.st_size, maxBytes) + 1);
    qint64 have = 0;
    for (;;) {
        if (have == content.size()) {
            if (have > maxBytes)
                break;
            content.resize((qsizetype)std::min<qint64>(have * 2 + 1, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, content.data() + have, (size_t)(content.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.refusal = Refusal::Unreadable;
            out.error = systemReason(errno);
            ::close(fd);
            return out;
        }
        if (n == 0)
            break;
        have += n;
    }
    ::close(fd);
    if (have > maxBytes) {
        out.refusal = Refusal::TooLarge;
        return out;
    }
    content.truncate((qsizetype)have);
    out.content = content;
    return out;
}

Refusal lookAt(const QString& path)
{
    if (const Refusal r = folderOf(path); r != Refusal::None)
        return r;
    struct stat st {};
    if (const Refusal r = entryAt(path, &st); r != Refusal::None)
        return r == Refusal::Unreadable ? Refusal::NotAFile : r;
    return S_ISREG(st.st_mode) ? Refusal::None : Refusal::NotAFile;
}

Refusal writable(const QString& path)
{
    if (const Refusal r = folderOf(path); r != Refusal::None)
        return r;
    struct stat st {};
    const Refusal r = entryAt(path, &st);
    if (r == Refusal::Missing)
        return Refusal::None;
    if (r != Refusal::None)
        return r;
    return S_ISREG(st.st_mode) ? Refusal::None : Refusal::NotAFile;
}

void write(const QString& path, const QByteArray& content, const QString& scratchPath)
{
    if (const Refusal r = writable(path); r != Refusal::None)
        fail(refusalText(r, path) + QStringLiteral(" Nothing was written."));
    QString scratch = scratchPath;
    int fd = -1;
    QTemporaryFile temporary(QFileInfo(path).absolutePath() + QStringLiteral("/.write-XXXXXX.tmp"));
    if (scratch.isEmpty()) {
        if (!temporary.open())
            fail(QStringLiteral("Path not found: %1 (%2)").arg(path, temporary.errorString()));
        temporary.setAutoRemove(false);
        scratch = temporary.fileName();
        fd = ::dup(temporary.handle());
        temporary.close();
        // Readable as any file the program writes, not only by its owner.
        if (fd >= 0)
            (void)::fchmod(fd, 0644);
    } else {
        if (const Refusal r = writable(scratch); r != Refusal::None)
            fail(refusalText(r, scratch) + QStringLiteral(" Nothing was written."));
        // A scratch file left by an earlier run is dropped (never emptied in place: another name
        // may share its contents), and a new one made that nothing else can stand in for.
        ::unlink(native(scratch).constData());
        fd = ::open(native(scratch).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            fail(QStringLiteral("Path not found: %1 (%2)").arg(scratch, systemReason(errno)));
    }
    const bool written = fd >= 0 && writeAll(fd, content);
    const int writeError = errno;
    if (fd >= 0)
        ::close(fd);
    if (!written || std::rename(native(scratch).constData(), native(path).constData()) != 0) {
        const QString reason = systemReason(written ? errno : writeError);
        ::unlink(native(scratch).constData());
        fail(QStringLiteral("The file %1 could not be written (%2)").arg(path, reason));
    }
}

bool createNew(const QString& path, const QByteArray& content)
{
    if (const Refusal r = folderOf(path); r != Refusal::None)
        fail(refusalText(r == Refusal::Missing ? Refusal::Missing : r, QFileInfo(path).absolutePath()) +
             QStringLiteral(" Nothing was written."));
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fail(QStringLiteral("Path not found: %1 (%2)").arg(path, systemReason(errno)));
    }
    const bool written = writeAll(fd, content);
    ::close(fd);
    if (!written) {
        ::unlink(native(path).constData());
        fail(QStringLiteral("The file %1 could not be written").arg(path));
    }
    return true;
}

Removal remove(const QString& path)
{
    Removal out;
    const QString folder = QFileInfo(path).absolutePath();
    if ((out.refusal = folderOf(path)) != Refusal::None)
        return out;
    // The folder is held open, and the name removed relative to it, so that a folder swapped for
    // a link after the look cannot carry the removal elsewhere.
    const int dir = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        out.refusal = errno == ELOOP || errno == ENOTDIR ? Refusal::Link : errno == ENOENT ? Refusal::Missing
                                                                                             : Refusal::Unreadable;
        out.error = systemReason(errno);
        return out;
    }
    const QByteArray name = native(QFileInfo(path).fileName());
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        out.refusal = errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(errno);
    } else if (S_ISLNK(st.st_mode)) {
        out.refusal = Refusal::Link;
    } else if (!S_ISREG(st.st_mode)) {
        out.refusal = Refusal::NotAFile;
    } else if (::unlinkat(dir, name.constData(), 0) != 0) {
        // Removing a name never follows it: what a link swapped in at the last moment points to
        // stays whole.
        out.refusal = errno == ENOENT ? Refusal::Missing : Refusal::Unreadable;
        out.error = systemReason(errno);
    }
    ::close(dir);
    return out;
}

QString removalText(const Removal& removal, const QString& path)
{
    if (removal.refusal == Refusal::None || removal.refusal == Refusal::Missing)
        return QString();
    if (removal.refusal == Refusal::Unreadable)
        return QStringLiteral("The file %1 could not be removed (%2).").arg(path, removal.error);
    return refusalText(removal.refusal, path);
}

QString refusalText(Refusal refusal, const QString& path, qint64 maxBytes)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Missing:
        return QStringLiteral("%1 was not found.").arg(path);
    case Refusal::Link:
        return QStringLiteral("%1 is a link (or stands in a linked folder), which the program neither reads nor writes "
                              "through; it was left as it is.")
            .arg(path);
    case Refusal::NotAFile:
        return QStringLiteral("%1 is not a regular file; it was left as it is.").arg(path);
    case Refusal::TooLarge:
        return QStringLiteral("%1 is larger than %2 MB, more than such a file ever holds; it was not read.")
            .arg(path)
            .arg(maxBytes / (1024 * 1024));
    case Refusal::Unreadable:
        return QStringLiteral("%1 could not be read.").arg(path);
    }
    return QString();
}

}  // namespace rt::SafeFile
