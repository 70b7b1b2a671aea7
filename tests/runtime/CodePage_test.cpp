// Text in the older platform's single-byte code page, Windows-1252: each byte its character,
// and HTML pages read by the encoding they name.
#include "runtime/CodePage.h"

#include <gtest/gtest.h>

#include <QString>

using rt::CodePage::decodeHtml;
using rt::CodePage::decodeText;
using rt::CodePage::fromWindows1252;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Loops over all 256 bytes: outside 0x80..0x9F each byte must give the code point of the same
// number (0xE9 gives é, 0x41 gives A), and inside it the table gives the character.
TEST(CodePage, EveryByteReadsAsItsWindows1252Character)
{
    // 0x80..0x9F: the code page's own characters; the five it leaves unassigned are the control
    // characters of the same number.
    const char16_t high[32] = {
        u'€', 0x0081, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x008D, u'Ž', 0x008F,
        0x0090, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x009D, u'ž', u'Ÿ',
    };
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // A one-byte view with an explicit length, so byte 0 is decoded as a character too instead
        // of ending the input.
        const char byte = (char)b;
        // Example: b = 0x92 takes high[0x12], the right single quote; b = 0x8D takes high[0x0D],
        // which is the unassigned code point U+008D itself.
        const char16_t expected = (b >= 0x80 && b < 0xA0) ? high[b - 0x80] : (char16_t)b;
        EXPECT_EQ(fromWindows1252(QByteArrayView(&byte, 1)), QString(QChar(expected)));
    }
    // Bytes of both ranges in one string: 0x92 and 0x80 come from the table, while the letters,
    // spaces and digit map by number.
    EXPECT_EQ(str(fromWindows1252("it\x92s \x80 5")), "it’s € 5");
    // Empty input gives an empty string, not a null-byte character.
    EXPECT_TRUE(fromWindows1252("").isEmpty());
}

TEST(CodePage, TextIsUtf8WhenItIsAndTheOlderCodePageOtherwise)
{
    // In the third case, 0xE9 followed by a space is not a valid UTF-8 sequence, so the whole text
    // falls back to the code page and 0x80 reads as €.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"UTF-8", "caf\xc3\xa9 \xe2\x82\xac", "café €"},
        {"UTF-8 after a byte-order mark", "\xef\xbb\xbf" "caf\xc3\xa9", "café"},
        {"the older code page", "caf\xe9 \x80", "café €"},
        {"plain ASCII", "Trivane Help", "Trivane Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected text for the byte-order-mark case has no mark, so decoding must drop it.
        EXPECT_EQ(str(decodeText(c.bytes)), c.text);
    }
}

// Both iso-8859-1 and us-ascii are expected to read as Windows-1252, so 0x92, 0x80 and 0x85 give
// quote, euro and ellipsis rather than control characters; with no charset named, a page falls
// back as decodeText does.
TEST(CodePage, AnHtmlPageIsReadAsItsMetaTagSaysAndLatin1MeansWindows1252)
{
    const struct {
        const char* what;
        QByteArray page;
        const char* text;  // what the body reads
    } cases[] = {
        {"Latin-1 named in a content type",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>"
         "<body>it\x92s \x80 5</body></html>",
         "it’s € 5"},
        {"Windows-1252 named", "<html><head><meta charset=\"windows-1252\"></head><body>\x93x\x94 \x96 caf\xe9</body></html>",
         "“x” – café"},
        {"US-ASCII named", "<html><head><meta charset=us-ascii></head><body>\x85</body></html>", "…"},
        {"nothing named, single bytes", "<html><body>na\xefve\x85</body></html>", "naïve…"},
        {"nothing named, UTF-8", "<html><body>caf\xc3\xa9</body></html>", "café"},
        {"UTF-8 named", "<html><head><meta charset=\"utf-8\"></head><body>\xe2\x82\xac</body></html>", "€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString html = decodeHtml(c.page);
        // Compares only the body: section("<body>", 1) keeps everything after the opening tag, and
        // section("</body>", 0, 0) keeps what comes before the closing one.
        EXPECT_EQ(str(html.section("<body>", 1).section("</body>", 0, 0)), c.text);
    }
}

}  // namespace
