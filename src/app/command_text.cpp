/*
 * Gives terminal commands one way to report a problem, to print a finished answer with an exit
 * status, and to parse a decimal number.
 */
#include "command_text.h"

#include "czech_reason.h"
#include "exit_status.h"
#include "report_output.h"

#include <cmath>
#include <cstdio>

namespace zemlan {

void Complain(const QString& problem) {
  PrintUtf8(stderr, (QStringLiteral("zemlan: ") + problem + QLatin1Char('\n')).toStdString());
}

int PrintAnswer(std::string_view answer, const QString& what) {
  ReportOutput out;
  out.Print(answer);
  if (const std::error_code failure = out.Finish()) {
    Complain(QStringLiteral("%1 se nepodařilo vypsat na standardní výstup (%2).")
                 .arg(what, QString::fromStdString(CzechReason(failure))));
    return kExitCannotRun;
  }
  return kExitSuccess;
}

std::optional<double> ReadDecimal(QString text) {
  bool number = false;
  const double value = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
  if (!number || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace zemlan
