#pragma once
// Rows the tests put into a fixture bank, and what they read back from it, written once for
// every test that builds a bank by hand.
#include "support/TestDb.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace bank {

// Questions first..last; question q has options 10q+1 .. 10q+k with k = q % 4 (so some have
// none), and difficulty "E" except every fifth, which has none.
void addQuestions(TestDb& t, int first, int last);

struct Option {
    int index;  // Answers.Index, also the AnsId it is offered under
    QString text;
    bool correct;
};
// Options named by their index ("Option 90"), right or wrong as given.
std::vector<Option> numberedOptions(const std::vector<std::pair<int, bool>>& options);

// A choice question (of type S or M) in category 1 whose options are offered in the order listed
// (AnsIds), whatever their indexes.
void addChoice(TestDb& t, int qid, const QString& type, const QString& text, const std::vector<Option>& options,
               const QString& expln = QStringLiteral("NA"));

// The questions of the test, in this order, and the test's question count to match.
void addToTest(TestDb& t, const std::vector<int>& qids);

// The first field of every row of a statement, as numbers.
std::vector<int> column(TestDb& t, const QString& sql);
// Every row of a statement, its fields joined by "|" (a null field shows as "null").
QStringList rows(TestDb& t, const QString& sql);
// The questions of the test in their order.
std::vector<int> questIds(TestDb& t);

std::vector<int> range(int first, int last);
std::vector<int> sorted(std::vector<int> v);

}  // namespace bank
