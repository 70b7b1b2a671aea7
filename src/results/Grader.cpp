#include "results/Grader.h"

#include "presenters/QuestionTypes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

using rt::Connection;
using rt::Params;
using rt::Recordset;

namespace Grader {

namespace {

// Question ids as one JSON array, bound as a single value and read back with json_each.
QString idList(const std::vector<int>& ids)
{
    QString out = QStringLiteral("[");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QString::number(ids[i]);
    }
    return out + QLatin1Char(']');
}

// Which questions a load reads: one question, every question of the test, or the ones given.
struct Scope {
    QString condition;  // "QId = ?", "QId IN (SELECT QId FROM QuestIds)" or a bound list
    Params params;
    static Scope one(int qid) { return {QStringLiteral("QId = ?"), {qid}}; }
    static Scope wholeTest() { return {QStringLiteral("QId IN (SELECT QId FROM QuestIds)"), {}}; }
    // The questions given, as one bound list.
    static Scope ids(const std::vector<int>& qids)
    {
        return {QStringLiteral("QId IN (SELECT value FROM json_each(?))"), {idList(qids)}};
    }
};

// Where each type's rows are read from: one scope for every type, or, for a whole test whose
// list is known, the test's questions of that type alone (a type's table is then looked up
// only for its own questions).
struct Scopes {
    Scope all;
    const std::map<QString, std::vector<int>>* byType = nullptr;
    Scope of(std::initializer_list<QLatin1String> types) const
    {
        if (!byType)
            return all;
        std::vector<int> qids;
        for (QLatin1String t : types)
            if (const auto it = byType->find(QString(t)); it != byType->end())
                qids.insert(qids.end(), it->second.begin(), it->second.end());
        return Scope::ids(qids);
    }
};

using Pair = std::pair<QVariant, QVariant>;

// The answer rows of the questions in scope, by question id, each list in the order the
// single-question statements return its rows (rowid order, or the key where one is named).
struct AnswerRows {
    std::map<int, std::vector<QVariant>> correctOptions;  // S, M: Answers.Index with CorrectAns = 1
    std::map<int, std::vector<QVariant>> chosenOptions;   // S, M: AnsSelected.Answer
    std::map<int, int> simExpected, simTyped;             // SIM: commands that are not "NA"
    std::map<int, std::vector<Pair>> matching;            // D: Index, AnsSel
    std::map<int, std::vector<Pair>> textSlots;           // DT: Dispcoranssrno, AnsSel
    std::map<int, std::vector<Pair>> pictureSlots;        // DT1
    std::map<int, std::vector<Pair>> textBlanks;          // F1: Answer, AnsSel
    std::map<int, std::vector<Pair>> pictureBoxes;        // F2
    std::map<int, QVariant> markerInZone;                 // HS: AnsCor of the first marker row
    std::map<int, QVariant> testletCount, simletCount;    // TL, SML: first count row
    std::map<int, long long> testletSum, simletSum;       // non-zero sub-question scores
    std::map<int, std::vector<Pair>> expectedPlacements;  // TW: AnsId, LinkNodeid
    std::map<int, std::set<std::pair<long long, long long>>> placed;  // TW: (AnsId, LinkNodeid)
};

template <class Fn>
void eachRow(Connection& db, const QString& sql, const Params& params, Fn&& fn)
{
    for (Recordset rs = db.OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext())
        fn(rs);
}

// A whole number stored in a column: false when the column is null or holds no number.
bool wholeNumber(const QVariant& v, long long& out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = std::llround(d);
    return true;
}

bool sameNumber(const QVariant& a, const QVariant& b)
{
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB && x == y;
}

void loadPairs(Connection& db, const QString& sql, const Scope& s, std::map<int, std::vector<Pair>>& out)
{
    eachRow(db, sql.arg(s.condition), s.params, [&](Recordset& rs) {
        out[rs.Fields(0).toInt()].emplace_back(rs.Fields(1).Value(), rs.Fields(2).Value());
    });
}

// Reads the rows the rules of the given types need. Only the statements of those types run.
AnswerRows loadRows(Connection& db, const std::set<QString>& types, const Scopes& scopes)
{
    AnswerRows a;
    const auto has = [&](QLatin1String t) { return types.count(QString(t)) != 0; };
    if (has(qtype::kSingle) || has(qtype::kMultiple)) {
        const Scope s = scopes.of({qtype::kSingle, qtype::kMultiple});
        eachRow(db, QStringLiteral("SELECT QId, Index FROM Answers WHERE %1 AND CorrectAns = 1 ORDER BY QId, Index")
                        .arg(s.condition),
                s.params, [&](Recordset& rs) { a.correctOptions[rs.Fields(0).toInt()].push_back(rs.Fields(1).Value()); });
        eachRow(db, QStringLiteral("SELECT QId, Answer FROM AnsSelected WHERE %1 ORDER BY QId, rowid").arg(s.condition),
                s.params, [&](Recordset& rs) { a.chosenOptions[rs.Fields(0).toInt()].push_back(rs.Fields(1).Value()); });
    }
    if (has(qtype::kRouterSim)) {
        const Scope s = scopes.of({qtype::kRouterSim});
        // The comparison with 'NA' stays in SQL: the column compares without regard to case,
        // and a command without text is neither expected nor typed.
        eachRow(db, QStringLiteral("SELECT QId, CmdTyped FROM Simulator_commands WHERE %1 AND Command<>'NA'").arg(s.condition),
                s.params, [&](Recordset& rs) {
                    const int q = rs.Fields(0).toInt();
                    a.simExpected[q] += 1;
                    long long typed = 0;
                    if (wholeNumber(rs.Fields(1).Value(), typed) && typed == 1)
                        a.simTyped[q] += 1;
                });
    }
    if (has(qtype::kMatching))
        loadPairs(db, QStringLiteral("SELECT QId, Index, AnsSel FROM DragNDrop WHERE %1 ORDER BY QId, rowid"),
                  scopes.of({qtype::kMatching}), a.matching);
    if (has(qtype::kDragText))
        loadPairs(db, QStringLiteral("SELECT QId, Dispcoranssrno, AnsSel FROM dragdroptype WHERE %1 AND dispcoranssrno<>0 "
                                     "ORDER BY QId, rowid"),
                  scopes.of({qtype::kDragText}), a.textSlots);
    if (has(qtype::kDragPicture))
        loadPairs(db, QStringLiteral("SELECT QId, Dispcoranssrno, AnsSel FROM DragDropType1 WHERE %1 AND Dispcoranssrno<>0 "
                                     "ORDER BY QId, rowid"),
                  scopes.of({qtype::kDragPicture}), a.pictureSlots);
    if (has(qtype::kFillText))
        loadPairs(db, QStringLiteral("SELECT QId, Answer, AnsSel FROM FillNBlankType1 WHERE %1 AND AnsCtlVisible=1 "
                                     "ORDER BY QId, rowid"),
                  scopes.of({qtype::kFillText}), a.textBlanks);
    if (has(qtype::kFillPicture))
        loadPairs(db, QStringLiteral("SELECT QId, Answer, AnsSel FROM FillNBlankType2 WHERE %1 AND CtlVisible=1 "
                                     "ORDER BY QId, rowid"),
                  scopes.of({qtype::kFillPicture}), a.pictureBoxes);
    if (has(qtype::kHotspot)) {
        const Scope s = scopes.of({qtype::kHotspot});
        eachRow(db, QStringLiteral("SELECT QId, AnsCor FROM HsIconCoord WHERE %1 ORDER BY QId, rowid").arg(s.condition),
                s.params, [&](Recordset& rs) { a.markerInZone.try_emplace(rs.Fields(0).toInt(), rs.Fields(1).Value()); });
    }
    const auto loadSubQuestions = [&](const Scope& s, const QString& countSql, const QString& scoreSql,
                                      std::map<int, QVariant>& counts, std::map<int, long long>& sums) {
        eachRow(db, countSql.arg(s.condition), s.params,
                [&](Recordset& rs) { counts.try_emplace(rs.Fields(0).toInt(), rs.Fields(1).Value()); });
        eachRow(db, scoreSql.arg(s.condition), s.params, [&](Recordset& rs) {
            long long score = 0;
            if (wholeNumber(rs.Fields(1).Value(), score))
                sums[rs.Fields(0).toInt()] += score;
        });
    };
    if (has(qtype::kTestlet))
        loadSubQuestions(scopes.of({qtype::kTestlet}),
                         QStringLiteral("SELECT Qid, NoofQus FROM Testlet_Scmqus WHERE %1 ORDER BY Qid, rowid"),
                         QStringLiteral("SELECT Qid, score FROM Testlet_ScsubQus WHERE %1 AND score <> 0"),
                         a.testletCount, a.testletSum);
    if (has(qtype::kSimlet))
        loadSubQuestions(scopes.of({qtype::kSimlet}),
                         QStringLiteral("SELECT Qid, noofqus FROM Simlet_Mqus WHERE %1 ORDER BY Qid, rowid"),
                         QStringLiteral("SELECT Qid, Score FROM Simlet_SubQus WHERE %1 AND Score <> 0"),
                         a.simletCount, a.simletSum);
    if (has(qtype::kTree)) {
        const Scope s = scopes.of({qtype::kTree});
        loadPairs(db, QStringLiteral("SELECT Qid, AnsId, LinkNodeId FROM NodeAns WHERE %1 ORDER BY Qid, rowid"), s,
                  a.expectedPlacements);
        eachRow(db, QStringLiteral("SELECT Qid, AnsId, LinkNodeid FROM TvwAnsSelected WHERE %1").arg(s.condition), s.params,
                [&](Recordset& rs) {
                    long long item = 0, node = 0;
                    if (wholeNumber(rs.Fields(1).Value(), item) && wholeNumber(rs.Fields(2).Value(), node))
                        a.placed[rs.Fields(0).toInt()].emplace(item, node);
                });
    }
    return a;
}

template <class Map>
const typename Map::mapped_type& rowsOf(const Map& m, int qid)
{
    static const typename Map::mapped_type none{};
    const auto it = m.find(qid);
    return it == m.end() ? none : it->second;
}

// Every rule's verdict is the one its credit comes from, so the review of incorrect questions
// lists every question the score counts wrong.
Judgement oneOrNothing(bool right)
{
    Judgement j;
    j.right = right;
    j.credit = right ? 1 : 0;
    j.verdict = right ? QStringLiteral("n") : QStringLiteral("y");
    return j;
}

// Single choice: the first chosen option must be the first correct one. A question without
// any correct option cannot be answered right.
bool singleRight(const std::vector<QVariant>& correct, const std::vector<QVariant>& chosen)
{
    if (chosen.empty() || correct.empty() || chosen.front().isNull())
        return false;
    return sameNumber(chosen.front(), correct.front());
}

// Multiple choice: the chosen options must be exactly the correct ones, no more and no fewer,
// as the exam window's save judges them.
bool multipleRight(const std::vector<QVariant>& correct, const std::vector<QVariant>& chosen)
{
    std::set<long long> want, got;
    long long n = 0;
    for (const QVariant& v : correct)
        if (wholeNumber(v, n))
            want.insert(n);
    for (const QVariant& v : chosen)
        if (wholeNumber(v, n))
            got.insert(n);
    return want == got;
}

// Drag and drop: every row holds its own item. A row nothing was ever written to (null) does
// not count against the answer.
bool everyRowHoldsItsItem(const std::vector<Pair>& rows)
{
    return std::all_of(rows.begin(), rows.end(),
                       [](const Pair& p) { return p.second.isNull() || sameNumber(p.first, p.second); });
}

// Fill-in: every typed text equals the expected one, letter case aside, nothing trimmed. A
// blank never filled in counts as empty; a blank without an expected text cannot be right.
bool everyBlankMatches(const std::vector<Pair>& rows)
{
    return std::all_of(rows.begin(), rows.end(), [](const Pair& p) {
        if (p.first.isNull())
            return false;
        const QString typed = p.second.isNull() ? QString() : p.second.toString();
        return typed.toUpper() == p.first.toString().toUpper();
    });
}

// Testlet and simlet: the share of sub-questions answered right. Without a sub-question count
// there is nothing to share: no credit, and the question is wrong.
Judgement shareOfSubQuestions(const QVariant& countValue, long long sum)
{
    Judgement j;
    long long count = 0;
    if (!wholeNumber(countValue, count) || count <= 0) {
        j.verdict = QStringLiteral("y");
        return j;
    }
    j.right = sum == count;
    j.verdict = j.right ? QStringLiteral("n") : QStringLiteral("y");
    // Content that scores more sub-questions than it has still earns at most the whole question.
    j.credit = std::clamp((double)sum / (double)count, 0.0, 1.0);
    return j;
}

Judgement judge(const AnswerRows& a, int qid, const QString& type)
{
    if (type == qtype::kSingle)
        return oneOrNothing(singleRight(rowsOf(a.correctOptions, qid), rowsOf(a.chosenOptions, qid)));
    if (type == qtype::kMultiple)
        return oneOrNothing(multipleRight(rowsOf(a.correctOptions, qid), rowsOf(a.chosenOptions, qid)));
    if (type == qtype::kRouterSim)
        return oneOrNothing(rowsOf(a.simExpected, qid) == rowsOf(a.simTyped, qid));
    if (type == qtype::kMatching)
        return oneOrNothing(everyRowHoldsItsItem(rowsOf(a.matching, qid)));
    if (type == qtype::kDragText)
        return oneOrNothing(everyRowHoldsItsItem(rowsOf(a.textSlots, qid)));
    if (type == qtype::kDragPicture)
        return oneOrNothing(everyRowHoldsItsItem(rowsOf(a.pictureSlots, qid)));
    if (type == qtype::kFillText)
        return oneOrNothing(everyBlankMatches(rowsOf(a.textBlanks, qid)));
    if (type == qtype::kFillPicture)
        return oneOrNothing(everyBlankMatches(rowsOf(a.pictureBoxes, qid)));
    if (type == qtype::kHotspot) {
        const auto it = a.markerInZone.find(qid);
        long long inZone = 0;
        return oneOrNothing(it != a.markerInZone.end() && wholeNumber(it->second, inZone) && inZone != 0);
    }
    if (type == qtype::kTestlet)
        return shareOfSubQuestions(rowsOf(a.testletCount, qid), rowsOf(a.testletSum, qid));
    if (type == qtype::kSimlet)
        return shareOfSubQuestions(rowsOf(a.simletCount, qid), rowsOf(a.simletSum, qid));
    if (type == qtype::kTree) {
        const auto& placed = rowsOf(a.placed, qid);
        const auto& expected = rowsOf(a.expectedPlacements, qid);
        return oneOrNothing(std::all_of(expected.begin(), expected.end(),
                                        [&](const Pair& p) {
                                            long long item = 0, node = 0;
                                            return wholeNumber(p.first, item) && wholeNumber(p.second, node) &&
                                                   placed.count({item, node}) != 0;
                                        }));
    }
    // A type code no rule knows earns nothing and leaves its flag alone.
    return {};
}

// The verdicts of a grading go to disk in one commit. When the caller already holds a
// transaction they simply join it.
class WriteBatch {
public:
    explicit WriteBatch(Connection& db) : m_db(db)
    {
        try {
            m_db.beginTransaction();
            m_own = true;
        } catch (const rt::RtError&) {
            m_own = false;
        }
    }
    ~WriteBatch()
    {
        if (m_own) {
            try {
                m_db.rollback();
            } catch (const rt::RtError&) {
            }
        }
    }
    void commit()
    {
        if (m_own)
            m_db.commit();
        m_own = false;
    }

private:
    Connection& m_db;
    bool m_own = false;
};

}  // namespace

int roundHalfEven(double v)
{
    // nearbyint rounds in the current rounding mode, which the program never changes from
    // round-to-nearest-even.
    return (int)std::nearbyint(v);
}

Judgement judgeQuestion(Connection& db, int qid, const QString& qtype)
{
    const AnswerRows rows = loadRows(db, {qtype}, Scopes{Scope::one(qid)});
    return judge(rows, qid, qtype);
}

std::map<int, Judgement> judgeTestQuestions(Connection& db, const std::set<QString>& types)
{
    std::map<int, Judgement> out;
    if (types.empty())
        return out;
    const AnswerRows rows = loadRows(db, types, Scopes{Scope::wholeTest()});
    // The test's list first, each question looked up by its key: the work of the test, not of
    // the bank.
    Recordset rs = db.OpenRecordset(QStringLiteral(
        "SELECT [QuestIds].[QId],[Questions].[QType] FROM QuestIds CROSS JOIN Questions ON "
        "[QuestIds].[QId]=[Questions].[QId]"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString type = rs.Fields(1).toString();
        if (types.count(type))
            out[rs.Fields(0).toInt()] = judge(rows, rs.Fields(0).toInt(), type);
    }
    return out;
}

void SetIncorrectFlag(Connection& db, int qid, const QString& verdict)
{
    if (verdict == QLatin1String("y"))
        db.Execute(QStringLiteral("update QuestIds set Incorrect=1 where Qid=?"), {qid});
    else if (verdict == QLatin1String("n"))
        db.Execute(QStringLiteral("update QuestIds set Incorrect=0 where Qid=?"), {qid});
}

void SetIncorrectFlags(Connection& db, const std::vector<int>& wrong, const std::vector<int>& right)
{
    if (wrong.empty() && right.empty())
        return;
    // One statement for the whole test; the ids go in as two bound lists.
    const QString w = idList(wrong), r = idList(right);
    db.Execute(QStringLiteral("update QuestIds set Incorrect = (Qid in (select value from json_each(?))) "
                              "where Qid in (select value from json_each(?)) or Qid in (select value from json_each(?))"),
               {w, w, r});
}

TestGrade gradeTest(Connection& db)
{
    TestGrade g;
    std::set<QString> types;
    std::map<QString, std::vector<int>> byType;
    {
        // The test's list first and each question looked up by its key, then sorted: the work of
        // the test, not a walk of the bank's category index. Within a category the questions
        // come in question-id order, as that index gives them.
        Recordset rs = db.OpenRecordset(QStringLiteral(
            "SELECT [Questions].[QType],[Questions].[CatInd],[QuestIds].[QId] FROM QuestIds CROSS JOIN Questions ON "
            "[QuestIds].[QId]=[Questions].[QId] ORDER BY [Questions].[CatInd],[Questions].[QId],[QuestIds].[Index]"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QuestionGrade q;
            q.qtype = rs.Fields(0).toString();
            q.catInd = rs.Fields(1).Value();
            q.qid = rs.Fields(2).toInt();
            types.insert(q.qtype);
            byType[q.qtype].push_back(q.qid);
            g.questions.push_back(std::move(q));
        }
    }
    const AnswerRows rows = loadRows(db, types, Scopes{Scope::wholeTest(), &byType});

    WriteBatch batch(db);
    std::vector<int> wrong, right;
    CategoryGrade current;
    const auto closeCategory = [&] {
        current.percent = roundHalfEven((double)current.right / current.questions * 100.0);
        g.categories.push_back(current);
    };
    const auto sameCategory = [](const QVariant& a, const QVariant& b) {
        return a.isNull() ? b.isNull() : !b.isNull() && sameNumber(a, b);
    };
    for (QuestionGrade& q : g.questions) {
        g.testQuestions += 1;
        if (current.sno == 0 || !sameCategory(q.catInd, current.catInd)) {
            if (current.sno != 0)
                closeCategory();
            const int sno = current.sno + 1;
            current = CategoryGrade{};
            current.sno = sno;
            current.catInd = q.catInd;
            if (!q.catInd.isNull()) {
                Recordset rs = db.OpenRecordset(QStringLiteral("SELECT CatName FROM Categories where Index = ? "),
                                                {q.catInd});
                if (!rs.Eof())
                    current.name = rs.Fields(0).toString();
            }
        }
        current.questions += 1;
        q.judgement = judge(rows, q.qid, q.qtype);
        if (q.judgement.verdict == QLatin1String("y"))
            wrong.push_back(q.qid);
        else if (q.judgement.verdict == QLatin1String("n"))
            right.push_back(q.qid);
        if (q.qtype == qtype::kTestlet || q.qtype == qtype::kSimlet) {
            // The category counts whole questions: a share is rounded in as it comes, while the
            // test total keeps the exact share.
            current.right = roundHalfEven((double)current.right + q.judgement.credit);
            g.testRight = (float)((double)g.testRight + q.judgement.credit);
        } else if (q.judgement.right) {
            current.right += 1;
            g.testRight += 1;
        }
    }
    if (current.sno != 0)
        closeCategory();
    SetIncorrectFlags(db, wrong, right);
    batch.commit();
    return g;
}

}  // namespace Grader
