#pragma once
// What the review list tells about the questions of the test in progress: whether each one has
// been answered, judged from its answer rows (not from QuestIds.Attempted, which only some
// saves set), and whether the stored answer of a single-choice, multiple-choice, testlet,
// simlet or router-simulation question is right. The list reads the whole test at once, one
// set of statements per question type, so that a test of a thousand questions opens at once;
// the single-question test serves the code that asks about one question.
#include "runtime/Database.h"

#include <QString>
#include <map>
#include <set>

namespace ReviewChecks {

enum class Answered {
    No,
    Yes,
    // Nothing to tell: a type code without an answered rule, or a fill-in question whose
    // content shows no blank.
    Unknown,
};

// The answered state of every question of the test, by its type code (compared exactly).
class AnsweredTable {
public:
    // Reads the answer rows of the test for the given type codes only.
    static AnsweredTable ofTest(rt::Connection& db, const std::set<QString>& types);
    Answered state(int qid, const QString& type) const;

private:
    // Per type code, the questions found answered; for "F1" and "F2" also those with a
    // visible blank at all.
    std::map<QString, std::set<int>> m_answered;
    std::map<QString, std::set<int>> m_withBlank;
};

// Whether one question has been answered, by the rule of its stored type: the first visible
// blank of a fill-in question must hold text, any other type needs one answer row. Raises
// RtError 3021 ("No current record.") for an id without a Questions row and for a fill-in
// question without a visible blank; false for a type code without a rule.
bool questionAnswered(rt::Connection& db, int qid);

// Whether the stored answers of the test are right, for the types the review list marks.
// Single and multiple choice and router simulations follow the grader's rules (single choice:
// the first correct option chosen; multiple choice: exactly the correct ones, no more and no
// fewer; simulation: every expected command typed). A testlet or simlet is right when the
// scores of its sub-questions add up to its number of sub-questions, a number that counts as
// 0 when the content names none.
class Correctness {
public:
    // Reads the rows of the test's questions of the given type codes only.
    static Correctness ofTest(rt::Connection& db, const std::set<QString>& types);

    // Each answers for a question of its own type; the rows of that type must have been read.
    bool singleAnswerRight(int qid) const;
    bool multiAnswerRight(int qid) const;
    bool testletRight(int qid) const;
    bool simletRight(int qid) const;
    bool simRight(int qid) const;

private:
    struct Tally {
        long long subQuestions = 0;
        long long scoreSum = 0;
    };
    bool graded(int qid) const;
    static bool tallyRight(const std::map<int, Tally>& tallies, int qid);
    static std::map<int, Tally> readTallies(rt::Connection& db, const QString& countSql, const QString& scoreSql);

    std::map<int, bool> m_graded;  // S, M, SIM
    std::map<int, Tally> m_testlets, m_simlets;
};

}  // namespace ReviewChecks
