#include "results/SavedResult.h"

#include "presenters/QuestionTypes.h"
#include "results/ResultFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

using rt::Connection;
using rt::Recordset;

namespace SavedResult {

namespace {

using Key = Entry::Key;

const std::map<QString, Key>& keysByName()
{
    static const std::map<QString, Key> keys = {
        {"qid", Key::Qid},           {"qtype", Key::QType},       {"ansid", Key::AnsId},       {"selansid", Key::SelAnsId},
        {"ansrand", Key::AnsRand},   {"simsubqid", Key::SimSubQid}, {"scsubqid", Key::ScSubQid}, {"anssel", Key::AnsSel},
        {"linknodeid", Key::LinkNodeId}, {"Name", Key::Name},     {"Type", Key::Type},         {"Top", Key::Top},
        {"Left", Key::Left},         {"Width", Key::Width},       {"Height", Key::Height},     {"Path", Key::Path},
    };
    return keys;
}

QString shownName(const QString& fileName) { return QStringLiteral("\"%1.erf\"").arg(fileName); }

// The most characters of a file's value a message quotes: a damaged line can run to the whole
// file, and a message box lays out every character it is given.
constexpr qsizetype kQuotedChars = 40;

// A value of the file as a message quotes it, between double quotes. A character that would
// show as nothing or as an empty box (a control or format character, a byte the older code page
// leaves unassigned, a lone surrogate, a line or paragraph separator) is written as its escape,
// "\x8D" below 256, "\u200B" or "\U000E0001" above, and a backslash is doubled, so that an
// escape can never be taken for typed text. A longer value is cut after its first characters,
// ends in "..." and says how long it was.
QString quoted(const QString& value)
{
    QString shown;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        char32_t c = value[i].unicode();
        if (value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(value[i], value[i + 1]);
            ++i;
        }
        if (++characters > kQuotedChars)
            continue;  // only counted
        const QChar::Category category = QChar::category(c);
        if (c == u'\\') {
            shown += QStringLiteral("\\\\");
        } else if (!QChar::isPrint(c) || category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
            const bool byte = c < 0x100, basic = c < 0x10000;
            shown += QLatin1String(byte ? "\\x" : basic ? "\\u" : "\\U") +
                     QString::number((uint)c, 16).toUpper().rightJustified(byte ? 2 : basic ? 4 : 8, QLatin1Char('0'));
        } else {
            shown += QString::fromUcs4(&c, 1);
        }
    }
    if (characters <= kQuotedChars)
        return QLatin1Char('"') + shown + QLatin1Char('"');
    // One pass over the pattern: a "%" in the value is never taken for a place of its own.
    return QStringLiteral("\"%1...\" (the first %2 of %3 characters)")
        .arg(shown, QString::number(kQuotedChars), QLocale(QLocale::English).toString((qlonglong)characters));
}

Unreadable damagedAt(const QString& fileName, int line, const QString& what)
{
    return Unreadable(
        // In one pass: a "%" in the file name or in what is quoted is never taken for a place.
        QStringLiteral("The result file %1 is damaged at line %2: %3.")
            .arg(shownName(fileName), QString::number(line), what));
}

// Room for the longest number of a marker's place or size the writer gives: a double in plain
// decimal notation, of which the longest (the smallest negative one) runs to 327 characters. A
// longer value is no number of the file; a damaged one can run to the size of the file, which
// the conversion walks through slowly.
constexpr qsizetype kMaxNumberChars = 400;

// Ids and counts of the file are 16-bit whole numbers, written in decimal digits.
std::optional<int> wholeNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+')
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (!text[j].isDigit() || text[j].unicode() > 0x7F)
            return std::nullopt;
    // A number of more digits than the range holds is out of it: a damaged line's digits can run
    // to the size of the file, and are never converted whole.
    while (i + 1 < text.size() && text[i] == u'0')
        ++i;
    if (text.size() - i > 5)
        return std::nullopt;
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return (int)v;
}

// The leading number of a choice's value, 0 when the text starts with none ("12x" is 12).
std::optional<int> leadingNumber(QStringView text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() <= 0x7F)
        ++end;
    if (end == digits)
        return 0;
    return wholeNumber(text.first(end));
}

bool isType(const QString& type, std::initializer_list<QLatin1String> types)
{
    for (QLatin1String t : types)
        if (type == t)
            return true;
    return false;
}

// ---------------------------------------------------------------- the rows of a block

// The kinds of row a type's block holds, as the replay writes them.
enum class Rows {
    None,       // a type whose answers the file does not keep: no row line belongs to it
    Choice,     // S, M: each "ansid" an option offered, each "selansid" an option chosen
    Command,    // SIM: each "ansid" a command typed
    Item,       // D, DT, DT1: "ansid" opens an item's row, its shuffle and its choice follow
    Blank,      // F1, F2: "ansid" opens a blank's row, its typed text follows
    Placement,  // TW: "ansid" opens a row, each "linknodeid" places that answer under a node
    SubOption,  // TL, SML: "ansid" opens an option's row, its sub-question and its state follow
    Marker,     // HS: the marker's lines, completed by "Path"
};

Rows rowsOf(const QString& type)
{
    if (isType(type, {qtype::kSingle, qtype::kMultiple}))
        return Rows::Choice;
    if (isType(type, {qtype::kRouterSim}))
        return Rows::Command;
    if (isType(type, {qtype::kMatching, qtype::kDragText, qtype::kDragPicture}))
        return Rows::Item;
    if (isType(type, {qtype::kFillText, qtype::kFillPicture}))
        return Rows::Blank;
    if (isType(type, {qtype::kTree}))
        return Rows::Placement;
    if (isType(type, {qtype::kTestlet, qtype::kSimlet}))
        return Rows::SubOption;
    if (isType(type, {qtype::kHotspot}))
        return Rows::Marker;
    return Rows::None;
}

// Whether a line of this key is one of the type's row lines, the only ones its writer gives it.
bool belongs(Rows rows, bool testlet, Key key)
{
    switch (rows) {
    case Rows::None:
        return false;
    case Rows::Choice:
        return key == Key::AnsId || key == Key::SelAnsId;
    case Rows::Command:
        return key == Key::AnsId;
    case Rows::Item:
        return key == Key::AnsId || key == Key::AnsRand || key == Key::AnsSel;
    case Rows::Blank:
        return key == Key::AnsId || key == Key::AnsSel;
    case Rows::Placement:
        return key == Key::AnsId || key == Key::LinkNodeId;
    case Rows::SubOption:
        return key == Key::AnsId || key == Key::AnsSel ||
               key == (testlet ? Key::ScSubQid : Key::SimSubQid);
    case Rows::Marker:
        return key == Key::Name || key == Key::Type || key == Key::Top || key == Key::Left || key == Key::Width ||
               key == Key::Height || key == Key::Path;
    }
    return false;
}

// The state items of the replay that name a row: each keeps its value until a line of its own
// key changes it, across blocks too, as the replay keeps them.
struct RowState {
    int qid = 0;
    QString type;
    Rows rows = Rows::None;  // of the type
    bool testlet = false;
    int ansId = 0, testletSub = 0, simletSub = 0, node = 0;

    void take(const Entry& e)
    {
        switch (e.key) {
        case Key::Qid:
            qid = e.number;
            break;
        case Key::QType:
            type = e.text;
            rows = rowsOf(type);
            testlet = isType(type, {qtype::kTestlet});
            break;
        case Key::AnsId:
            ansId = e.number;
            break;
        case Key::ScSubQid:
            testletSub = e.number;
            break;
        case Key::SimSubQid:
            simletSub = e.number;
            break;
        case Key::LinkNodeId:
            node = e.number;
            break;
        default:
            break;
        }
    }
    bool belongs(Key key) const { return SavedResult::belongs(rows, testlet, key); }
    int subQuestion() const { return testlet ? testletSub : simletSub; }
};

// Finds a row that a block names twice. The tables cannot hold a row twice (a choice, a
// placement or a marker would be doubled, an item's value given twice keeps only the last), and
// the next save writes each row once, so such a file is damaged. Within a row each of its lines
// comes once: a second one of a key means a row's first line went missing.
class RepeatedRows {
public:
    // What the line names a second time within its question's block, in words for the reason;
    // empty when nothing.
    QString take(const Entry& e, const QString& label)
    {
        m_state.take(e);
        if (e.key == Key::Qid) {
            m_named.clear();
            m_rowLines.clear();
            m_inRow = false;
            return {};
        }
        if (e.key == Key::QType || !m_state.belongs(e.key))
            return {};
        const RowState& s = m_state;
        const Rows rows = s.rows;
        switch (rows) {
        case Rows::None:
            return {};
        case Rows::Choice:
            if (e.key == Key::AnsId)
                return again(Named::Option, e.number) ? QStringLiteral("option %1").arg(e.number) : QString();
            return again(Named::Choice, e.number) ? QStringLiteral("the choice of option %1").arg(e.number) : QString();
        case Rows::Command:
            return again(Named::Command, e.number) ? QStringLiteral("command %1").arg(e.number) : QString();
        case Rows::Marker:
            if (!m_rowLines.insert(e.key).second)
                return QStringLiteral("\"%1\" of its marker").arg(label);
            if (e.key != Key::Path)
                return {};
            m_rowLines.clear();
            return again(Named::Marker) ? QStringLiteral("its marker") : QString();
        case Rows::Item:
        case Rows::Blank:
        case Rows::Placement:
        case Rows::SubOption:
            break;
        }
        // An item's or a blank's row is named by its "ansid" alone; a placement and a
        // sub-question's option by the line that completes it.
        const bool namedById = rows == Rows::Item || rows == Rows::Blank;
        const auto rowName = [&](int id) {
            const char* words = rows == Rows::Blank       ? "blank %1"
                                : rows == Rows::Item      ? "item %1"
                                : rows == Rows::Placement ? "answer %1"
                                                          : "option %1";
            return QString::fromLatin1(words).arg(id);
        };
        if (e.key == Key::AnsId) {
            // The same "ansid" twice with nothing between opens one row twice.
            const bool openedTwice = m_inRow && m_rowLines.empty() && m_rowId == e.number;
            m_rowLines.clear();
            m_inRow = true;
            m_rowId = e.number;
            if (namedById ? again(Named::Row, e.number) : openedTwice)
                return rowName(e.number);
            return {};
        }
        // A block whose first row lines come before any "ansid" of its own continues the row of
        // the answer id kept from before.
        if (!m_inRow) {
            m_inRow = true;
            m_rowId = s.ansId;
            if (namedById && again(Named::Row, s.ansId))
                return rowName(s.ansId);
        }
        if (!m_rowLines.insert(e.key).second)
            return QStringLiteral("\"%1\" of %2").arg(label, rowName(s.ansId));
        if (rows == Rows::Placement && again(Named::Placement, s.ansId, s.node))
            return QStringLiteral("the placement of answer %1 under node %2").arg(s.ansId).arg(s.node);
        if (rows == Rows::SubOption && e.key == Key::AnsSel && again(Named::SubOption, s.subQuestion(), s.ansId))
            return QStringLiteral("option %1 of sub-question %2").arg(s.ansId).arg(s.subQuestion());
        return {};
    }

    int qid() const { return m_state.qid; }

private:
    enum class Named { Option, Choice, Command, Marker, Row, Placement, SubOption };

    // Whether the block has named this before; it has from now on.
    bool again(Named kind, int a = 0, int b = 0) { return !m_named.insert({(int)kind, a, b}).second; }

    RowState m_state;
    std::set<std::array<int, 3>> m_named;
    std::set<Key> m_rowLines;
    bool m_inRow = false;
    int m_rowId = 0;  // the answer id of the row open
};

// ---------------------------------------------------------------- what the file does not keep

// A sub-question's score as the exam window gives it when the candidate leaves it: a single
// answer is right when its first correct option (for a testlet the one of the lowest AnsId, the
// order the options are shown in; for a simlet the first in the table) is the one chosen; a
// multiple answer when exactly its correct options are chosen. Nothing chosen is never right,
// and a sub-question of another kind is not scored.
struct SubQuestion {
    QString type;
    int chosen = 0;          // options chosen
    int correct = 0;         // correct options
    int correctChosen = 0;   // correct options chosen
    bool firstSeen = false;  // the correct option a single answer is judged by
    long long firstId = 0;
    bool firstChosen = false;
};

bool isChosen(const QVariant& ansSel) { return !ansSel.isNull() && ansSel.toLongLong() != 0; }

void rescoreSubQuestions(Connection& db, const QString& subSql, const QString& optionSql, const QString& writeSql,
                         bool singleByLowestId)
{
    std::map<std::pair<int, int>, SubQuestion> subs;
    for (Recordset rs = db.OpenRecordset(subSql); !rs.Eof(); rs.MoveNext())
        subs[{rs.Fields(0).toInt(), rs.Fields(1).toInt()}].type = rs.Fields(2).toString();
    for (Recordset rs = db.OpenRecordset(optionSql); !rs.Eof(); rs.MoveNext()) {
        const auto it = subs.find({rs.Fields(0).toInt(), rs.Fields(1).toInt()});
        if (it == subs.end())
            continue;
        SubQuestion& s = it->second;
        const long long id = rs.Fields(2).Value().toLongLong();
        const QVariant ansSel = rs.Fields(4).Value();
        const bool chosen = isChosen(ansSel);
        s.chosen += chosen ? 1 : 0;
        if (rs.Fields(3).toInt() != 1)
            continue;
        ++s.correct;
        s.correctChosen += chosen ? 1 : 0;
        if (!s.firstSeen || (singleByLowestId && id < s.firstId)) {
            s.firstSeen = true;
            s.firstId = id;
            s.firstChosen = chosen && ansSel.toLongLong() == id;
        }
    }
    for (const auto& [key, s] : subs) {
        bool right = false;
        if (s.type == qtype::kSingle)
            right = s.firstSeen && s.firstChosen;
        else if (s.type == qtype::kMultiple)
            right = s.correct > 0 && s.correctChosen == s.correct && s.chosen == s.correct;
        if (right)
            db.Execute(writeSql, {1, key.first, key.second});
    }
}

// Whether a restored marker lies in its question's hot zone, as the hotspot's save decides it:
// the marker's top-left corner inside the zone, every edge included, in single precision.
void rejudgeMarkers(Connection& db)
{
    struct Zone {
        float left, top, right, bottom;
    };
    std::map<int, Zone> zones;
    for (Recordset rs = db.OpenRecordset(QStringLiteral(
             "SELECT Qid, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord WHERE CtlType='Image' AND Qid IN "
             "(SELECT QID FROM HsIconCoord) ORDER BY Qid, rowid"));
         !rs.Eof(); rs.MoveNext())
        zones.try_emplace(rs.Fields(0).toInt(), Zone{(float)rs.Fields(1).toDouble(), (float)rs.Fields(2).toDouble(),
                                                     (float)rs.Fields(3).toDouble(), (float)rs.Fields(4).toDouble()});
    std::map<int, bool> verdicts;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT QID, CtlTop, CtlLeft FROM HsIconCoord ORDER BY rowid"));
         !rs.Eof(); rs.MoveNext()) {
        const int qid = rs.Fields(0).toInt();
        const auto zone = zones.find(qid);
        const float top = (float)rs.Fields(1).toDouble(), left = (float)rs.Fields(2).toDouble();
        verdicts.try_emplace(qid, zone != zones.end() && left >= zone->second.left && left <= zone->second.right &&
                                      top >= zone->second.top && top <= zone->second.bottom);
    }
    for (const auto& [qid, inZone] : verdicts)
        db.Execute(QStringLiteral("update HsIconCoord set AnsCor=? where Qid =?"), {inZone ? 1 : 0, qid});
}

// What the bank's questions hold that a row line can name, by kind.
enum class Held { Option, Matching, DragText, DragPicture, FillText, FillPicture, TreeAnswer, TreeNode,
                  TestletOption, TestletSub, TestletRow, SimletOption, SimletSub, SimletRow, Command };

class BankItems {
public:
    // questions: the file's questions by their type.
    BankItems(Connection& db, const std::map<QString, QStringList>& questions) : m_db(db), m_questions(questions)
    {
        const auto has = [&](QLatin1String type) { return m_questions.count(type) != 0; };
        if (has(qtype::kSingle) || has(qtype::kMultiple))
            load("SELECT QId, Index FROM Answers WHERE QId %1", Held::Option, {qtype::kSingle, qtype::kMultiple});
        if (has(qtype::kMatching))
            load("SELECT QId, Index FROM DragNDrop WHERE QId %1", Held::Matching, {qtype::kMatching});
        // Only the rows the writer writes: the others are left out of every file.
        if (has(qtype::kDragText))
            load("SELECT QID, AnsSrNo FROM dragdroptype WHERE AnsCtlVisible=1 AND QID %1", Held::DragText, {qtype::kDragText});
        if (has(qtype::kDragPicture))
            load("SELECT QID, AnsSrNo FROM DragDropType1 WHERE AnsCtlVisible=1 AND QID %1", Held::DragPicture,
                 {qtype::kDragPicture});
        if (has(qtype::kFillText))
            load("SELECT QID, AnsSrNo FROM FillNBlankType1 WHERE AnsCtlVisible=1 AND QID %1", Held::FillText,
                 {qtype::kFillText});
        if (has(qtype::kFillPicture))
            load("SELECT QID, AnsSrNo FROM FillNBlankType2 WHERE CtlVisible=1 AND QID %1", Held::FillPicture,
                 {qtype::kFillPicture});
        if (has(qtype::kTree)) {
            load("SELECT Qid, AnsId FROM NodeAns WHERE Qid %1", Held::TreeAnswer, {qtype::kTree});
            // Answers are placed under the nodes below a heading, never under a heading.
            for (Recordset rs = open("SELECT Qid, Nodeid, Parentnodeid FROM NodeQus WHERE Qid %1", {qtype::kTree}); !rs.Eof();
                 rs.MoveNext())
                if (!anyNull(rs, 2) && rs.Fields(2).toInt() != 0)
                    m_items.emplace(Held::TreeNode, id(rs, 0), id(rs, 1), 0);
        }
        if (has(qtype::kTestlet))
            loadSubQuestionRows("SELECT Qid, SubQid, AnsId FROM Testlet_ScAns WHERE Qid %1", qtype::kTestlet,
                                Held::TestletOption, Held::TestletSub, Held::TestletRow);
        if (has(qtype::kSimlet))
            loadSubQuestionRows("SELECT Qid, SubQid, AnsId FROM Simlet_Ans WHERE Qid %1", qtype::kSimlet,
                                Held::SimletOption, Held::SimletSub, Held::SimletRow);
        if (has(qtype::kRouterSim))
            load("SELECT QId, Index FROM Simulator_commands WHERE QId %1", Held::Command, {qtype::kRouterSim});
    }

    bool has(Held kind, int qid, int a, int b = 0) const
    {
        return m_items.count(std::tuple<Held, long long, long long, long long>(kind, qid, a, b)) != 0;
    }

    // Whether the row line names what the question holds, read with the state before it.
    bool holds(const RowState& s, const Entry& e) const
    {
        if (!s.belongs(e.key))
            return false;
        const int q = s.qid;
        const int id = e.key == Key::AnsId ? e.number : s.ansId;
        const auto itemOf = [&]() {
            if (isType(s.type, {qtype::kMatching}))
                return Held::Matching;
            if (isType(s.type, {qtype::kDragText}))
                return Held::DragText;
            if (isType(s.type, {qtype::kDragPicture}))
                return Held::DragPicture;
            return isType(s.type, {qtype::kFillText}) ? Held::FillText : Held::FillPicture;
        };
        const bool testlet = s.testlet;
        switch (s.rows) {
        case Rows::None:
            return false;
        case Rows::Choice:
            return has(Held::Option, q, e.number);
        case Rows::Command:
            return has(Held::Command, q, e.number);
        case Rows::Item:
        case Rows::Blank:
            return has(itemOf(), q, id);
        case Rows::Placement:
            return has(Held::TreeAnswer, q, id) && (e.key == Key::AnsId || has(Held::TreeNode, q, e.number));
        case Rows::SubOption:
            if (e.key == Key::AnsId)
                return has(testlet ? Held::TestletOption : Held::SimletOption, q, id);
            if (e.key == Key::AnsSel)
                return has(testlet ? Held::TestletRow : Held::SimletRow, q, s.subQuestion(), id);
            return has(testlet ? Held::TestletSub : Held::SimletSub, q, e.number);
        case Rows::Marker:
            return true;
        }
        return false;
    }

private:
    // sql's "%1" is the condition on its question column: one of the file's questions of these
    // types.
    Recordset open(const char* sql, std::initializer_list<QLatin1String> types)
    {
        QStringList ids;
        for (QLatin1String type : types)
            if (const auto it = m_questions.find(type); it != m_questions.end())
                ids << it->second;
        return m_db.OpenRecordset(QString::fromLatin1(sql).arg(QStringLiteral("IN (SELECT value FROM json_each(?))")),
                                  {QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')});
    }
    // A null id names nothing: the replay's statements never reach its row.
    static bool anyNull(const Recordset& rs, int columns)
    {
        for (int i = 0; i < columns; ++i)
            if (rs.Fields(i).Value().isNull())
                return true;
        return false;
    }
    static long long id(const Recordset& rs, int column) { return rs.Fields(column).Value().toLongLong(); }
    void load(const char* sql, Held kind, std::initializer_list<QLatin1String> types)
    {
        for (Recordset rs = open(sql, types); !rs.Eof(); rs.MoveNext())
            if (!anyNull(rs, 2))
                m_items.emplace(kind, id(rs, 0), id(rs, 1), 0);
    }
    void loadSubQuestionRows(const char* sql, QLatin1String type, Held option, Held sub, Held row)
    {
        for (Recordset rs = open(sql, {type}); !rs.Eof(); rs.MoveNext()) {
            if (anyNull(rs, 3))
                continue;
            m_items.emplace(option, id(rs, 0), id(rs, 2), 0);
            m_items.emplace(sub, id(rs, 0), id(rs, 1), 0);
            m_items.emplace(row, id(rs, 0), id(rs, 1), id(rs, 2));
        }
    }

    Connection& m_db;
    const std::map<QString, QStringList>& m_questions;
    std::set<std::tuple<Held, long long, long long, long long>> m_items;
};

// Every question of the file must be one the bank holds, of the type the bank gives it: rows
// read under another type, or for a question the bank lacks, would be dropped or land in
// another question's place. The type in force for a question is the one its rows are read
// under: each "qtype" line of its block, and the type carried over from the block before while
// the block has given none of its own. Every row line must be one of that type's and name what
// the bank's question holds (an option, an item, a blank, a node, a sub-question, a command):
// the replay would drop a row the bank lacks, or keep one the question cannot show.
void checkAgainstBank(Connection& db, const Replay& r)
{
    // The file's questions go in as one bound list.
    QStringList ids;
    for (const Entry& e : r.entries)
        if (e.key == Key::Qid)
            ids << QString::number(e.number);
    std::map<int, QString> bankTypes;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT QId, QType FROM Questions WHERE QId IN (SELECT value FROM json_each(?))"),
             {QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')});
         !rs.Eof(); rs.MoveNext())
        bankTypes[rs.Fields(0).toInt()] = rs.Fields(1).toString();

    const auto refuse = [&] {
        return Unreadable(QStringLiteral("The result file %1 was saved against a different question bank and cannot be "
                                         "opened with this one.")
                              .arg(shownName(r.fileName)));
    };
    // Type codes compare exactly, as the replay and the grading compare them. A question the
    // bank lacks, or a type line in its place that gives another type, is another bank's; a type
    // that is not the bank's because the block's own line is missing or out of place is damage.
    const auto check = [&](int qid, const QString& type, const std::function<Unreadable()>& otherwise) {
        const auto it = bankTypes.find(qid);
        if (it == bankTypes.end())
            throw refuse();
        if (it->second != type)
            throw otherwise();
    };
    const Entry* question = nullptr;  // the "qid" line of the block being read
    const Entry* previous = nullptr;
    QString type;
    bool typed = false;        // the block has had a "qtype" line
    bool typeChecked = true;   // the type its rows are read under has been checked
    // The block's rows are read under the type carried over from the block before.
    const auto checkCarried = [&] {
        check(question->number, type, [&] {
            return damagedAt(r.fileName, question->line,
                             QStringLiteral("question %1 is not followed by its \"qtype\" line").arg(question->number));
        });
        typeChecked = true;
    };
    for (const Entry& e : r.entries) {
        if (e.key == Key::Qid) {
            if (!typeChecked)
                checkCarried();
            question = &e;
            typed = false;
            typeChecked = false;
        } else if (e.key == Key::QType) {
            type = e.text;
            check(question->number, type, [&] {
                if (previous == question)
                    return refuse();
                return damagedAt(r.fileName, e.line,
                                 typed ? QStringLiteral("question %1 has a second \"qtype\" line").arg(question->number)
                                       : QStringLiteral("the \"qtype\" line of question %1 comes after the question's rows")
                                             .arg(question->number));
            });
            typed = true;
            typeChecked = true;
        } else if (!typeChecked) {
            checkCarried();
        }
        previous = &e;
    }
    if (!typeChecked)
        checkCarried();

    // Every question now has the bank's type, so its items are read by that type.
    std::map<QString, QStringList> questions;
    for (const auto& [id, bankType] : bankTypes)
        questions[bankType] << QString::number(id);
    const BankItems items(db, questions);
    RowState state;
    for (const Entry& e : r.entries) {
        if (e.key != Key::Qid && e.key != Key::QType && !items.holds(state, e))
            throw refuse();
        state.take(e);
    }
}

}  // namespace

Replay parse(const QByteArray& content, const QString& fileName)
{
    const QString name = shownName(fileName);
    if (content.isEmpty())
        throw Unreadable(QStringLiteral("The result file %1 is empty.").arg(name));
    if (content.contains('\0'))
        throw Unreadable(QStringLiteral("The result file %1 is not a result file.").arg(name));
    // A result file ends every line with a carriage return and a line feed. A carriage return
    // alone (the line ends of another system) ends no line here: the lines would run together.
    for (qsizetype cr = content.indexOf('\r'); cr >= 0; cr = content.indexOf('\r', cr + 1))
        if (cr + 1 == content.size() || content[cr + 1] != '\n')
            throw damagedAt(fileName, (int)content.first(cr).count('\n') + 1,
                            QStringLiteral("the line ends in a carriage return without a line feed"));
    // Every line of a result file ends with a line break; a file that stops inside a line was
    // cut short, and what is missing cannot be known.
    if (!content.endsWith('\n'))
        throw Unreadable(QStringLiteral("The result file %1 is incomplete: its last line is cut off.").arg(name));
    // Read one way or the other, part of the file would come back as other characters than
    // were typed.
    if (int line = 0; ResultFile::textForm(content, &line) == ResultFile::TextForm::Mixed)
        throw Unreadable(QStringLiteral("The result file %1 is damaged at line %2: the line holds bytes that are not "
                                        "UTF-8 in a file of UTF-8 text.")
                             .arg(name, QString::number(line)));

    Replay r;
    r.entries.reserve((size_t)content.count('\n'));
    QString type;
    // A test asks each question once: a second block of one question would count it twice and
    // leave two sets of its rows behind.
    std::vector<bool> named(1 << 16, false);
    RepeatedRows rows;
    ResultFile::forEachLine(content, [&](const ResultFile::Line& line) {
        const auto damaged = [&](const QString& what) { return damagedAt(fileName, line.number, what); };
        if (!line.hasColon)
            throw damaged(QStringLiteral("\"%1\" has no value").arg(line.key));
        Entry e;
        e.key = keysByName().at(line.key);
        e.line = line.number;
        if (r.entries.empty() && e.key != Key::Qid)
            throw damaged(QStringLiteral("the file does not begin with a question"));
        switch (e.key) {
        case Key::Qid:
        case Key::AnsId:
        case Key::SelAnsId:
        case Key::AnsRand:
        case Key::SimSubQid:
        case Key::ScSubQid:
        case Key::LinkNodeId: {
            const std::optional<int> n = wholeNumber(line.value);
            if (!n)
                throw damaged(QStringLiteral("\"%1\" holds %2 where a whole number belongs").arg(line.key, quoted(line.value)));
            e.number = *n;
            if (e.key == Key::Qid) {
                if (named[(size_t)(e.number + 32768)])
                    throw damaged(QStringLiteral("question %1 is named a second time").arg(e.number));
                named[(size_t)(e.number + 32768)] = true;
                ++r.questions;
            }
            break;
        }
        case Key::Top:
        case Key::Left:
        case Key::Width:
        case Key::Height: {
            bool ok = false;
            if (line.value.size() <= kMaxNumberChars)
                e.real = line.value.toDouble(&ok);
            if (!ok || !std::isfinite(e.real))
                throw damaged(QStringLiteral("\"%1\" holds %2 where a number belongs").arg(line.key, quoted(line.value)));
            break;
        }
        case Key::AnsSel:
            // A fill-in blank keeps what was typed, colons included; every other type keeps the
            // number of the item or option chosen.
            if (isType(type, {qtype::kFillText, qtype::kFillPicture})) {
                e.text = line.raw.isNull() ? QStringLiteral("") : line.raw;
            } else {
                const std::optional<int> n = leadingNumber(line.value);
                if (!n)
                    throw damaged(QStringLiteral("\"anssel\" holds %1, a number out of range").arg(quoted(line.value)));
                e.number = *n;
            }
            break;
        case Key::QType:
            type = line.value;
            e.text = line.value;
            break;
        case Key::Name:
        case Key::Type:
        case Key::Path:
            e.text = line.value;
            break;
        }
        if (const QString again = rows.take(e, line.key); !again.isEmpty())
            throw damaged(QStringLiteral("question %1 names %2 a second time").arg(rows.qid()).arg(again));
        r.entries.push_back(std::move(e));
    });
    if (r.questions == 0)
        throw Unreadable(QStringLiteral("The result file %1 holds no question.").arg(name));
    r.fileName = fileName;
    return r;
}

Replay readResultFile(const QString& fileName)
{
    const QString path = ResultFile::filePath(fileName);
    if (!ResultFile::isPlainName(fileName) ||
        QFileInfo(path).absoluteDir() != QDir(ResultFile::resultsFolder()))
        throw Unreadable(QStringLiteral("The result's file name \"%1\" does not name a file in the results folder.").arg(fileName));
    const QString name = shownName(fileName);
    const rt::SafeFile::Folder folder(ResultFile::resultsFolder());
    rt::SafeFile::Read file = folder.read(QFileInfo(path).fileName(), kMaxFileBytes);
    switch (file.refusal) {
    case rt::SafeFile::Refusal::None:
        break;
    case rt::SafeFile::Refusal::Missing:
        throw Unreadable(QStringLiteral("The result file %1 is missing from the results folder.").arg(name));
    // A link leads to no result of this program's, wherever it points.
    case rt::SafeFile::Refusal::Link:
        if (folder.refusal() == rt::SafeFile::Refusal::Link)
            throw Unreadable(QStringLiteral("The results folder is a symbolic link, which the program does not follow; "
                                            "the result file %1 was not opened.")
                                 .arg(name));
        if (QFileInfo(path).isSymLink())
            throw Unreadable(
                QStringLiteral("The result file %1 is a symbolic link, which the program does not follow; it was not opened.")
                    .arg(name));
        throw Unreadable(QStringLiteral("The result file %1 is a hard link (the file has another name as well), which the "
                                        "program does not open.")
                             .arg(name));
    case rt::SafeFile::Refusal::NotAFile:
        throw Unreadable(QStringLiteral("The result file %1 is not a result file.").arg(name));
    case rt::SafeFile::Refusal::TooLarge:
        throw Unreadable(QStringLiteral("The result file %1 is larger than %2 MB, too large to be a result file.")
                             .arg(name)
                             .arg(kMaxFileBytes / (1024 * 1024)));
    case rt::SafeFile::Refusal::Unreadable:
        throw Unreadable(QStringLiteral("The result file %1 could not be read (%2).").arg(name, file.error));
    }
    const QByteArray content = std::move(file.content);
    return parse(content, fileName);
}

void replay(Connection& db, const Replay& r)
{
    checkAgainstBank(db, r);
    rt::Transaction unit(db);
    // The answer state of every question of the bank, not only those of the saved test: the
    // tables hold one test at a time. The scores are derived again below.
    static const char* const resets[] = {
        "DELETE * from QuestIds",
        "DELETE * from AnsIds",
        "DELETE * from AnsSelected",
        "UPDATE DragNDrop SET AnsRand  = 0,AnsSel = 0",
        "UPDATE dragdroptype SET AnsRnd  = 0,AnsSel = 0",
        "Update DragDropType1 set AnsRnd=0,AnsSel=0",
        "update FillNBlankType1 set AnsSel=null",
        "update FillNBlankType2 set AnsSel=null",
        "delete * from HsIconCoord",
        "delete * from TvwAnsSelected",
        "update Simulator_commands set CmdTyped=0",
        "update Testlet_ScAns set AnsSel=0",
        "update Simlet_Ans set AnsSel=0",
        "update Testlet_ScsubQus set score=0",
        "update Simlet_SubQus set Score=0",
    };
    for (const char* sql : resets)
        db.Execute(QString::fromLatin1(sql));

    // The state of the reading: every item keeps its value until a line of its own sets it.
    int qid = 0, ansId = 0, chosen = 0, shuffle = 0, simletSub = 0, testletSub = 0, node = 0;
    int questionPos = 0, optionPos = 0;
    QString type, markerName, markerType;
    // The fill-in questions of the file, by their table.
    std::vector<std::pair<int, QString>> questionTypes;
    double top = 0, left = 0, width = 0, height = 0;
    const auto is = [&](std::initializer_list<QLatin1String> types) { return isType(type, types); };

    for (const Entry& e : r.entries) {
        switch (e.key) {
        case Key::Qid:
            qid = e.number;
            ++questionPos;
            db.Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId) VALUES (?,?)"), {questionPos, qid});
            questionTypes.emplace_back(qid, type);
            break;
        case Key::QType:
            type = e.text;
            questionTypes.back().second = type;
            break;
        case Key::AnsId:
            ansId = e.number;
            ++optionPos;
            if (is({qtype::kSingle, qtype::kMultiple}))
                db.Execute(QStringLiteral("INSERT INTO AnsIds (Index,AnsId,Qid) VALUES (?,?,?)"), {optionPos, ansId, qid});
            else if (is({qtype::kRouterSim}))
                db.Execute(QStringLiteral("UPDATE Simulator_Commands SET CmdTyped  = 1 where QId = ? and Index = ? "),
                           {qid, ansId});
            break;
        case Key::SelAnsId:
            chosen = e.number;
            if (is({qtype::kSingle, qtype::kMultiple}))
                db.Execute(QStringLiteral("INSERT INTO AnsSelected (QId,Answer) VALUES (?,?)"), {qid, chosen});
            break;
        case Key::AnsRand:
            shuffle = e.number;
            if (is({qtype::kMatching}))
                db.Execute(QStringLiteral("UPDATE DragNDrop SET AnsRand = ? where QId = ? and Index = ? "), {shuffle, qid, ansId});
            else if (is({qtype::kDragText}))
                db.Execute(QStringLiteral("Update dragdroptype set AnsRnd=? where Qid=? and AnsSrNo = ?"), {shuffle, qid, ansId});
            else if (is({qtype::kDragPicture}))
                db.Execute(QStringLiteral("Update DragDropType1 set AnsRnd=? where Qid=? and AnsSrNo = ? and AnsCtlVisible = 1"),
                           {shuffle, qid, ansId});
            break;
        case Key::SimSubQid:
            simletSub = e.number;
            break;
        case Key::ScSubQid:
            testletSub = e.number;
            break;
        case Key::AnsSel:
            if (is({qtype::kMatching}))
                db.Execute(QStringLiteral("UPDATE DragNDrop SET AnsSel  = ? where QId = ? and Index = ? "), {e.number, qid, ansId});
            else if (is({qtype::kDragText}))
                db.Execute(QStringLiteral("UPDATE dragdroptype SET AnsSel  = ? where QId = ? and AnsSrNo = ?"),
                           {e.number, qid, ansId});
            else if (is({qtype::kDragPicture}))
                db.Execute(QStringLiteral("Update DragDropType1 set AnsSel=? where Qid = ? and AnsSrNo = ? and AnsCtlVisible = 1"),
                           {e.number, qid, ansId});
            else if (is({qtype::kFillText}))
                db.Execute(QStringLiteral("Update FillNBlankType1 set AnsSel = ? where Qid = ? and AnsSrNo = ? and AnsCtlVisible = 1"),
                           {e.text, qid, ansId});
            else if (is({qtype::kFillPicture}))
                db.Execute(QStringLiteral("Update FillNBlankType2 set AnsSel = ? where Qid = ? and AnsSrNo = ? and CtlVisible = 1"),
                           {e.text, qid, ansId});
            else if (is({qtype::kSimlet}))
                db.Execute(QStringLiteral("update Simlet_Ans set AnsSel=? where Qid=? and SubQid=? and AnsId=?"),
                           {e.number, qid, simletSub, ansId});
            else if (is({qtype::kTestlet}))
                db.Execute(QStringLiteral("update Testlet_ScAns set AnsSel=? where Qid=? and SubQid=? and AnsId=?"),
                           {e.number, qid, testletSub, ansId});
            break;
        case Key::LinkNodeId:
            node = e.number;
            if (is({qtype::kTree}))
                db.Execute(QStringLiteral("Insert into TvwansSelected(Qid,LinkNodeid,AnsId)values(?,?,?)"), {qid, node, ansId});
            break;
        case Key::Name:
            markerName = e.text;
            break;
        case Key::Type:
            markerType = e.text;
            break;
        case Key::Top:
            top = e.real;
            break;
        case Key::Left:
            left = e.real;
            break;
        case Key::Width:
            width = e.real;
            break;
        case Key::Height:
            height = e.real;
            break;
        case Key::Path:
            // The marker's row is complete with its picture: a block that stops before it
            // restores no marker.
            if (is({qtype::kHotspot}))
                db.Execute(QStringLiteral("insert into HsIconCoord(Ctlname,CtlType,CtlTop,CtlLeft,Ctlwidth,CtlHeight,Qid,CtlPath) "
                                          "values(?,?,?,?,?,?,?,?)"),
                           {markerName, markerType, top, left, width, height, qid, e.text});
            break;
        }
    }

    // A blank the file gives no text for reads as the unanswered blank the writer writes,
    // "anssel:" with nothing after it: an empty text, so that saving the result again and
    // reopening it gives the same tables.
    for (const auto& [question, questionType] : questionTypes) {
        if (isType(questionType, {qtype::kFillText}))
            db.Execute(QStringLiteral("Update FillNBlankType1 set AnsSel = '' where Qid = ? and AnsCtlVisible = 1 and "
                                      "AnsSel is null"),
                       {question});
        else if (isType(questionType, {qtype::kFillPicture}))
            db.Execute(QStringLiteral("Update FillNBlankType2 set AnsSel = '' where Qid = ? and CtlVisible = 1 and "
                                      "AnsSel is null"),
                       {question});
    }

    const QString scope = QStringLiteral("Qid IN (SELECT QId FROM QuestIds)");
    rescoreSubQuestions(db, QStringLiteral("SELECT Qid, SubQid, subqtype FROM Testlet_ScsubQus WHERE %1").arg(scope),
                        QStringLiteral("SELECT Qid, SubQid, AnsId, CorrectAns, AnsSel FROM Testlet_ScAns WHERE %1 "
                                       "ORDER BY Qid, SubQid, rowid")
                            .arg(scope),
                        QStringLiteral("update Testlet_ScsubQus set score=? where Qid=? and SubQid=?"), true);
    rescoreSubQuestions(db, QStringLiteral("SELECT Qid, SubQid, SQtype FROM Simlet_SubQus WHERE %1").arg(scope),
                        QStringLiteral("SELECT Qid, SubQid, AnsId, CorrectAns, AnsSel FROM Simlet_Ans WHERE %1 "
                                       "ORDER BY Qid, SubQid, rowid")
                            .arg(scope),
                        QStringLiteral("update Simlet_SubQus set Score=? where Qid=? and SubQid=?"), false);
    rejudgeMarkers(db);
    unit.commit();
}

}  // namespace SavedResult
