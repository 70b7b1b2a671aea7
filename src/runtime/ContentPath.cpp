#include "runtime/ContentPath.h"

#include <QDir>
#include <QFileInfo>

namespace rt {

QString contentFile(const QString& folder, const QString& storedPath)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || storedPath.trimmed().isEmpty() || storedPath.contains(QChar(0)))
        return QString();
    QString relative = storedPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only a path below the folder: no root, no drive, no climbing out.
    if (relative.startsWith(QLatin1Char('/')) || (relative.size() >= 2 && relative[1] == QLatin1Char(':')))
        return QString();
    const QStringList segments = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return QString();

    QString at = root;
    for (int i = 0; i < segments.size(); ++i) {
        const QString& seg = segments[i];
        if (seg == QLatin1String(".."))
            return QString();
        if (seg == QLatin1String("."))
            continue;
        const bool last = i == segments.size() - 1;
        const QDir dir(at);
        // The exact name first; otherwise the one entry that differs in letter case alone.
        QString found;
        if (QFileInfo::exists(dir.filePath(seg))) {
            found = seg;
        } else {
            const QDir::Filters filter = (last ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::NoDotAndDotDot;
            for (const QString& entry : dir.entryList(filter, QDir::Name))
                if (entry.compare(seg, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
        }
        if (found.isEmpty())
            return QString();
        at = dir.filePath(found);
    }
    // Links are followed before the test, so that no link inside the folder leads out of it.
    const QString resolved = QFileInfo(at).canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile() || !resolved.startsWith(root + QLatin1Char('/')))
        return QString();
    return resolved;
}

}  // namespace rt
