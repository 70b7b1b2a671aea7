/*
 * Makes gtest print QString values as quoted UTF-8 text.
 */
#include "support/Printers.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

std::string str(const QString& s) { return s.toStdString(); }
