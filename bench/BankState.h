#pragma once
// The state of the floor's copy of the bank beside the program's bank: compared table by table,
// and made the same before a road whose floor steps follow the program's.
//
// A floor step runs right after the program's same step and must start from the same state of
// its bank, or it leaves out work a correct program must do there: the Learn Mode test and its
// reopened result leave a thousand questions' lists and answers in the program's bank, which the
// next mock exam must delete, while the floor never runs those roads. Both banks are read here
// through connections of their own, so that reading them puts nothing into the page cache of the
// program's connection or the floor's; what the floor's bank lacks is written through the
// floor's own connection, as the program's rows were written through the program's, so that its
// cache stays as a writer's does.
#include <sqlite3.h>

#include <QString>

#include <vector>

namespace bench::bankstate {

// A table of the two banks: its rows in each, and the rows that differ (by rowid: a row one bank
// lacks, or a row with any value not the same).
struct TableState {
    QString table;
    long long program = 0;
    long long floor = 0;
    long long differing = 0;
};

// Every table of the program's bank, in the order of its schema.
std::vector<TableState> compare(const QString& programBank, const QString& floorBank);

// The floor's bank made to hold the program's rows: every row that differs is written (or
// removed) through the floor's connection, in one transaction. Returns the tables that differed,
// as they stood before.
std::vector<TableState> mirror(const QString& programBank, sqlite3* floorDb);

}  // namespace bench::bankstate
