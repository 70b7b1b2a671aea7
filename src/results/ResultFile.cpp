#include "results/ResultFile.h"

#include "presenters/QuestionTypes.h"
#include "runtime/CodePage.h"
#include "runtime/RtError.h"
#include "runtime/SafeFile.h"
#include "shell/Module1State.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <array>
#include <functional>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include <unistd.h>

using rt::Connection;
using rt::Recordset;

namespace ResultFile {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// The longest user-name part of a result's name.
constexpr qsizetype kMaxSafeUserName = 150;

// The row lines of one type: the statement that reads every question's rows (the question id
// first, then one column per label), and the labels, blanks around the colon as stored.
// identity: how many of the first columns name the row within its question. A reopening takes
// a row named twice in one question for a damaged file, so each row is written once, at its
// first: a row the tables hold twice (an option offered twice, a choice, a placement made
// twice, a bank row listed twice) is one answer, and a question keeps one marker (0: the
// question's first row is its only one).
struct RowLines {
    const char* sql;
    std::vector<const char*> labels;
    int identity = 1;
};

// "%1" takes the condition that picks the questions of the test.
const std::map<QString, std::vector<RowLines>>& rowLinesByType()
{
    static const std::map<QString, std::vector<RowLines>> layouts = [] {
        const RowLines options{"SELECT Qid, AnsId FROM AnsIds WHERE %1 ORDER BY Qid, Index, rowid", {"ansid : "}};
        const RowLines chosen{"SELECT QId, Answer FROM AnsSelected WHERE %1 ORDER BY QId, rowid", {"selansid : "}};
        std::map<QString, std::vector<RowLines>> m;
        m[qtype::kSingle] = {options, chosen};
        m[qtype::kMultiple] = {options, chosen};
        m[qtype::kMatching] = {{"SELECT QId, Index, AnsRand, AnsSel FROM DragNDrop WHERE %1 ORDER BY QId, rowid",
            {"ansid : ", "ansrand : ", "anssel : "}}};
        m[qtype::kDragText] = {{"SELECT QId, AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE %1 AND AnsCtlVisible=1 ORDER BY QId, rowid",
            {"ansid : ", "ansrand : ", "anssel : "}}};
        m[qtype::kDragPicture] = {{"SELECT QId, AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE %1 AND AnsCtlVisible=1 ORDER BY QId, rowid",
            {"ansid:", "ansrand:", "anssel:"}}};
        m[qtype::kFillText] = {{"SELECT QId, AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE %1 AND AnsCtlVisible=1 ORDER BY QId, rowid",
            {"ansid:", "answer:", "anssel:"}}};
        m[qtype::kFillPicture] = {{"SELECT QId, AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE %1 AND CtlVisible=1 ORDER BY QId, rowid",
            {"ansid:", "answer:", "anssel:"}}};
        m[qtype::kHotspot] = {{"SELECT QId, CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord "
            "WHERE %1 ORDER BY QId, rowid",
            {"Name:", "Type:", "Top:", "Left:", "Width:", "Height:", "Path:"}, 0}};
        m[qtype::kTree] = {{"SELECT Qid, AnsId, LinkNodeid FROM TvwAnsSelected WHERE %1 ORDER BY Qid, rowid",
            {"ansid:", "linknodeid:"}, 2}};
        m[qtype::kTestlet] = {{"SELECT Qid, AnsId, SubQid, AnsSel FROM Testlet_ScAns WHERE %1 ORDER BY Qid, rowid",
            {"ansid:", "scsubqid:", "anssel:"}, 2}};
        m[qtype::kSimlet] = {{"SELECT Qid, AnsId, SubQid, AnsSel FROM Simlet_Ans WHERE %1 ORDER BY Qid, rowid",
            {"ansid:", "simsubqid:", "anssel:"}, 2}};
        m[qtype::kRouterSim] = {{"SELECT QId, Index FROM Simulator_commands WHERE %1 AND CmdTyped = 1 ORDER BY QId, Index",
            {"ansid : "}}};
        return m;
    }();
    return layouts;
}

// The keys of the reading rules, in the order they are tried.
const std::array<const char*, 16> kKeys = {"qid",   "qtype",    "ansid", "selansid", "ansrand", "simsubqid",
                                           "scsubqid", "anssel", "linknodeid", "Name", "Type", "Top",
                                           "Left",  "Width",    "Height", "Path"};

bool keptAsIs(QChar c) { return c != u'%' && c != u':' && c.unicode() >= 0x20 && c.unicode() != 0x7F; }

void appendEscaped(QString& out, const QString& piece)
{
    for (const char byte : piece.toUtf8())
        out += QStringLiteral("%%1").arg((uint)(unsigned char)byte, 2, 16, QLatin1Char('0')).toUpper();
}

// A number as plain decimal text: whole numbers without a point, others in the shortest form
// that reads back to the same value, never with an exponent.
QString plainNumber(double v)
{
    if (!std::isfinite(v))
        return QString::number(v);
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number((long long)v);
    std::array<char, 512> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

QString valueText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return plainNumber(v.toDouble());
    default:
        return escapeValue(v.toString());
    }
}

}  // namespace

QString resultsFolder() { return Module1::programFolder() + QStringLiteral("/results"); }

QString filePath(const QString& fileName) { return resultsFolder() + QLatin1Char('/') + fileName + QStringLiteral(".erf"); }

QString safeUserName(const QString& userName)
{
    QString out;
    bool onlyDots = !userName.isEmpty();
    for (const char byte : userName.toUtf8()) {
        const auto c = (unsigned char)byte;
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        if (c != '.')
            onlyDots = false;
        if (kept)
            out += QLatin1Char((char)c);
        else
            out += QStringLiteral("%%1").arg((uint)c, 2, 16, QLatin1Char('0')).toUpper();
    }
    // "." and ".." name folders, not files.
    if (onlyDots)
        out.replace(QLatin1Char('.'), QStringLiteral("%2E"));
    // A name every file system takes, with room for the date, the time, a number and the
    // extension: a longer one keeps its start and ends in a digest of the whole, so two names
    // that differ only past the cut still get files of their own.
    if (out.size() > kMaxSafeUserName) {
        const QByteArray digest = QCryptographicHash::hash(out.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        qsizetype cut = kMaxSafeUserName - 1 - digest.size();
        // Never in the middle of a "%" and its two digits.
        if (out[cut - 1] == QLatin1Char('%'))
            cut -= 1;
        else if (out[cut - 2] == QLatin1Char('%'))
            cut -= 2;
        out = out.left(cut) + QLatin1Char('~') + QString::fromLatin1(digest);
    }
    return out;
}

QString baseName(const QString& userName, const QDate& date, const QTime& time)
{
    return safeUserName(userName) + QLatin1Char('_') + date.toString(QStringLiteral("M/d/yy")).remove(QLatin1Char('/')) +
           QLatin1Char('_') + time.toString(QStringLiteral("HHmm"));
}

QString escapeValue(const QString& value)
{
    // Blanks at either end would be trimmed away by the reader; inside they are kept as they are.
    qsizetype first = 0, last = value.size();
    while (first < last && value[first].isSpace())
        ++first;
    while (last > first && value[last - 1].isSpace())
        --last;
    QString out;
    out.reserve(value.size());
    appendEscaped(out, value.left(first));
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = value[i];
        if (keptAsIs(c)) {
            out += c;
        } else if (c.isHighSurrogate() && i + 1 < last) {
            out += c;
            out += value[++i];
        } else {
            appendEscaped(out, QString(c));
        }
    }
    appendEscaped(out, value.mid(last));
    return out;
}

QString unescapeValue(const QString& value)
{
    if (!value.contains(QLatin1Char('%')))
        return value;
    QByteArray bytes;
    const QByteArray in = value.toUtf8();
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size() && std::isxdigit((unsigned char)in[i + 1]) &&
            std::isxdigit((unsigned char)in[i + 2])) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += (char)byte;
                i += 2;
                continue;
            }
        }
        bytes += in[i];
    }
    return QString::fromUtf8(bytes);
}

QByteArray compose(Connection& db, bool adaptive)
{
    struct Question {
        QString qid;
        QString qtype;
        int id = 0;
    };
    std::vector<Question> list;
    std::set<QString> types;
    // One block per question, at its first place, however often the list names it.
    std::set<int> listed;
    const QString listSql =
        adaptive ? QStringLiteral("SELECT [QuestIds].[QId],[Questions].[QType] FROM QuestIds INNER JOIN Questions ON "
                                  "[QuestIds].[QId]=[Questions].[QId] where [QuestIds].[Attempted] = 1 ORDER BY "
                                  "[QuestIds].[ExamQIdsOrder]")
                 : QStringLiteral("SELECT [QuestIds].[QId],[Questions].[QType] FROM QuestIds INNER JOIN Questions ON "
                                  "[QuestIds].[QId]=[Questions].[QId] ORDER BY [QuestIds].[Index]");
    for (Recordset rs = db.OpenRecordset(listSql); !rs.Eof(); rs.MoveNext()) {
        Question q;
        q.qid = valueText(rs.Fields(0).Value());
        q.id = rs.Fields(0).toInt();
        q.qtype = rs.Fields(1).toString();
        if (!listed.insert(q.id).second)
            continue;
        types.insert(q.qtype);
        list.push_back(q);
    }

    // The row lines of every question of the test, read once per statement (S and M share
    // theirs), by statement and question id.
    std::map<std::pair<QString, int>, QByteArray> lines;
    std::map<std::pair<QString, int>, std::set<QStringList>> written;
    std::set<QString> done;
    const QString scope = QStringLiteral("QId IN (SELECT QId FROM QuestIds)");
    for (const QString& type : types) {
        const auto layouts = rowLinesByType().find(type);
        if (layouts == rowLinesByType().end())
            continue;
        for (const RowLines& layout : layouts->second) {
            const QString sql = QString::fromLatin1(layout.sql);
            if (!done.insert(sql).second)
                continue;
            for (Recordset rs = db.OpenRecordset(sql.arg(scope)); !rs.Eof(); rs.MoveNext()) {
                const std::pair<QString, int> key{sql, rs.Fields(0).toInt()};
                QStringList values;
                for (size_t i = 0; i < layout.labels.size(); ++i)
                    values << valueText(rs.Fields((int)i + 1).Value());
                if (!written[key].insert(values.mid(0, layout.identity)).second)
                    continue;
                QByteArray& row = lines[key];
                for (size_t i = 0; i < layout.labels.size(); ++i) {
                    row += layout.labels[i];
                    row += values[(qsizetype)i].toUtf8();
                    row += kCrLf;
                }
            }
        }
    }

    QByteArray file;
    for (const Question& q : list) {
        file += "qid : " + q.qid.toUtf8() + kCrLf;
        file += "qtype : " + escapeValue(q.qtype).toUtf8() + kCrLf;
        const auto layouts = rowLinesByType().find(q.qtype);
        if (layouts == rowLinesByType().end())
            continue;
        for (const RowLines& layout : layouts->second) {
            const auto found = lines.find({QString::fromLatin1(layout.sql), q.id});
            if (found != lines.end())
                file += found->second;
        }
    }
    return file;
}

bool isPlainName(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    for (const QChar c : fileName)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

namespace {

// The length of the well-formed UTF-8 sequence of more than one byte that starts at i (the
// shortest form, no surrogate, nothing past U+10FFFF), or 0 when none starts there.
qsizetype utf8SequenceAt(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < bytes.size() ? (unsigned char)bytes[k] : 0u; };
    const auto within = [](unsigned c, unsigned low, unsigned high) { return c >= low && c <= high; };
    const unsigned lead = at(i), second = at(i + 1);
    qsizetype length = 0;
    bool secondFits = false;
    if (within(lead, 0xC2, 0xDF)) {
        length = 2;
        secondFits = within(second, 0x80, 0xBF);
    } else if (within(lead, 0xE0, 0xEF)) {
        length = 3;
        secondFits = lead == 0xE0 ? within(second, 0xA0, 0xBF) : lead == 0xED ? within(second, 0x80, 0x9F)
                                                                               : within(second, 0x80, 0xBF);
    } else if (within(lead, 0xF0, 0xF4)) {
        length = 4;
        secondFits = lead == 0xF0 ? within(second, 0x90, 0xBF) : lead == 0xF4 ? within(second, 0x80, 0x8F)
                                                                               : within(second, 0x80, 0xBF);
    }
    if (!secondFits)
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if (!within(at(i + k), 0x80, 0xBF))
            return 0;
    return length;
}

}  // namespace

TextForm textForm(const QByteArray& content, int* firstBadLine)
{
    bool sequences = false;
    qsizetype firstBad = -1;
    for (qsizetype i = 0; i < content.size();) {
        if ((unsigned char)content[i] < 0x80) {
            ++i;
        } else if (const qsizetype length = utf8SequenceAt(content, i)) {
            sequences = true;
            i += length;
        } else {
            if (firstBad < 0)
                firstBad = i;
            ++i;
        }
        if (sequences && firstBad >= 0)
            break;
    }
    if (firstBad < 0)
        return TextForm::Utf8;
    if (!sequences)
        return TextForm::SingleByte;
    if (firstBadLine)
        *firstBadLine = (int)content.first(firstBad).count('\n') + 1;
    return TextForm::Mixed;
}

void forEachLine(const QByteArray& content, const std::function<void(const Line&)>& visit)
{
    const bool utf8 = textForm(content) == TextForm::Utf8;
    Line out;
    int number = 0;
    // Line by line, each decoded alone and its value taken out of it in place: a damaged line
    // can be as long as the file, and every copy of it made afresh costs as much as reading it.
    // A line break is the same byte in either form and never inside a character.
    for (qsizetype start = 0; start <= content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        const QByteArrayView bytes(content.constData() + start, end - start);
        start = end + 1;
        ++number;
        QString line;
        if (utf8) {
            // A byte-order mark at the start is no part of the first line; on a later line it is
            // a character of that line, as it is in the text as a whole.
            QStringDecoder decoder(QStringConverter::Utf8, number == 1 ? QStringConverter::Flag::Stateless
                                                                       : QStringConverter::Flag::Stateless |
                                                                             QStringConverter::Flag::ConvertInitialBom);
            line = decoder.decode(bytes);
        } else {
            // Files of older releases: the platform's single-byte code page.
            line = rt::CodePage::fromWindows1252(bytes);
        }
        line = std::move(line).trimmed();
        const char* key = nullptr;
        for (const char* k : kKeys)
            if (line.startsWith(QLatin1String(k))) {
                key = k;
                break;
            }
        if (!key)
            continue;
        out.key = QLatin1String(key);
        out.number = number;
        const qsizetype colon = line.indexOf(u':');
        out.hasColon = colon >= 0;
        out.value.clear();
        out.raw.clear();
        if (colon >= 0) {
            const qsizetype next = line.indexOf(u':', colon + 1);
            if (next >= 0)
                out.value = unescapeValue(QStringView(line).sliced(colon + 1, next - colon - 1).trimmed().toString());
            line.remove(0, colon + 1);
            out.raw = unescapeValue(std::move(line).trimmed());
            if (next < 0)
                out.value = out.raw;
        }
        visit(out);
    }
}

std::vector<Line> readLines(const QByteArray& content)
{
    std::vector<Line> lines;
    forEachLine(content, [&](const Line& line) { lines.push_back(line); });
    return lines;
}

std::vector<Block> parse(const QByteArray& content)
{
    std::vector<Block> blocks;
    forEachLine(content, [&](const Line& line) {
        if (line.key == QLatin1String("qid"))
            blocks.push_back(Block{line.value, QString(), {}});
        else if (blocks.empty())
            return;  // a row line before any question belongs to none
        else if (line.key == QLatin1String("qtype"))
            blocks.back().qtype = line.value;
        else
            blocks.back().lines.push_back(line);
    });
    return blocks;
}

void writeFile(const rt::SafeFile::Folder& folder, const QString& name, const QByteArray& content)
{
    using rt::SafeFile::Refusal;
    // A link would carry the file out of its folder, or replace whatever it points to: results
    // are written only into a real folder and never through a link.
    if (folder.refusal() != Refusal::None)
        throw rt::RtError(rt::err::PathNotFound,
                          QStringLiteral("The results folder %1 is a link or no folder; nothing was saved.").arg(folder.path()));
    if (folder.writable(name) != Refusal::None)
        throw rt::RtError(rt::err::PathNotFound,
                          QStringLiteral("%1 is a link or no file; it was left as it is and nothing was saved.")
                              .arg(folder.pathOf(name)));
    // Complete or absent: a scratch file in the same folder, renamed over the name.
    folder.write(name, content);
}

}  // namespace ResultFile
