#include "command_text.h"

#include "report_output.h"

#include <cmath>
#include <cstdio>

namespace zemlan {

void Complain(const QString& problem) {
  PrintUtf8(stderr, (QStringLiteral("zemlan: ") + problem + QLatin1Char('\n')).toStdString());
}

std::optional<double> ReadDecimal(QString text) {
  bool number = false;
  const double value = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
  if (!number || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace zemlan
