#pragma once
// Writing the database: the file made from the schema, then in one transaction the categories
// and every question's rows in the tables of its type, with the ids the windows expect.
#include "BankModel.h"
#include "Drills.h"

#include <QString>

#include <vector>

namespace makebank {

// The bank into a new database file at out, made from the schema at schemaPath: the questions
// numbered from 1 in the order given, the stored option order and tree items shuffled by drills.
void writeDatabase(const QString& out, const QString& schemaPath, const Bank& bank,
                   const std::vector<Question>& ordered, Drills& drills);

}  // namespace makebank
