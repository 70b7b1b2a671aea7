// The program's settings file and the INI text under it.
#include "runtime/Settings.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(Settings, ReadsValuesTheWayTheyAreWrittenByHand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trivane.ini");
    {
        // Scoped so the file is closed, with its bytes written out, before Settings reads the
        // path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF; settings\r\n"
                "[Database]\r\n"
                "  Password = Pw12 \r\n"
                "# another comment\r\n"
                "Quoted=\" spaced \"\r\n"
                "Empty=\r\n"
                "Twice=first\r\n"
                "twice=second\r\n"
                "[Other]\r\n"
                "Password=elsewhere\r\n");
    }
    const rt::Settings s(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;  // nullptr: absent
    };
    // Section and key names match in any case, spaces round a key and an unquoted value are
    // trimmed while quotes keep the inner spaces, and of Twice and twice the later line wins.
    const Case cases[] = {
        {"Database", "Password", "Pw12"},
        {"database", "PASSWORD", "Pw12"},
        {"Database", "Quoted", " spaced "},
        {"Database", "Empty", ""},
        {"Database", "Twice", "second"},
        {"Other", "Password", "elsewhere"},
        {"Database", "Missing", nullptr},
        {"Missing", "Password", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // An absent key gives no value, unlike Empty=, which gives an empty string.
        const std::optional<QString> v = s.value(c.section, c.key);
        if (c.expected) {
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(str(*v), c.expected);
        } else {
            EXPECT_FALSE(v.has_value());
        }
    }
    // The third argument is returned in place of an absent value.
    EXPECT_EQ(str(s.value("Database", "Missing", "fallback")), "fallback");
}

TEST(Settings, MissingFileHoldsNothing)
{
    QTemporaryDir dir;
    const rt::Settings s(dir.filePath("absent.ini"));
    EXPECT_FALSE(s.value("Database", "Password").has_value());
    // With no file, the fallback comes back even when it is empty.
    EXPECT_EQ(str(s.value("Database", "Password", "")), "");
}

TEST(IniDocument, ValuesBeforeAnySectionAndBrokenHeadersAreDropped)
{
    // The line after the unclosed header is lost with it, so only section A survives the round
    // trip.
    const rt::IniDocument doc = rt::IniDocument::parse("orphan=1\n[Broken\nlost=2\n[A]\nx=1\n");
    EXPECT_EQ(doc.toUtf8().toStdString(), "[A]\nx=1\n");
}

}  // namespace
