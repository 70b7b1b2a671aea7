#pragma once
// Reopening a saved result: its answer file read and checked as a whole, then the test's
// question list and every answer table rebuilt from it in one transaction, so that the grade
// window and the read-only replay in the exam window see the test as it was saved.
//
//   const SavedResult::Replay r = SavedResult::readResultFile("tester_12512_0907");  // Unreadable
//   SavedResult::replay(*gconODBC, r);                                               // RtError
//
// Nothing is written before the whole file has been read and found sound; a statement that
// fails rolls back everything, so the tables keep the test they held before.
#include "runtime/Database.h"
#include "runtime/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace SavedResult {

// No result file is read beyond this size: the largest test, every question of a bank with
// long typed answers, stays far below it.
constexpr qint64 kMaxFileBytes = rt::SafeFile::kMaxOwnFileBytes;

// A result file that cannot be reopened, with the reason in the candidate's words.
class Unreadable : public std::runtime_error {
public:
    explicit Unreadable(const QString& why) : std::runtime_error(why.toStdString()), m_why(why) {}
    const QString& why() const { return m_why; }

private:
    QString m_why;
};

// One line of the file that the replay acts on, its value already converted.
struct Entry {
    enum class Key {
        Qid, QType, AnsId, SelAnsId, AnsRand, SimSubQid, ScSubQid, AnsSel, LinkNodeId,
        Name, Type, Top, Left, Width, Height, Path
    };
    Key key = Key::Qid;
    int number = 0;   // the whole-number keys; for "anssel" its leading number (0 when none)
    double real = 0;  // Top, Left, Width, Height
    QString text;     // qtype, Name, Type, Path; for "anssel" the typed text of a fill-in blank
    int line = 0;     // the line's number in the file, from 1
};

struct Replay {
    std::vector<Entry> entries;
    int questions = 0;
    QString fileName;  // as given to parse(), for the reasons given later
};

// Checks the whole content: every line ends with a line break (a file cut short does not, and
// a carriage return without its line feed ends no line), nothing but text, UTF-8 or the older
// single-byte code page but not both, the first line that counts is a question, no question is
// named twice, no row is named twice within its question's block (an option, a choice, an item,
// a blank, a placement, a sub-question's option, a command, a marker, or one line of a row),
// every id and every number of the marker is a number in its range. fileName names the file in
// the reasons given.
Replay parse(const QByteArray& content, const QString& fileName);

// The result file of a ResultsBrief.FileName: the name must stay inside the results folder,
// the file must exist, be readable and be no larger than kMaxFileBytes; then parse(). A link,
// at the file's name (symbolic, or a second name of a file) or as the results folder, is not
// followed, and the reason says which it is.
Replay readResultFile(const QString& fileName);

// A file that names a question the bank does not hold, gives a question another type than the
// bank does on the "qtype" line after its "qid" line, or has a row line that is not one of its
// type's or names what the bank's question does not hold (an option, an item or blank it shows,
// a tree answer or node, a sub-question or its option, a router command) was saved against a
// different question bank (Unreadable), and nothing is written. A question whose rows are read
// under another type than the bank's because its "qtype" line is missing or out of place is a
// damaged file (Unreadable), and the reason names that line. Otherwise resets the answer state of
// the whole bank and replays the entries into it, a fill-in blank the file gives no text for
// taking the empty text of an unanswered blank, then derives what the file does not keep: the
// testlet and simlet sub-question scores from the chosen options, and whether each restored
// hotspot marker lies in its zone. One transaction.
void replay(rt::Connection& db, const Replay& r);

}  // namespace SavedResult
