#pragma once
// Judging a test from the answer rows in the database: one rule per question type, the
// incorrect flag that the review of incorrect questions filters on, and the per-category
// counting of the grade window. Nothing here touches a window, so the review list and any
// other checker use the same rules.
#include "runtime/Database.h"

#include <QString>
#include <QVariant>
#include <map>
#include <set>
#include <vector>

namespace Grader {

// The nearest whole number, a value exactly halfway going to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 12.5 -> 12), as every whole number of a grade is taken.
int roundHalfEven(double v);

// What one question earned.
struct Judgement {
    // 1 right, 0 wrong; for a testlet or simlet the share of its sub-questions answered right.
    double credit = 0;
    bool right = false;
    // "n" (right) or "y" (wrong), from the same rule as the credit, for every type; empty for
    // type codes no rule knows.
    QString verdict;
};

// Judges one question from its own rows. The type code is compared exactly ("s" is no type).
Judgement judgeQuestion(rt::Connection& db, int qid, const QString& qtype);

// Judges every question of the test (QuestIds) whose type is among types, keyed by question id,
// with one set of statements per type rather than per question.
std::map<int, Judgement> judgeTestQuestions(rt::Connection& db, const std::set<QString>& types);

// Records a verdict in QuestIds.Incorrect: "y" sets 1, "n" sets 0, any other text does nothing.
void SetIncorrectFlag(rt::Connection& db, int qid, const QString& verdict);
// The flags of many questions at once: Incorrect = 1 for the wrong ones, 0 for the right ones;
// questions in neither list keep theirs.
void SetIncorrectFlags(rt::Connection& db, const std::vector<int>& wrong, const std::vector<int>& right);

struct QuestionGrade {
    int qid = 0;
    QString qtype;
    QVariant catInd;
    Judgement judgement;
};

struct CategoryGrade {
    int sno = 0;          // running number in the grid, from 1
    QVariant catInd;      // Questions.CatInd (null for questions without one)
    QString name;         // Categories.CatName; empty when the category has no row or no name
    int questions = 0;
    int right = 0;        // whole number: testlet and simlet credits are rounded in as they come
    int percent = 0;      // right / questions x 100, rounded half to even
};

struct TestGrade {
    int testQuestions = 0;
    // The sum of all credits, kept in single precision as the scores are computed from it.
    float testRight = 0;
    std::vector<CategoryGrade> categories;    // in category index order
    std::vector<QuestionGrade> questions;     // in grading order
};

// Grades every question of QuestIds that has a Questions row, in category order, and records
// the verdicts. The answer rows are read with one statement per question type, not one per
// question, so a test of a thousand questions grades at once.
TestGrade gradeTest(rt::Connection& db);

}  // namespace Grader
