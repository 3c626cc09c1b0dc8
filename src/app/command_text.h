// What the commands without a window share: how they complain, and how they
// read a number as Czech users write it.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace zemlan {

// "zemlan: PROBLEM" on standard error, in the terminal's encoding.
void Complain(const QString& problem);

// Prints the answer (UTF-8) on standard output: kExitSuccess, or where not
// all of it could be printed kExitCannotRun, told as "WHAT se nepodařilo
// vypsat na standardní výstup (reason)."
int PrintAnswer(std::string_view answer, const QString& what);

// A finite number written with a decimal point or, as Czech users write it,
// a decimal comma ("50,5"); nothing for anything else.
std::optional<double> ReadDecimal(QString text);

}  // namespace zemlan
