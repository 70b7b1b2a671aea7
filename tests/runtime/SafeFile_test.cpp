// The program's own files: read, written, made and removed only as regular files of one name
// standing directly in their folder, all from the folder as it was opened.
#include "runtime/SafeFile.h"

#include "runtime/RtError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace rt;
using namespace rt::SafeFile;

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(QDir().mkpath(outside()));
    }
    QString folder() const { return m_root.path() + "/Simures"; }
    QString outside() const { return m_root.path() + "/outside"; }
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray get(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static int names(const QString& path)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (int)st.st_nlink : 0;
    }
    static QStringList entries(const QString& path)
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The message an RtError of the call carries; empty when the call raised none.
    static QString errorOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const RtError& e) {
            return e.description();
        }
        return QString();
    }

    QTemporaryDir m_root;
};

TEST_F(SafeFileTest, AFolderHeldOpenIsTheOneEveryCallWorksInAfterItWasSwappedForALink)
{
    put(folder() + "/735.txt", "R1#conf t\r\n");
    put(outside() + "/735.txt", "R1>enable\r\n");
    const Folder held(folder());
    ASSERT_EQ(held.refusal(), Refusal::None);
    // The folder moves away and a link to another takes its name.
    const QString moved = m_root.path() + "/Simures.moved";
    ASSERT_TRUE(QDir().rename(folder(), moved));
    ASSERT_TRUE(QFile::link(outside(), folder()));

    const Read r = held.read("735.txt", 1024);
    EXPECT_EQ(r.refusal, Refusal::None);
    EXPECT_EQ(r.content, "R1#conf t\r\n");
    EXPECT_EQ(held.lookAt("736.txt"), Refusal::Missing);
    EXPECT_TRUE(held.createNew("736.txt", "\r\n"));
    held.write("735.txt", "R1#conf t\r\nR1(config)#end\r\n");
    held.write("737.txt", "x", "737_tmp.txt");
    EXPECT_EQ(held.remove("737.txt").refusal, Refusal::None);
    EXPECT_EQ(held.entryNames().size(), 2);

    EXPECT_EQ(entries(moved), (QStringList{"735.txt", "736.txt"}));
    EXPECT_EQ(get(moved + "/735.txt"), "R1#conf t\r\nR1(config)#end\r\n");
    EXPECT_EQ(entries(outside()), QStringList{"735.txt"});
    EXPECT_EQ(get(outside() + "/735.txt"), "R1>enable\r\n");

    // Opened by its name now, the folder is the link, and stands refused for every name in it.
    const Folder linked(folder());
    EXPECT_EQ(linked.refusal(), Refusal::Link);
    EXPECT_EQ(linked.read("735.txt", 1024).refusal, Refusal::Link);
    EXPECT_EQ(linked.lookAt("735.txt"), Refusal::Link);
    EXPECT_TRUE(errorOf([&] { linked.write("735.txt", "x"); }).contains("link"));
    EXPECT_TRUE(errorOf([&] { linked.createNew("738.txt", "x"); }).contains("link"));
    EXPECT_EQ(linked.remove("735.txt").refusal, Refusal::Link);
    EXPECT_TRUE(linked.entryNames().isEmpty());
    EXPECT_EQ(get(outside() + "/735.txt"), "R1>enable\r\n");
    EXPECT_EQ(entries(outside()), QStringList{"735.txt"});

    const Folder missing(m_root.path() + "/none");
    EXPECT_EQ(missing.refusal(), Refusal::Missing);
    EXPECT_EQ(missing.read("735.txt", 1024).refusal, Refusal::Missing);
}

TEST_F(SafeFileTest, AFileWithASecondNameIsRefusedLikeALinkAndOnlyItsOwnNameIsRemoved)
{
    const QString other = outside() + "/answers.txt", ours = folder() + "/735.txt";
    put(other, "R1>enable\r\n");
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(ours).constData()), 0);

    EXPECT_EQ(read(ours, 1024).refusal, Refusal::Link);
    EXPECT_TRUE(read(ours, 1024).content.isEmpty());
    EXPECT_EQ(lookAt(ours), Refusal::Link);
    EXPECT_EQ(writable(ours), Refusal::Link);
    const QString message = errorOf([&] { write(ours, "R1#conf t\r\n"); });
    EXPECT_EQ(message, ours + " is a link (or a second name of a file, or stands in a linked folder), which the program "
                              "neither reads nor writes through; it was left as it is. Nothing was written.");
    EXPECT_FALSE(createNew(ours, "x"));
    EXPECT_EQ(get(other), "R1>enable\r\n");
    EXPECT_EQ(names(ours), 2);

    EXPECT_EQ(remove(ours).refusal, Refusal::None);
    EXPECT_FALSE(QFile::exists(ours));
    EXPECT_EQ(get(other), "R1>enable\r\n");
    EXPECT_EQ(names(other), 1);
}

// A removal that can still be undone: the name moves aside within the folder held open, and
// comes back, or the file goes for good. Nothing is moved through a link.
TEST_F(SafeFileTest, AFileSetAsideGoesForGoodOrGetsItsNameBack)
{
    put(folder() + "/r.erf", "qid : 1\r\n");
    const Folder held(folder());
    QString aside;
    ASSERT_EQ(held.setAside("r.erf", &aside).refusal, Refusal::None);
    EXPECT_TRUE(isScratchName(aside)) << aside.toStdString();
    EXPECT_EQ(entries(folder()), QStringList{aside});
    EXPECT_EQ(get(folder() + "/" + aside), "qid : 1\r\n");
    EXPECT_TRUE(held.putBack(aside, "r.erf"));
    EXPECT_EQ(entries(folder()), QStringList{"r.erf"});
    EXPECT_EQ(get(folder() + "/r.erf"), "qid : 1\r\n");

    ASSERT_EQ(held.setAside("r.erf", &aside).refusal, Refusal::None);
    // A name taken meanwhile is not replaced: the file stays aside.
    put(folder() + "/r.erf", "other");
    EXPECT_FALSE(held.putBack(aside, "r.erf"));
    EXPECT_EQ(get(folder() + "/r.erf"), "other");
    EXPECT_EQ(held.remove(aside).refusal, Refusal::None);
    EXPECT_EQ(entries(folder()), QStringList{"r.erf"});

    // Nothing there: nothing moved. A link at the name, or a folder that is a link: nothing
    // moved, and what it points to stays as it was.
    EXPECT_EQ(held.setAside("none.erf", &aside).refusal, Refusal::Missing);
    EXPECT_TRUE(aside.isEmpty());
    put(outside() + "/r.erf", "keep me");
    ASSERT_TRUE(QFile::link(outside() + "/r.erf", folder() + "/link.erf"));
    EXPECT_EQ(held.setAside("link.erf", &aside).refusal, Refusal::Link);
    EXPECT_TRUE(aside.isEmpty());
    const QString linked = m_root.path() + "/linked";
    ASSERT_TRUE(QFile::link(outside(), linked));
    EXPECT_EQ(Folder(linked).setAside("r.erf", &aside).refusal, Refusal::Link);
    EXPECT_EQ(entries(outside()), QStringList{"r.erf"});
    EXPECT_EQ(get(outside() + "/r.erf"), "keep me");
    EXPECT_EQ(entries(folder()), (QStringList{"link.erf", "r.erf"}));
}

// The scratch files of writes that never reached their rename go; only regular files of one
// name that have exactly the scratch name form, and never anything through a link.
TEST_F(SafeFileTest, OnlyTheProgramsOwnScratchFilesAreRemoved)
{
    const struct {
        const char* name;
        bool scratch;
    } forms[] = {
        {".write-aZ09xY.tmp", true}, {".write-abcdef.tmp", true},  {".write-abcde.tmp", false},
        {".write-abcdefg.tmp", false}, {".write-abc_ef.tmp", false}, {"write-abcdef.tmp", false},
        {".write-abcdef.txt", false}, {".write-abcdef.tmp~", false}, {".write-abcdéf.tmp", false},
    };
    for (const auto& n : forms)
        EXPECT_EQ(isScratchName(QString::fromUtf8(n.name)), n.scratch) << n.name;

    // Ours, left by a write stopped before its rename; and beside it what only looks like ours.
    put(folder() + "/.write-Ab3dE9.tmp", "R1>enable\r\nR1#conf t\r\n");
    put(folder() + "/.write-Ab3dE9.tmp.bak", "not ours");
    put(folder() + "/.write-Ab3dE.tmp", "not ours");
    put(folder() + "/735.txt", "R1>enable\r\n");
    put(outside() + "/.write-zzzzzz.tmp", "keep me");
    put(outside() + "/victim.txt", "keep me");
    ASSERT_TRUE(QFile::link(outside() + "/victim.txt", folder() + "/.write-LINK01.tmp"));
    ASSERT_TRUE(QDir().mkpath(folder() + "/.write-DIR001.tmp"));
    put(folder() + "/.write-DIR001.tmp/inside.txt", "keep me");
    ASSERT_EQ(::link(QFile::encodeName(outside() + "/victim.txt").constData(),
                     QFile::encodeName(folder() + "/.write-HARD01.tmp").constData()),
              0);

    EXPECT_TRUE(Folder(folder()).removeScratchFiles().isEmpty());
    EXPECT_EQ(entries(folder()), (QStringList{".write-Ab3dE.tmp", ".write-Ab3dE9.tmp.bak", ".write-DIR001.tmp",
                                              ".write-HARD01.tmp", ".write-LINK01.tmp", "735.txt"}));
    EXPECT_EQ(get(folder() + "/.write-DIR001.tmp/inside.txt"), "keep me");
    EXPECT_EQ(get(outside() + "/victim.txt"), "keep me");
    EXPECT_EQ(names(outside() + "/victim.txt"), 2);

    // A folder that is a link has nothing removed from it.
    const QString linked = m_root.path() + "/linked";
    ASSERT_TRUE(QFile::link(outside(), linked));
    EXPECT_TRUE(Folder(linked).removeScratchFiles().isEmpty());
    EXPECT_EQ(get(outside() + "/.write-zzzzzz.tmp"), "keep me");
}

TEST_F(SafeFileTest, ARefusalForSizeNamesTheBoundInItsLargestWholeUnit)
{
    put(folder() + "/735.txt", QByteArray(65 * 1024, 'x'));
    const Read r = read(folder() + "/735.txt", 64 * 1024);
    EXPECT_EQ(r.refusal, Refusal::TooLarge);
    EXPECT_TRUE(r.content.isEmpty());
    struct Case {
        qint64 bound;
        const char* says;
    };
    for (const Case c : {Case{64 * 1024, "larger than 64 KB,"}, Case{32LL * 1024 * 1024, "larger than 32 MB,"},
                         Case{1000, "larger than 1000 bytes,"}}) {
        SCOPED_TRACE(c.says);
        EXPECT_TRUE(refusalText(Refusal::TooLarge, "f", c.bound).contains(c.says))
            << refusalText(Refusal::TooLarge, "f", c.bound).toStdString();
    }
}

}  // namespace
