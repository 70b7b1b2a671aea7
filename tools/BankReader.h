#pragma once
// Reading the authored bank: the *.bank files of a folder, each question checked whole against
// what its type needs and the pictures it names measured, before anything is written.
#include "BankModel.h"

#include <QString>

namespace makebank {

// Every *.bank file of dir, in name order, into bank; the pictures lie under picturesDir. A fault
// throws BankError naming the file and line.
void readAuthoredBank(const QString& picturesDir, const QString& dir, Bank& bank);

}  // namespace makebank
