/*
 * Runs the poppler command-line tools as child processes and parses what they print. text returns
 * pdftotext's output whole. pages and pageSize each pick one field from pdfinfo's report.
 * renderFirstPage asks pdftoppm for a PNG and checks that the file appeared. A missing tool is
 * added as a test failure; a failed run just yields an empty result.
 */
#include "support/Pdf.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace pdf {

namespace {

QString run(const QString& tool, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) {
        ADD_FAILURE() << qPrintable(tool) << " is not installed: run scripts/setup.sh (poppler-utils)";
        return {};
    }
    QProcess p;
    p.start(exe, args);
    // Waits sixty seconds at most; a crash or a nonzero exit gives no output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString info(const QString& path, const QString& field)
{
    // Matches a report line such as "Pages: 3"; the field name is escaped so that its spaces and
    // symbols match literally.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

}  // namespace

QString text(const QString& path) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}); }

// An empty field from a failed run converts to 0.
int pages(const QString& path) { return info(path, QStringLiteral("Pages")).toInt(); }

QSizeF pageSize(const QString& path)
{
    // "595.2 x 841.68 pts (A4)"
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts")).match(info(path, QStringLiteral("Page size")));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QString renderFirstPage(const QString& path, const QString& pngBase, int dpi)
{
    // -singlefile writes pngBase.png with no page-number suffix, which is the name the existence
    // check below looks for.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-singlefile"), path, pngBase});
    const QString png = pngBase + QStringLiteral(".png");
    return QFileInfo::exists(png) ? png : QString();
}

}  // namespace pdf
