// The result answer file: the stored text against a golden file, the name a result gets, the
// escaping that lets every value come back, and the reading rules.
#include "results/ResultFile.h"
#include "results/SavedResult.h"
#include "runtime/RtError.h"
#include "shell/Module1State.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Reads a golden file from the source tree; if it can't be opened, the returned text matches no
// composed file, so the comparison fails and the test doesn't stop.
QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(TRIVANE_SOURCE_DIR "/tests/results/golden/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return "missing golden file";
    return f.readAll();
}

// One question of every type, in a test order that is not the id order, with rows that the
// file leaves out (invisible blanks, item rows, untyped commands) next to the ones it keeps.
void makeTestOfEveryType(TestDb& t)
{
    // QuestIds lists 102 before 101, names 999, which has no Questions row, and 116 uses the
    // lower-case code. AnsIds sets the option order inside each question, and the adaptive test
    // below writes 103's options as 1032 then 1031, following Index. Blanks with AnsCtlVisible or
    // CtlVisible 0 are invisible, and commands with CmdTyped 0 are untyped.
    t.exec(R"(
INSERT INTO Categories VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES
  (101, 'q', 'S', 1), (102, 'q', 'M', 1), (103, 'q', 'S', 1), (104, 'q', 'D', 1), (105, 'q', 'DT', 1),
  (106, 'q', 'DT1', 1), (107, 'q', 'F1', 1), (108, 'q', 'F2', 1), (109, 'q', 'HS', 1), (110, 'q', 'HS', 1),
  (111, 'q', 'TW', 1), (112, 'q', 'TL', 1), (113, 'q', 'SML', 1), (114, 'q', 'SIM', 1), (115, 'q', 'SIM', 1),
  (116, 'q', 's', 1);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 102), (2, 101), (3, 103), (4, 999), (5, 104), (6, 105), (7, 106),
  (8, 107), (9, 108), (10, 109), (11, 110), (12, 111), (13, 112), (14, 113), (15, 114), (16, 115), (17, 116);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 1023, 102), (2, 1021, 102), (3, 1022, 102),
  (4, 1012, 101), (5, 1011, 101), (6, 1032, 103), (7, 1031, 103);
INSERT INTO AnsSelected VALUES (102, 1023), (101, 1011), (102, 1021);
INSERT INTO DragNDrop ("Index", QId, AnsSel, AnsRand) VALUES (1041, 104, 1042, 2), (1042, 104, 0, 1);
INSERT INTO dragdroptype (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES
  (105, 1, 1, 2, 3, 2), (105, 2, 1, 1, 1, 0), (105, 3, 0, 0, 2, 0);
INSERT INTO DragDropType1 (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES
  (106, 1, 1, 1, 2, 1), (106, 2, 0, 0, 1, 0), (106, 3, 1, 2, 3, -1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES
  (107, 1, 'router', 1, 'Router'), (107, 2, 'hidden', 0, 'x'), (107, 3, 'switch', 1, NULL);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES
  (108, 1, '80', 1, '80'), (108, 2, '443', 1, '');
INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) VALUES
  ('Pichsicon', 'PictureBox', 1234.5, 960, 240, 240, 109, 'Imageicon.jpg', 1);
INSERT INTO TvwAnsSelected VALUES (111, 20, 2), (111, 10, 1);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (112, 1, 1, 0), (112, 1, 2, 2), (112, 2, 3, 3);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (113, 1, 1, 1), (113, 2, 2, 0);
INSERT INTO Simulator_commands ("Index", QId, Command, CmdTyped) VALUES (1143, 114, 'end', 1), (1141, 114, 'enable', 1),
  (1142, 114, 'conf t', 0), (1151, 115, 'enable', 0);
)");
}

// A fresh database per test; tests that need content build it with makeTestOfEveryType.
class ResultFileTest : public ::testing::Test {
protected:
    TestDb db;
};

TEST_F(ResultFileTest, EveryTypeIsWrittenInTheStoredFormByteForByte)
{
    makeTestOfEveryType(db);
    // false asks for the ordinary form; the adaptive test below passes true.
    const QByteArray file = ResultFile::compose(db.db(), false);
    EXPECT_EQ(file, golden("every_type.erf"));
}

TEST_F(ResultFileTest, TablesHoldingAQuestionTwiceGiveOneBlockAndEachAnswerOnce)
{
    // As a reopening of a file that named questions twice left them: the list names the choice,
    // hotspot and tree questions again further on, and the rows a reopening inserts are there
    // twice over.
    makeTestOfEveryType(db);
    // QuestIds rows 18 to 21 name 101, 109, 102 and 111 again. The AnsIds copy shifts Index by 7,
    // so the copies, 8 to 14, follow the originals. Every AnsSelected, HsIconCoord and
    // TvwAnsSelected row is doubled. Since the output still matches the golden file, each question
    // is written once and each answer once.
    db.exec(R"(
INSERT INTO QuestIds ("Index", QId) VALUES (18, 101), (19, 109), (20, 102), (21, 111);
INSERT INTO AnsIds ("Index", AnsId, Qid) SELECT "Index" + 7, AnsId, Qid FROM AnsIds;
INSERT INTO AnsSelected SELECT * FROM AnsSelected;
INSERT INTO HsIconCoord SELECT * FROM HsIconCoord;
INSERT INTO TvwAnsSelected SELECT * FROM TvwAnsSelected;
)");
    EXPECT_EQ(ResultFile::compose(db.db(), false), golden("every_type.erf"));
}

TEST_F(ResultFileTest, ARowTheBankHoldsTwiceIsWrittenOnceAndAQuestionKeepsOneMarker)
{
    // A reopening takes a row named twice in a question for damage, so the bank's own rows
    // listed twice (with the values a reopening would give both) and a marker beside the
    // question's first are left out.
    makeTestOfEveryType(db);
    // Each insert repeats a key the fixture already holds: QID with AnsSrNo, or Qid, SubQid and
    // AnsId. The second marker for 109 has another position and AnsCor 0, and the golden match
    // shows that only the first marker is written.
    db.exec(R"(
INSERT INTO dragdroptype (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES (105, 1, 1, 2, 3, 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES (106, 3, 1, 2, 3, -1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (107, 1, 'router', 1, 'Router');
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (112, 1, 2, 2);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (113, 1, 1, 1);
INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) VALUES
  ('Pichsicon', 'PictureBox', 10, 10, 240, 240, 109, 'Imageicon.jpg', 0);
)");
    EXPECT_EQ(ResultFile::compose(db.db(), false), golden("every_type.erf"));
}

TEST_F(ResultFileTest, TheBytesReadAsUtf8AsTheOlderCodePageOrAsNeither)
{
    using ResultFile::TextForm;
    // textForm sorts bytes into three forms. Utf8 means every sequence is valid, plain ASCII and a
    // byte-order mark included. SingleByte means there are invalid bytes but no valid multi-byte
    // sequence. Mixed means both occur. badLine is the line, counted from 1 at each newline, that
    // holds the first invalid sequence, and it stays 0 unless the form is Mixed.
    const struct {
        const char* what;
        QByteArray content;
        TextForm form;
        int badLine;
    } cases[] = {
        {"ASCII", "qid : 1\r\n", TextForm::Utf8, 0},
        {"two, three and four bytes", "\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf\r\n", TextForm::Utf8, 0},
        {"a byte-order mark", "\xef\xbb\xbfqid : 1\r\n", TextForm::Utf8, 0},
        {"single bytes only", "caf\xe9\r\n\xfc\xff\r\n", TextForm::SingleByte, 0},
        {"a lead byte before a blank", "\xc3 \r\n", TextForm::SingleByte, 0},
        {"a stray byte after UTF-8", "\xc3\xbc\r\nx\r\n\xff\r\n", TextForm::Mixed, 3},
        {"a stray byte before UTF-8", "x\r\n\xe9\r\n\xc3\xbc\r\n", TextForm::Mixed, 2},
        {"a sequence cut at the end", "\xc3\xbc\xe2\x82", TextForm::Mixed, 1},
        {"an overlong form", "\xe0\x80\xaf \xc3\xbc", TextForm::Mixed, 1},
        {"a surrogate", "\xc3\xbc\n\xed\xa0\x80", TextForm::Mixed, 2},
        {"past the last character", "\xc3\xbc\n\xf4\x90\x80\x80", TextForm::Mixed, 2},
        {"a continuation byte alone", "\xc3\xbc\n\n\x80", TextForm::Mixed, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at 0, so the cases expecting 0 pass whether or not textForm writes the value.
        int badLine = 0;
        EXPECT_EQ(ResultFile::textForm(c.content, &badLine), c.form);
        EXPECT_EQ(badLine, c.badLine);
    }
}

// A result file of an older release, written in the platform's single-byte code page, reopens
// with the characters that code page gives its bytes (the euro sign, curly quotes and dashes at
// 0x80..0x9F, not control characters) and is saved again as the same text in UTF-8, which
// reopens to the same tables.
TEST_F(ResultFileTest, AFileInTheOlderCodePageIsSavedAgainAsTheSameText)
{
    makeTestOfEveryType(db);
    // The older file is replayed over the fixture, and the blank's AnsSel then holds the
    // characters the code page gives those bytes, here a right single quote and the euro sign.
    SavedResult::replay(db.db(), SavedResult::parse(golden("older_code_page.erf"), "r"));
    EXPECT_EQ(db.scalar("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 107 AND AnsSrNo = 1").toString(),
              QString::fromUtf8("it\u2019s \u20ac 5"));
    const QByteArray saved = ResultFile::compose(db.db(), false);
    EXPECT_EQ(saved, golden("older_code_page_saved.erf"));
    // Replaying the saved file and composing once more gives the same bytes, so saving a second
    // time changes nothing.
    SavedResult::replay(db.db(), SavedResult::parse(saved, "r"));
    EXPECT_EQ(ResultFile::compose(db.db(), false), saved);
}

TEST_F(ResultFileTest, AnAdaptiveTestKeepsItsAnsweredQuestionsInServedOrder)
{
    makeTestOfEveryType(db);
    // Only questions marked Attempted are written in the adaptive form, ordered by ExamQIdsOrder
    // rather than by list Index.
    db.exec("UPDATE QuestIds SET Attempted = 1, ExamQIdsOrder = 2 WHERE QId = 103;"
            "UPDATE QuestIds SET Attempted = 1, ExamQIdsOrder = 1 WHERE QId = 115;");
    // 115 comes first with only its qid and qtype lines, its one command being untyped. 103
    // follows with its options in AnsIds order and no anssel line, since nothing is selected for
    // it.
    EXPECT_EQ(ResultFile::compose(db.db(), true), QByteArray("qid : 115\r\nqtype : SIM\r\nqid : 103\r\nqtype : S\r\n"
                                                             "ansid : 1032\r\nansid : 1031\r\n"));
}

TEST_F(ResultFileTest, AnEmptyTestGivesAnEmptyFile)
{
    // With no questions, not even a heading line is written.
    EXPECT_TRUE(ResultFile::compose(db.db(), false).isEmpty());
}

TEST_F(ResultFileTest, TheNameIsTheUserTheDateDigitsAndTheMinute)
{
    const struct {
        QString user;
        QDate date;
        QTime time;
        QString name;
    } cases[] = {
        {"tester", QDate(2012, 12, 5), QTime(9, 7, 33), "tester_12512_0907"},
        {"tester", QDate(2012, 1, 25), QTime(23, 59, 59), "tester_12512_2359"},
        {"Ann-Marie_2.0", QDate(2024, 10, 31), QTime(0, 0, 0), "Ann-Marie_2.0_103124_0000"},
    };
    // The name is the user, then month, day and two-digit year without leading zeros, then hour
    // and minute with leading zeros; seconds are dropped. So month 12 day 5 and month 1 day 25
    // both give 12512. Dots, hyphens and underscores in the user name pass through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(ResultFile::baseName(c.user, c.date, c.time), c.name);
}

TEST_F(ResultFileTest, AUserNameIsMadeSafeForAFileName)
{
    const struct {
        QString user;
        QString safe;
    } cases[] = {
        {"tester", "tester"},
        {"a/b", "a%2Fb"},
        {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a..b", "a..b"},
        {"O'Brien", "O%27Brien"},
        {"back\\slash", "back%5Cslash"},
        {"50%", "50%25"},
        {"two words", "two%20words"},
        {QString::fromUtf8("Zoë"), "Zo%C3%AB"},
        {"tab\tand\x1b", "tab%09and%1B"},
        {"", ""},
    };
    // Escaped characters are written as % and two upper-case hex digits per UTF-8 byte. This
    // covers slash, backslash, apostrophe, percent, space, control characters and non-ASCII
    // letters. A name made only of dots has every dot escaped, while dots inside a name stay, and
    // an empty name stays empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        EXPECT_EQ(ResultFile::safeUserName(c.user), c.safe);
    }
}

// A very long name is cut to a length every file system takes; two names that differ only
// past the cut still get names of their own.
TEST_F(ResultFileTest, AVeryLongUserNameIsCutAndStaysDistinct)
{
    // a and b share their first 9999 characters; escaped is 5000 slashes, which grow to 15000
    // characters once each becomes %2F.
    const QString a = QString(10000, 'a'), b = QString(9999, 'a') + "b", escaped = QString(5000, '/');
    const QString safeA = ResultFile::safeUserName(a), safeB = ResultFile::safeUserName(b);
    const QString safeEscaped = ResultFile::safeUserName(escaped);
    // Each cut name has a '~' 17 characters from the end, followed by 16 more characters; a cut
    // name of 150 keeps 133 of its own characters in front.
    for (const QString& safe : {safeA, safeB, safeEscaped}) {
        EXPECT_LE(safe.size(), 150);
        EXPECT_EQ(safe[safe.size() - 17], QLatin1Char('~'));
    }
    // For the slashes a kept part of 133 characters would end inside an escape, since 133 is not a
    // multiple of 3. The check further on requires it to end on a whole %2F, so that name comes
    // out shorter than 150.
    EXPECT_EQ(safeA.size(), 150);
    EXPECT_TRUE(safeA.startsWith(QString(133, 'a')));
    // a and b agree in the first 133 characters and the '~', so the 16 after it are what tell them
    // apart.
    EXPECT_NE(safeA, safeB);
    // The cut never leaves half an escape behind.
    EXPECT_TRUE(safeEscaped.left(safeEscaped.size() - 17).endsWith("%2F")) << safeEscaped.toStdString();
    // A name at the limit is left whole.
    EXPECT_EQ(ResultFile::safeUserName(QString(150, 'x')), QString(150, 'x'));
    // The full base name with its date and time parts, plus the _99.erf ending, still fits in 255
    // bytes of file-system encoding.
    const QString name = ResultFile::baseName(a, QDate(2012, 12, 5), QTime(9, 7, 33));
    EXPECT_LE(QFile::encodeName(name + "_99.erf").size(), 255);
}

TEST_F(ResultFileTest, EveryValueReadsBackExactly)
{
    // Each typed text must read back unchanged: a colon, blanks at both ends, a percent sign, a
    // line break, an apostrophe, non-ASCII letters, a literal %2F, an empty text and tabs.
    const QStringList typed = {
        "10:30",  "  leading and trailing  ", "50% off", "two\r\nlines", "O'Brien", QString::fromUtf8("naïve – ü"),
        "%2F",    "",                         "tab\there", "\t",
    };
    db.exec("INSERT INTO Questions (QId, QType) VALUES (1, 'F1'), (2, 'HS');"
            "INSERT INTO QuestIds (QId) VALUES (1), (2);");
    for (int i = 0; i < typed.size(); ++i)
        db.db().Execute("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (1, ?, ?, 1, ?)",
                        {i + 1, typed[i], typed[i]});
    // The marker has a colon in its name, a space in its path and numbers given in exponent form.
    db.db().Execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath) "
                    "VALUES (?, 'PictureBox', -0.25, 7.125, 1e-3, 3e7, 2, ?)",
                    {"a:b", "pictures/x y.png"});

    // The expected count is 41: qid and qtype for both questions, ansid, answer and anssel for
    // each of the 10 blanks, and the marker's 7 lines.
    const QByteArray file = ResultFile::compose(db.db(), false);
    // Nothing a value holds breaks a line: one line per label.
    EXPECT_EQ(file.count("\r\n"), 2 * 2 + typed.size() * 3 + 7);
    // Every newline in the file belongs to a CRLF, so the line break inside a typed value has to
    // be escaped.
    EXPECT_EQ(file.count('\n'), file.count("\r\n"));
    // A colon in a value is escaped, since the reader cuts a value at the next colon; blanks are
    // escaped only at the ends, and inner blanks stay as they are.
    EXPECT_TRUE(file.contains("anssel:10%3A30\r\n"));
    EXPECT_TRUE(file.contains("anssel:%20%20leading and trailing%20%20\r\n"));

    const std::vector<ResultFile::Block> blocks = ResultFile::parse(file);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].qid, "1");
    EXPECT_EQ(blocks[0].qtype, "F1");
    ASSERT_EQ(blocks[0].lines.size(), (size_t)typed.size() * 2);  // the "answer:" lines are skipped
    for (int i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[0].lines[2 * i].key, "ansid");
        EXPECT_EQ(blocks[0].lines[2 * i].value, QString::number(i + 1));
        EXPECT_EQ(blocks[0].lines[2 * i + 1].key, "anssel");
        // The literal %2F comes back as typed, not as a slash, so a percent sign in a value is
        // escaped as well.
        EXPECT_EQ(blocks[0].lines[2 * i + 1].value, typed[i]);
    }
    // Marker lines keep their field order; 1e-3 and 3e7 come back as 0.001 and 30000000, not in
    // exponent form.
    const std::vector<std::pair<QString, QString>> marker = {{"Name", "a:b"}, {"Type", "PictureBox"}, {"Top", "-0.25"},
                                                             {"Left", "7.125"}, {"Width", "0.001"}, {"Height", "30000000"},
                                                             {"Path", "pictures/x y.png"}};
    ASSERT_EQ(blocks[1].lines.size(), marker.size());
    for (size_t i = 0; i < marker.size(); ++i) {
        EXPECT_EQ(blocks[1].lines[i].key, marker[i].first);
        EXPECT_EQ(blocks[1].lines[i].value, marker[i].second);
    }
}

TEST_F(ResultFileTest, TheReaderFollowsTheReadingRules)
{
    // Blanks around keys and values are dropped, and the colon needs no spaces. Answer lines are
    // skipped, as are the line "something else" and the empty line. A value ends at the next
    // colon, so 10:30 reads as 10, and Path with no colon still gives a line with an empty value.
    // Each qid line opens a new block.
    const QByteArray file = "  qid : 7  \r\n"
                            "qtype:DT\r\n"
                            "ansid : 3\r\n"
                            "ansid:4\r\n"
                            "answer:skipped\r\n"
                            "something else\r\n"
                            "\r\n"
                            "anssel:10:30\r\n"
                            "anssel:\r\n"
                            "Path\r\n"
                            "qid : 8\r\n"
                            "qtype : HS\r\n"
                            "Name:Pichsicon\r\n";
    const std::vector<ResultFile::Block> blocks = ResultFile::parse(file);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].qid, "7");
    EXPECT_EQ(blocks[0].qtype, "DT");
    const std::vector<std::pair<QString, QString>> lines = {
        {"ansid", "3"}, {"ansid", "4"}, {"anssel", "10"}, {"anssel", ""}, {"Path", ""}};
    ASSERT_EQ(blocks[0].lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(blocks[0].lines[i].key, lines[i].first);
        EXPECT_EQ(blocks[0].lines[i].value, lines[i].second);
    }
    EXPECT_EQ(blocks[1].qtype, "HS");
    ASSERT_EQ(blocks[1].lines.size(), 1u);
    EXPECT_EQ(blocks[1].lines[0].value, "Pichsicon");
}

TEST_F(ResultFileTest, AFileIsReplacedWholeOrNotWrittenAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.erf");
    const rt::SafeFile::Folder folder(dir.path());
    ResultFile::writeFile(folder, "r.erf", "qid : 1\r\nqtype : S\r\n");
    // The second write is shorter than the first, and reading back exactly its bytes shows no tail
    // of the first is left.
    ResultFile::writeFile(folder, "r.erf", "qid : 2\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("qid : 2\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"r.erf"}));  // no temporary left

    try {
        // A folder that doesn't exist is not created: writeFile throws an RtError, and ADD_FAILURE
        // runs only if it returns instead.
        ResultFile::writeFile(rt::SafeFile::Folder(dir.filePath("missing")), "r.erf", "x");
        ADD_FAILURE() << "written into a missing folder";
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number(), rt::err::PathNotFound);
    }
}

TEST_F(ResultFileTest, ResultFilesLiveInTheResultsFolderOfTheProgramFolder)
{
    // The program folder is process-wide state. The expected path is that folder, a results
    // subfolder, and the base name with .erf added.
    Module1::setProgramFolder(db.dir());
    EXPECT_EQ(ResultFile::filePath("tester_12512_0907"), db.dir() + "/results/tester_12512_0907.erf");
    // Reset to empty afterwards; a failed EXPECT doesn't end the test, so this line still runs and
    // later tests don't see this folder.
    Module1::setProgramFolder(QString());
}

}  // namespace
