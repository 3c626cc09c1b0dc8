#include "contest_rules.h"

#include "distance_precision.h"
#include "locator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory_resource>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

namespace zemlan::contest {
namespace {

constexpr int kColumns = 180;

// The contest's hours on its day, in UTC: 08:00 up to, not including, 11:00.
constexpr std::string_view kPaStart = "0800";
constexpr std::string_view kPaEnd = "1100";

// The IARU Region 1 VHF Managers Handbook: 111.2 km per degree of arc.
constexpr long double kKilometresPerDegree = 111.2L;
constexpr long double kHairKm = 1e-9L;
constexpr double kNearTenth = 1e-5;  // tenths of a kilometre: a micrometre

// The day the activity contest's hours count on: the header's, else the
// first readable contact's.
std::string ContestDay(const Log& log) {
  if (!log.contestDate.empty()) return log.contestDate;
  for (const Contact& contact : log.contacts) {
    if (contact.unreadable.empty()) return contact.date;
  }
  return {};
}

bool InsidePaHours(const Contact& contact, std::string_view day) {
  return contact.date == day && contact.time >= kPaStart && contact.time < kPaEnd;
}

// A node of the set of worked calls with its bucket, for a call of up to 15
// characters; longer calls take more, from the heap once the block is full.
constexpr std::size_t kWorkedBytesPerContact = 80;

// Walks the contacts in the log's order and remembers what scored.
class Checker {
 public:
  Checker(const Log& log, Rules rules, std::string_view ownLocator, std::pmr::memory_resource* memory)
      : rules_(rules),
        ownLocator_(ownLocator),
        contestDay_(ContestDay(log)),
        workedMemory_(std::max<std::size_t>(1, log.contacts.size() * kWorkedBytesPerContact), memory) {
    worked_.reserve(log.contacts.size());
    if (const auto own = BigSquare(ownLocator)) bigSquares_.insert(std::string(*own));
  }

  ContactResult Check(const Contact& contact) {
    ContactResult result;
    const std::string_view own = contact.ownLocator.empty() ? ownLocator_ : std::string_view(contact.ownLocator);
    result.kilometres = IaruKilometres(own, contact.locator);
    if (const std::optional<Mark> nothing = ScoresNothing(contact, own)) {
      result.mark = *nothing;
      return result;
    }
    result.points = rules_ == Rules::Iaru ? IaruPoints(*result.kilometres) : PaPoints(own, contact.locator);
    Score(own, contact.locator, result.points);
    result.mark = contact.claimedPoints && *contact.claimedPoints != result.points ? Mark::Differs : Mark::Ok;
    return result;
  }

  Totals Finish() {
    if (rules_ == Rules::Pa) {
      totals_.multiplier = static_cast<std::int64_t>(bigSquares_.size());
      totals_.score = totals_.points * *totals_.multiplier;
    } else {
      totals_.score = totals_.points;
    }
    return totals_;
  }

 private:
  // Why a contact scores nothing, in the order of the marks; empty where it scores.
  std::optional<Mark> ScoresNothing(const Contact& contact, std::string_view own) {
    if (!contact.unreadable.empty()) return Mark::Unreadable;
    if (contact.flaggedDuplicate) return Mark::Duplicate;
    if (!LocatorsFit(own, contact.locator)) return Mark::BadLocator;
    if (rules_ == Rules::Pa && !InsidePaHours(contact, contestDay_)) return Mark::Outside;
    std::pmr::string key(contact.call, &workedMemory_);
    key.append(1, '\n').append(contact.band);
    if (!worked_.insert(std::move(key)).second) return Mark::Duplicate;
    return std::nullopt;
  }

  bool LocatorsFit(std::string_view own, std::string_view other) const {
    if (rules_ == Rules::Iaru) return Subsquare(own) && Subsquare(other);
    return BigSquare(own) && BigSquare(other);
  }

  void Score(std::string_view own, std::string_view other, std::int64_t points) {
    ++totals_.contacts;
    totals_.points += points;
    if (rules_ == Rules::Pa) {
      bigSquares_.insert(std::string(*BigSquare(own)));
      bigSquares_.insert(std::string(*BigSquare(other)));
    }
  }

  Rules rules_;
  std::string_view ownLocator_;
  std::string contestDay_;
  // The calls (and bands) that scored, in one block of memory for all: a node
  // each from the heap would cost a page fault every few dozen contacts.
  std::pmr::monotonic_buffer_resource workedMemory_;
  std::pmr::unordered_set<std::pmr::string> worked_{&workedMemory_};
  std::set<std::string> bigSquares_;
  Totals totals_;
};

bool Differs(const Claim& claimed, std::int64_t computed) {
  return claimed.unreadable || (claimed.number && *claimed.number != computed);
}

bool TotalsDiffer(const ClaimedTotals& claimed, const Totals& totals, bool scoreWithoutMultiplier) {
  return Differs(claimed.contacts, totals.contacts) || Differs(claimed.points, totals.points) ||
         (totals.multiplier && Differs(claimed.multiplier, *totals.multiplier)) ||
         (!scoreWithoutMultiplier && Differs(claimed.score, totals.score));
}

// Under the activity contest's rule some loggers write the sum of the contact
// points as the score, as the format does for contests without a multiplier.
bool ScoreWithoutMultiplier(Rules rules, const Claim& score, const Totals& totals) {
  return rules == Rules::Pa && score.number && *score.number != totals.score && *score.number == totals.points;
}

}  // namespace

std::optional<long double> IaruKilometres(std::string_view own, std::string_view other) {
  const auto from = Subsquare(own);
  const auto to = Subsquare(other);
  if (!from || !to) return std::nullopt;
  // Double precision is good to about 1e-11 km; where the tenths that the
  // reports and the points round down lie closer to a boundary than the
  // margin, extended precision decides.
  const double km = *LocatorArcDegrees(*from, *to) * static_cast<double>(kKilometresPerDegree);
  const double tenths = km * 10;
  if (std::fabs(tenths - std::nearbyint(tenths)) > kNearTenth) return km;
  return *LocatorArcDegreesExtended(*from, *to) * kKilometresPerDegree;
}

std::int64_t IaruPoints(long double kilometres) {
  return static_cast<std::int64_t>(std::floor(kilometres + kHairKm)) + 1;
}

std::int64_t PaPoints(std::string_view ownBigSquare, std::string_view otherBigSquare) {
  const SquareIndex own = *BigSquareIndex(ownBigSquare);
  const SquareIndex other = *BigSquareIndex(otherBigSquare);
  const int columns = std::abs(own.column - other.column);
  const int rows = std::abs(own.row - other.row);
  const int ring = std::max(std::min(columns, kColumns - columns), rows);
  return 2 + ring;
}

bool OwnLocatorFits(Rules rules, std::string_view ownLocator) {
  return rules == Rules::Iaru ? Subsquare(ownLocator).has_value() : BigSquare(ownLocator).has_value();
}

CheckResult CheckLog(const Log& log, Rules rules, std::string_view ownLocator, std::pmr::memory_resource* memory) {
  CheckResult result(memory);
  result.contacts.reserve(log.contacts.size());
  Checker checker(log, rules, ownLocator, memory);
  for (const Contact& contact : log.contacts) {
    result.contacts.push_back(checker.Check(contact));
    if (result.contacts.back().mark != Mark::Ok) result.anyProblem = true;
  }
  result.totals = checker.Finish();
  result.scoreWithoutMultiplier = ScoreWithoutMultiplier(rules, log.claimed.score, result.totals);
  if (TotalsDiffer(log.claimed, result.totals, result.scoreWithoutMultiplier) || IsDamaged(log)) {
    result.anyProblem = true;
  }
  return result;
}

}  // namespace zemlan::contest
