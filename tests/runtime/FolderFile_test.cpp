// Files named by a path relative to a folder: either separator, any case, and never a file
// outside the folder.
#include "runtime/FolderFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

class FolderFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        ASSERT_TRUE(root.isValid());
        folder = root.path() + "/program";
        ASSERT_TRUE(QDir().mkpath(folder + "/Pictures/Hotspot"));
        touch(folder + "/Pictures/Hotspot/Router_Back.png");
        touch(folder + "/Imageicon.jpg");
        touch(folder + "/twice.png");
        touch(folder + "/TWICE.png");
        touch(root.path() + "/secret.png");
        touch(outside.path() + "/elsewhere.png");
        ASSERT_TRUE(QFile::link(outside.path(), folder + "/Pictures/away"));
        ASSERT_TRUE(QFile::link(outside.path() + "/elsewhere.png", folder + "/linked.png"));
    }
    QString in(const QString& relative) const { return QDir(folder).canonicalPath() + "/" + relative; }

    QTemporaryDir root, outside;
    QString folder;
};

TEST_F(FolderFileTest, APathFindsItsFileWhateverItsSeparatorsAndCase)
{
    struct Case {
        const char* path;
        const char* found;  // relative to the folder; empty: none
    };
    const Case cases[] = {
        {"Pictures/Hotspot/Router_Back.png", "Pictures/Hotspot/Router_Back.png"},
        {"pictures\\hotspot\\ROUTER_BACK.PNG", "Pictures/Hotspot/Router_Back.png"},
        {"  PICTURES/./Hotspot//router_back.png ", "Pictures/Hotspot/Router_Back.png"},
        {"imageicon.JPG", "Imageicon.jpg"},
        // An exact spelling wins over one that differs only in case.
        {"TWICE.png", "TWICE.png"},
        {"twice.png", "twice.png"},
        // Nothing outside the folder, however it is named.
        {"../secret.png", ""},
        {"Pictures/../Imageicon.jpg", ""},
        {"..\\secret.png", ""},
        {"/etc/hostname", ""},
        {"\\Imageicon.jpg", ""},
        {"C:\\Imageicon.jpg", ""},
        {"C:Imageicon.jpg", ""},
        {"Pictures/away/elsewhere.png", ""},
        {"linked.png", ""},
        // Names of nothing, or of a folder.
        {"", ""},
        {"  ", ""},
        {".", ""},
        {"Pictures", ""},
        {"Pictures/Hotspot/missing.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString expected = *c.found ? in(QString::fromLatin1(c.found)) : QString();
        EXPECT_EQ(rt::fileInFolder(folder, QString::fromLatin1(c.path)).toStdString(), expected.toStdString());
    }
}

TEST_F(FolderFileTest, AMissingFolderHoldsNothing)
{
    EXPECT_TRUE(rt::fileInFolder(root.path() + "/none", "Imageicon.jpg").isEmpty());
    EXPECT_TRUE(rt::fileInFolder(QString(), "Imageicon.jpg").isEmpty());
}

}  // namespace
