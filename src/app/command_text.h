// What the commands without a window share: how they complain, and how they
// read a number as Czech users write it.
#pragma once

#include <QString>

#include <optional>

namespace zemlan {

// "zemlan: PROBLEM" on standard error, in the terminal's encoding.
void Complain(const QString& problem);

// A finite number written with a decimal point or, as Czech users write it,
// a decimal comma ("50,5"); nothing for anything else.
std::optional<double> ReadDecimal(QString text);

}  // namespace zemlan
