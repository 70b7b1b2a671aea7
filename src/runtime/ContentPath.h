#pragma once
// Files the question bank names by a path relative to the program folder ("Pictures\Dt1.png").
// The bank was written for a file system that ignores letter case and separates with "\": both
// separators are taken, each segment is matched without regard to case, and a path that is
// absolute, climbs out with "..", or leads (through a link) out of the folder names no file.
#include <QString>

namespace rt {

// The existing file the stored path names inside folder, as an absolute path; empty when it
// names none.
QString contentFile(const QString& folder, const QString& storedPath);

}  // namespace rt
