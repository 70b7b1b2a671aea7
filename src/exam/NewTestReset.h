#pragma once
// The answer columns a new test starts from. The tables hold one test at a time, and every
// reader of an answer column (the exam and review windows, the grader, the result file) reads
// the rows of the questions in QuestIds only; a question that is not in this test is reset by
// the test that asks it next. So the columns are reset for the questions of this test, which
// costs what the test costs, not what the bank costs. The lists of answers given (AnsSelected,
// HsIconCoord, TvwAnsSelected) only ever hold the rows of the last test and are emptied whole.
#include "runtime/Database.h"

#include <vector>

namespace NewTestReset {

// The statements, in the order they run; QuestIds must already list the new test.
const std::vector<const char*>& statements();

// Runs them on the connection (inside the caller's transaction, when one is open).
void run(rt::Connection& db);

}  // namespace NewTestReset
