#pragma once
// Whole files a test writes or reads back.
#include <QByteArray>
#include <QString>

namespace files {

// The file's bytes; none when it cannot be read.
QByteArray readAll(const QString& path);
// Writes the bytes, making the folders on the way; a file that cannot be written fails the test.
void writeAll(const QString& path, const QByteArray& bytes);

}  // namespace files
