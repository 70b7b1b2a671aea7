#include "Floor.h"

#include "BenchSupport.h"

#include "presenters/QuestionTypes.h"
#include "runtime/Clock.h"

#include <QAbstractButton>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bench {

namespace {

QString text(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}
bool isNull(sqlite3_stmt* s, int c) { return sqlite3_column_type(s, c) == SQLITE_NULL; }
double number(sqlite3_stmt* s, int c) { return sqlite3_column_double(s, c); }

// A whole number stored in a column, as the program's grader takes one: a null or a text that
// is no number is none.
bool wholeNumber(sqlite3_stmt* s, int c, long long& out)
{
    const int type = sqlite3_column_type(s, c);
    if (type == SQLITE_NULL)
        return false;
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        bool ok = false;
        const double d = text(s, c).toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        out = std::llround(d);
        return true;
    }
    out = std::llround(sqlite3_column_double(s, c));
    return true;
}

// The nearest whole number, a value exactly halfway going to the even neighbour, as every whole
// number of a grade is taken.
int roundHalfEven(double v) { return (int)std::nearbyint(v); }

QByteArray idList(const std::vector<sqlite3_int64>& ids)
{
    QByteArray list = "[";
    for (sqlite3_int64 id : ids)
        list += (list.size() > 1 ? "," : "") + QByteArray::number(id);
    return list + ']';
}

bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

const QString kBlank = QStringLiteral("***************");

// What one question earned, by its type's rule.
struct Judgement {
    double credit = 0;
    bool right = false;
    bool judged = false;  // a type a rule knows: its verdict is recorded
};
Judgement oneOrNothing(bool right) { return {right ? 1.0 : 0.0, right, true}; }

}  // namespace

Floor::Floor(const QString& folder, const QString& bankCopy)
    : m_folder(folder), m_screens(std::make_unique<FloorScreens>(folder))
{
    if (sqlite3_open_v2(QFile::encodeName(bankCopy).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        roadFailed(QStringLiteral("the floor cannot open its bank"));
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA cache_size=-16384");
}

Floor::~Floor()
{
    m_screens.reset();
    for (auto& [sql, stmt] : m_statements)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
}

// ---------------------------------------------------------------------------------------------
// SQL

void Floor::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString why = QString::fromUtf8(message ? message : "?");
        sqlite3_free(message);
        roadFailed(QStringLiteral("floor statement failed: %1: %2").arg(QLatin1String(sql), why));
    }
}

// A prepared statement, kept for the next use as the program keeps its own.
sqlite3_stmt* Floor::prepared(const char* sql)
{
    sqlite3_stmt*& stmt = m_statements[sql];
    if (!stmt && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        roadFailed(QStringLiteral("floor statement failed: %1: %2")
                       .arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(m_db))));
    return stmt;
}

// Runs a statement with its values; calls row for every row.
template <class Row>
void Floor::each(const char* sql, std::initializer_list<Value> values, Row&& row)
{
    sqlite3_stmt* stmt = prepared(sql);
    int i = 0;
    for (const Value& v : values) {
        if (v.isText)
            sqlite3_bind_text(stmt, ++i, v.text.constData(), (int)v.text.size(), SQLITE_STATIC);
        else
            sqlite3_bind_int64(stmt, ++i, v.number);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(stmt);
    if (rc != SQLITE_DONE)
        roadFailed(QStringLiteral("floor statement failed: %1: %2")
                       .arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(m_db))));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void Floor::run(const char* sql, std::initializer_list<Value> values)
{
    each(sql, values, [](sqlite3_stmt*) {});
}

// ---------------------------------------------------------------------------------------------
// Login and the mode window

void Floor::showLogin()
{
    m_screens->showLogin();
    settle();
}

void Floor::login()
{
    const QByteArray user = QByteArrayLiteral("Default User");
    QString name;
    each("SELECT Name FROM User WHERE Uname = ?", {user}, [&](sqlite3_stmt* s) { name = text(s, 0); });
    sqlite3_int64 questions = 0;
    each("SELECT count(*) FROM Questions", {}, [&](sqlite3_stmt* s) { questions = sqlite3_column_int64(s, 0); });
    exec("BEGIN");
    run("UPDATE AdminDef SET NofQuesDef = 100, ExamsDef = ?", {questions / 100});
    run("UPDATE AdminConfig SET NofQues = 100, Exams = ?", {questions / 100});
    exec("COMMIT");
    each("SELECT Etype, LearnMode, ExamMode, Exams, ExamName FROM AdminConfig WHERE \"Index\" = 1", {},
         [&](sqlite3_stmt* s) { m_examName = text(s, 4) + QStringLiteral(" Practice Tests"); });
    m_userName = name;
    m_screens->showMode((int)(questions / 100), m_examName);
}

// ---------------------------------------------------------------------------------------------
// A new test

void Floor::open(int offset, const std::vector<sqlite3_int64>& order)
{
    // The configuration as it stands now: the exam window may have changed it since the mode
    // window came.
    ExamSetup setup;
    int size = -1;
    each("SELECT NofQues, MaxTime, Review FROM AdminConfig WHERE \"Index\" = 1", {}, [&](sqlite3_stmt* s) {
        size = sqlite3_column_int(s, 0);
        setup.minutes = sqlite3_column_int(s, 1);
        setup.review = sqlite3_column_int(s, 2) != 0;
    });
    // The draw of the run: the block in the order the program asks it. A block that is not the
    // program's would compare the step with a floor on other questions.
    if (size != (int)order.size())
        roadFailed(QStringLiteral("the floor's exam holds %1 questions, the program's %2").arg(size).arg(order.size()));
    exec("BEGIN");
    run("DELETE FROM QuestIds");
    run("DELETE FROM AnsIds");
    std::vector<sqlite3_int64> block;
    each("SELECT QId FROM Questions ORDER BY QId LIMIT ? OFFSET ?", {(sqlite3_int64)size, offset},
         [&](sqlite3_stmt* s) { block.push_back(sqlite3_column_int64(s, 0)); });
    if (!std::is_permutation(block.begin(), block.end(), order.begin(), order.end()))
        roadFailed(QStringLiteral("the floor's questions are not the program's"));
    run("INSERT INTO QuestIds (\"Index\", QId, DiffLvl) SELECT j.key + 1, q.QId, q.DiffLevel "
        "FROM json_each(?) j JOIN Questions q ON q.QId = j.value",
        {idList(order)});
    run("INSERT INTO AnsIds (\"Index\", AnsId, Qid) SELECT row_number() OVER (ORDER BY q.\"Index\", a.\"Index\"), "
        "a.\"Index\", q.QId FROM QuestIds q JOIN Answers a ON a.QId = q.QId");
    for (const char* sql :
         {"DELETE FROM AnsSelected", "DELETE FROM HsIconCoord", "DELETE FROM TvwAnsSelected",
          "UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0 WHERE QId IN (SELECT QId FROM QuestIds)",
          "UPDATE Simulator_commands SET CmdTyped = 0 WHERE QId IN (SELECT QId FROM QuestIds)",
          "UPDATE dragdroptype SET AnsRnd = 0, AnsSel = 0 WHERE QID IN (SELECT QId FROM QuestIds)",
          "UPDATE DragDropType1 SET AnsRnd = 0, AnsSel = 0 WHERE QID IN (SELECT QId FROM QuestIds)",
          "UPDATE FillNBlankType1 SET AnsSel = NULL WHERE QID IN (SELECT QId FROM QuestIds)",
          "UPDATE FillNBlankType2 SET AnsSel = NULL WHERE QID IN (SELECT QId FROM QuestIds)",
          "UPDATE Testlet_ScAns SET AnsSel = 0 WHERE Qid IN (SELECT QId FROM QuestIds)",
          "UPDATE Testlet_ScsubQus SET score = 0 WHERE Qid IN (SELECT QId FROM QuestIds)",
          "UPDATE Simlet_Ans SET AnsSel = 0 WHERE Qid IN (SELECT QId FROM QuestIds)",
          "UPDATE Simlet_SubQus SET Score = 0 WHERE Qid IN (SELECT QId FROM QuestIds)"})
        run(sql);
    // Every simulation result file of an earlier test goes, named once and cleared in the same
    // statement.
    std::vector<QString> names;
    each("UPDATE Simulator_Confpath SET Simuresfilename = NULL WHERE Simuresfilename IS NOT NULL "
         "RETURNING Simuresfilename",
         {}, [&](sqlite3_stmt* s) { names.push_back(text(s, 0)); });
    exec("COMMIT");
    removeSimulationFiles(names);
    // The console transcript of the new test starts empty.
    QFile transcript(m_folder + QStringLiteral("/SimCmds.txt"));
    if (transcript.open(QIODevice::WriteOnly | QIODevice::Truncate))
        transcript.close();

    m_fontSize = 11;
    each("SELECT font_size FROM user_font", {}, [&](sqlite3_stmt* s) {
        if (!isNull(s, 0))
            m_fontSize = std::clamp(sqlite3_column_int(s, 0), 11, 15);
    });
    m_count = (int)block.size();
    m_marked.clear();
    each("SELECT QId FROM BookMarkExam UNION SELECT QId FROM BookMark WHERE QId IN (SELECT QId FROM QuestIds)", {},
         [&](sqlite3_stmt* s) { m_marked.insert(sqlite3_column_int64(s, 0)); });
    const QDateTime started = rt::Clock::now();
    m_date = QLocale().toString(started.date(), QStringLiteral("d MMM yyyy"));
    m_time = started.time().toString(QStringLiteral("HH:mm:ss"));

    setup.examName = m_examName;
    setup.count = m_count;
    setup.fontSize = m_fontSize;
    m_screens->showExam(setup);
    showQuestion(1);
}

void Floor::removeSimulationFiles(const std::vector<QString>& names) const
{
    for (const QString& name : names)
        if (isBareFileName(name))
            QFile::remove(m_folder + QStringLiteral("/Simures/") + name + QStringLiteral(".txt"));
}

// ---------------------------------------------------------------------------------------------
// Answers and questions

void Floor::answer()
{
    const std::vector<QAbstractButton*> options = m_screens->choiceButtons();
    if (!choice() || options.empty())
        return;
    options.front()->setChecked(true);
    settle();
}

void Floor::next()
{
    if (storeAnswer()) {
        exec("BEGIN");
        storeChosen();
        exec("COMMIT");
    }
    m_screens->offerPrevious();
    showQuestion(m_q.index + 1);
}

void Floor::previous() { showQuestion(m_q.index - 1); }

bool Floor::choice() const { return m_q.type == qtype::kSingle || m_q.type == qtype::kMultiple; }

// What the candidate left on screen differs from what is stored: only then is it written. The
// road answers the choice questions alone; every other question is left as it was shown, which
// its controls know without a read.
bool Floor::storeAnswer()
{
    if (!choice())
        return false;
    m_chosen.clear();
    const std::vector<QAbstractButton*> buttons = m_screens->choiceButtons();
    for (size_t i = 0; i < buttons.size() && i < m_q.options.size(); ++i)
        if (buttons[i]->isChecked())
            m_chosen.push_back(m_q.options[i].id);
    return m_chosen != m_stored;
}

// Inside the caller's transaction: the rows of the answer and both flags of the question.
void Floor::storeChosen()
{
    if (!m_stored.empty())
        run("DELETE FROM AnsSelected WHERE QId = ?", {m_q.qid});
    for (sqlite3_int64 option : m_chosen)
        run("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {m_q.qid, option});
    // Single choice is right when its choice is the first correct option; multiple choice when
    // the chosen options are the correct ones.
    bool right = m_q.type == qtype::kMultiple;
    for (const QuestionView::Option& o : m_q.options) {
        const bool chosen = std::find(m_chosen.begin(), m_chosen.end(), o.id) != m_chosen.end();
        if (m_q.type == qtype::kSingle) {
            if (!o.correct)
                continue;
            right = !m_chosen.empty() && m_chosen.front() == o.id;
            break;
        }
        right = right && chosen == o.correct;
    }
    run("UPDATE QuestIds SET Attempted = 1, Incorrect = ? WHERE QId = ?", {right ? 0 : 1, m_q.qid});
    m_stored = m_chosen;
}

// The question at a place of the list, with the rows its type shows: then shown.
void Floor::showQuestion(int index)
{
    QuestionView q;
    each("SELECT q.QId, q.QName, q.QType, q.ExhibitPath FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId "
         "WHERE i.\"Index\" = ?",
         {index}, [&](sqlite3_stmt* s) {
             q.qid = sqlite3_column_int64(s, 0);
             q.text = text(s, 1);
             q.type = text(s, 2);
             q.exhibit = !isNull(s, 3) && text(s, 3) != QLatin1String("NA");
         });
    q.index = index;
    q.marked = m_marked.count(q.qid) != 0;
    m_stored.clear();
    readTypeRows(q);
    m_q = std::move(q);
    m_screens->showQuestion(m_q);
}

// Each type's rows, one statement for each table its display reads.
void Floor::readTypeRows(QuestionView& q)
{
    const QString& t = q.type;
    const sqlite3_int64 qid = q.qid;
    if (t == qtype::kSingle || t == qtype::kMultiple) {
        // The options in the test's order, with which are correct and which are stored as chosen.
        each("SELECT a.\"Index\", a.Answer, a.CorrectAns, s.Answer IS NOT NULL FROM AnsIds i "
             "JOIN Answers a ON a.\"Index\" = i.AnsId LEFT JOIN AnsSelected s ON s.QId = i.Qid AND s.Answer = a.\"Index\" "
             "WHERE i.Qid = ? ORDER BY i.\"Index\"",
             {qid}, [&](sqlite3_stmt* s) {
                 q.options.push_back({sqlite3_column_int64(s, 0), text(s, 1), sqlite3_column_int(s, 2) != 0,
                                      sqlite3_column_int(s, 3) != 0});
                 if (q.options.back().chosen)
                     m_stored.push_back(q.options.back().id);
             });
        return;
    }
    if (t == qtype::kDragText || t == qtype::kDragPicture) {
        const bool picture = t == qtype::kDragPicture;
        int targets = 0;
        if (picture) {
            readPictureAndBoxes(q,
                                "SELECT CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM coordinates WHERE Qid = ? "
                                "AND CtlVisible = 1 ORDER BY rowid",
                                QLatin1String("Label"));
            targets = (int)q.boxes.size();
        } else {
            targets = (int)q.text.count(kBlank);
        }
        // The items offered and, on the rows of the slots, what was dropped into each.
        std::vector<std::pair<int, QString>> offered;
        std::map<int, QString> byNumber;
        std::map<int, int> dropped;
        each(picture ? "SELECT AnsSrNo, Answer, AnsCtlVisible, AnsSel FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo"
                     : "SELECT AnsSrNo, Answer, AnsCtlVisible, AnsSel FROM dragdroptype WHERE QID = ? ORDER BY AnsSrNo",
             {qid}, [&](sqlite3_stmt* s) {
                 const int n = sqlite3_column_int(s, 0);
                 byNumber[n] = text(s, 1);
                 if (sqlite3_column_int(s, 2) == 1)
                     offered.emplace_back(n, text(s, 1));
                 if (!isNull(s, 3) && sqlite3_column_int(s, 3) != 0)
                     dropped[n] = sqlite3_column_int(s, 3);
             });
        // Shown in a new order at every showing; a text offered twice is shown once, and twelve
        // places are all there are.
        std::shuffle(offered.begin(), offered.end(), m_draw);
        for (const auto& [n, item] : offered)
            if (!q.items.contains(item) && q.items.size() < 12)
                q.items << item;
        for (int k = 1; k <= targets; ++k) {
            const auto d = dropped.find(k);
            const auto item = d == dropped.end() ? byNumber.end() : byNumber.find(d->second);
            q.targets << (item == byNumber.end() ? QString() : item->second);
        }
        return;
    }
    if (t == qtype::kFillText) {
        each("SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo", {qid},
             [&](sqlite3_stmt* s) { q.typed << text(s, 0); });
        return;
    }
    if (t == qtype::kFillPicture) {
        readPictureAndBoxes(q,
                            "SELECT CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 WHERE Qid = ? "
                            "AND CtlVisible = 1 ORDER BY rowid",
                            QLatin1String("TextBox"));
        each("SELECT AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY AnsSrNo", {qid},
             [&](sqlite3_stmt* s) { q.typed << text(s, 0); });
        return;
    }
    if (t == qtype::kHotspot) {
        each("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath FROM ImgCoord WHERE Qid = ? AND CtlType = 'PictureBox' "
             "ORDER BY rowid LIMIT 1",
             {qid}, [&](sqlite3_stmt* s) {
                 q.pictureBox = QRectF(number(s, 0), number(s, 1), number(s, 2), number(s, 3));
                 q.picture = text(s, 4);
             });
        each("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord WHERE QID = ? ORDER BY rowid LIMIT 1",
             {qid}, [&](sqlite3_stmt* s) {
                 q.marker = true;
                 q.markerBox = QRectF(number(s, 0), number(s, 1), number(s, 2), number(s, 3));
                 q.markerPicture = text(s, 4);
             });
        return;
    }
    if (t == qtype::kTree) {
        each("SELECT Nodeid, Parentnodeid, NodeName FROM NodeQus WHERE Qid = ? ORDER BY rowid", {qid},
             [&](sqlite3_stmt* s) {
                 q.nodes.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), text(s, 2)});
             });
        // Each item with the node it was placed under, if any.
        each("SELECT n.NodeAnswer, t.LinkNodeid FROM NodeAns n LEFT JOIN TvwAnsSelected t ON t.Qid = n.Qid AND "
             "t.AnsId = n.AnsId WHERE n.Qid = ? ORDER BY n.rowid",
             {qid}, [&](sqlite3_stmt* s) {
                 if (isNull(s, 1))
                     q.unplaced << text(s, 0);
                 else
                     q.placed.emplace_back(sqlite3_column_int(s, 1), text(s, 0));
             });
        return;
    }
    if (t == qtype::kTestlet) {
        readSubQuestions(q, "SELECT ScenarioText, NoofQus, Exp_Path FROM Testlet_Scmqus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                         "SELECT SubQid, SubQname, subqtype FROM Testlet_ScsubQus WHERE Qid = ? ORDER BY rowid",
                         "SELECT AnsId, Answer, CorrectAns, AnsSel FROM Testlet_ScAns WHERE Qid = ? AND SubQid = ? "
                         "ORDER BY AnsId");
        // A button for each sub-question the testlet has, up to the number it states.
        q.subQuestions = std::min(q.subQuestions, q.subStated);
        return;
    }
    if (t == qtype::kSimlet) {
        readSubQuestions(q, "SELECT QName, noofqus, NULL FROM Simlet_Mqus WHERE Qid = ? ORDER BY rowid LIMIT 1",
                         "SELECT SubQid, SubQname, SQtype FROM Simlet_SubQus WHERE Qid = ? ORDER BY rowid",
                         "SELECT AnsId, Answer, CorrectAns, AnsSel FROM Simlet_Ans WHERE Qid = ? AND SubQid = ? "
                         "ORDER BY rowid");
        return;
    }
    // Drag-and-drop matching and router simulations are answered in windows of their own: the
    // exam window offers the button that opens it and reads nothing more.
}

// A question answered on a picture: its file, and from its table of controls the picture's box
// and the place of each control of the given kind (a drop target or a text box).
void Floor::readPictureAndBoxes(QuestionView& q, const char* coordinatesSql, QLatin1String boxKind)
{
    each("SELECT ImgPathType1 FROM Type1ImagePath WHERE QID = ?", {q.qid}, [&](sqlite3_stmt* s) { q.picture = text(s, 0); });
    each(coordinatesSql, {q.qid}, [&](sqlite3_stmt* s) {
        const QRectF r(number(s, 1), number(s, 2), number(s, 3), number(s, 4));
        if (text(s, 0).compare(QLatin1String("PictureBox"), Qt::CaseInsensitive) == 0)
            q.pictureBox = r;
        else if (text(s, 0).compare(boxKind, Qt::CaseInsensitive) == 0)
            q.boxes.push_back(r);
    });
}

void Floor::readSubQuestions(QuestionView& q, const char* mainSql, const char* subSql, const char* answersSql)
{
    each(mainSql, {q.qid}, [&](sqlite3_stmt* s) {
        q.scenario = text(s, 0);
        q.subStated = sqlite3_column_int(s, 1);
        if (!isNull(s, 2) && text(s, 2) != QLatin1String("NA"))
            q.scenarioPicture = text(s, 2);
    });
    int first = -1;
    QString firstType;
    each(subSql, {q.qid}, [&](sqlite3_stmt* s) {
        if (first < 0) {
            first = sqlite3_column_int(s, 0);
            q.subText = text(s, 1);
            firstType = text(s, 2);
        }
        ++q.subQuestions;
    });
    q.subMultiple = firstType == qtype::kMultiple;
    if (first < 0 || (firstType != qtype::kSingle && firstType != qtype::kMultiple))
        return;
    each(answersSql, {q.qid, first}, [&](sqlite3_stmt* s) {
        q.options.push_back({sqlite3_column_int64(s, 0), text(s, 1), sqlite3_column_int(s, 2) != 0,
                             !isNull(s, 3) && sqlite3_column_int(s, 3) != 0});
    });
}

// ---------------------------------------------------------------------------------------------
// The end of the exam

void Floor::endExam()
{
    exec("BEGIN");
    if (storeAnswer())
        storeChosen();
    run("DELETE FROM BookMark WHERE Deleted = 1");
    run("DELETE FROM BookMarkExam");

    // The test's questions in category order, each with its type and its category's name.
    struct Row {
        sqlite3_int64 qid;
        QString type;
        bool hasCategory;
        double category;
        QString name;
        Judgement judgement;
    };
    std::vector<Row> list;
    std::map<QString, std::vector<sqlite3_int64>> byType;
    each("SELECT i.QId, q.QType, q.CatInd, c.CatName FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId "
         "LEFT JOIN Categories c ON c.\"Index\" = q.CatInd ORDER BY q.CatInd, q.QId, i.\"Index\"",
         {}, [&](sqlite3_stmt* s) {
             list.push_back({sqlite3_column_int64(s, 0), text(s, 1), !isNull(s, 2), number(s, 2), text(s, 3), {}});
             byType[list.back().type].push_back(list.back().qid);
         });
    const auto idsOf = [&](std::initializer_list<QLatin1String> types) {
        std::vector<sqlite3_int64> ids;
        for (QLatin1String t : types)
            if (const auto it = byType.find(QString(t)); it != byType.end())
                ids.insert(ids.end(), it->second.begin(), it->second.end());
        return ids;
    };

    // Each type's answer rows, one statement for the type's questions, read only when the test
    // holds the type.
    std::map<sqlite3_int64, Judgement> judged;
    const std::vector<sqlite3_int64> choices = idsOf({qtype::kSingle, qtype::kMultiple});
    if (!choices.empty()) {
        std::map<sqlite3_int64, std::vector<long long>> correct, chosen;
        // Single choice compares the first chosen row as it is stored; null or no number is wrong.
        std::map<sqlite3_int64, std::optional<double>> firstChosen;
        const QByteArray ids = idList(choices);
        each("SELECT QId, \"Index\" FROM Answers WHERE QId IN (SELECT value FROM json_each(?)) AND CorrectAns = 1 "
             "ORDER BY QId, \"Index\"",
             {ids}, [&](sqlite3_stmt* s) { correct[sqlite3_column_int64(s, 0)].push_back(sqlite3_column_int64(s, 1)); });
        each("SELECT QId, Answer FROM AnsSelected WHERE QId IN (SELECT value FROM json_each(?)) ORDER BY QId, rowid", {ids},
             [&](sqlite3_stmt* s) {
                 const sqlite3_int64 q = sqlite3_column_int64(s, 0);
                 long long n = 0;
                 const bool whole = wholeNumber(s, 1, n);
                 if (!firstChosen.count(q))
                     firstChosen[q] = whole ? std::optional<double>(number(s, 1)) : std::nullopt;
                 if (whole)
                     chosen[q].push_back(n);
             });
        for (const QLatin1String t : {qtype::kSingle, qtype::kMultiple})
            for (sqlite3_int64 q : byType[QString(t)]) {
                const std::vector<long long>& c = correct[q];
                if (t == qtype::kSingle) {
                    // The first chosen option is the first correct one.
                    const std::optional<double>& first = firstChosen[q];
                    judged[q] = oneOrNothing(first && !c.empty() && *first == (double)c.front());
                } else {
                    // The chosen options are the correct ones, no more and no fewer.
                    const std::vector<long long>& got = chosen[q];
                    judged[q] = oneOrNothing(std::set<long long>(c.begin(), c.end()) ==
                                             std::set<long long>(got.begin(), got.end()));
                }
            }
    }
    if (const auto ids = idsOf({qtype::kRouterSim}); !ids.empty()) {
        // Every expected command typed.
        std::map<sqlite3_int64, int> expected, typed;
        each("SELECT QId, CmdTyped FROM Simulator_commands WHERE QId IN (SELECT value FROM json_each(?)) AND Command <> 'NA'",
             {idList(ids)}, [&](sqlite3_stmt* s) {
                 const sqlite3_int64 q = sqlite3_column_int64(s, 0);
                 long long n = 0;
                 expected[q] += 1;
                 if (wholeNumber(s, 1, n) && n == 1)
                     typed[q] += 1;
             });
        for (sqlite3_int64 q : ids)
            judged[q] = oneOrNothing(expected[q] == typed[q]);
    }
    // Drag and drop: every row holds its own item (a row nothing was written to does not count
    // against it). Fill-in: every typed text equals the expected one, letter case aside.
    const auto everyRow = [&](QLatin1String type, const char* sql, bool texts) {
        const std::vector<sqlite3_int64> ids = idsOf({type});
        if (ids.empty())
            return;
        std::map<sqlite3_int64, bool> wrong;
        each(sql, {idList(ids)}, [&](sqlite3_stmt* s) {
            const sqlite3_int64 q = sqlite3_column_int64(s, 0);
            bool right;
            if (texts)
                right = !isNull(s, 1) && text(s, 1).toUpper() == (isNull(s, 2) ? QString() : text(s, 2)).toUpper();
            else
                right = isNull(s, 2) || number(s, 1) == number(s, 2);
            if (!right)
                wrong[q] = true;
        });
        for (sqlite3_int64 q : ids)
            judged[q] = oneOrNothing(!wrong[q]);
    };
    everyRow(qtype::kMatching, "SELECT QId, \"Index\", AnsSel FROM DragNDrop WHERE QId IN (SELECT value FROM json_each(?))",
             false);
    everyRow(qtype::kDragText,
             "SELECT QID, Dispcoranssrno, AnsSel FROM dragdroptype WHERE QID IN (SELECT value FROM json_each(?)) "
             "AND Dispcoranssrno <> 0",
             false);
    everyRow(qtype::kDragPicture,
             "SELECT QID, Dispcoranssrno, AnsSel FROM DragDropType1 WHERE QID IN (SELECT value FROM json_each(?)) "
             "AND Dispcoranssrno <> 0",
             false);
    everyRow(qtype::kFillText,
             "SELECT QID, Answer, AnsSel FROM FillNBlankType1 WHERE QID IN (SELECT value FROM json_each(?)) "
             "AND AnsCtlVisible = 1",
             true);
    everyRow(qtype::kFillPicture,
             "SELECT QID, Answer, AnsSel FROM FillNBlankType2 WHERE QID IN (SELECT value FROM json_each(?)) "
             "AND CtlVisible = 1",
             true);
    if (const auto ids = idsOf({qtype::kHotspot}); !ids.empty()) {
        // The first marker row lies in the zone.
        std::map<sqlite3_int64, bool> inZone;
        each("SELECT QID, AnsCor FROM HsIconCoord WHERE QID IN (SELECT value FROM json_each(?)) ORDER BY QID, rowid",
             {idList(ids)}, [&](sqlite3_stmt* s) {
                 long long n = 0;
                 inZone.try_emplace(sqlite3_column_int64(s, 0), wholeNumber(s, 1, n) && n != 0);
             });
        for (sqlite3_int64 q : ids)
            judged[q] = oneOrNothing(inZone[q]);
    }
    // Testlets and simlets: the share of the sub-questions answered right; without a count there
    // is nothing to share.
    const auto share = [&](QLatin1String type, const char* sql) {
        const std::vector<sqlite3_int64> ids = idsOf({type});
        if (ids.empty())
            return;
        std::map<sqlite3_int64, std::pair<long long, long long>> counts;  // stated, scored
        each(sql, {idList(ids)}, [&](sqlite3_stmt* s) {
            long long stated = 0;
            if (wholeNumber(s, 1, stated))
                counts.try_emplace(sqlite3_column_int64(s, 0), stated, sqlite3_column_int64(s, 2));
        });
        for (sqlite3_int64 q : ids) {
            const auto c = counts.find(q);
            Judgement j;
            j.judged = true;
            if (c != counts.end() && c->second.first > 0) {
                j.right = c->second.second == c->second.first;
                j.credit = std::clamp((double)c->second.second / (double)c->second.first, 0.0, 1.0);
            }
            judged[q] = j;
        }
    };
    share(qtype::kTestlet, "SELECT m.Qid, m.NoofQus, (SELECT coalesce(sum(round(s.score)), 0) FROM Testlet_ScsubQus s "
                           "WHERE s.Qid = m.Qid AND s.score <> 0) FROM Testlet_Scmqus m "
                           "WHERE m.Qid IN (SELECT value FROM json_each(?)) ORDER BY m.Qid, m.rowid");
    share(qtype::kSimlet, "SELECT m.Qid, m.noofqus, (SELECT coalesce(sum(round(s.Score)), 0) FROM Simlet_SubQus s "
                          "WHERE s.Qid = m.Qid AND s.Score <> 0) FROM Simlet_Mqus m "
                          "WHERE m.Qid IN (SELECT value FROM json_each(?)) ORDER BY m.Qid, m.rowid");
    if (const auto ids = idsOf({qtype::kTree}); !ids.empty()) {
        // Every expected item placed under its node.
        std::map<sqlite3_int64, bool> missing;
        each("SELECT n.Qid, EXISTS (SELECT 1 FROM TvwAnsSelected t WHERE t.Qid = n.Qid AND t.LinkNodeid = n.LinkNodeid "
             "AND t.AnsId = n.AnsId) FROM NodeAns n WHERE n.Qid IN (SELECT value FROM json_each(?))",
             {idList(ids)}, [&](sqlite3_stmt* s) {
                 if (!sqlite3_column_int(s, 1))
                     missing[sqlite3_column_int64(s, 0)] = true;
             });
        for (sqlite3_int64 q : ids)
            judged[q] = oneOrNothing(!missing[q]);
    }

    // The category rows and the test's total, as the grade window counts them: a testlet's or
    // simlet's share is rounded into its category as it comes, while the total keeps it.
    GradeView g;
    float testRight = 0;
    std::vector<sqlite3_int64> wrong, right;
    int catQuestions = 0, catRight = 0;
    const auto closeCategory = [&](const QString& name) {
        g.categories.emplace_back(name, roundHalfEven((double)catRight / catQuestions * 100.0));
    };
    for (size_t i = 0; i < list.size(); ++i) {
        Row& r = list[i];
        if (i > 0 && (r.hasCategory != list[i - 1].hasCategory || r.category != list[i - 1].category)) {
            closeCategory(list[i - 1].name);
            catQuestions = catRight = 0;
        }
        ++catQuestions;
        const auto j = judged.find(r.qid);
        if (j == judged.end())
            continue;
        (j->second.right ? right : wrong).push_back(r.qid);
        if (r.type == qtype::kTestlet || r.type == qtype::kSimlet) {
            catRight = roundHalfEven((double)catRight + j->second.credit);
            testRight = (float)((double)testRight + j->second.credit);
        } else if (j->second.right) {
            ++catRight;
            testRight += 1;
        }
    }
    if (!list.empty())
        closeCategory(list.back().name);
    run("UPDATE QuestIds SET Incorrect = (QId IN (SELECT value FROM json_each(?1))) "
        "WHERE QId IN (SELECT value FROM json_each(?1)) OR QId IN (SELECT value FROM json_each(?2))",
        {idList(wrong), idList(right)});
    exec("COMMIT");

    // The scores of a mock exam: out of the configured maximum, against the exam's size.
    int maxScore = 0;
    each("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE \"Index\" = 1", {}, [&](sqlite3_stmt* s) {
        maxScore = sqlite3_column_int(s, 0);
        g.passPercentage = sqlite3_column_int(s, 1);
        g.judged = true;
    });
    const int size = std::max(1, m_count);
    const int number = std::min(roundHalfEven(testRight), size);
    g.maxScore = maxScore;
    g.passScore = roundHalfEven((double)g.passPercentage / 100.0 * maxScore);
    g.scoreObtained = roundHalfEven((double)maxScore / size * number);
    g.percent = std::clamp(roundHalfEven((double)number / size * 100.0), 0, 100);
    g.pass = g.percent >= g.passPercentage;
    g.examName = m_examName;
    g.candidate = m_userName;
    g.date = m_date;
    g.time = m_time;
    m_screens->showGrade(g);
}

void Floor::takeApartRetired() { m_screens->takeApartRetired(); }

void Floor::close()
{
    m_screens->closeAll();
    settle();
}

}  // namespace bench
