#include "results/SavedResult.h"

#include "presenters/QuestionTypes.h"
#include "results/ResultFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <map>
#include <optional>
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

// Ids and counts of the file are 16-bit whole numbers, written in decimal digits.
std::optional<int> wholeNumber(const QString& text)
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
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return (int)v;
}

// The leading number of a choice's value, 0 when the text starts with none ("12x" is 12).
std::optional<int> leadingNumber(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() <= 0x7F)
        ++end;
    if (end == digits)
        return 0;
    return wholeNumber(text.left(end));
}

bool isType(const QString& type, std::initializer_list<QLatin1String> types)
{
    for (QLatin1String t : types)
        if (type == t)
            return true;
    return false;
}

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

// Every question of the file must be one the bank holds, of the type the bank gives it: rows
// read under another type, or for a question the bank lacks, would be dropped or land in
// another question's place. The type in force for a question is the one its rows are read
// under: each "qtype" line of its block, and the type carried over from the block before while
// the block has given none of its own.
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
    // Type codes compare exactly, as the replay and the grading compare them.
    const auto check = [&](int qid, const QString& type) {
        const auto it = bankTypes.find(qid);
        if (it == bankTypes.end() || it->second != type)
            throw refuse();
    };
    int qid = 0;
    QString type;
    bool typeChecked = true;
    for (const Entry& e : r.entries) {
        if (e.key == Key::Qid) {
            if (!typeChecked)
                check(qid, type);
            qid = e.number;
            typeChecked = false;
        } else if (e.key == Key::QType) {
            type = e.text;
            check(qid, type);
            typeChecked = true;
        } else if (!typeChecked) {
            check(qid, type);
            typeChecked = true;
        }
    }
    if (!typeChecked)
        check(qid, type);
}

}  // namespace

Replay parse(const QByteArray& content, const QString& fileName)
{
    const QString name = shownName(fileName);
    if (content.isEmpty())
        throw Unreadable(QStringLiteral("The result file %1 is empty.").arg(name));
    if (content.contains('\0'))
        throw Unreadable(QStringLiteral("The result file %1 is not a result file.").arg(name));
    // Every line of a result file ends with a line break; a file that stops inside a line was
    // cut short, and what is missing cannot be known.
    if (!content.endsWith('\n'))
        throw Unreadable(QStringLiteral("The result file %1 is incomplete: its last line is cut off.").arg(name));

    Replay r;
    r.entries.reserve((size_t)content.count('\n'));
    QString type;
    // A test asks each question once: a second block of one question would count it twice and
    // leave two sets of its rows behind.
    std::vector<bool> named(1 << 16, false);
    ResultFile::forEachLine(content, [&](const ResultFile::Line& line) {
        const auto damaged = [&](const QString& what) {
            return Unreadable(QStringLiteral("The result file %1 is damaged at line %2: %3.").arg(name).arg(line.number).arg(what));
        };
        if (!line.hasColon)
            throw damaged(QStringLiteral("\"%1\" has no value").arg(line.key));
        Entry e;
        e.key = keysByName().at(line.key);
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
                throw damaged(QStringLiteral("\"%1\" holds \"%2\" where a whole number belongs").arg(line.key, line.value));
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
            e.real = line.value.toDouble(&ok);
            if (!ok || !std::isfinite(e.real))
                throw damaged(QStringLiteral("\"%1\" holds \"%2\" where a number belongs").arg(line.key, line.value));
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
                    throw damaged(QStringLiteral("\"anssel\" holds \"%1\", a number out of range").arg(line.value));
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
    rt::SafeFile::Read file = rt::SafeFile::read(path, kMaxFileBytes);
    switch (file.refusal) {
    case rt::SafeFile::Refusal::None:
        break;
    // A link leads to no result of this program's, wherever it points.
    case rt::SafeFile::Refusal::Missing:
    case rt::SafeFile::Refusal::Link:
        throw Unreadable(QStringLiteral("The result file %1 is missing from the results folder.").arg(name));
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
    double top = 0, left = 0, width = 0, height = 0;
    const auto is = [&](std::initializer_list<QLatin1String> types) { return isType(type, types); };

    for (const Entry& e : r.entries) {
        switch (e.key) {
        case Key::Qid:
            qid = e.number;
            ++questionPos;
            db.Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId) VALUES (?,?)"), {questionPos, qid});
            break;
        case Key::QType:
            type = e.text;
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
