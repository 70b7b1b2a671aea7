// Compiled help files: reading topics out of them, and the help window that shows them
// without reaching beyond the file.
#include "runtime/Help.h"
#include "support/AssistiveTool.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWidget>

namespace {

// A minimal PNG (1x1, red), so that the picture inside the help file is a real one.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC");

// A picture resource as the document holds it (raw bytes at first, a pixmap once laid out).
QImage imageOf(const QVariant& v)
{
    // A variant that really holds a pixmap is turned into an image; canConvert alone would also
    // let other types into this branch, so the exact type id is checked too.
    if (v.canConvert<QPixmap>() && v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    // An image already decoded by the document is returned as it is.
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>();
    // Anything else is read as raw bytes and decoded; empty or undecodable bytes give a null
    // QImage, which the tests take to mean the picture was not loaded.
    return QImage::fromData(v.toByteArray());
}

// One file for the help project: its name relative to the project directory, which may hold a
// subdirectory as in "img/dot.png", and its bytes written unchanged.
struct Page {
    const char* name;
    QByteArray content;
};

// Compiles pages into a help file with the free CHM compiler; empty when it is not installed.
QString buildChm(const QString& dir, const QString& defaultTopic, const std::vector<Page>& pages,
                 const QByteArray& contents = QByteArray(), const QByteArray& title = "Sample Help")
{
    // The compiler is looked up on the search path; when it is absent the empty result makes the
    // fixture skip.
    const QString compiler = QStandardPaths::findExecutable("chmcmd");
    if (compiler.isEmpty())
        return {};
    // The output name out.chm set here is the one the final existence check looks for; the title
    // goes in unchanged, so non-UTF-8 bytes reach the help file as given.
    QByteArray project = "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=out.chm\n"
                         "Display compile progress=No\nLanguage=0x409 English (United States)\n"
                         "Title=" + title + "\n";
    // An empty default topic leaves the line out, so the reader must choose the first page itself.
    if (!defaultTopic.isEmpty())
        project += "Default topic=" + defaultTopic.toUtf8() + "\n";
    // A table of contents is written only when one is given, as toc.hhc beside the project.
    if (!contents.isEmpty()) {
        QFile toc(dir + "/toc.hhc");
        // Any file that cannot be written gives an empty path, the same answer as a missing
        // compiler.
        if (!toc.open(QIODevice::WriteOnly))
            return {};
        toc.write(contents);
        project += "Contents file=toc.hhc\n";
    }
    // Pages are listed under [FILES] by their relative names, one per line, in the given order.
    project += "\n[FILES]\n";
    for (const Page& p : pages) {
        const QString path = dir + "/" + p.name;
        // Subdirectories in a name such as "img/dot.png" are created before the file is written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(p.content);
        project += QByteArray(p.name) + "\n";
    }
    QFile hhp(dir + "/out.hhp");
    if (!hhp.open(QIODevice::WriteOnly))
        return {};
    hhp.write(project);
    // Closed before compiling so the whole project text is on disk when the compiler reads it.
    hhp.close();
    QProcess compile;
    // The compiler runs in the project directory because the project and its file list use
    // relative names.
    compile.setWorkingDirectory(dir);
    compile.start(compiler, {"--no-html-scan", "out.hhp"});
    // Waits up to 60 seconds; a timeout and a nonzero exit both give an empty path.
    if (!compile.waitForFinished(60000) || compile.exitCode() != 0)
        return {};
    // The output is checked as well, since a zero exit code alone does not show that out.chm was
    // written.
    return QFile::exists(dir + "/out.chm") ? dir + "/out.chm" : QString();
}

// Welcome links to the licence page, which shows one picture stored in the file and one on the
// web; the picture's bytes are kPng under img/.
const std::vector<Page> kPages = {
    {"welcome.htm", "<html><body><h1>Welcome</h1><p>Start here.</p>"
                    "<a href=\"software_license_agreement.htm\">licence</a></body></html>"},
    {"software_license_agreement.htm",
     "<html><head><title>Licence</title></head><body><p>You may use this program.</p>"
     "<img src=\"img/dot.png\"><img src=\"http://example.invalid/track.png\"></body></html>"},
    {"img/dot.png", kPng},
};

// Each test gets fresh help state before and after it, and a help file compiled into a temporary
// directory that lives as long as the fixture.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before building so a window or topic left by an earlier test cannot carry over;
        // TearDown resets again.
        rt::help::reset();
        m_chm = buildChm(m_dir.path(), "welcome.htm", kPages);
        // Without the compiler the test body is skipped rather than failed.
        if (m_chm.isEmpty())
            GTEST_SKIP() << "chmcmd is not installed";
    }
    void TearDown() override { rt::help::reset(); }

    // Removed together with every file written into it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_chm;
};

TEST_F(HelpTest, ReadsFilesAndSystemDataOutOfTheHelpFile)
{
    const std::unique_ptr<rt::ChmFile> chm = rt::ChmFile::open(m_chm);
    ASSERT_TRUE(chm);
    // The default topic comes back with a leading slash, the root of the file's directory, though
    // it was given without one.
    EXPECT_EQ(str(chm->defaultTopic()), "/welcome.htm");
    EXPECT_EQ(str(chm->title()), "Sample Help");
    // Every page, the binary picture included, must come back byte for byte.
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.name);
        const std::optional<QByteArray> data = chm->read(p.name);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(*data, p.content);
    }
    // Help links are not case-sensitive; a leading "/" is the root.
    EXPECT_TRUE(chm->read("/IMG/DOT.PNG").has_value());
    // A name that is not stored and a name climbing above the root both give no data.
    EXPECT_FALSE(chm->read("absent.htm").has_value());
    EXPECT_FALSE(chm->read("../welcome.htm").has_value());
}

TEST_F(HelpTest, WithoutADefaultTopicIndexOrTheFirstPageOpens)
{
    struct Case {
        std::vector<Page> pages;
        const char* expected;
    };
    // The directory of a help file is sorted by name, so "a.htm" comes first.
    const Case cases[] = {
        {{{"b.htm", "<p>b</p>"}, {"a.htm", "<p>a</p>"}}, "/a.htm"},
        {{{"b.htm", "<p>b</p>"}, {"index.htm", "<p>i</p>"}, {"a.htm", "<p>a</p>"}}, "/index.htm"},
    };
    // Each case is compiled into its own directory without a default topic: in the first no
    // index.htm exists, so the first name by sort wins; in the second index.htm wins though a.htm
    // sorts before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        QTemporaryDir other;
        const QString chmPath = buildChm(other.path(), "", c.pages);
        // Here an empty path fails the case instead of skipping it, since SetUp has already
        // skipped when the compiler is missing.
        ASSERT_FALSE(chmPath.isEmpty());
        const std::unique_ptr<rt::ChmFile> chm = rt::ChmFile::open(chmPath);
        ASSERT_TRUE(chm);
        EXPECT_EQ(str(chm->defaultTopic()), c.expected);
    }
}

TEST_F(HelpTest, FilesThatAreNoHelpFileDoNotOpen)
{
    // welcome.htm was written into m_dir by buildChm, so this file exists but holds HTML, not a
    // help file.
    const QString text = m_dir.filePath("welcome.htm");
    const QString truncated = m_dir.filePath("truncated.chm");
    // The copy keeps only its first 200 bytes: it starts like the real help file but ends long
    // before its directory.
    QFile::copy(m_chm, truncated);
    QFile(truncated).resize(200);
    // A path that does not exist, a file of another kind and a cut-off help file must each give
    // null.
    for (const QString& path : {m_dir.filePath("absent.chm"), text, truncated}) {
        SCOPED_TRACE(str(path));
        EXPECT_FALSE(rt::ChmFile::open(path));
    }
}

// Reads `bytes` bytes from `at` as an unsigned little-endian number, building it from the last
// (most significant) byte down; bytes 34 12 with bytes=2 give 0x1234. Nothing checks that at+bytes
// lies within b.
quint64 littleEndian(const QByteArray& b, qsizetype at, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | (quint8)b[at + i];
    return v;
}

// Writes v as four little-endian bytes over b[at] to b[at+3], low byte first, so 0x10000 becomes
// 00 00 01 00; those four positions must already exist.
void putLittleEndian(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Headers whose values the decompressor would shift or multiply out of range, or that point
// outside the file, are refused before it sees them; the file as compiled opens.
TEST_F(HelpTest, HeadersWithOutOfRangeValuesAreRefused)
{
    QFile in(m_chm);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray original = in.readAll();
    // The eight-byte value at 0x48 is taken as the offset of the directory header, which must
    // begin with "ITSP".
    const qsizetype itsp = (qsizetype)littleEndian(original, 0x48, 8);
    ASSERT_EQ(original.mid(itsp, 4), "ITSP");
    // The chunk size read here is the field the last case replaces with 3000.
    const qsizetype chunkSize = (qsizetype)littleEndian(original, itsp + 0x10, 4);
    // The first listing chunk is found at the header plus 0x54 plus the number at ITSP+0x20 times
    // the chunk size, and must begin with "PMGL"; the over-long entry number is written into it.
    const qsizetype firstChunk = itsp + 0x54 + (qsizetype)littleEndian(original, itsp + 0x20, 4) * chunkSize;
    ASSERT_EQ(original.mid(firstChunk, 4), "PMGL");
    // The first "LZXC" in the file marks the data the window-size case patches.
    const qsizetype control = original.indexOf("LZXC");
    ASSERT_GT(control, 0);

    // Each case patches a copy of the compiled bytes and says whether the result must open.
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> patch;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"as compiled", [](QByteArray&) {}, true},
        {"a density the quick-reference search would shift by", [&](QByteArray& b) { putLittleEndian(b, itsp + 0x14, 40); },
         false},
        {"an entry number longer than an offset holds",
         [&](QByteArray& b) {
             // Nine bytes with the top bit set, written at offset 0x14 of the first chunk, form
             // the over-long entry number the case names.
             for (int i = 0; i < 9; ++i)
                 b[firstChunk + 0x14 + i] = char(0x81);
         },
         false},
        {"a window size in frames past the int range",
         [&](QByteArray& b) {
             // The numbers 2 and 0x10000 are written at offsets 4 and 12 past "LZXC"; together
             // they make the window size in frames the case names.
             putLittleEndian(b, control + 4, 2);
             putLittleEndian(b, control + 12, 0x10000);
         },
         false},
        {"a directory beyond the end of the file",
         [&](QByteArray& b) { putLittleEndian(b, 0x48, (quint32)b.size() + 100); }, false},
        {"a chunk size that is no power of two", [&](QByteArray& b) { putLittleEndian(b, itsp + 0x10, 3000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the unpatched bytes, so no patch carries into the next case.
        QByteArray bytes = original;
        c.patch(bytes);
        const QString path = m_dir.filePath("patched.chm");
        QFile out(path);
        // The same path is reused for every case; Truncate drops whatever the previous case left
        // there.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const std::unique_ptr<rt::ChmFile> chm = rt::ChmFile::open(path);
        EXPECT_EQ(chm != nullptr, c.opens);
        // A file that opens must still yield a page, so the unpatched case also shows that the
        // checks do not refuse a sound file.
        if (chm) {
            EXPECT_TRUE(chm->read("welcome.htm").has_value());
        }
    }
}

TEST_F(HelpTest, ShowsTheTopicInTheHelpWindowAndReusesIt)
{
    ASSERT_TRUE(rt::help::showTopic(m_chm, "software_license_agreement.htm"));
    QWidget* w = rt::help::window();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The window title is the Title option the help file was compiled with.
    EXPECT_EQ(str(w->windowTitle()), "Sample Help");
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_TRUE(rt::help::browser()->toPlainText().contains("You may use this program."));
    // The window is no larger than the screen, however small the screen, and starts on it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    // Only the top-left corner is checked to lie on the screen; width and height are checked
    // above.
    EXPECT_TRUE(screen.contains(w->pos()));
    // The page's own picture is shown; the one on the web is not fetched.
    QTextDocument* doc = rt::help::browser()->document();
    // The picture is asked for by the relative name the page uses; imageOf copes with the resource
    // both as raw bytes and as a laid-out pixmap.
    const QImage own = imageOf(doc->resource(QTextDocument::ImageResource, QUrl("img/dot.png")));
    EXPECT_EQ(own.size(), QSize(1, 1));
    EXPECT_EQ(own.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(imageOf(doc->resource(QTextDocument::ImageResource, QUrl("http://example.invalid/track.png"))).isNull());

    // Showing the contents of the same file reuses the window, the same pointer, and moves to its
    // default topic.
    ASSERT_TRUE(rt::help::showContents(m_chm));
    EXPECT_EQ(rt::help::window(), w);
    EXPECT_EQ(str(rt::help::currentTopic()), "/welcome.htm");
    EXPECT_TRUE(rt::help::browser()->toPlainText().contains("Start here."));
}

// The page is read, never edited: what an assistive tool writes into it (replacing, inserting,
// deleting, setting its value) goes, and the page shows as it was, at the reader's place.
TEST_F(HelpTest, ThePageRefusesTextFromAnAssistiveTool)
{
    ASSERT_TRUE(rt::help::showContents(m_chm));
    QTextBrowser* page = rt::help::browser();
    // The text as shown before any write, to compare against afterwards.
    const QString shown = page->toPlainText();
    ASSERT_TRUE(shown.startsWith("Welcome"));
    writeAsAssistiveTool(page, QStringLiteral("ATK9"));
    // The whole text must be unchanged and the reader still on the same topic.
    EXPECT_EQ(str(page->toPlainText()), str(shown));
    EXPECT_EQ(str(rt::help::currentTopic()), "/welcome.htm");
    // The page still leads where it led.
    emit page->anchorClicked(QUrl("software_license_agreement.htm"));
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_TRUE(page->toPlainText().contains("You may use this program."));
    // A second write on the newly opened page, checked by the absence of the written text.
    writeAsAssistiveTool(page, QStringLiteral("ATK9"));
    EXPECT_FALSE(page->toPlainText().contains("ATK9"));
}

// The help window opens in the middle of the screen with the help file's own table of
// contents; an entry opens its page, and Back and Forward (Alt+Left, Alt+Right) go through the
// pages shown.
TEST_F(HelpTest, TheWindowListsTheContentsAndGoesBackAndForward)
{
    // Four entries: a name with HTML entities, a heading without a page, a nested page, and a
    // nested link to the web.
    const QByteArray toc =
        "<HTML><BODY><UL>\n"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Welcome &amp; &lt;start&gt;\">"
        "<param name=\"Local\" value=\"welcome.htm\"></OBJECT>\n"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Legal\"></OBJECT>\n"
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Licence\">"
        "<param name=\"Local\" value=\"software_license_agreement.htm\"></OBJECT>\n"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"On the web\">"
        "<param name=\"Local\" value=\"http://example.invalid/page.htm\"></OBJECT></UL>\n"
        "</UL></BODY></HTML>\n";
    QTemporaryDir other;
    const QString chmPath = buildChm(other.path(), "welcome.htm", kPages, toc);
    ASSERT_FALSE(chmPath.isEmpty());
    {
        const std::unique_ptr<rt::ChmFile> chm = rt::ChmFile::open(chmPath);
        ASSERT_TRUE(chm);
        // Entries come as one flat list in document order, with a depth for nesting: those inside
        // the inner list have depth 1.
        const std::vector<rt::ChmFile::ContentsEntry> entries = chm->tableOfContents();
        ASSERT_EQ(entries.size(), 4u);
        // Entities in names are decoded, so the title shows "&" and "<start>".
        EXPECT_EQ(str(entries[0].title), "Welcome & <start>");
        EXPECT_EQ(str(entries[0].topic), "/welcome.htm");
        EXPECT_EQ(entries[0].depth, 0);
        EXPECT_EQ(str(entries[1].title), "Legal");
        // A heading with no Local value has an empty topic.
        EXPECT_EQ(str(entries[1].topic), "");
        EXPECT_EQ(str(entries[2].topic), "/software_license_agreement.htm");
        EXPECT_EQ(entries[2].depth, 1);
        EXPECT_EQ(str(entries[3].topic), "");  // not a page of the file
    }

    ASSERT_TRUE(rt::help::showContents(chmPath));
    QWidget* w = rt::help::window();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred to within 4 pixels in Manhattan distance, allowing for rounding.
    EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 4);

    QTreeWidget* list = rt::help::contentsList();
    ASSERT_TRUE(list);
    // The flat list becomes a tree: two top-level items, with both nested entries under "Legal",
    // the web link included.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(str(list->topLevelItem(0)->text(0)), "Welcome & <start>");
    ASSERT_EQ(list->topLevelItem(1)->childCount(), 2);
    QTreeWidgetItem* licence = list->topLevelItem(1)->child(0);
    EXPECT_EQ(str(licence->text(0)), "Licence");
    // The item of the opened topic starts selected.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    emit list->itemClicked(licence, 0);
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_EQ(list->currentItem(), licence);
    // A heading without a page changes neither the topic nor the history.
    emit list->itemClicked(list->topLevelItem(1), 0);  // a heading without a page
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");

    // Activates the window and focuses the browser before sending Alt plus the key straight to it,
    // so the shortcut is handled as if typed there.
    auto key = [w](int k) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        rt::help::browser()->setFocus();
        QKeyEvent press(QEvent::KeyPress, k, Qt::AltModifier);
        QApplication::sendEvent(rt::help::browser(), &press);
    };
    // History holds welcome then the licence page, the heading click having added nothing, so Back
    // returns to welcome.
    key(Qt::Key_Left);
    EXPECT_EQ(str(rt::help::currentTopic()), "/welcome.htm");
    key(Qt::Key_Left);  // nothing further back
    EXPECT_EQ(str(rt::help::currentTopic()), "/welcome.htm");
    // Forward goes to the licence page again and shows its text, not only its topic.
    key(Qt::Key_Right);
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_TRUE(rt::help::browser()->toPlainText().contains("You may use this program."));
}

// A help file made on the older platform holds its title, its contents and its pages in that
// platform's code page: pages that name Latin-1 or Windows-1252, or nothing, show the
// characters of Windows-1252, not control characters or replacement marks.
TEST_F(HelpTest, AHelpFileInTheOlderCodePageShowsItsCharacters)
{
    // Page bytes are written as escapes: two pages name Latin-1 or Windows-1252, one names nothing
    // and one is UTF-8, each expected to show the characters listed below.
    const std::vector<Page> pages = {
        {"latin1.htm", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                       "</head><body><p>it\x92s \x80 5</p></body></html>"},
        {"cp1252.htm", "<html><head><meta charset=\"windows-1252\"></head><body><p>\x93quoted\x94 \x96 caf\xe9</p></body></html>"},
        {"plain.htm", "<html><body><p>na\xefve\x85</p></body></html>"},
        {"utf8.htm", "<html><head><meta charset=\"utf-8\"></head><body><p>caf\xc3\xa9 \xe2\x82\xac</p></body></html>"},
    };
    // The contents entry's name uses the same single-byte codes as the Latin-1 page.
    const QByteArray toc = "<HTML><BODY><UL>\n<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"It\x92s \x80 5\">"
                           "<param name=\"Local\" value=\"latin1.htm\"></OBJECT>\n</UL></BODY></HTML>\n";
    QTemporaryDir other;
    const QString chmPath = buildChm(other.path(), "latin1.htm", pages, toc, "Trivane \x96 Help");
    ASSERT_FALSE(chmPath.isEmpty());

    // Expected texts are UTF-8 in the source; a page naming Latin-1 still shows the Windows-1252
    // characters, such as the quote mark and euro sign.
    const struct {
        const char* topic;
        const char* shows;
    } cases[] = {
        {"latin1.htm", "it’s € 5"},
        {"cp1252.htm", "“quoted” – café"},
        {"plain.htm", "naïve…"},
        {"utf8.htm", "café €"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        ASSERT_TRUE(rt::help::showTopic(chmPath, c.topic));
        // Trimmed so whitespace around the paragraph does not matter.
        EXPECT_EQ(str(rt::help::browser()->toPlainText().trimmed()), c.shows);
    }
    // The title, compiled with a single-byte dash, shows the same dash as the pages.
    EXPECT_EQ(str(rt::help::window()->windowTitle()), "Trivane – Help");
    ASSERT_TRUE(rt::help::contentsList());
    ASSERT_EQ(rt::help::contentsList()->topLevelItemCount(), 1);
    EXPECT_EQ(str(rt::help::contentsList()->topLevelItem(0)->text(0)), "It’s € 5");
}

TEST_F(HelpTest, MissingFileOrTopicShowsNothing)
{
    // Neither a missing help file nor a missing topic may create the window.
    EXPECT_FALSE(rt::help::showTopic(m_dir.filePath("absent.chm"), "welcome.htm"));
    EXPECT_FALSE(rt::help::showContents(m_dir.filePath("absent.chm")));
    EXPECT_FALSE(rt::help::showTopic(m_chm, "absent.htm"));
    EXPECT_EQ(rt::help::window(), nullptr);

    // With the window open on a topic, a missing topic leaves it as it was.
    ASSERT_TRUE(rt::help::showTopic(m_chm, "welcome.htm"));
    // With the window open, a missing topic fails and the current topic stays as it was.
    EXPECT_FALSE(rt::help::showTopic(m_chm, "absent.htm"));
    EXPECT_EQ(str(rt::help::currentTopic()), "/welcome.htm");
}

TEST_F(HelpTest, ResourcesComeFromTheHelpFileOnly)
{
    // A file on disk beside the help file, which a page might try to reach.
    QFile outside(m_dir.filePath("outside.png"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(kPng);
    outside.close();

    ASSERT_TRUE(rt::help::showTopic(m_chm, "software_license_agreement.htm"));
    QTextBrowser* b = rt::help::browser();
    struct Case {
        QString url;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"img/dot.png", kPng},
        {"chm:///img/dot.png", kPng},
        {"ms-its:Trivane.chm::/img/dot.png", kPng},
        {"http://example.invalid/track.png", {}},
        {"https://example.invalid/track.png", {}},
        {QUrl::fromLocalFile(m_dir.filePath("outside.png")).toString(), {}},
        {"../outside.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.url));
        // loadResource is called directly, as the document does while laying out a page.
        const QVariant v = b->loadResource(QTextDocument::ImageResource, QUrl(c.url));
        // Never null: a null answer would send the document to look for the file itself.
        EXPECT_FALSE(v.isNull());
        // Refused resources hold an empty byte array, neither null nor the bytes of the file on
        // disk.
        EXPECT_EQ(v.toByteArray(), c.expected);
    }
}

TEST_F(HelpTest, LinksOpenPagesOfTheHelpFileAndNothingElse)
{
    ASSERT_TRUE(rt::help::showTopic(m_chm, "welcome.htm"));
    QTextBrowser* b = rt::help::browser();
    // A link to the web leaves the current topic unchanged.
    emit b->anchorClicked(QUrl("http://example.invalid/"));
    EXPECT_EQ(str(rt::help::currentTopic()), "/welcome.htm");
    // A relative link to a stored page opens it and shows its text.
    emit b->anchorClicked(QUrl("software_license_agreement.htm"));
    EXPECT_EQ(str(rt::help::currentTopic()), "/software_license_agreement.htm");
    EXPECT_TRUE(b->toPlainText().contains("You may use this program."));
}

}  // namespace
