#include "shell/QuestionList.h"

#include "runtime/Clock.h"
#include "shell/Module1State.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace rt;

namespace QuestionList {

namespace {

// The tables a question list is taken from. The name goes into the statement text (a table
// name cannot be bound), so only these exact names are accepted.
QString sourceTable(const QString& requested)
{
    static const QString known[] = {QStringLiteral("Questions"), QStringLiteral("BookMark"),
                                    QStringLiteral("cust_ques")};
    for (const QString& name : known)
        if (requested.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    throw RtError(err::OdbcCallFailed,
                  QStringLiteral("The question list cannot be taken from the table '%1'").arg(requested));
}

// Takes one of the remaining values at random and removes it, so that a draw can never pick
// the same value twice and always comes to an end.
int takeAtRandom(std::vector<int>& remaining)
{
    const std::size_t pick =
        std::min(remaining.size() - 1, (std::size_t)std::floor((double)remaining.size() * Random::Rnd()));
    const int value = remaining[pick];
    remaining[pick] = remaining.back();
    remaining.pop_back();
    return value;
}

// The Index after the last row of a test table, or 1 when it is empty (then `empty` is set).
int nextIndex(const QString& sql, bool* empty = nullptr)
{
    Recordset rs = gconODBC->OpenRecordset(sql);
    int next = 1;
    if (empty)
        *empty = rs.Eof();
    if (!rs.Eof()) {
        rs.MoveLast();
        next = rs["Index"].toInt() + 1;
    }
    rs.Close();
    return next;
}

// Question ids as a JSON array, for a statement that takes a whole list as one value.
QString jsonList(const std::vector<int>& ids)
{
    QString out = QStringLiteral("[");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QString::number(ids[i]);
    }
    out += QLatin1Char(']');
    return out;
}

// Rows written with as few statements as the engine's limit of bound values allows: the
// statement text is `head` followed by one "(?,?,...)" per row.
void insertRows(const QString& head, const std::vector<std::vector<QVariant>>& rows)
{
    if (rows.empty())
        return;
    const std::size_t width = rows.front().size();
    const std::size_t perStatement = std::max<std::size_t>(1, 900 / width);
    QString tuple = QStringLiteral("(");
    for (std::size_t c = 0; c < width; ++c)
        tuple += c ? QStringLiteral(",?") : QStringLiteral("?");
    tuple += QLatin1Char(')');
    for (std::size_t first = 0; first < rows.size(); first += perStatement) {
        const std::size_t count = std::min(perStatement, rows.size() - first);
        QString sql = head;
        Params params;
        params.reserve(count * width);
        for (std::size_t i = 0; i < count; ++i) {
            if (i)
                sql += QLatin1Char(',');
            sql += tuple;
            params.insert(params.end(), rows[first + i].begin(), rows[first + i].end());
        }
        gconODBC->Execute(sql, params);
    }
}

std::vector<int> drawBounds(const QString& table, int intMaxQuests, int intStartInd, const Progress& setProgress)
{
    setProgress(2);

    // The block runs from position intStartInd (1-based, in QId order) for intMaxQuests rows, or
    // to the last row for the Final Exam; a block that runs past the end of the table stops there.
    // Only the block's rows are read.
    std::vector<int> block;
    const int lowerPos = std::max(0, intStartInd - 1);
    int rowsWanted = std::max(1, intMaxQuests);
    if (gblnFinalExam) {
        rowsWanted = -1;  // no limit
        gblnFinalExam = false;
    }
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT QId FROM ") + table + QStringLiteral(" Order By QId LIMIT ? OFFSET ?"), {rowsWanted, lowerPos});
    // A question listed twice in the table is one question of the block.
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs["QId"].IsNull())
            continue;
        const int qid = rs["QId"].toInt();
        if (block.empty() || block.back() != qid)
            block.push_back(qid);
    }
    rs.Close();

    setProgress(3);
    setProgress(4);
    setProgress(5);
    return block;
}

int drawQuestions(const QString& table, int intMaxQuests, std::vector<int> remaining)
{
    bool listEmpty = true;
    const int index = nextIndex(QStringLiteral("SELECT Index FROM QuestIds order by Index "), &listEmpty);

    // Each question of the block is in the source table, which the block was read from; what the
    // draw asks of each is whether the list has it already, read for the whole block at once. A
    // list that is empty, as both callers leave it, has none of them. The draw itself then costs
    // no statement.
    std::set<int> listed;
    if (!listEmpty && !remaining.empty()) {
        Recordset have = gconODBC->OpenRecordset(
            QStringLiteral("SELECT QId FROM QuestIds where QId in (select value from json_each(?)) "),
            {jsonList(remaining)});
        for (; !have.Eof(); have.MoveNext())
            listed.insert(have.Fields(0).toInt());
        have.Close();
    }

    std::vector<int> drawn;
    int written = 0;
    // The first draw always happens; the draw ends when enough questions are in the list or
    // when the block has no question left to give.
    do {
        if (remaining.empty())
            break;
        const int candidate = takeAtRandom(remaining);
        if (!listed.insert(candidate).second)
            continue;
        drawn.push_back(candidate);
        ++written;
    } while (written < intMaxQuests);
    if (drawn.empty())
        return written;

    // The list written in one statement, the questions numbered on in the order drawn. An exam
    // stores each question's level as the read of its level gives it (the first row the table
    // holds for the question, as text), and an empty text for a question without one; only the
    // question table has levels.
    const QString head = QStringLiteral("INSERT INTO QuestIds ");
    const QString rows = gblnExamMode
                             ? QStringLiteral("(Index,QId,DiffLvl) SELECT ? + j.key, j.value, "
                                              "COALESCE(CAST((SELECT DiffLevel FROM ") +
                                   table + QStringLiteral(" where QId = j.value) AS TEXT), '') ")
                             : QStringLiteral("(Index,QId) SELECT ? + j.key, j.value ");
    gconODBC->Execute(head + rows + QStringLiteral("FROM json_each(?) j"), {index, jsonList(drawn)});
    return written;
}

int copyQuestions(const QString& table, int intMaxQuests, int intStartInd)
{
    // The table is read in pieces of the test's size from position intStartInd on, until the list
    // is full or the table ends: rows without a question or repeating the one before are
    // skipped, so a piece may not fill the list.
    const QString sql = QStringLiteral("SELECT QId FROM ") + table + QStringLiteral(" Order By QId LIMIT ? OFFSET ?");
    // The first question found is always written, whatever the number asked for.
    const int wanted = std::max(1, intMaxQuests);
    const int piece = wanted;
    int offset = std::max(0, intStartInd - 1);
    int index = 0;
    int written = 0;
    bool havePrevious = false;
    int previous = 0;
    std::vector<int> list;
    bool more = true;
    while (more && written < wanted) {
        Recordset rs = gconODBC->OpenRecordset(sql, {piece, offset});
        more = rs.RecordCount() == piece;
        offset += rs.RecordCount();
        for (; !rs.Eof() && written < wanted; rs.MoveNext()) {
            // A question listed twice in the table (or a row without one) is not asked twice.
            if (rs["QId"].IsNull() || (havePrevious && rs["QId"].toInt() == previous))
                continue;
            previous = rs["QId"].toInt();
            havePrevious = true;
            list.push_back(previous);
            ++written;
        }
        rs.Close();
    }
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(list.size());
    for (int qid : list)
        rows.push_back({++index, qid});
    insertRows(QStringLiteral("INSERT INTO QuestIds (Index,QId) VALUES "), rows);
    return written;
}

}  // namespace

int FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd,
               const Progress& progress)
{
    // The progress is only shown: without a receiver the steps go nowhere.
    const Progress setProgress = progress ? progress : Progress([](int) {});
    const QString table = sourceTable(strTblName);
    std::vector<int> block;
    if (blnRandQuest)
        block = drawBounds(table, intMaxQuests, intStartInd, setProgress);

    // The builder's writes go to disk in one commit; a failure leaves the tables as they were.
    Transaction batch(*gconODBC);
    const int written = blnRandQuest ? drawQuestions(table, intMaxQuests, std::move(block))
                                     : copyQuestions(table, intMaxQuests, intStartInd);
    RandAns(blnRandAns);
    batch.commit();

    gintQuestCount = written;
    setProgress(9);
    return written;
}

void RandAns(bool blnRandAns)
{
    if (!blnRandAns) {
        // Each question's options in table order, the questions in the list's order, numbered
        // on across the test from 1: the rows a walk over the list and each question's options
        // writes, in one statement.
        gconODBC->Execute(QStringLiteral(
            "INSERT INTO AnsIds (Index,AnsId,Qid) SELECT row_number() OVER (ORDER BY QuestIds.Index, Answers.Index), "
            "Answers.Index, QuestIds.QId FROM QuestIds INNER JOIN Answers ON Answers.QId = QuestIds.QId"));
        return;
    }

    // The options of every question of the test in one read, by question in the list's order and
    // each question's options in Answers order.
    std::vector<std::pair<int, std::vector<int>>> questions;
    {
        Recordset quest = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds order by Index "));
        for (; !quest.Eof(); quest.MoveNext())
            questions.emplace_back(quest["qid"].toInt(), std::vector<int>{});
    }
    {
        std::map<int, std::vector<int>> options;
        Recordset opt = gconODBC->OpenRecordset(QStringLiteral(
            "SELECT Answers.QId, Answers.Index FROM Answers where Answers.QId in (select QId from QuestIds) "
            "order by Answers.QId, Answers.Index"));
        for (; !opt.Eof(); opt.MoveNext())
            options[opt.Fields(0).toInt()].push_back(opt.Fields(1).toInt());
        for (auto& [qid, list] : questions) {
            const auto it = options.find(qid);
            if (it != options.end())
                list = it->second;
        }
    }

    std::vector<std::vector<QVariant>> rows;
    int index = nextIndex(QStringLiteral("SELECT Index FROM AnsIds order by Index "));
    // An option already in the list (its question listed twice) is not written again.
    std::set<std::pair<int, int>> listed;
    {
        Recordset have = gconODBC->OpenRecordset(QStringLiteral("SELECT Qid, AnsId FROM AnsIds"));
        for (; !have.Eof(); have.MoveNext())
            listed.emplace(have.Fields(0).toInt(), have.Fields(1).toInt());
    }
    for (const auto& [qid, list] : questions) {
        std::vector<int> remaining = list;
        const int n = (int)remaining.size();
        int written = 0;
        while (written < n && !remaining.empty()) {
            const int candidate = takeAtRandom(remaining);
            if (!listed.emplace(qid, candidate).second)
                continue;
            rows.push_back({index, candidate, qid});
            ++index;
            ++written;
        }
    }
    insertRows(QStringLiteral("INSERT INTO AnsIds (Index,AnsId,Qid) VALUES "), rows);
}

}  // namespace QuestionList
