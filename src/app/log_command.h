// zemlan --log FILE…: checks contest logs' distances and points in the
// terminal, without a window, a display or the settings file, and with
// --map OUT draws them on the map.
#pragma once

#include <QString>
#include <QStringList>

#include "contest_log.h"
#include "rule_table.h"

#include <optional>
#include <string>

namespace zemlan {

// The picture of the logs: `--map OUT [--radius KM]`.
struct LogMap {
  QString output;
  std::optional<double> radiusKm;  // empty: one that takes in the farthest contact
};

struct LogRequest {
  QStringList files;
  std::optional<QString> rules;  // as --rules names it; empty where not given (the first rule)
  std::optional<QString> ownLocator;
  bool csv = false;
  std::optional<QString> distanceOutput;  // --write-distance OUT
  std::optional<LogMap> map;
};

// Checks the logs, one report after another, and prints the answers; draws
// the map of those that could be checked. Gives the exit status: 0 where
// every record was read and every claimed value agrees, 1 where one differs
// or cannot be read, a contact is marked, or a log is not whole; 2 where a
// file cannot be read, is not a log, the request cannot be met, or the
// report or the map could not be written (the copy of --write-distance is
// written all the same).
int CheckLogFiles(int argc, char** argv, const LogRequest& request);

// The report's heading: the log's kind, name, station, own locator and
// encoding, and the rule.
QString LogHeading(const contest::Log& log, contest::Rules rules, const std::string& own);

// The rule --rules names, the first where none is given; empty for a name
// that is none, the empty one included.
std::optional<contest::Rules> ParseRules(const std::optional<QString>& name);

// "body v deníku odpovídají pravidlům pa; zkus --rules pa" and a line end,
// where the log's claimed points follow another rule than the one applied.
std::optional<std::string> RuleHint(const contest::Log& log, contest::Rules applied, const std::string& own);

}  // namespace zemlan
