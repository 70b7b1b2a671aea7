/*
 * Fills a fixture bank through TestDb and reads rows back from it. Whole ranges of questions are
 * built by recursive SQL, while choice questions and test membership go in one parameterised row
 * at a time. AnsIds and QuestIds rows take as Index one more than the rows already there, so the
 * order of calls is the order offered. addToTest also sets the global question count. column and
 * rows walk a Recordset to its end.
 */
#include "support/Bank.h"

#include "shell/Module1State.h"

#include <algorithm>

using namespace rt;

namespace bank {

void addQuestions(TestDb& t, int first, int last)
{
    // Worked: question 7 gets options 71, 72 and 73 (7 % 4 = 3), question 8 gets none, and
    // question 10 has a null difficulty and options 101 and 102. The options insert is limited to
    // first..last, so earlier questions get no second set.
    t.exec(QStringLiteral("WITH RECURSIVE q(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM q WHERE i < %2) "
                          "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd) "
                          "SELECT i, 'Question ' || i, 'S', CASE WHEN i % 5 = 0 THEN NULL ELSE 'E' END, 1 FROM q;"
                          "WITH RECURSIVE o(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM o WHERE j < 3) "
                          "INSERT INTO Answers (\"Index\", QId, Answer) "
                          "SELECT QId * 10 + j, QId, 'option' FROM Questions, o WHERE j <= QId % 4 "
                          "AND QId BETWEEN %1 AND %2;")
               .arg(first)
               .arg(last));
}

std::vector<Option> numberedOptions(const std::vector<std::pair<int, bool>>& options)
{
    std::vector<Option> out;
    for (auto [index, correct] : options)
        out.push_back({index, QStringLiteral("Option %1").arg(index), correct});
    return out;
}

void addChoice(TestDb& t, int qid, const QString& type, const QString& text, const std::vector<Option>& options,
               const QString& expln)
{
    t.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                  "VALUES (?, ?, ?, 1, 'NA', ?)"),
                   {qid, text, type, expln});
    for (const Option& o : options) {
        t.db().Execute(QStringLiteral("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)"),
                       {o.index, qid, o.text, o.correct ? 1 : 0});
        // Index counts every AnsIds row, across all questions, so the options are numbered in
        // insert order.
        t.db().Execute(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES ((SELECT count(*) + 1 FROM AnsIds), ?, ?)"),
                       {o.index, qid});
    }
}

void addToTest(TestDb& t, const std::vector<int>& qids)
{
    for (int qid : qids)
        t.db().Execute(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES ((SELECT count(*) + 1 FROM QuestIds), ?)"),
                       {qid});
    // Set to this call's list alone, not added to the counts of earlier calls.
    gintQuestCount = (int)qids.size();
}

std::vector<int> column(TestDb& t, const QString& sql)
{
    std::vector<int> out;
    for (Recordset rs = t.db().OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        out.push_back(rs.Fields(0).toInt());
    return out;
}

QStringList rows(TestDb& t, const QString& sql)
{
    QStringList out;
    for (Recordset rs = t.db().OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i)
            fields << (rs.Fields(i).IsNull() ? QStringLiteral("null") : rs.Fields(i).toString());
        out << fields.join('|');
    }
    return out;
}

std::vector<int> questIds(TestDb& t) { return column(t, QStringLiteral("SELECT QId FROM QuestIds order by Index")); }

std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

std::vector<int> sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace bank
