/*
 * Decides, for review, whether each question was answered and whether it was answered right.
 * AnsweredTable and Correctness read the whole test at once, with one query per answer table or
 * tally table, and are then asked per question id. Their queries keep to the questions listed in
 * QuestIds, so QuestIds must already hold the test. questionAnswered instead asks about a single
 * question, looking up its type in Questions first and then querying that type's table.
 */
#include "exam/ReviewChecks.h"

#include "presenters/QuestionTypes.h"
#include "results/Grader.h"
#include "runtime/RtError.h"

#include <cmath>

using rt::Connection;
using rt::Recordset;

namespace ReviewChecks {

namespace {

// Questions of the test (the answer tables hold rows of the whole bank) with at least one
// answer row, per type code. "S" and "M" share their table.
struct AnsweredRule {
    // Type code matched against the caller's set of types present in the test.
    QLatin1String type;
    // Statement whose first column lists the answered question ids.
    const char* sql;
};
// The single and multiple rules carry identical text, so ofTest runs that statement once and gives
// both types the same set.
const AnsweredRule kAnsweredRules[] = {
    {qtype::kSingle, "SELECT DISTINCT QId FROM AnsSelected WHERE QId IN (SELECT QId FROM QuestIds)"},
    {qtype::kMultiple, "SELECT DISTINCT QId FROM AnsSelected WHERE QId IN (SELECT QId FROM QuestIds)"},
    {qtype::kMatching, "SELECT DISTINCT QId FROM DragNDrop WHERE QId IN (SELECT QId FROM QuestIds) AND AnsSel <> 0"},
    {qtype::kDragText, "SELECT DISTINCT QID FROM dragdroptype WHERE QID IN (SELECT QId FROM QuestIds) AND AnsSel <> 0"},
    {qtype::kDragPicture, "SELECT DISTINCT QID FROM DragDropType1 WHERE QID IN (SELECT QId FROM QuestIds) AND AnsSel <> 0"},
    {qtype::kHotspot, "SELECT DISTINCT QID FROM HsIconCoord WHERE QID IN (SELECT QId FROM QuestIds)"},
    {qtype::kTree, "SELECT DISTINCT Qid FROM TvwAnsSelected WHERE Qid IN (SELECT QId FROM QuestIds)"},
    {qtype::kTestlet, "SELECT DISTINCT Qid FROM Testlet_ScAns WHERE Qid IN (SELECT QId FROM QuestIds) AND AnsSel<>0"},
    {qtype::kSimlet, "SELECT DISTINCT Qid FROM Simlet_Ans WHERE Qid IN (SELECT QId FROM QuestIds) AND AnsSel<>0"},
    {qtype::kRouterSim, "SELECT DISTINCT QId FROM Simulator_commands WHERE QId IN (SELECT QId FROM QuestIds) AND CmdTyped = 1"},
};

// Fill-in questions: only the first visible blank, in the order the table holds the blanks,
// is looked at.
const AnsweredRule kFirstBlankRules[] = {
    {qtype::kFillText, "SELECT QID, AnsSel FROM FillNBlankType1 WHERE QID IN (SELECT QId FROM QuestIds) AND AnsCtlVisible=1 ORDER BY QID, rowid"},
    {qtype::kFillPicture, "SELECT QID, AnsSel FROM FillNBlankType2 WHERE QID IN (SELECT QId FROM QuestIds) AND CtlVisible=1 ORDER BY QID, rowid"},
};

// A count of the content, or a score: a whole number, and nothing (0) when the column holds none.
long long wholeNumber(const QVariant& v)
{
    // A value that does not convert to a number, such as null or non-numeric text, counts as 0,
    // and so does infinity or NaN; 3.6 rounds to 4.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? std::llround(d) : 0;
}

// Reads the first column of the first row without an end check, so the statement must be a
// count(*) query, which always yields one row.
int countOf(Connection& db, const QString& sql, int qid)
{
    Recordset rs = db.OpenRecordset(sql, {qid});
    return rs.Fields(0).toInt();
}

}  // namespace

AnsweredTable AnsweredTable::ofTest(Connection& db, const std::set<QString>& types)
{
    // Only types named in types get an entry; any other type reads as Unknown in state.
    AnsweredTable t;
    std::map<QString, std::set<int>> byStatement;
    for (const AnsweredRule& rule : kAnsweredRules) {
        const QString type = QString(rule.type);
        if (!types.count(type))
            continue;
        const QString sql = QString::fromLatin1(rule.sql);
        // Results are keyed by statement text, which is how the shared single/multiple query runs
        // once.
        auto found = byStatement.find(sql);
        if (found == byStatement.end()) {
            std::set<int> qids;
            for (Recordset rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
                qids.insert(rs.Fields(0).toInt());
            found = byStatement.emplace(sql, std::move(qids)).first;
        }
        t.m_answered[type] = found->second;
    }
    for (const AnsweredRule& rule : kFirstBlankRules) {
        const QString type = QString(rule.type);
        if (!types.count(type))
            continue;
        // withBlank records every fill-in question that has any visible blank; state uses it to
        // tell no blank apart from an empty blank.
        std::set<int>& withBlank = t.m_withBlank[type];
        std::set<int>& answered = t.m_answered[type];
        for (Recordset rs = db.OpenRecordset(QString::fromLatin1(rule.sql)); !rs.Eof(); rs.MoveNext()) {
            const int qid = rs.Fields(0).toInt();
            // Rows arrive sorted by QID and then rowid, so the first row of each question is its
            // first visible blank; later rows are skipped, and a filled second blank alone leaves
            // the question unanswered.
            if (!withBlank.insert(qid).second)
                continue;
            // A null or empty AnsSel leaves the question out of answered.
            if (!rs.Fields(1).toString().isEmpty())
                answered.insert(qid);
        }
    }
    return t;
}

// Yes or No by membership in the answered set, or Unknown when the type was not read.
Answered AnsweredTable::state(int qid, const QString& type) const
{
    const auto answered = m_answered.find(type);
    if (answered == m_answered.end())
        return Answered::Unknown;
    const auto blanks = m_withBlank.find(type);
    // A fill-in question with no visible blank is Unknown rather than No.
    if (blanks != m_withBlank.end() && !blanks->second.count(qid))
        return Answered::Unknown;
    return answered->second.count(qid) ? Answered::Yes : Answered::No;
}

bool questionAnswered(Connection& db, int qid)
{
    // Unlike AnsweredTable, a question missing from the bank throws here instead of reading as
    // Unknown.
    Recordset question = db.OpenRecordset(QStringLiteral("SELECT QType FROM Questions where QId = ? "), {qid});
    if (question.Eof())
        throw rt::RtError(rt::err::NoCurrentRecord, QStringLiteral("Question %1 is not in the bank: it has no Questions row.").arg(qid));
    const QString type = question["QType"].toString();
    // Only the first row is read, and no ORDER BY is given; a question with no visible blank
    // throws.
    const auto firstBlankFilled = [&](const QString& table, const QString& sql) {
        Recordset rs = db.OpenRecordset(sql, {qid});
        if (rs.Eof())
            throw rt::RtError(rt::err::NoCurrentRecord,
                              QStringLiteral("Question %1 has no blank to fill in: it has no visible %2 row.").arg(qid).arg(table));
        return !rs["AnsSel"].toString().isEmpty();
    };
    if (type == qtype::kSingle || type == qtype::kMultiple)
        return !db.OpenRecordset(QStringLiteral("SELECT Answer FROM AnsSelected where QId = ? "), {qid}).Eof();
    if (type == qtype::kRouterSim)
        return countOf(db, QStringLiteral("SELECT count(*) FROM Simulator_commands where QId = ? and CmdTyped = 1  "), qid) != 0;
    if (type == qtype::kMatching)
        return countOf(db, QStringLiteral("SELECT count(*) FROM DragNDrop where QId = ? and AnsSel <> 0 "), qid) != 0;
    if (type == qtype::kDragText)
        return countOf(db, QStringLiteral("SELECT count(*) FROM dragdroptype where QId = ? and AnsSel <> 0 "), qid) != 0;
    if (type == qtype::kDragPicture)
        return countOf(db, QStringLiteral("SELECT count(*) FROM DragDropType1 where QId = ? and AnsSel <> 0 "), qid) != 0;
    if (type == qtype::kFillText)
        return firstBlankFilled(QStringLiteral("FillNBlankType1"), QStringLiteral("select AnsSel from FillNBlankType1 where QID=? and AnsCtlVisible=1"));
    if (type == qtype::kFillPicture)
        return firstBlankFilled(QStringLiteral("FillNBlankType2"), QStringLiteral("select AnsSel from FillNBlankType2 where QID=? and CtlVisible=1"));
    if (type == qtype::kHotspot)
        return countOf(db, QStringLiteral("select count(*) from HsIconCoord where Qid=?"), qid) != 0;
    if (type == qtype::kTree)
        return countOf(db, QStringLiteral("select count(*) from TvwAnsselected where qid=?"), qid) != 0;
    if (type == qtype::kSimlet)
        return countOf(db, QStringLiteral("select count(*) from Simlet_Ans where Qid=? and AnsSel<>0 "), qid) != 0;
    if (type == qtype::kTestlet)
        return countOf(db, QStringLiteral("select count(*) from Testlet_ScAns where qid=? and AnsSel<>0 "), qid) != 0;
    // A type code matching none of the above counts as not answered.
    return false;
}

// Single, multiple and router-sim questions are judged in one Grader call, limited to those types
// present. Testlets and simlets are right when their sub-question count equals the sum of their
// scores.
Correctness Correctness::ofTest(Connection& db, const std::set<QString>& types)
{
    Correctness c;
    std::set<QString> graded;
    for (QLatin1String t : {qtype::kSingle, qtype::kMultiple, qtype::kRouterSim})
        if (types.count(QString(t)))
            graded.insert(QString(t));
    for (const auto& [qid, judgement] : Grader::judgeTestQuestions(db, graded))
        c.m_graded[qid] = judgement.right;
    if (types.count(QString(qtype::kTestlet)))
        c.m_testlets = readTallies(
            db, QStringLiteral("SELECT Qid, NoofQus FROM Testlet_Scmqus WHERE Qid IN (SELECT QId FROM QuestIds) ORDER BY Qid, rowid"),
            QStringLiteral("SELECT Qid, score FROM Testlet_ScsubQus WHERE Qid IN (SELECT QId FROM QuestIds) AND score <> 0"));
    if (types.count(QString(qtype::kSimlet)))
        c.m_simlets = readTallies(
            db, QStringLiteral("SELECT Qid, Noofqus FROM Simlet_Mqus WHERE Qid IN (SELECT QId FROM QuestIds) ORDER BY Qid, rowid"),
            QStringLiteral("SELECT Qid, Score FROM Simlet_SubQus WHERE Qid IN (SELECT QId FROM QuestIds) AND Score <> 0"));
    return c;
}

// countSql must be ordered by Qid so that the first row seen for each question is the one that
// counts.
std::map<int, Correctness::Tally> Correctness::readTallies(Connection& db, const QString& countSql,
                                                            const QString& scoreSql)
{
    std::map<int, Tally> tallies;
    // The first row of the content names the number of sub-questions.
    std::set<int> counted;
    for (Recordset rs = db.OpenRecordset(countSql); !rs.Eof(); rs.MoveNext()) {
        const int qid = rs.Fields(0).toInt();
        // A later count row for the same Qid is skipped because that Qid is already in counted.
        if (counted.insert(qid).second)
            tallies[qid].subQuestions = wholeNumber(rs.Fields(1).Value());
    }
    // Scores add up per question: a testlet counting 3 with scores 1, 1, 1 sums to 3 and is right,
    // while scores 1, 0, 1 sum to 2 and it is wrong.
    for (Recordset rs = db.OpenRecordset(scoreSql); !rs.Eof(); rs.MoveNext())
        tallies[rs.Fields(0).toInt()].scoreSum += wholeNumber(rs.Fields(1).Value());
    return tallies;
}

bool Correctness::graded(int qid) const
{
    const auto it = m_graded.find(qid);
    // A question the grader returned no verdict for counts as wrong.
    return it != m_graded.end() && it->second;
}

bool Correctness::tallyRight(const std::map<int, Tally>& tallies, int qid)
{
    // A testlet without any row of its own has 0 sub-questions and a score of 0: right.
    const auto it = tallies.find(qid);
    const Tally t = it == tallies.end() ? Tally{} : it->second;
    return t.subQuestions == t.scoreSum;
}

// These three all take the grader's verdict stored by ofTest; they differ only by name.
bool Correctness::singleAnswerRight(int qid) const { return graded(qid); }
bool Correctness::multiAnswerRight(int qid) const { return graded(qid); }
bool Correctness::simRight(int qid) const { return graded(qid); }
bool Correctness::testletRight(int qid) const { return tallyRight(m_testlets, qid); }
bool Correctness::simletRight(int qid) const { return tallyRight(m_simlets, qid); }

}  // namespace ReviewChecks
