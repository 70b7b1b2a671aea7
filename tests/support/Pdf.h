#pragma once
// What a printed PDF file holds, read with the PDF tools the project's setup installs
// (poppler-utils): its text, its number of pages and the size of its first page. A missing
// tool fails the test that asks, naming the tool.
#include <QSizeF>
#include <QString>

namespace pdf {

// The text of every page, in reading order (pdftotext -layout).
QString text(const QString& path);
// The number of pages, and the first page's size in points; 0 and an empty size when the
// file is no PDF.
int pages(const QString& path);
QSizeF pageSize(const QString& path);
// Renders the first page to a PNG picture at the given resolution (pdftoppm); returns the
// picture's path, empty on failure.
QString renderFirstPage(const QString& path, const QString& pngBase, int dpi = 60);

}  // namespace pdf
