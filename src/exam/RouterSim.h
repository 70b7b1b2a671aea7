#pragma once
// What the router simulation knows without a window: the result files in "Simures/", the
// typed-command check that reads them and the answering console that writes them, the model
// transcripts of both simulation windows, the command matching of the command-line simulator,
// and its console transcript "SimCmds.txt".
//
// Typed commands are data. Nothing typed is ever run, and every value reaches SQL bound. Files
// are written UTF-8; a file that is not valid UTF-8 is read as Windows-1252. A line ends at a
// carriage return, a line feed or both. The files are the program's own (runtime/SafeFile.h): a
// link, a file with a second name, a FIFO or a file larger than any real one at their names is
// refused with an RtError that names it, and nothing is read or written through it; each call
// works from one handle on the folder. A result file is never read beyond what the console ever
// writes into one (kMaxResultFileBytes).
//
// A question's result is only ever the file its Simulator_Confpath row names: a name is stored
// before a file is made under it, so a run stopped in between leaves a name whose file is missing
// (nothing typed), never a file that no row names.
#include "runtime/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace RouterSim {

// ---------------------------------------------------------------- text files

// The text of a file's bytes, by the encoding rule above.
QString decodeText(const QByteArray& bytes);
// The lines of a text; a line break at the very end opens no further line.
QStringList splitLines(const QString& text);

// ---------------------------------------------------------------- result files (Simures)

// The folder of result files in the program folder.
QString resultFolder();
// A stored result name names a file of ours only when it is a whole number (optionally
// negative), so a name from the database can never lead out of the folder.
bool isResultName(const QString& name);
// The result file of a name; empty for a name that is no result name.
QString resultFilePath(const QString& name);
// The name of the question's result file as stored (empty when none is), or nothing when the
// question has no Simulator_Confpath row to keep one.
std::optional<QString> storedResultName(rt::Connection& db, int qid);

// Two random decimal digits, drawn after reseeding from the clock, and one such digit.
QString CreateRandNum();
QString zerotoNine();

// What the command check compares a Simulator_commands row with: Command itself, or, when it
// holds a "<", the part before its first "<" followed by the four values, each "NA" as empty,
// joined by single blanks.
QString expectedCommand(const QString& command, const QStringList& values);
// Whether one transcript line shows the expected command typed at the prompt text (device name
// and prompt): the words between the first occurrence of the prompt text and the next one (or
// the end of the line) match the expected words in number, each typed word found, without
// regard to case, inside the expected word at its position. The prompt text matches with case.
bool lineShowsCommand(const QString& line, const QString& promptText, const QString& expected);

// The typed-command check of a question: every expected command (Command not "NA") that a line
// of the question's stored result file shows typed is marked (CmdTyped true). It only marks.
void checkforcmdtyped(rt::Connection& db, int qid);

// Save and Close in answering mode: the question's result file when it has none yet (its name
// stored, then the file created holding one empty line), then the check.
enum class ResultFileOutcome {
    Stored,        // the question had a stored name, or one was created and stored
    AlreadyThere,  // the drawn name's file existed: no row named it, so it is nobody's answer; it
                   // was removed, and the name stored with a file made afresh
    NoRow,         // the question has no Simulator_Confpath row: no name can be kept, none is made
};
ResultFileOutcome saverestofile(rt::Connection& db, int qid);

// A result file's lines, each after a line break (so the text begins with one); empty for a
// name that is no result name or a file that is not there.
QString disptextfilecontent(const QString& name);

// The model transcript of a router-simulation question (Simulator_commands): "Commands", then for
// every command in Index order a line of its device name, prompt and command, the values after
// the plain words, and its response line where it has one. In the saved view only the commands
// marked typed are listed.
QString ShSimuAns(rt::Connection& db, int qid, bool savedView);

// Show Ans taking the answer away, and Reset: no command of the question counts as typed.
void clearTypedCommands(rt::Connection& db, int qid);
// Reset of the answer: the console's lines go with the marks, so that the console starts afresh
// and no Save and Close marks them again. The question's result file is removed, then its name
// cleared; a file that cannot go (a link, at its name or as the folder, or anything but a plain
// file) is left as it is, and the text naming it comes back (empty when nothing was left).
[[nodiscard]] QString removeResultFile(rt::Connection& db, int qid);
// Show Ans's Save and Close or Cancel: every command row of the question counts as typed.
void markAllTyped(rt::Connection& db, int qid);

// ---------------------------------------------------------------- the answering console

// The console of the router simulation window, opened to answer, writes one line per command
// into the question's result file: the prompt text followed by the command. No file grows past
// this many bytes (and a larger one, which the program never wrote, is not read) and no command
// past this many characters; a real task needs a few dozen short lines.
constexpr qint64 kMaxResultFileBytes = 64 * 1024;
constexpr int kMaxCommandChars = 200;

// One expected command of the question (Simulator_commands, Command not "NA"), as the console
// walks them in Index order.
struct ConsoleStep {
    QString promptText;   // DevName followed by CmdPmt: where the command is typed
    QString expected;     // the expected command, as the check forms it
    QString response;     // what the device answers to it; "NA" for nothing
    QString afterPrompt;  // DevName followed by ResPmt; empty when the row names no ResPmt
};
std::vector<ConsoleStep> consoleSteps(rt::Connection& db, int qid);

// Where a question's console stands. It waits at the prompt of the first command not yet given;
// a command moves it on when the check would mark it from the line it makes (prompt text and
// command), so the prompts a candidate sees and the marks the check sets agree. After the last
// command it stays at that command's ResPmt (or its own prompt). A question without commands
// has the bare user-mode prompt ">".
class AnswerConsole {
public:
    explicit AnswerConsole(std::vector<ConsoleStep> steps = {});
    QString prompt() const;
    // A command typed at the prompt: true when it is the expected one, and the console moves on;
    // the device's response (without "NA") is then in *response.
    bool take(const QString& command, QString* response = nullptr);
    // The console text of a transcript already written: each non-empty line, and after each line
    // that moved the console on, the response; lines joined by CR LF. The console ends where the
    // lines left it.
    QString replay(const QStringList& lines);

private:
    std::vector<ConsoleStep> m_steps;
    size_t m_at = 0;
};

// What may stand after the console's prompt: one line of plain text, line breaks and tabs as
// blanks, other control characters dropped, at most kMaxCommandChars characters.
QString consoleLine(const QString& typed);
// The command a console line gives: consoleLine with its blanks trimmed and runs of blanks as one.
QString consoleCommand(const QString& typed);

// The lines of a question's stored result file; none for a name that is no result name or a
// file that is not there.
QStringList resultFileLines(const QString& name);

enum class RecordOutcome {
    Recorded,
    NoRow,  // the question has no Simulator_Confpath row: no file name can be kept, nothing written
    Full,   // the line would take the file past kMaxResultFileBytes: nothing written
};
// Adds one line to the question's result file. Without a stored name it names the file the way
// Save and Close names one (the question id and two random digits; a name already taken by
// anything is passed over for the next free one), stores the name and then makes the file, so
// that Save and Close finds it and only checks it. Written through runtime/SafeFile: never through a link, always
// complete. Raises RtError when the file cannot be made or written.
RecordOutcome recordConsoleLine(rt::Connection& db, int qid, const QString& line);

// ---------------------------------------------------------------- command matching (SimCommands)

// Runs of blanks between words become one blank, trailing blanks go and leading ones become one.
// Only the blank separates: a tab stays inside its word.
QString RemSpacesInCmd(const QString& strCmdTyped);

// The console's state that the matching reads and moves.
struct ConsoleState {
    QString prompt;                            // the mode prompt: ">", "#", "(config)#", ...
    QString response = QStringLiteral("NA");   // waiting to be shown before the next prompt line
};

enum class CmdCheck {
    Accepted,   // marked typed; the state moved to the command's next prompt and response
    Refused,    // the state is unchanged
    NoCommand,  // the question expects nothing at this prompt: the command is taken as it is
};

// Checks a typed command (normalised and trimmed) against the first command the question expects
// at the current prompt: its keywords may be abbreviated from the front, its placeholders take
// exactly their stored values (the n-th placeholder the n-th value row, case counting), and words
// beyond the expected ones are not looked at.
CmdCheck ChkCmdTyped(rt::Connection& db, int qid, ConsoleState& state, const QString& strCmdTyped);

// The model command sequence of a question for the command-line simulator: "Commands", then per
// command a line of device name, prompt, a blank and the command with its values in place, and
// the response line where there is one. While a saved result is replayed only the commands that
// were accepted are listed.
QString DispSimAns(rt::Connection& db, int qid, bool savedReplay);

// ---------------------------------------------------------------- console transcript (SimCmds.txt)

struct TranscriptBlock {
    QString devName;
    QString prompt;
    QString console;  // lines joined by CR LF
};

QString transcriptPath();
QString transcriptScratchPath();
// "[QID : 7]": the line that opens a question's block; "[EOQ]" closes it.
QString transcriptMarker(int qid);
QString endOfBlockMarker();

// The block of a question, as written: the marker, the device name, the prompt, the console's
// lines and the end marker, each line ended by CR LF. A line of the device name, the prompt or
// the console that reads like a marker (or like one already escaped) is written with one more
// "\" in front, and that "\" goes again when the block is read; a field or console line that
// holds a carriage return or line feed of its own (or begins with "\%") is written on its one
// line as "\%" followed by the text with "%", CR and LF as "%25", "%0D" and "%0A". So nothing
// typed can end a block or pass for another question's, and every field reads back as it was.
QByteArray composeBlock(int qid, const TranscriptBlock& block);
// The question's block in a transcript's bytes, if it holds one.
std::optional<TranscriptBlock> findBlock(const QByteArray& transcript, int qid);
// The transcript after the question's block is written: replaced where it stands, appended when
// the question has none yet, or removed (no block given). Everything else stays as it was, byte
// for byte (a transcript that was not UTF-8 comes back as UTF-8 of the same text).
QByteArray rewriteTranscript(const QByteArray& transcript, int qid, const std::optional<TranscriptBlock>& block);

// The same on the file: a file that is not there holds no block. Writing goes through the
// scratch file, which then replaces the transcript whole; a transcript that would not change is
// not written. Raises RtError when the file cannot be written.
std::optional<TranscriptBlock> readTranscriptBlock(int qid);
void writeTranscriptBlock(int qid, const std::optional<TranscriptBlock>& block);
// The start of a test: the transcript exists and is empty. A link or anything other than a file
// at its name or its scratch file's is left as it is and raises RtError; a folder that cannot
// take the file is passed over, since nothing during the test reads it.
void emptyTranscript();

}  // namespace RouterSim
