#pragma once
// The result answer file: the question list and the answer rows of one saved test, one
// "label value" line each, CR LF after every line, UTF-8. Names, date, scores and the verdict
// live in the result's ResultsBrief row; the file is tied to that row only by its name.
//
//   qid : 17
//   qtype : M
//   ansid : 171
//   selansid : 171
//
// Text values are written as stored, except for the few characters that could not come back
// through a line reader that splits at the colon and trims blanks: "%", ":", line breaks and
// other control characters anywhere, and blanks at either end, are written as "%" and two
// hexadecimal digits of each UTF-8 byte. parse() turns them back, so every value reads back
// exactly; a file of ordinary values is byte for byte the plain form.
#include "runtime/Database.h"
#include "runtime/SafeFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <vector>

namespace ResultFile {

// The folder of result files in the program folder, and a result's file there.
QString resultsFolder();
QString filePath(const QString& fileName);

// The user-name part of a result's name, safe as part of a file name: letters, digits, ".",
// "_" and "-" stay, every other byte of its UTF-8 form becomes "%" and two hexadecimal digits,
// and a name of nothing but dots is escaped altogether, so the name can never leave the folder.
// A part longer than 150 characters is cut to its first 133, "~" and 16 hexadecimal digits of
// a digest of the whole part.
QString safeUserName(const QString& userName);

// The result's name (ResultsBrief.FileName, the file name without ".erf"): the safe user name,
// "_", the date as m/d/yy without its "/", "_", the time as hhmm. tester on 5 Dec 2012 at
// 09:07:33 gives tester_12512_0907.
QString baseName(const QString& userName, const QDate& date, const QTime& time);

// The escaping of text values described above, and its inverse.
QString escapeValue(const QString& value);
QString unescapeValue(const QString& value);

// The whole file for the test in QuestIds, in test order (QuestIds.Index), or for an adaptive
// test its answered questions in the order they were served. One statement per question type.
// Each question gets one block, at its first place, and each of its rows one row, however
// often the tables hold them (a hotspot question its first marker only).
QByteArray compose(rt::Connection& db, bool adaptive);

// Is the name a result's name that stays inside the results folder: not empty, no folder
// separators or control characters, not "." or "..". Every name this program forms is one;
// a name read from the database is checked before a file is opened or deleted by it.
bool isPlainName(const QString& fileName);

// A file read back by the reading rules: each line trimmed; its key the first of the known
// labels it starts with (other lines skipped); its value the text between the first and the
// second colon, trimmed, then unescaped. A typed fill-in text may hold a colon of its own, as
// files written before colons were escaped do ("anssel:10:30"): raw keeps everything after the
// first colon, trimmed and unescaped, for the values that are texts. The bytes are read as
// textForm() finds them; a file of both forms is read as Windows-1252 here, and the reopening
// refuses it before.
struct Line {
    QString key;
    QString value;
    QString raw;
    int number = 0;         // the line's number in the file, from 1
    bool hasColon = false;  // a line without a colon has no value at all
};
std::vector<Line> readLines(const QByteArray& content);
// How a file's bytes read as text. This program writes UTF-8; older files were written in the
// platform's single-byte code page, Windows-1252 (runtime/CodePage.h). A file without any UTF-8
// sequence of more than one byte is in that code page (plain ASCII reads alike either way), a
// file that is UTF-8 throughout is UTF-8, and a file that holds both UTF-8 sequences and bytes
// that are not UTF-8 is neither: Mixed, and firstBadLine (from 1) is the first line with such a
// byte.
enum class TextForm { Utf8, SingleByte, Mixed };
TextForm textForm(const QByteArray& content, int* firstBadLine = nullptr);
// The same lines one by one, without holding them all.
void forEachLine(const QByteArray& content, const std::function<void(const Line&)>& visit);
struct Block {
    QString qid;
    QString qtype;
    std::vector<Line> lines;  // the row lines after "qtype"
};
std::vector<Block> parse(const QByteArray& content);

// Writes content under name into the folder held open, through a scratch file in it that is
// renamed into place, so that the file is either complete or absent. Raises RtError on failure,
// and when the folder or the name is a link (nothing is written then, and the link's target is
// left alone).
void writeFile(const rt::SafeFile::Folder& folder, const QString& name, const QByteArray& content);

}  // namespace ResultFile
