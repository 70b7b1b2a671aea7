#pragma once
// The builder of a test's question list: the Learn Mode settings window and the mode window's
// mock exams fill QuestIds and AnsIds through it. It needs no window; a caller that shows the
// progress passes a receiver for its steps (2 to 5 while the block is read, 9 at the end).
#include <QString>

#include <functional>

namespace QuestionList {

using Progress = std::function<void(int step)>;

// Fills QuestIds from strTblName ("Questions", "BookMark" or "cust_ques"): intMaxQuests
// questions from the 1-based position intStartInd in QId order, either copied in that order
// or, with blnRandQuest, drawn in random order (with gblnFinalExam set, from intStartInd to
// the end of the table; the flag is cleared). Then fills AnsIds through RandAns.
//
// The list ends when the eligible questions are used up, so it may hold fewer than asked:
// gintQuestCount is left at the number of rows written, which is also returned.
// Preconditions: QuestIds and AnsIds are empty.
int FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd,
               const Progress& progress = {});
// Fills AnsIds for every row of QuestIds in its order: the options of each question in
// table order, or shuffled with blnRandAns. AnsIds.Index runs on across the whole test.
void RandAns(bool blnRandAns);

}  // namespace QuestionList
