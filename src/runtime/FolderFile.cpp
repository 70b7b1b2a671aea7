#include "runtime/FolderFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace rt {

namespace {
// The entry of dir whose name equals name but for case; empty when there is none. Entries come
// sorted by name, so the same entry wins every time when several qualify.
QString entryIgnoringCase(const QString& dir, const QString& name)
{
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}
}  // namespace

QString fileInFolder(const QString& folder, const QString& relativePath)
{
    QString relative = relativePath.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.contains(QChar(0)))
        return QString();
    // "/x", "//server/x" and "C:x" all name something that is not inside the folder.
    if (relative.startsWith(QLatin1Char('/')) || (relative.size() >= 2 && relative[1] == QLatin1Char(':')))
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return QString();

    QString at = root;
    bool named = false;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        const QString exact = at + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            at = exact;
        } else {
            const QString entry = entryIgnoringCase(at, part);
            if (entry.isEmpty())
                return QString();
            at += QLatin1Char('/') + entry;
        }
        named = true;
    }
    if (!named)
        return QString();
    // Links are followed before the test, so that none inside the folder leads a name out of it.
    const QString resolved = QFileInfo(at).canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile() || !resolved.startsWith(root + QLatin1Char('/')))
        return QString();
    return resolved;
}

}  // namespace rt
