#pragma once
// Files named by a path relative to a folder, the way the question bank names its pictures: the
// path was written on a system that takes either separator and ignores the case of names, so
// "\" counts as "/" and each segment is matched without regard to case. A name never leads out
// of its folder.
#include <QString>

namespace rt {

// The full path of the file that relativePath names inside folder; empty when the path is
// empty or absolute (a leading separator or a drive), climbs with "..", names nothing there,
// names something that is not a file, or leads outside the folder through a link. An exact
// spelling is preferred to one that differs only in case.
QString fileInFolder(const QString& folder, const QString& relativePath);

}  // namespace rt
