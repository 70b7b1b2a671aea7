#include "exam/RouterSim.h"

#include "presenters/QuestionBasics.h"
#include "runtime/Clock.h"
#include "runtime/CodePage.h"
#include "runtime/SafeFile.h"
#include "shell/Module1State.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using rt::Connection;
using rt::Recordset;
using presenters::trimBlanks;
using rt::RtError;

namespace RouterSim {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNA = QStringLiteral("NA");

QString textOf(const rt::Field& f) { return f.IsNull() ? QString() : f.toString(); }
QString valueOrEmpty(const QString& v) { return v == kNA ? QString() : v; }

// A line with the place of its text and of its line break in the whole text.
struct LineSpan {
    int start;    // first character
    int textEnd;  // one past its last character, before the line break
    int end;      // one past the line break (== textEnd for a last line without one)
};

std::vector<LineSpan> lineSpans(const QString& text)
{
    std::vector<LineSpan> spans;
    const int n = (int)text.size();
    int start = 0;
    while (start < n) {
        int i = start;
        while (i < n && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        int end = i;
        if (end < n) {
            end += (text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? 2 : 1;
        }
        spans.push_back({start, i, end});
        start = end;
    }
    return spans;
}

// What a read of one of the simulation's files gave: its bytes; nothing when it is not there; an
// RtError naming it when it is a link, no regular file or larger than any real one.
std::optional<QByteArray> contentOf(rt::SafeFile::Read r, const QString& path, qint64 maxBytes)
{
    switch (r.refusal) {
    case rt::SafeFile::Refusal::None:
        return std::move(r.content);
    case rt::SafeFile::Refusal::Missing:
        return std::nullopt;
    case rt::SafeFile::Refusal::Unreadable:
        throw RtError(rt::err::PathNotFound, QStringLiteral("The file %1 could not be read (%2).").arg(path, r.error));
    default:
        throw RtError(rt::err::PathNotFound, rt::SafeFile::refusalText(r.refusal, path, maxBytes));
    }
}

std::optional<QByteArray> readOwnFile(const QString& path)
{
    return contentOf(rt::SafeFile::read(path, rt::SafeFile::kMaxOwnFileBytes), path, rt::SafeFile::kMaxOwnFileBytes);
}

// A result file holds no more than the console ever writes into one; a larger one was put there
// by something else and is not read.
std::optional<QByteArray> readResultFile(const rt::SafeFile::Folder& folder, const QString& fileName)
{
    return contentOf(folder.read(fileName, kMaxResultFileBytes), folder.pathOf(fileName), kMaxResultFileBytes);
}

// The file name in the result folder of a stored name; empty for a name that is no result name.
QString resultFileName(const QString& name)
{
    return isResultName(name) ? name + QStringLiteral(".txt") : QString();
}

// The folder of result files belongs to the installation; one that went missing is made again.
void makeResultFolderIfMissing()
{
    if (rt::SafeFile::lookAt(resultFolder()) == rt::SafeFile::Refusal::Missing)
        QDir().mkpath(resultFolder());
}

// ---------------------------------------------------------------- the transcript's escaping

const QRegularExpression& markerLike()
{
    static const QRegularExpression re(QStringLiteral("\\A\\\\*(\\[QID : -?[0-9]+\\]|\\[EOQ\\])\\z"));
    return re;
}

// A field that holds a line break (or begins like such a line) is written on one line after "\%",
// its "%", carriage returns and line feeds as "%25", "%0D" and "%0A". Every other line is written
// as transcripts always were: as it stands, or with one more "\" when it reads like a marker.
const QString kEncodedLead = QStringLiteral("\\%");

QString escapeLine(const QString& line)
{
    if (line.contains(u'\r') || line.contains(u'\n') || line.startsWith(kEncodedLead)) {
        QString out = kEncodedLead;
        out.reserve(line.size() + 8);
        for (const QChar c : line) {
            if (c == u'%')
                out += QStringLiteral("%25");
            else if (c == u'\r')
                out += QStringLiteral("%0D");
            else if (c == u'\n')
                out += QStringLiteral("%0A");
            else
                out += c;
        }
        return out;
    }
    return markerLike().match(line).hasMatch() ? QStringLiteral("\\") + line : line;
}

// The inverse. A line after "\%" whose every "%" is one of the three codes is such a field; any
// other line (a line of an older transcript among them) reads by the marker rule alone.
QString unescapeLine(const QString& line)
{
    if (line.startsWith(kEncodedLead)) {
        QString out;
        out.reserve(line.size());
        bool encoded = true;
        for (qsizetype i = kEncodedLead.size(); i < line.size() && encoded; ++i) {
            if (line[i] != u'%') {
                out += line[i];
                continue;
            }
            const QString code = line.mid(i + 1, 2).toUpper();
            if (code == QLatin1String("25"))
                out += u'%';
            else if (code == QLatin1String("0D"))
                out += u'\r';
            else if (code == QLatin1String("0A"))
                out += u'\n';
            else
                encoded = false;
            i += 2;
        }
        if (encoded)
            return out;
        return line;
    }
    return line.startsWith(u'\\') && markerLike().match(line).hasMatch() ? line.mid(1) : line;
}

// Where the question's block stands in the transcript's text: from its marker line to the end of
// its "[EOQ]" line (or to the end of the text), and what it holds.
struct FoundBlock {
    int start = 0, end = 0;
    TranscriptBlock block;
};

std::optional<FoundBlock> locateBlock(const QString& text, int qid)
{
    const QString marker = transcriptMarker(qid);
    const std::vector<LineSpan> spans = lineSpans(text);
    auto lineAt = [&](size_t k) { return text.mid(spans[k].start, spans[k].textEnd - spans[k].start); };
    for (size_t i = 0; i < spans.size(); ++i) {
        if (lineAt(i) != marker)
            continue;
        FoundBlock found;
        found.start = spans[i].start;
        found.end = (int)text.size();
        QStringList console;
        size_t k = i + 1;
        for (int field = 0; k < spans.size(); ++k) {
            const QString line = lineAt(k);
            if (line == endOfBlockMarker()) {
                found.end = spans[k].end;
                break;
            }
            const QString plain = unescapeLine(line);
            if (field == 0)
                found.block.devName = plain;
            else if (field == 1)
                found.block.prompt = plain;
            else
                console << plain;
            ++field;
        }
        found.block.console = console.join(kCrLf);
        return found;
    }
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- text files

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return rt::CodePage::fromWindows1252(bytes);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    for (const LineSpan& s : lineSpans(text))
        lines << text.mid(s.start, s.textEnd - s.start);
    return lines;
}

// ---------------------------------------------------------------- result files

QString resultFolder() { return Module1::programFolder() + QStringLiteral("/Simures"); }

bool isResultName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("\\A-?[0-9]+\\z"));
    return re.match(name).hasMatch();
}

QString resultFilePath(const QString& name)
{
    const QString fileName = resultFileName(name);
    return fileName.isEmpty() ? QString() : resultFolder() + QLatin1Char('/') + fileName;
}

QString zerotoNine()
{
    // The whole number nearest to r times 862150000, halves to even, taken modulo 10.
    const double scaled = std::nearbyint(rt::Random::Rnd() * 862150000.0);
    const long long digit = (long long)std::fmod(scaled, 10.0);
    return QString(QChar(u'0' + (int)digit));
}

QString CreateRandNum()
{
    rt::Random::Randomize();
    const QString first = zerotoNine();
    return first + zerotoNine();
}

QString expectedCommand(const QString& command, const QStringList& values)
{
    const int lt = (int)command.indexOf(u'<');
    if (lt < 0)
        return command;
    QStringList four;
    for (int i = 0; i < 4; ++i)
        four << (i < values.size() ? valueOrEmpty(values[i]) : QString());
    return command.left(lt) + four.join(u' ');
}

bool lineShowsCommand(const QString& line, const QString& promptText, const QString& expected)
{
    if (line.isEmpty() || promptText.isEmpty())
        return false;
    const int at = (int)line.indexOf(promptText);
    if (at < 0)
        return false;
    const int from = at + (int)promptText.size();
    const int next = (int)line.indexOf(promptText, from);
    const QString typed = trimBlanks(line.mid(from, next < 0 ? -1 : next - from));
    if (typed.isEmpty())
        return false;
    const QStringList typedWords = typed.split(u' ');
    const QStringList expectedWords = trimBlanks(expected).split(u' ');
    if (typedWords.size() != expectedWords.size())
        return false;
    for (int i = 0; i < typedWords.size(); ++i) {
        // An empty typed word lies inside every word but an empty one, which nothing matches.
        const QString want = expectedWords[i].toUpper();
        if (want.isEmpty() || !want.contains(trimBlanks(typedWords[i]).toUpper()))
            return false;
    }
    return true;
}

std::optional<QString> storedResultName(Connection& db, int qid)
{
    Recordset rs =
        db.OpenRecordset(QStringLiteral("select Simuresfilename from Simulator_Confpath where Qid=? ORDER BY rowid"), {qid});
    std::optional<QString> name;
    if (!rs.Eof())
        name = textOf(rs["Simuresfilename"]);
    rs.Close();
    return name;
}

void checkforcmdtyped(Connection& db, int qid)
{
    // A question without a file, or whose file has gone, shows no command typed.
    const QString fileName = resultFileName(storedResultName(db, qid).value_or(QString()));
    if (fileName.isEmpty())
        return;
    const std::optional<QByteArray> content = readResultFile(rt::SafeFile::Folder(resultFolder()), fileName);
    if (!content)
        return;
    const QStringList lines = splitLines(decodeText(*content));

    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT [Index],Command,CmdPmt,DevName,Response,ResPmt FROM Simulator_commands WHERE QId = ? "
                       "and Command<>'NA' ORDER BY rowid"),
        {qid});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant index = rs["Index"].Value();
        const QString command = textOf(rs["Command"]);
        QStringList values;
        if (command.contains(u'<')) {
            Recordset vals = db.OpenRecordset(
                QStringLiteral("select CmdVal1,CmdVal2,CmdVal3,CmdVal4 from Simulator_commands where Qid=? and [Index]=?"),
                {qid, index});
            if (!vals.Eof())
                for (int i = 0; i < 4; ++i)
                    values << textOf(vals.Fields(i));
            vals.Close();
        }
        const QString expected = expectedCommand(command, values);
        const QString promptText = textOf(rs["DevName"]) + textOf(rs["CmdPmt"]);
        for (const QString& line : lines) {
            if (!lineShowsCommand(line, promptText, expected))
                continue;
            db.Execute(QStringLiteral("update Simulator_commands set CmdTyped =true where [Index]=? and Qid =?"), {index, qid});
            break;
        }
    }
    rs.Close();
}

ResultFileOutcome saverestofile(Connection& db, int qid)
{
    using rt::SafeFile::Refusal;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("select Simuresfilename from Simulator_Confpath where Qid=? and Simuresfilename<>null"), {qid});
    const bool stored = !rs.Eof();
    rs.Close();
    ResultFileOutcome outcome = ResultFileOutcome::Stored;
    if (!stored) {
        // Without its row the name could not be kept, and a file nobody can find would never be
        // deleted by the next test: nothing is made.
        Recordset row = db.OpenRecordset(QStringLiteral("select Qid from Simulator_Confpath where Qid=?"), {qid});
        const bool hasRow = !row.Eof();
        row.Close();
        if (!hasRow)
            return ResultFileOutcome::NoRow;
        const QString name = QString::number(qid) + CreateRandNum();
        const QString fileName = resultFileName(name);
        makeResultFolderIfMissing();
        const rt::SafeFile::Folder folder(resultFolder());
        const QString path = folder.pathOf(fileName);
        // Only a regular file of that name in the real folder could be the question's file; a link
        // (wherever it leads, also as a second name) or anything else there is refused, and no
        // name is stored.
        const Refusal there = folder.lookAt(fileName);
        if (there != Refusal::None && there != Refusal::Missing)
            throw RtError(rt::err::PathNotFound,
                          rt::SafeFile::refusalText(there, folder.refusal() == Refusal::Link ? resultFolder() : path) +
                              QStringLiteral(" No result file was made."));
        if (there == Refusal::None) {
            // No row names this file (the question's own name would be stored): a run stopped
            // before it stored the name left it, and it is nobody's answer. It goes, and the
            // question's file is made afresh under the name.
            outcome = ResultFileOutcome::AlreadyThere;
            const rt::SafeFile::Removal gone = folder.remove(fileName);
            if (gone.refusal != Refusal::None && gone.refusal != Refusal::Missing)
                throw RtError(rt::err::PathNotFound,
                              rt::SafeFile::removalText(gone, path) + QStringLiteral(" No result file was made."));
        }
        // The name is stored before a file is made under it, so a run stopped in between leaves a
        // name whose file is missing (nothing typed), never a file that no row names.
        db.Execute(QStringLiteral("update Simulator_Confpath set Simuresfilename=? where Qid=?"), {name, qid});
        // Whatever was put at the name since the look is replaced, never read.
        if (!folder.createNew(fileName, QByteArrayLiteral("\r\n")))
            folder.write(fileName, QByteArrayLiteral("\r\n"));
    }
    checkforcmdtyped(db, qid);
    return outcome;
}

QStringList resultFileLines(const QString& name)
{
    const QString fileName = resultFileName(name);
    if (fileName.isEmpty())
        return {};
    const std::optional<QByteArray> content = readResultFile(rt::SafeFile::Folder(resultFolder()), fileName);
    return content ? splitLines(decodeText(*content)) : QStringList();
}

QString disptextfilecontent(const QString& name)
{
    QString text;
    for (const QString& line : resultFileLines(name))
        text += kCrLf + line;
    return text;
}

QString ShSimuAns(Connection& db, int qid, bool savedView)
{
    QString text = QStringLiteral("Commands");
    Recordset rs = db.OpenRecordset(
        savedView ? QStringLiteral("SELECT Index,Command,CmdPmt,DevName,Response FROM Simulator_commands WHERE QId = ? "
                                   "and Command<>'NA' and CmdTyped = 1 ORDER BY Index  ")
                  : QStringLiteral("SELECT Index,Command,CmdPmt,DevName,Response FROM Simulator_commands WHERE QId = ? "
                                   "and Command<>'NA' ORDER BY Index  "),
        {qid});
    for (; !rs.Eof(); rs.MoveNext()) {
        text += kCrLf + textOf(rs["DevName"]) + textOf(rs["CmdPmt"]);
        bool placeholder = false;
        for (const QString& word : textOf(rs["Command"]).split(u' ')) {
            if (word.startsWith(u'<'))
                placeholder = true;
            else
                text += word + u' ';
        }
        // The values follow all the plain words, wherever their placeholders stood.
        if (placeholder) {
            Recordset vals = db.OpenRecordset(
                QStringLiteral("SELECT CmdVal1,CmdVal2,CmdVal3,CmdVal4 FROM Simulator_commands WHERE Index = ? and Qid=?"),
                {rs["Index"].Value(), qid});
            QStringList four;
            for (int i = 0; i < 4; ++i)
                four << (vals.Eof() ? QString() : valueOrEmpty(textOf(vals.Fields(i))));
            vals.Close();
            text += four.join(u' ');
        }
        const QString response = textOf(rs["Response"]);
        if (response != kNA)
            text += kCrLf + response;
    }
    rs.Close();
    return text;
}

void clearTypedCommands(Connection& db, int qid)
{
    db.Execute(QStringLiteral("update Simulator_commands set CmdTyped=false where Qid=?"), {qid});
}

QString removeResultFile(Connection& db, int qid)
{
    using rt::SafeFile::Refusal;
    const QString fileName = resultFileName(storedResultName(db, qid).value_or(QString()));
    QString left;
    if (!fileName.isEmpty()) {
        // The file goes before its name: a run stopped in between leaves a name whose file is
        // missing, never a file that no row names.
        const rt::SafeFile::Folder folder(resultFolder());
        left = folder.refusal() == Refusal::Link
                   ? rt::SafeFile::refusalText(Refusal::Link, resultFolder())
                   : rt::SafeFile::removalText(folder.remove(fileName), folder.pathOf(fileName));
    }
    db.Execute(QStringLiteral("update Simulator_Confpath set Simuresfilename = null where Qid=?"), {qid});
    return left;
}

void markAllTyped(Connection& db, int qid)
{
    db.Execute(QStringLiteral("update Simulator_commands set CmdTyped =true where Qid =?"), {qid});
}

// ---------------------------------------------------------------- the answering console

std::vector<ConsoleStep> consoleSteps(Connection& db, int qid)
{
    std::vector<ConsoleStep> steps;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT [Index],Command,CmdPmt,DevName,Response,ResPmt,CmdVal1,CmdVal2,CmdVal3,CmdVal4 "
                       "FROM Simulator_commands WHERE QId = ? and Command<>'NA' ORDER BY [Index]"),
        {qid});
    for (; !rs.Eof(); rs.MoveNext()) {
        ConsoleStep step;
        const QString device = textOf(rs["DevName"]);
        step.promptText = device + textOf(rs["CmdPmt"]);
        QStringList values;
        for (int i = 1; i <= 4; ++i)
            values << textOf(rs[QStringLiteral("CmdVal%1").arg(i)]);
        step.expected = expectedCommand(textOf(rs["Command"]), values);
        step.response = rs["Response"].IsNull() ? kNA : textOf(rs["Response"]);
        const QString after = textOf(rs["ResPmt"]);
        if (!after.isEmpty() && after != kNA)
            step.afterPrompt = device + after;
        steps.push_back(step);
    }
    rs.Close();
    return steps;
}

AnswerConsole::AnswerConsole(std::vector<ConsoleStep> steps) : m_steps(std::move(steps)) {}

QString AnswerConsole::prompt() const
{
    if (m_at < m_steps.size())
        return m_steps[m_at].promptText;
    if (m_steps.empty())
        return QStringLiteral(">");
    const ConsoleStep& last = m_steps.back();
    return last.afterPrompt.isEmpty() ? last.promptText : last.afterPrompt;
}

namespace {
// A response as console lines: its line breaks, of whatever kind, as CR LF.
QString responseLines(const QString& response)
{
    QString text = response;
    text.replace(kCrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(u'\n', kCrLf);
}
}  // namespace

bool AnswerConsole::take(const QString& command, QString* response)
{
    if (m_at >= m_steps.size())
        return false;
    const ConsoleStep& step = m_steps[m_at];
    if (!lineShowsCommand(step.promptText + command, step.promptText, step.expected))
        return false;
    if (response)
        *response = step.response == kNA ? QString() : responseLines(step.response);
    ++m_at;
    return true;
}

QString AnswerConsole::replay(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        shown << line;
        if (m_at < m_steps.size() && lineShowsCommand(line, m_steps[m_at].promptText, m_steps[m_at].expected)) {
            const QString response = m_steps[m_at].response;
            ++m_at;
            // As take() shows it: an empty response adds no line.
            if (response != kNA && !response.isEmpty())
                shown << responseLines(response);
        }
    }
    return shown.join(kCrLf);
}

QString consoleLine(const QString& typed)
{
    QString plain;
    plain.reserve(std::min<qsizetype>(typed.size(), kMaxCommandChars));
    for (const QChar c : typed) {
        if (plain.size() >= kMaxCommandChars)
            break;
        const QChar::Category cat = c.category();
        if (c == u'\t' || c == u'\r' || c == u'\n' || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph)
            plain += u' ';
        else if (cat != QChar::Other_Control)
            plain += c;
    }
    // The bound never halves a character.
    if (!plain.isEmpty() && plain.back().isHighSurrogate())
        plain.chop(1);
    return plain;
}

QString consoleCommand(const QString& typed) { return trimBlanks(RemSpacesInCmd(consoleLine(typed))); }

RecordOutcome recordConsoleLine(Connection& db, int qid, const QString& line)
{
    using rt::SafeFile::Refusal;
    const std::optional<QString> stored = storedResultName(db, qid);
    if (!stored)
        return RecordOutcome::NoRow;
    const QByteArray bytes = (line + kCrLf).toUtf8();
    if (bytes.size() > kMaxResultFileBytes)
        return RecordOutcome::Full;
    makeResultFolderIfMissing();
    // One handle on the folder for the look, the read and the write.
    const rt::SafeFile::Folder folder(resultFolder());
    const QString fileName = resultFileName(*stored);

    if (fileName.isEmpty()) {
        if (folder.refusal() != Refusal::None)
            throw RtError(rt::err::PathNotFound,
                          rt::SafeFile::refusalText(folder.refusal() == Refusal::Link ? Refusal::Link : Refusal::Missing,
                                                    resultFolder()) +
                              QStringLiteral(" Nothing was written."));
        // Named as Save and Close names a file. A name already taken is no file of this question
        // (its own name would be stored): the next of the hundred is tried, never the taken one.
        // The name is stored before the file is made under it (as Save and Close does).
        const int drawn = CreateRandNum().toInt();
        bool storedOne = false;
        for (int k = 0; k < 100; ++k) {
            const QString candidate =
                QString::number(qid) + QStringLiteral("%1").arg((drawn + k) % 100, 2, 10, QLatin1Char('0'));
            const QString candidateFile = resultFileName(candidate);
            if (folder.lookAt(candidateFile) != Refusal::Missing)
                continue;
            db.Execute(QStringLiteral("update Simulator_Confpath set Simuresfilename=? where Qid=?"), {candidate, qid});
            storedOne = true;
            if (folder.createNew(candidateFile, bytes))
                return RecordOutcome::Recorded;
        }
        if (storedOne)
            db.Execute(QStringLiteral("update Simulator_Confpath set Simuresfilename = null where Qid=?"), {qid});
        throw RtError(rt::err::PathNotFound,
                      QStringLiteral("Every name the result file of question %1 could take in %2 is taken; the command was "
                                     "not recorded.")
                          .arg(qid)
                          .arg(resultFolder()));
    }

    // The file's text as it is read, written back as UTF-8 with the new line after it.
    QByteArray content = decodeText(readResultFile(folder, fileName).value_or(QByteArray())).toUtf8();
    if (!content.isEmpty() && !content.endsWith('\n') && !content.endsWith('\r'))
        content += "\r\n";
    if (content.size() + bytes.size() > kMaxResultFileBytes)
        return RecordOutcome::Full;
    folder.write(fileName, content + bytes);
    return RecordOutcome::Recorded;
}

// ---------------------------------------------------------------- command matching

QString RemSpacesInCmd(const QString& strCmdTyped)
{
    if (strCmdTyped.isEmpty())
        return QString();
    const QStringList pieces = strCmdTyped.split(u' ');
    QString out = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (!pieces[i].isEmpty())
            out += u' ' + pieces[i];
    return out;
}

namespace {
// The accepted values of a command's placeholders, in the order the rows were stored.
QStringList placeholderValues(Connection& db, const QVariant& index)
{
    QStringList values;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT CmdVal FROM SimCmdValues WHERE CmdInd = ? ORDER BY rowid"), {index});
    for (; !rs.Eof(); rs.MoveNext())
        values << textOf(rs["CmdVal"]);
    rs.Close();
    return values;
}
}  // namespace

CmdCheck ChkCmdTyped(Connection& db, int qid, ConsoleState& state, const QString& strCmdTyped)
{
    const QStringList typed = strCmdTyped.split(u' ');
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Index,Command,Response,ResPmt FROM SimCommands WHERE QId = ? and CmdPmt = ? ORDER BY rowid"),
        {qid, state.prompt});
    if (rs.Eof())
        return CmdCheck::NoCommand;
    const QVariant index = rs["Index"].Value();
    const QString command = textOf(rs["Command"]);
    const QString response = textOf(rs["Response"]);
    const QString nextPrompt = textOf(rs["ResPmt"]);
    rs.Close();

    const QStringList expected = command.split(u' ');
    std::optional<QStringList> values;
    int placeholder = 0;
    for (int i = 0; i < expected.size(); ++i) {
        if (i >= typed.size())
            return CmdCheck::Refused;
        const QString& want = expected[i];
        const QString& got = typed[i];
        if (want.startsWith(u'<')) {
            if (!values)
                values = placeholderValues(db, index);
            // A placeholder without its value row takes nothing.
            if (placeholder >= values->size() || (*values)[placeholder] != got)
                return CmdCheck::Refused;
            ++placeholder;
        } else if (got.isEmpty() || !want.startsWith(got)) {
            return CmdCheck::Refused;
        }
    }
    db.Execute(QStringLiteral("UPDATE SimCommands SET CmdTyped  = true where Index = ? "), {index});
    state.prompt = nextPrompt;
    state.response = response;
    return CmdCheck::Accepted;
}

QString DispSimAns(Connection& db, int qid, bool savedReplay)
{
    QString text = QStringLiteral("Commands");
    Recordset rs = db.OpenRecordset(
        savedReplay ? QStringLiteral("SELECT Index,Command,CmdPmt,DevName,Response FROM SimCommands WHERE QId = ? "
                                     "and CmdTyped = 1 ORDER BY Index  ")
                    : QStringLiteral("SELECT Index,Command,CmdPmt,DevName,Response FROM SimCommands WHERE QId = ? ORDER BY Index  "),
        {qid});
    for (; !rs.Eof(); rs.MoveNext()) {
        text += kCrLf + textOf(rs["DevName"]) + textOf(rs["CmdPmt"]);
        std::optional<QStringList> values;
        int placeholder = 0;
        for (const QString& word : textOf(rs["Command"]).split(u' ')) {
            if (!word.startsWith(u'<')) {
                text += u' ' + word;
                continue;
            }
            if (!values)
                values = placeholderValues(db, rs["Index"].Value());
            // A placeholder without its value shows as written, so the model line keeps its shape.
            text += u' ' + (placeholder < values->size() ? (*values)[placeholder] : word);
            ++placeholder;
        }
        const QString response = textOf(rs["Response"]);
        if (response != kNA)
            text += kCrLf + response;
    }
    rs.Close();
    return text;
}

// ---------------------------------------------------------------- console transcript

QString transcriptPath() { return Module1::programFolder() + QStringLiteral("/SimCmds.txt"); }
QString transcriptScratchPath() { return Module1::programFolder() + QStringLiteral("/SimCmds_tmp.txt"); }
QString transcriptMarker(int qid) { return QStringLiteral("[QID : ") + QString::number(qid) + QStringLiteral("]"); }
QString endOfBlockMarker() { return QStringLiteral("[EOQ]"); }

QByteArray composeBlock(int qid, const TranscriptBlock& block)
{
    QString text = transcriptMarker(qid) + kCrLf;
    text += escapeLine(block.devName) + kCrLf;
    text += escapeLine(block.prompt) + kCrLf;
    for (const QString& line : block.console.split(kCrLf))
        text += escapeLine(line) + kCrLf;
    text += endOfBlockMarker() + kCrLf;
    return text.toUtf8();
}

std::optional<TranscriptBlock> findBlock(const QByteArray& transcript, int qid)
{
    const std::optional<FoundBlock> found = locateBlock(decodeText(transcript), qid);
    if (!found)
        return std::nullopt;
    return found->block;
}

QByteArray rewriteTranscript(const QByteArray& transcript, int qid, const std::optional<TranscriptBlock>& block)
{
    const QString text = decodeText(transcript);
    const std::optional<FoundBlock> found = locateBlock(text, qid);
    if (found) {
        const QByteArray replacement = block ? composeBlock(qid, *block) : QByteArray();
        return text.left(found->start).toUtf8() + replacement + text.mid(found->end).toUtf8();
    }
    if (!block)
        return text.toUtf8();
    // The new block starts a line of its own, also after a last line that has no line break.
    QByteArray out = text.toUtf8();
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
        out += "\r\n";
    return out + composeBlock(qid, *block);
}

std::optional<TranscriptBlock> readTranscriptBlock(int qid)
{
    const std::optional<QByteArray> transcript = readOwnFile(transcriptPath());
    if (!transcript)
        return std::nullopt;
    return findBlock(*transcript, qid);
}

void writeTranscriptBlock(int qid, const std::optional<TranscriptBlock>& block)
{
    const std::optional<QByteArray> before = readOwnFile(transcriptPath());
    const QByteArray after = rewriteTranscript(before.value_or(QByteArray()), qid, block);
    if (after == before.value_or(QByteArray()) && (before || after.isEmpty()))
        return;
    rt::SafeFile::write(transcriptPath(), after, transcriptScratchPath());
}

namespace {
// The transcript is already what writing it empty makes: an empty regular file that no other
// name shares, readable and writable as a new one is, with no scratch file beside it. Most
// tests start so, as nothing wrote to it since the last one.
bool transcriptIsFreshAndEmpty()
{
    struct stat st {};
    const QByteArray path = QFile::encodeName(transcriptPath());
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 || st.st_nlink != 1 ||
        st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0644)
        return false;
    struct stat scratch {};
    return ::lstat(QFile::encodeName(transcriptScratchPath()).constData(), &scratch) != 0 && errno == ENOENT;
}
}  // namespace

namespace {
bool hasSecondName(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}
}  // namespace

void emptyTranscript()
{
    using rt::SafeFile::Refusal;
    for (const QString& path : {transcriptPath(), transcriptScratchPath()}) {
        Refusal r = rt::SafeFile::lookAt(path);
        // Emptying reads nothing and replaces the name: of a plain file that has a second name
        // only this name goes, and the other keeps what it held.
        if (r == Refusal::Link && hasSecondName(path) && rt::SafeFile::remove(path).refusal == Refusal::None)
            r = Refusal::Missing;
        if (r == Refusal::Link || r == Refusal::NotAFile)
            throw RtError(rt::err::PathNotFound, rt::SafeFile::refusalText(r, path) + QStringLiteral(" Nothing was written."));
    }
    if (transcriptIsFreshAndEmpty())
        return;
    try {
        rt::SafeFile::write(transcriptPath(), QByteArray(), transcriptScratchPath());
    } catch (const RtError&) {
        // Nothing during the test reads the transcript: a folder that cannot take it keeps no
        // test from starting.
    }
}

}  // namespace RouterSim
