#pragma once
// The answer columns a new test starts from. The tables hold one test at a time, and every
// reader of an answer column (the exam and review windows, the grader, the result file) reads
// the rows of the questions in QuestIds only; a question that is not in this test is reset by
// the test that asks it next. So the columns are reset for the questions of this test, which
// costs what the test costs, not what the bank costs. The lists of answers given (AnsSelected,
// HsIconCoord, TvwAnsSelected) only ever hold the rows of the last test and are emptied whole.
#include "runtime/Database.h"

#include <QString>
#include <vector>

namespace NewTestReset {

// The statements, in the order they run; QuestIds must already list the new test.
const std::vector<const char*>& statements();

// Runs them on the connection (inside the caller's transaction, when one is open).
void run(rt::Connection& db);

// The router simulation's result files of the last test: the file each Simulator_Confpath row
// names, and every file of the result-file name form that no row names (a run stopped between
// making a file and storing its name could leave one), are removed, and every name is cleared.
// Nothing is removed through a link, at a file's name or as the folder; a named file that could
// not go is named in the text that comes back (empty when nothing was left).
[[nodiscard]] QString removeResultFiles(rt::Connection& db);

// The scratch files that a run stopped in the middle of a write left behind (runtime/SafeFile.h)
// in the folders the program writes its own files into: the router simulation's result files and
// the saved results. Only regular files of the scratch name form and of one name go; nothing is
// removed through a link, and nothing else in the folders is touched. A scratch file that could
// not go is named in the text that comes back (empty when nothing was left).
[[nodiscard]] QString removeScratchFiles();

}  // namespace NewTestReset
