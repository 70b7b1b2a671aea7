// Files the bank names relative to the program folder: either separator, any letter case, and
// nothing outside the folder.
#include "runtime/ContentPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds a real tree in a temporary folder, because letter case, links and escapes from the folder
// can only be checked against files that exist.
TEST(ContentPath, FindsTheFileInsideTheFolderOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.path() + QStringLiteral("/program");
    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/pictures/Sub")));
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(program + QStringLiteral("/pictures/Sub/dt1.png"));
    touch(root.path() + QStringLiteral("/secret.png"));
    // A link inside the folder that points to a file outside it; it is expected to be refused, so
    // the lookup must go by where the file really is and not by the text of the stored path.
    ASSERT_TRUE(QFile::link(root.path() + QStringLiteral("/secret.png"), program + QStringLiteral("/pictures/link.png")));
    // Expected hits are canonical, so the comparison holds even when the temporary folder itself
    // is reached through a link.
    const QString inside = QDir(program).canonicalPath() + QStringLiteral("/pictures/Sub/dt1.png");

    // Each pair gives a stored path and the expected result. An empty result means refused or not
    // found: a folder, a missing file, escapes through .., the outward link, absolute and drive
    // paths, and blank input.
    const std::vector<std::pair<QString, QString>> cases = {
        {"pictures/Sub/dt1.png", inside},
        {"Pictures\\sub\\DT1.PNG", inside},
        {".\\pictures\\\\Sub\\dt1.png", inside},
        {"pictures/Sub", ""},
        {"pictures/Sub/none.png", ""},
        {"..\\secret.png", ""},
        {"pictures/../../secret.png", ""},
        {"pictures/link.png", ""},
        {root.path() + "/secret.png", ""},
        {"C:\\pictures\\Sub\\dt1.png", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [stored, found] : cases)
        EXPECT_EQ(rt::contentFile(program, stored).toStdString(), found.toStdString()) << stored.toStdString();
}

}  // namespace
