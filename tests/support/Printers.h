#pragma once
// How a failed expectation prints the Qt values tests compare: a text as itself, in quotes,
// rather than as the bytes of the object.
#include <QString>

#include <ostream>
#include <string>

void PrintTo(const QString& s, std::ostream* os);
// A text for a failure message (<< of gtest takes standard strings).
std::string str(const QString& s);
