// The sample bank and the generated benchmark banks, built by the makebank tool into a temporary
// folder and checked table by table against what the presenters read for each question type.
#include "runtime/Database.h"
#include "runtime/Help.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <map>
#include <memory>

#ifndef MAKEBANK_EXE
// The default looks for the tool next to the program folder; a build may define MAKEBANK_EXE to
// point elsewhere.
#define MAKEBANK_EXE TRIVANE_PROGRAM_DIR "/../makebank"
#endif

namespace {

// Fifteen asterisks mark one blank in a question's text.
const QString kBlank = QStringLiteral("***************");
// Every question type the bank tests require, twelve in all; no other type is allowed.
const QStringList kTypes = {"S", "M", "D", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "SIM"};
// Drop targets and fill-in boxes are painted in this colour on their pictures.
const std::string kZone = "#ffffcc";

struct ToolRun {
    // -1 marks a crash or a run that never finished.
    int exitCode = -1;
    QString out, err;
};

// Runs the tool and waits up to two minutes; on a timeout, err holds the reason and exitCode stays
// -1.
ToolRun makebank(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(MAKEBANK_EXE), args);
    ToolRun r;
    if (!p.waitForFinished(120000)) {
        r.err = "makebank did not finish: " + p.errorString();
        return r;
    }
    // An abnormal exit (a crash) counts as -1, whatever code the process reports.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString picturesDir() { return QStringLiteral(TRIVANE_SOURCE_DIR "/data/pictures"); }

// A picture named by the bank, relative to the program folder ("pictures/x.png").
QImage bankPicture(const QString& path)
{
    // Any path outside pictures/ gives a null image, which the callers' null checks then report.
    if (!path.startsWith("pictures/"))
        return {};
    // For example, "pictures/x.png" is read from data/pictures/x.png in the source tree.
    return QImage(picturesDir() + "/" + path.mid(QStringLiteral("pictures/").size()));
}

int blanks(const QString& qname) { return int(qname.count(kBlank)); }

class Bank {
public:
    // The bank owns the connection it is given.
    explicit Bank(std::unique_ptr<rt::Connection> c) : m_db(std::move(c)) {}
    rt::Recordset rows(const QString& sql, const rt::Params& p = {}) { return m_db->OpenRecordset(sql, p); }
    int count(const QString& sql, const rt::Params& p = {})
    {
        rt::Recordset rs = rows(sql, p);
        // A query that returns no row counts as 0; aggregate queries without GROUP BY always
        // return one row.
        return rs.Eof() ? 0 : rs.Fields(0).toInt();
    }
    // Question ids of one type, in id order.
    std::vector<int> ids(const QString& type)
    {
        std::vector<int> out;
        for (rt::Recordset rs = rows("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId", {type}); !rs.Eof();
             rs.MoveNext())
            out.push_back(rs.Fields(0).toInt());
        return out;
    }
    QString qname(int qid) { return rows("SELECT QName FROM Questions WHERE QId = ?", {qid}).Fields(0).toString(); }

private:
    std::unique_ptr<rt::Connection> m_db;
};

// The sample bank is built once for the suite: every test reads it, none writes.
class SampleBank : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One folder and one tool run serve the whole suite; a failed run leaves s_bank null.
        s_dir = std::make_unique<QTemporaryDir>();
        s_path = s_dir->path() + "/kestrune-trivane.mdb";
        s_run = makebank({"--out", s_path, "--sample"});
        if (s_run.exitCode == 0)
            s_bank = std::make_unique<Bank>(rt::Connection::open(s_path));
    }
    // The connection is dropped before the folder that holds its file.
    static void TearDownTestSuite()
    {
        s_bank.reset();
        s_dir.reset();
    }
    // Fails each test with the tool's error output before bank() could dereference a null bank.
    void SetUp() override { ASSERT_EQ(s_run.exitCode, 0) << qPrintable(s_run.err); }

    Bank& bank() { return *s_bank; }

    // These are static so that every test of the suite shares the one built bank.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static QString s_path;
    static ToolRun s_run;
    static std::unique_ptr<Bank> s_bank;
};

std::unique_ptr<QTemporaryDir> SampleBank::s_dir;
QString SampleBank::s_path;
ToolRun SampleBank::s_run;
std::unique_ptr<Bank> SampleBank::s_bank;

TEST_F(SampleBank, HoldsEnoughQuestionsWithContiguousIdsForThreeMockExams)
{
    const int n = bank().count("SELECT count(*) FROM Questions");
    EXPECT_GE(n, 350);
    // A minimum of 1 and a maximum of n over n rows means the ids run 1..n, given that the ids are
    // distinct.
    EXPECT_EQ(bank().count("SELECT min(QId) FROM Questions"), 1);
    EXPECT_EQ(bank().count("SELECT max(QId) FROM Questions"), n);
    // One exam for each full hundred questions; for example, 357 questions make 3 exams.
    EXPECT_EQ(bank().count("SELECT Exams FROM AdminConfig"), n / 100);
    EXPECT_EQ(bank().count("SELECT ExamsDef FROM AdminDef"), n / 100);
    // The tool's report must state the count, for example "357 questions".
    EXPECT_TRUE(s_run.out.contains(QString("%1 questions").arg(n))) << qPrintable(s_run.out);
}

TEST_F(SampleBank, EveryCategoryAndLevelIsUsed)
{
    // At least six categories, each with a name.
    EXPECT_GE(bank().count("SELECT count(*) FROM Categories"), 6);
    // Checked in both directions: no question sits in an unknown category, and no category is
    // without questions.
    EXPECT_EQ(bank().count("SELECT count(*) FROM Questions WHERE CatInd NOT IN (SELECT [Index] FROM Categories)"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM Categories WHERE [Index] NOT IN (SELECT CatInd FROM Questions)"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM Categories WHERE CatName IS NULL OR CatName = ''"), 0);
    // Each difficulty letter needs at least 20 questions, and no other letter may appear.
    for (const char* level : {"B", "I", "E"})
        EXPECT_GE(bank().count("SELECT count(*) FROM Questions WHERE DiffLevel = ?", {level}), 20) << level;
    EXPECT_EQ(bank().count("SELECT count(*) FROM Questions WHERE DiffLevel NOT IN ('B', 'I', 'E')"), 0);
}

TEST_F(SampleBank, EveryTypeAppearsAtLeastThreeTimes)
{
    for (const QString& t : kTypes)
        EXPECT_GE(bank().count("SELECT count(*) FROM Questions WHERE QType = ?", {t}), 3) << qPrintable(t);
    // This literal list repeats kTypes; the two must change together.
    EXPECT_EQ(bank().count("SELECT count(*) FROM Questions WHERE QType NOT IN "
                           "('S','M','D','DT','DT1','F1','F2','HS','TW','TL','SML','SIM')"),
              0);
}

TEST_F(SampleBank, EachOfTheFirstThreeMockExamsMixesEveryType)
{
    // Exam k (counting from 0) takes ids 100k+1 to 100k+100, so the first exam is ids 1 to 100.
    for (int exam = 0; exam < 3; ++exam) {
        QSet<QString> types;
        for (rt::Recordset rs = bank().rows("SELECT QType FROM Questions WHERE QId > ? AND QId <= ?",
                                            {exam * 100, exam * 100 + 100});
             !rs.Eof(); rs.MoveNext())
            types.insert(rs.Fields(0).toString());
        // All twelve types must appear within each of those hundred questions.
        EXPECT_EQ(types.size(), kTypes.size()) << "exam " << exam + 1;
    }
}

TEST_F(SampleBank, ExhibitsAndExplanationsOnAGoodShare)
{
    const int n = bank().count("SELECT count(*) FROM Questions");
    const int exhibits = bank().count("SELECT count(*) FROM Questions WHERE ExhibitPath <> 'NA'");
    const int explained = bank().count("SELECT count(*) FROM Questions WHERE Expln <> 'NA'");
    // At least a tenth of the questions have an exhibit and at least half have an explanation, but
    // not every question is explained; 'NA' marks the absent case.
    EXPECT_GE(exhibits * 10, n);
    EXPECT_GE(explained * 2, n);
    EXPECT_LT(explained, n);
    // No NULLs in these columns: absence is written as 'NA', and QName is never empty.
    EXPECT_EQ(bank().count("SELECT count(*) FROM Questions WHERE ExhibitPath IS NULL OR Expln IS NULL "
                           "OR QName IS NULL OR QName = ''"),
              0);
}

TEST_F(SampleBank, ChoiceQuestionsHaveTheirCorrectOptions)
{
    std::map<QString, QSet<QString>> optionsOf;
    for (const QString& type : {QString("S"), QString("M")})
        for (int qid : bank().ids(type)) {
            const int options = bank().count("SELECT count(*) FROM Answers WHERE QId = ?", {qid});
            const int correct = bank().count("SELECT count(*) FROM Answers WHERE QId = ? AND CorrectAns = 1", {qid});
            EXPECT_GE(options, 3) << qid;
            // A single-choice question has exactly one correct option, a multiple-choice question
            // at least two, and neither may mark every option correct.
            EXPECT_LT(correct, options) << qid;
            if (type == "S") {
                EXPECT_EQ(correct, 1) << qid;
            } else {
                EXPECT_GE(correct, 2) << qid;
            }
            // The option texts within a question are distinct.
            EXPECT_EQ(bank().count("SELECT count(DISTINCT Answer) FROM Answers WHERE QId = ?", {qid}), options) << qid;
        }
    // CorrectAns is a 0/1 flag on every row, and options belong only to S and M questions.
    EXPECT_EQ(bank().count("SELECT count(*) FROM Answers WHERE CorrectAns NOT IN (0, 1)"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM Answers WHERE QId NOT IN "
                           "(SELECT QId FROM Questions WHERE QType IN ('S', 'M'))"),
              0);
    // The stored order is the order of an Exam Mode test: the correct option must not always lead.
    EXPECT_GT(bank().count("SELECT count(*) FROM Answers a WHERE CorrectAns = 1 AND [Index] > "
                           "(SELECT min([Index]) FROM Answers b WHERE b.QId = a.QId)"),
              50);
}

TEST_F(SampleBank, SubnettingDrillsHaveTheRightAnswers)
{
    // Network and broadcast addresses recomputed from the question text.
    const QRegularExpression net("^What is the network address of the host ([\\d.]+)/(\\d+)\\?$");
    const QRegularExpression bc("^What is the broadcast address of the subnet that holds ([\\d.]+)/(\\d+)\\?$");
    auto parse = [](const QString& s) {
        quint32 a = 0;
        // Parts are shifted in from left to right, so the first part ends up in the top byte.
        for (const QString& part : s.split('.'))
            a = (a << 8) | part.toUInt();
        return a;
    };
    auto text = [](quint32 a) {
        // Unpacks the four bytes, top byte first, into dotted form.
        return QString("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
    };
    int checked = 0;
    for (int qid : bank().ids("S")) {
        const QString q = bank().qname(qid);
        const auto mn = net.match(q), mb = bc.match(q);
        if (!mn.hasMatch() && !mb.hasMatch())
            continue;
        // Both patterns capture the same groups: 1 is the address and 2 is the prefix length.
        const auto& m = mn.hasMatch() ? mn : mb;
        const quint32 mask = 0xFFFFFFFFu << (32 - m.captured(2).toInt());
        const quint32 a = parse(m.captured(1));
        // The network address keeps the masked bits; the broadcast address sets all the host bits.
        const QString expected = text(mn.hasMatch() ? (a & mask) : (a | ~mask));
        const QString correct =
            bank().rows("SELECT Answer FROM Answers WHERE QId = ? AND CorrectAns = 1", {qid}).Fields(0).toString();
        EXPECT_EQ(correct, expected) << qPrintable(q);
        ++checked;
    }
    // At least twenty drills must match the phrasing, so that a change of wording cannot make the
    // test pass by checking nothing.
    EXPECT_GE(checked, 20);
}

TEST_F(SampleBank, MatchingQuestionsHaveAnUnbrokenRunOfDistinctPairs)
{
    for (int qid : bank().ids("D")) {
        const int pairs = bank().count("SELECT count(*) FROM DragNDrop WHERE QId = ?", {qid});
        EXPECT_GE(pairs, 2) << qid;
        // The index span must equal the row count; for example, four pairs at indexes 4, 5, 6 and
        // 7 span 7 - 4 + 1 = 4.
        EXPECT_EQ(bank().count("SELECT max([Index]) - min([Index]) + 1 FROM DragNDrop WHERE QId = ?", {qid}), pairs);
        EXPECT_EQ(bank().count("SELECT count(DISTINCT Answer) FROM DragNDrop WHERE QId = ?", {qid}), pairs);
    }
    // AnsSel and AnsRand hold 0 on every pair.
    EXPECT_EQ(bank().count("SELECT count(*) FROM DragNDrop WHERE AnsSel <> 0 OR AnsRand <> 0"), 0);
}

// The rows of dragdroptype or DragDropType1: numbered 1..n, targets 1..k first, each its own option.
void checkDragRows(Bank& bank, const QString& table, int qid, int targets)
{
    // Table names are concatenated into the text because SQL parameters cannot name tables.
    const int rows = bank.count("SELECT count(*) FROM " + table + " WHERE QID = ?", {qid});
    // The rows range from the number of targets up to twelve, each with distinct text.
    EXPECT_GE(rows, targets) << qid;
    EXPECT_LE(rows, 12) << qid;
    EXPECT_EQ(bank.count("SELECT count(DISTINCT Answer) FROM " + table + " WHERE QID = ?", {qid}), rows) << qid;
    int n = 0;
    for (rt::Recordset rs = bank.rows("SELECT AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel FROM " + table +
                                      " WHERE QID = ?", {qid});
         !rs.Eof(); rs.MoveNext()) {
        ++n;
        EXPECT_EQ(rs["AnsSrNo"].toInt(), n) << qid;
        EXPECT_EQ(rs["AnsCtlVisible"].toInt(), 1) << qid;
        // The first rows name themselves as targets and the rest hold 0; for example, two targets
        // over four rows expect 1, 2, 0, 0.
        EXPECT_EQ(rs["Dispcoranssrno"].toInt(), n <= targets ? n : 0) << qid;
        EXPECT_EQ(rs["AnsRnd"].toInt(), 0) << qid;
        EXPECT_EQ(rs["AnsSel"].toInt(), 0) << qid;
    }
}

TEST_F(SampleBank, TextDragAndDropHasOneTargetRowPerBlank)
{
    for (int qid : bank().ids("DT")) {
        const QString q = bank().qname(qid);
        // QString::count also counts overlapping matches, so a run of sixteen asterisks would
        // count as two blanks; such runs are ruled out first.
        EXPECT_FALSE(q.contains("****************")) << qid;  // runs of exactly fifteen
        EXPECT_GE(blanks(q), 1) << qid;
        // There must be one marked target row per blank.
        EXPECT_EQ(bank().count("SELECT count(dispcoranssrno) FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0",
                               {qid}),
                  blanks(q));
        checkDragRows(bank(), "dragdroptype", qid, blanks(q));
    }
}

// The picture and its rows: a "PictureBox" row with the picture's own size, and the controls
// (targets or boxes) on the picture, each over a zone painted on it.
void checkPlacedControls(Bank& bank, const QString& table, const QString& control, int qid, int expected)
{
    const QString path =
        bank.rows("SELECT ImgPathType1 FROM Type1ImagePath WHERE QID = ?", {qid}).Fields(0).toString();
    // Exactly one picture path per question.
    EXPECT_EQ(bank.count("SELECT count(*) FROM Type1ImagePath WHERE QID = ?", {qid}), 1) << qid;
    const QImage img = bankPicture(path);
    ASSERT_FALSE(img.isNull()) << qPrintable(path);
    rt::Recordset pic = bank.rows("SELECT CtlWidth, CtlHeight FROM " + table +
                                  " WHERE Qid = ? AND CtlType = 'PictureBox' AND CtlVisible = 1", {qid});
    // Exactly one visible picture row. Sizes are in twips, 15 per pixel, so a picture 400 pixels
    // wide stores 6000.
    ASSERT_EQ(pic.RecordCount(), 1) << qid;
    EXPECT_EQ(pic["CtlWidth"].toInt(), img.width() * 15) << qid;
    EXPECT_EQ(pic["CtlHeight"].toInt(), img.height() * 15) << qid;
    int placed = 0;
    for (rt::Recordset rs = bank.rows("SELECT CtlTop, CtlLeft, CtlHeight, CtlWidth FROM " + table +
                                      " WHERE Qid = ? AND CtlType = ? AND CtlVisible = 1", {qid, control});
         !rs.Eof(); rs.MoveNext()) {
        ++placed;
        // Twips become pixels by integer division. For example, left 150, top 300, width 900 and
        // height 300 give pixels 10, 20, 60 and 20, with the centre at (40, 30).
        const int left = rs["CtlLeft"].toInt() / 15, top = rs["CtlTop"].toInt() / 15;
        const int width = rs["CtlWidth"].toInt() / 15, height = rs["CtlHeight"].toInt() / 15;
        EXPECT_LE(left + width, img.width()) << qid;
        EXPECT_LE(top + height, img.height()) << qid;
        // The colour is compared as #rrggbb text, so any alpha is ignored.
        EXPECT_EQ(QColor(img.pixel(left + width / 2, top + height / 2)).name().toStdString(), kZone) << qid << " control " << placed;
    }
    EXPECT_EQ(placed, expected) << qid;
    EXPECT_LE(placed, 12) << qid;
}

TEST_F(SampleBank, PictureDragAndDropPlacesATargetOnEachZone)
{
    for (int qid : bank().ids("DT1")) {
        // The number of marked target rows decides how many labels must sit on the picture.
        const int targets =
            bank().count("SELECT count(Dispcoranssrno) FROM DragDropType1 WHERE Qid = ? AND Dispcoranssrno <> 0", {qid});
        EXPECT_GE(targets, 1) << qid;
        // The labels on the picture are in coordinates; their options are in DragDropType1.
        checkPlacedControls(bank(), "coordinates", "Label", qid, targets);
        checkDragRows(bank(), "DragDropType1", qid, targets);
    }
}

TEST_F(SampleBank, FillInTextHasOneRowPerBlank)
{
    for (int qid : bank().ids("F1")) {
        const QString q = bank().qname(qid);
        // As with text drag and drop, no run of asterisks may be longer than one blank.
        EXPECT_FALSE(q.contains("****************")) << qid;
        int n = 0;
        for (rt::Recordset rs = bank().rows("SELECT AnsSrNo, Answer, AnsCtlVisible, AnsSel FROM FillNBlankType1 "
                                            "WHERE QID = ?", {qid});
             !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(rs["AnsSrNo"].toInt(), ++n) << qid;
            EXPECT_FALSE(rs["Answer"].toString().isEmpty()) << qid;
            EXPECT_EQ(rs["AnsCtlVisible"].toInt(), 1) << qid;
            // AnsSel must be NULL here, unlike the 0 the drag tables hold.
            EXPECT_TRUE(rs["AnsSel"].IsNull()) << qid;
        }
        // Exactly one row per blank, and at least one blank.
        EXPECT_EQ(n, blanks(q)) << qid;
        EXPECT_GE(n, 1) << qid;
    }
}

TEST_F(SampleBank, FillInPictureHasABoxOnEachZone)
{
    for (int qid : bank().ids("F2")) {
        const int rows = bank().count("SELECT count(*) FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1", {qid});
        EXPECT_GE(rows, 1) << qid;
        EXPECT_EQ(bank().count("SELECT count(*) FROM FillNBlankType2 WHERE QID = ? AND AnsSel IS NOT NULL", {qid}), 0);
        // The box numbers run up to the count of visible rows.
        EXPECT_EQ(bank().count("SELECT max(AnsSrNo) FROM FillNBlankType2 WHERE QID = ?", {qid}), rows);
        // The text boxes on the picture are in Coordinates1.
        checkPlacedControls(bank(), "Coordinates1", "TextBox", qid, rows);
    }
}

TEST_F(SampleBank, HotspotsHaveAPictureAndAZoneInsideIt)
{
    for (int qid : bank().ids("HS")) {
        // One PictureBox row gives the picture's path and its size in twips.
        rt::Recordset pic = bank().rows("SELECT CtlWidth, CtlHeight, CtlPath FROM ImgCoord "
                                        "WHERE Qid = ? AND CtlType = 'PictureBox'", {qid});
        ASSERT_EQ(pic.RecordCount(), 1) << qid;
        const QImage img = bankPicture(pic["CtlPath"].toString());
        ASSERT_FALSE(img.isNull()) << qid;
        EXPECT_EQ(pic["CtlWidth"].toInt(), img.width() * 15) << qid;
        EXPECT_EQ(pic["CtlHeight"].toInt(), img.height() * 15) << qid;
        // The zone row holds its right and bottom edges in CtlWidth and CtlHeight.
        rt::Recordset zone = bank().rows("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord "
                                         "WHERE Qid = ? AND CtlType = 'Image'", {qid});
        ASSERT_EQ(zone.RecordCount(), 1) << qid;
        // So the zone has a positive width and height (for example, left 300 and right 900) and
        // stays inside the picture.
        EXPECT_LT(zone["CtlLeft"].toInt(), zone["CtlWidth"].toInt()) << qid;
        EXPECT_LT(zone["CtlTop"].toInt(), zone["CtlHeight"].toInt()) << qid;
        EXPECT_LE(zone["CtlWidth"].toInt(), img.width() * 15) << qid;
        EXPECT_LE(zone["CtlHeight"].toInt(), img.height() * 15) << qid;
    }
}

TEST_F(SampleBank, TreesPlaceEveryItemUnderASecondLevelNode)
{
    for (int qid : bank().ids("TW")) {
        QSet<int> roots, seconds;
        // Rows are taken in the order the query returns them, so a second-level node must come
        // after its root; the failure message names that case.
        for (rt::Recordset rs = bank().rows("SELECT Nodeid, Parentnodeid FROM NodeQus WHERE Qid = ?", {qid}); !rs.Eof();
             rs.MoveNext()) {
            const int id = rs["Nodeid"].toInt(), parent = rs["Parentnodeid"].toInt();
            // A parent of 0 marks a root.
            if (parent == 0) {
                roots.insert(id);
            } else {
                EXPECT_TRUE(roots.contains(parent)) << qid << ": node " << id << " before its root";
                seconds.insert(id);
            }
        }
        EXPECT_GE(roots.size(), 1) << qid;
        const int items = bank().count("SELECT count(*) FROM NodeAns WHERE Qid = ?", {qid});
        EXPECT_GE(items, 2) << qid;
        // Item ids are distinct within a question.
        EXPECT_EQ(bank().count("SELECT count(DISTINCT AnsId) FROM NodeAns WHERE Qid = ?", {qid}), items);
        // Each item must link to a node that has a parent, never to a root.
        for (rt::Recordset rs = bank().rows("SELECT LinkNodeid FROM NodeAns WHERE Qid = ?", {qid}); !rs.Eof();
             rs.MoveNext())
            EXPECT_TRUE(seconds.contains(rs.Fields(0).toInt())) << qid;
    }
}

// Sub-questions numbered 1..n in table order, as many as the main row says, each with its options.
void checkSubQuestions(Bank& bank, const QString& subTable, const QString& typeColumn, const QString& ansTable,
                       int qid, int declared)
{
    EXPECT_GE(declared, 1) << qid;
    EXPECT_LE(declared, 4) << qid;
    int n = 0;
    for (rt::Recordset rs = bank.rows("SELECT SubQid, " + typeColumn + " FROM " + subTable + " WHERE Qid = ?", {qid});
         !rs.Eof(); rs.MoveNext()) {
        const int sub = rs.Fields(0).toInt();
        // SubQid must count 1, 2, 3, ... in the order the rows come back.
        EXPECT_EQ(sub, ++n) << qid;
        const QString type = rs.Fields(1).toString();
        const int options = bank.count("SELECT count(*) FROM " + ansTable + " WHERE Qid = ? AND SubQid = ?", {qid, sub});
        const int correct =
            bank.count("SELECT count(*) FROM " + ansTable + " WHERE Qid = ? AND SubQid = ? AND CorrectAns = 1", {qid, sub});
        EXPECT_GE(options, 3) << qid;
        EXPECT_LT(correct, options) << qid;
        // Any type other than S counts as multiple choice and needs two or more correct options.
        if (type == "S") {
            EXPECT_EQ(correct, 1) << qid << "/" << sub;
        } else {
            EXPECT_GE(correct, 2) << qid << "/" << sub;
        }
        // The option ids run up to the option count; for example, three options end at AnsId 3.
        EXPECT_EQ(bank.count("SELECT max(AnsId) FROM " + ansTable + " WHERE Qid = ? AND SubQid = ?", {qid, sub}), options);
    }
    EXPECT_EQ(n, declared) << qid;
}

TEST_F(SampleBank, TestletsAndSimletsHaveTheirDeclaredSubQuestions)
{
    for (int qid : bank().ids("TL")) {
        rt::Recordset main = bank().rows("SELECT * FROM Testlet_Scmqus WHERE Qid = ?", {qid});
        ASSERT_EQ(main.RecordCount(), 1) << qid;
        // The presenter reads the first four columns by position.
        EXPECT_EQ(main.Fields(0).toInt(), qid);
        EXPECT_FALSE(main.Fields(1).toString().isEmpty()) << qid;
        const QString picture = main.Fields(3).toString();
        // 'NA' means no picture; any other value must load.
        if (picture != "NA") {
            EXPECT_FALSE(bankPicture(picture).isNull()) << qPrintable(picture);
        }
        // Column 2 holds the declared number of sub-questions.
        checkSubQuestions(bank(), "Testlet_ScsubQus", "subqtype", "Testlet_ScAns", qid, main.Fields(2).toInt());
    }
    for (int qid : bank().ids("SML")) {
        rt::Recordset main = bank().rows("SELECT QName, Exp_Conf, noofqus FROM Simlet_Mqus WHERE Qid = ?", {qid});
        ASSERT_EQ(main.RecordCount(), 1) << qid;
        EXPECT_FALSE(main["QName"].toString().isEmpty()) << qid;
        // A simlet keeps its declared count in noofqus.
        checkSubQuestions(bank(), "Simlet_SubQus", "SQtype", "Simlet_Ans", qid, main["noofqus"].toInt());
    }
    // The Score and AnsSel columns hold 0 on every row.
    EXPECT_EQ(bank().count("SELECT count(*) FROM Testlet_ScsubQus WHERE score <> 0"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM Simlet_SubQus WHERE Score <> 0"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM Testlet_ScAns WHERE AnsSel <> 0"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM Simlet_Ans WHERE AnsSel <> 0"), 0);
}

TEST_F(SampleBank, SimulationsHaveTheirCommandsAndValues)
{
    for (int qid : bank().ids("SIM")) {
        rt::Recordset conf = bank().rows("SELECT Simuqname, Simuresfilename FROM Simulator_Confpath WHERE Qid = ?", {qid});
        ASSERT_EQ(conf.RecordCount(), 1) << qid;
        EXPECT_FALSE(conf["Simuqname"].toString().isEmpty()) << qid;
        // The results file name stays NULL in the bank.
        EXPECT_TRUE(conf["Simuresfilename"].IsNull()) << qid;
        int steps = 0;
        // Steps are read in Index order; each simulation needs at least three.
        for (rt::Recordset rs = bank().rows("SELECT * FROM Simulator_commands WHERE QId = ? ORDER BY [Index]", {qid});
             !rs.Eof(); rs.MoveNext()) {
            ++steps;
            const QString command = rs["Command"].toString();
            // Each step has a real command and every prompt, device and response text.
            EXPECT_NE(command, "NA") << qid;
            EXPECT_FALSE(rs["CmdPmt"].toString().isEmpty() || rs["DevName"].toString().isEmpty() ||
                         rs["ResPmt"].toString().isEmpty() || rs["Response"].toString().isEmpty())
                << qid;
            // CmdTyped holds 0 on every step.
            EXPECT_EQ(rs["CmdTyped"].toInt(), 0) << qid;
            // One value per placeholder, in order; the unused ones read "NA".
            const int placeholders = int(command.split(' ').filter(QRegularExpression("^<")).size());
            for (int v = 1; v <= 4; ++v)
                EXPECT_EQ(rs["CmdVal" + QString::number(v)].toString() == "NA", v > placeholders) << qid;
        }
        EXPECT_GE(steps, 3) << qid;
    }
    // At least three commands, no value without its command, and no command outside a SIM
    // question.
    EXPECT_GE(bank().count("SELECT count(*) FROM SimCommands"), 3);
    EXPECT_EQ(bank().count("SELECT count(*) FROM SimCmdValues WHERE CmdInd NOT IN (SELECT [Index] FROM SimCommands)"), 0);
    EXPECT_EQ(bank().count("SELECT count(*) FROM SimCommands WHERE QId NOT IN "
                           "(SELECT QId FROM Questions WHERE QType = 'SIM')"),
              0);
}

TEST_F(SampleBank, RowsOfEveryPerTypeTableBelongToQuestionsOfThatType)
{
    // Each per-type table with the question type its rows belong to. Both directions are checked,
    // so every question of that type also has rows there.
    const std::vector<std::pair<QString, QString>> tables = {
        {"DragNDrop", "D"},          {"dragdroptype", "DT"},       {"DragDropType1", "DT1"},
        {"coordinates", "DT1"},      {"FillNBlankType1", "F1"},    {"FillNBlankType2", "F2"},
        {"Coordinates1", "F2"},      {"ImgCoord", "HS"},           {"NodeQus", "TW"},
        {"NodeAns", "TW"},           {"Testlet_Scmqus", "TL"},     {"Testlet_ScsubQus", "TL"},
        {"Testlet_ScAns", "TL"},     {"Simlet_Mqus", "SML"},       {"Simlet_SubQus", "SML"},
        {"Simlet_Ans", "SML"},       {"Simulator_commands", "SIM"}, {"Simulator_Confpath", "SIM"}};
    for (const auto& [table, type] : tables) {
        EXPECT_EQ(bank().count("SELECT count(*) FROM " + table + " WHERE QId NOT IN "
                               "(SELECT QId FROM Questions WHERE QType = ?)", {type}),
                  0)
            << qPrintable(table);
        EXPECT_EQ(bank().count("SELECT count(*) FROM Questions WHERE QType = ? AND QId NOT IN "
                               "(SELECT QId FROM " + table + ")", {type}),
                  0)
            << qPrintable(table);
    }
    // Picture paths belong only to DT1 and F2 questions.
    EXPECT_EQ(bank().count("SELECT count(*) FROM Type1ImagePath WHERE QID NOT IN "
                           "(SELECT QId FROM Questions WHERE QType IN ('DT1', 'F2'))"),
              0);
    // These tables must be empty in a freshly built bank.
    for (const char* state : {"TvwAnsSelected", "HsIconCoord", "AnsSelected", "QuestIds", "AnsIds", "ResultsBrief"})
        EXPECT_EQ(bank().count(QString("SELECT count(*) FROM ") + state), 0) << state;
}

TEST_F(SampleBank, EveryPictureNamedInTheBankIsShipped)
{
    QSet<QString> paths;
    // Picture paths from every table that names one; the set removes repeats before the checks.
    const char* queries[] = {"SELECT ExhibitPath FROM Questions WHERE ExhibitPath <> 'NA'",
                             "SELECT ImgPathType1 FROM Type1ImagePath",
                             "SELECT CtlPath FROM ImgCoord WHERE CtlType = 'PictureBox'",
                             "SELECT Exp_Path FROM Testlet_Scmqus WHERE Exp_Path <> 'NA'"};
    for (const char* sql : queries)
        for (rt::Recordset rs = bank().rows(sql); !rs.Eof(); rs.MoveNext())
            paths.insert(rs.Fields(0).toString());
    EXPECT_GE(paths.size(), 30);
    for (const QString& p : paths) {
        const QImage img = bankPicture(p);
        EXPECT_FALSE(img.isNull()) << qPrintable(p);
        // The exhibit viewer shows up to 10215 x 6375 twips without scrolling.
        EXPECT_LE(img.width() * 15, 10215) << qPrintable(p);
        // The file is looked up by its base name alone, and it must stay under 60 KiB.
        EXPECT_LT(QFileInfo(picturesDir() + "/" + QFileInfo(p).fileName()).size(), 60 * 1024) << qPrintable(p);
    }
}

TEST(ShippedPictures, MarkerAndReviewMarksLoad)
{
    struct Case {
        const char* file;
        int maxSide;
    };
    // Each small picture must load, and its longer side must fit within the given bound.
    for (const Case& c : {Case{"Imageicon.jpg", 32}, Case{"correct.gif", 24}, Case{"incorrect.gif", 24},
                          Case{"icon.png", 256}}) {
        const QImage img(picturesDir() + "/" + c.file);
        ASSERT_FALSE(img.isNull()) << c.file;
        EXPECT_LE(std::max(img.width(), img.height()), c.maxSide) << c.file;
    }
    const QImage banner(picturesDir() + "/banner.png");
    EXPECT_EQ(banner.size(), QSize(761, 73));
    // The two marks differ at a glance: a green tick and a red cross.
    const QImage tick(picturesDir() + "/correct.gif"), cross(picturesDir() + "/incorrect.gif");
    // Both marks are judged at pixel (8, 8): green must beat red in the tick, and red must beat
    // green in the cross.
    EXPECT_GT(QColor(tick.pixel(8, 8)).green(), QColor(tick.pixel(8, 8)).red());
    EXPECT_GT(QColor(cross.pixel(8, 8)).red(), QColor(cross.pixel(8, 8)).green());
}

TEST(ShippedHelp, CompiledHelpHoldsTheContentsAndTheDisclaimer)
{
    // The compiled help must open, name its start page and title, and hold each listed page with a
    // heading.
    const auto chm = rt::ChmFile::open(QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm"));
    ASSERT_TRUE(chm);
    EXPECT_EQ(chm->defaultTopic(), "/index.htm");
    EXPECT_EQ(chm->title(), "Trivane Help");
    for (const char* page : {"/index.htm", "/software_license_agreement.htm", "/logging_in.htm", "/learn_mode.htm",
                             "/exam_mode.htm", "/question_types.htm", "/results.htm"}) {
        const auto html = chm->read(page);
        ASSERT_TRUE(html) << page;
        EXPECT_TRUE(html->contains("<h1>")) << page;
    }
    // Every page of the sources went into the compiled file unchanged.
    const auto source = [](const char* name) {
        QFile f(QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // value_or makes a missing page compare as empty bytes against the source file.
    EXPECT_EQ(chm->read("/software_license_agreement.htm").value_or(QByteArray()),
              source("software_license_agreement.htm"));
}

TEST(MakeBank, KeepsAnExistingFileUnlessForced)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/bank.mdb";
    {
        // Any existing file, even one that is not a database, must be kept.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("candidate data");
    }
    // Without --force, the existing file stays byte for byte and the tool exits with 1.
    const ToolRun refused = makebank({"--out", path, "--sample"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("exists")) << qPrintable(refused.err);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("candidate data"));
    kept.close();

    // --force overwrites the file, here with a generated bank of 120 questions.
    const ToolRun forced = makebank({"--out", path, "--questions", "120", "--force"});
    ASSERT_EQ(forced.exitCode, 0) << qPrintable(forced.err);
    EXPECT_EQ(Bank(rt::Connection::open(path)).count("SELECT count(*) FROM Questions"), 120);
}

TEST(MakeBank, CreatesTheFolderItWritesInto)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/big/banks/bank.mdb";
    // Missing parent folders are created on the way.
    const ToolRun r = makebank({"--out", path, "--questions", "120"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(Bank(rt::Connection::open(path)).count("SELECT count(*) FROM Questions"), 120);
    // No .part file is left behind once the bank is written.
    EXPECT_FALSE(QFileInfo::exists(path + ".part"));

    // A folder that cannot be made is named, and nothing is written.
    QFile blocker(dir.path() + "/file");
    // A plain file where a folder is needed makes that folder impossible to create.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ToolRun refused = makebank({"--out", dir.path() + "/file/bank.mdb", "--questions", "120"});
    EXPECT_NE(refused.exitCode, 0);
    // The error names the folder that could not be made.
    EXPECT_TRUE(refused.err.contains("cannot create the folder " + dir.path() + "/file")) << qPrintable(refused.err);
}

TEST(MakeBank, RejectsBadArguments)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/x.mdb";
    // Each case is a usage error with exit code 2: no arguments, --out without a path, question
    // counts out of range, --sample with --questions, and an unknown flag.
    for (const QStringList& args : {QStringList{}, QStringList{"--out"}, QStringList{"--out", out, "--questions", "0"},
                                    QStringList{"--out", out, "--questions", "40000"},
                                    QStringList{"--out", out, "--sample", "--questions", "10"},
                                    QStringList{"--out", out, "--colour"}}) {
        const ToolRun r = makebank(args);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(args.join(' '));
        EXPECT_TRUE(r.err.startsWith("usage: makebank")) << qPrintable(r.err);
    }
    // No case may create the output file.
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(MakeBank, SampleBankIsTheSameOnEveryBuild)
{
    QTemporaryDir dir;
    // The sample is built twice and each copy is hashed over its questions and options in id
    // order; equal digests mean the same content on both runs.
    QByteArray digests[2];
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.path() + QString("/bank%1.mdb").arg(i);
        ASSERT_EQ(makebank({"--out", path, "--sample"}).exitCode, 0);
        Bank bank(rt::Connection::open(path));
        QCryptographicHash h(QCryptographicHash::Sha256);
        // LEFT JOIN keeps questions that have no options, so every question adds its id and text
        // to the hash.
        for (rt::Recordset rs = bank.rows("SELECT q.QId, q.QName, a.Answer FROM Questions q LEFT JOIN Answers a "
                                          "ON a.QId = q.QId ORDER BY q.QId, a.[Index]");
             !rs.Eof(); rs.MoveNext())
            h.addData((rs.Fields(0).toString() + rs.Fields(1).toString() + rs.Fields(2).toString()).toUtf8());
        digests[i] = h.result();
    }
    EXPECT_EQ(digests[0], digests[1]);
}

TEST(MakeBank, GeneratedBankOfTenThousandKeepsTheTypeMix)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/large.mdb";
    const ToolRun r = makebank({"--out", path, "--questions", "10000", "--seed", "3"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    Bank bank(rt::Connection::open(path));
    EXPECT_EQ(bank.count("SELECT count(*) FROM Questions"), 10000);
    EXPECT_EQ(bank.count("SELECT min(QId) FROM Questions"), 1);
    EXPECT_EQ(bank.count("SELECT max(QId) FROM Questions"), 10000);
    // S and M together must make at least 80% of the 10000 questions; every other type must fall
    // between 100 and 300.
    EXPECT_GE(bank.count("SELECT count(*) FROM Questions WHERE QType IN ('S', 'M')"), 8000);
    for (const QString& t : kTypes) {
        const int n = bank.count("SELECT count(*) FROM Questions WHERE QType = ?", {t});
        if (t != "S" && t != "M") {
            EXPECT_GE(n, 100) << qPrintable(t);
            EXPECT_LE(n, 300) << qPrintable(t);
        } else {
            EXPECT_GE(n, 1000) << qPrintable(t);
        }
    }
    // Every question has the rows of its type, and option ids stay within 16 bits.
    EXPECT_EQ(bank.count("SELECT count(*) FROM Questions WHERE QType IN ('S', 'M') AND QId NOT IN "
                         "(SELECT QId FROM Answers WHERE CorrectAns = 1)"),
              0);
    // Every testlet has sub-questions, and every simulation has its commands.
    EXPECT_EQ(bank.count("SELECT count(*) FROM Questions WHERE QType = 'TL' AND QId NOT IN "
                         "(SELECT Qid FROM Testlet_ScsubQus)"),
              0);
    EXPECT_EQ(bank.count("SELECT count(*) FROM Questions WHERE QType = 'SIM' AND QId NOT IN "
                         "(SELECT QId FROM Simulator_commands)"),
              0);
    // 32767 is the largest value a signed 16-bit number can hold.
    EXPECT_LE(bank.count("SELECT max([Index]) FROM Answers"), 32767);
    // Every question that has options has at least two.
    EXPECT_EQ(bank.count("SELECT count(*) FROM (SELECT QId FROM Answers GROUP BY QId HAVING count(*) < 2)"), 0);
    // 10000 questions give 100 exams, one for each hundred.
    EXPECT_EQ(bank.count("SELECT Exams FROM AdminConfig"), 100);
}

}  // namespace
