#pragma once
// The question list's stepping, shared by the exam window and its review copy: which rows of
// QuestIds a move visits under the review pass in force, and the nearest such row on either side
// of a position.
#include <QString>

namespace exam {

// Which rows of QuestIds a move visits.
enum class Pass { All, Bookmarked, Incorrect, Unanswered };

// The first filter flag that is set decides; Next and Previous look at the flags in slightly
// different orders (only one is ever set). The review after grading walks the incorrect ones.
Pass activePass(bool forward);
bool filterActive();
// The statement that finds the nearest row of the pass after (forward) or before a position.
QString moveSql(Pass pass, bool forward);
// The nearest row of sql from index; false when there is none.
bool firstRow(const QString& sql, int index, int& qid, int& foundIndex);

}  // namespace exam
