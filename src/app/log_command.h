// zemlan --log FILE: checks a contest log's distances and points in the
// terminal, without a window, a display or the settings file.
#pragma once

#include <QString>

#include <optional>

namespace zemlan {

struct LogRequest {
  QString file;
  QString rules;  // "iaru" or "pa"; empty for iaru
  std::optional<QString> ownLocator;
  bool csv = false;
  std::optional<QString> distanceOutput;  // --write-distance OUT
};

// Checks the log and prints the answer. Gives the exit status: 0 where every
// record was read and every claimed value agrees, 1 where one differs or
// cannot be read, a contact is marked, or the log is not whole; 2 where the
// file cannot be read, is not a log, the request cannot be met, or the report
// could not be written (the copy of --write-distance is written all the same).
int CheckLogFile(const LogRequest& request);

}  // namespace zemlan
