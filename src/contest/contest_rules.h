// The points of a contest log by one of the rules of kRuleTable, each
// contact marked with what the organiser will find, and the totals.
#pragma once

#include "contest_log.h"
#include "grid.h"
#include "rule_table.h"

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan::contest {

// One mark per contact; where several apply, the first in this order.
// Incomplete: the report or the serial received is empty.
enum class Mark { Unreadable, Duplicate, BadLocator, Outside, Incomplete, Differs, Ok };
inline constexpr std::size_t kMarkCount = static_cast<std::size_t>(Mark::Ok) + 1;

// Whether the contact's exchange lacks the report or the serial received.
bool ExchangeIncomplete(const Contact& contact);

// The day a rule's hours count on: the header's, else the first readable
// contact's.
std::string ContestDay(const Log& log);

// Why the contact scores nothing by the rule whatever the rest of the log
// holds: Unreadable, BadLocator (of either locator), Outside the hours, or
// Incomplete; empty where none applies.
std::optional<Mark> ContactFault(Rules rules, const Contact& contact, std::string_view own,
                                 std::string_view contestDay);

// The IARU Region 1 VHF Managers Handbook's distance: between the centres of
// the two subsquares, on a sphere of 111.2 km per degree of arc. Empty where
// a locator is not valid.
std::optional<long double> IaruKilometres(std::string_view own, std::string_view other);

// The Handbook's points for a distance: the whole kilometres rounded down,
// plus 1. A distance less than a micrometre below a whole kilometre counts as
// that kilometre: the arithmetic is good to about 1e-12 km, and the distances
// that are exactly whole (on one meridian, a multiple of 1.25 degrees apart)
// must not lose their point to it.
std::int64_t IaruPoints(long double kilometres);

// The activity contest's points: 2 in the own big square, 3 in the ring of
// big squares around it, one more for each further ring. Longitudes wrap
// round the globe; latitudes do not.
std::int64_t PaPoints(std::string_view ownBigSquare, std::string_view otherBigSquare);

// Whether the locator gives what the rule needs (LocatorNeed).
bool LocatorFits(LocatorNeed need, std::string_view locator);
bool OwnLocatorFits(Rules rules, std::string_view ownLocator);

// The multiplier of a rule that has one, from the big squares that count
// for it; empty for a rule without. The score is the points times it.
std::optional<std::int64_t> MultiplierOf(Rules rules, std::size_t bigSquares);

// A contact's points by the rule, from locators that fit it.
std::int64_t ContactPoints(Rules rules, std::string_view own, std::string_view other);

struct ContactResult {
  std::optional<long double> kilometres;  // by IaruKilometres, where both locators are valid
  std::int64_t points = 0;
  Mark mark = Mark::Ok;
};

struct Totals {
  std::int64_t contacts = 0;  // those that score
  std::int64_t points = 0;
  std::optional<std::int64_t> multiplier;  // the activity contest's big squares
  std::int64_t score = 0;
};

struct CheckResult {
  explicit CheckResult(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) : contacts(memory) {}

  std::pmr::vector<ContactResult> contacts;  // one per contact of the log, in its order
  Totals totals;
  // The activity contest's claimed score is the sum of the contact points
  // without the multiplier, as some loggers write it: no difference.
  bool scoreWithoutMultiplier = false;
  // Any contact marked, any claimed total that differs or cannot be read, or
  // a log not whole.
  bool anyProblem = false;
};

// Checks every contact of the log by the rule, from the own locator (a
// contact's own ADIF MY_GRIDSQUARE wins over it); the memory for the
// contacts comes from `memory`.
CheckResult CheckLog(const Log& log, Rules rules, std::string_view ownLocator,
                     std::pmr::memory_resource* memory = std::pmr::get_default_resource());

}  // namespace zemlan::contest
