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

// The IARU Region 1 VHF Managers Handbook: 111.2 km per degree of arc.
constexpr long double kKilometresPerDegree = 111.2L;
constexpr long double kHairKm = 1e-9L;
constexpr double kNearTenth = 1e-5;  // tenths of a kilometre: a micrometre

bool InsideHours(const Contact& contact, const ContestHours& hours, std::string_view day) {
  return contact.date == day && contact.time >= hours.start && contact.time < hours.end;
}

// The points of a contact whose locators fit the rule; `kilometres` as
// IaruKilometres gives them.
std::int64_t Points(Scoring scoring, const std::optional<long double>& kilometres, std::string_view own,
                    std::string_view other) {
  switch (scoring) {
    case Scoring::Kilometres:
      return IaruPoints(*kilometres);
    case Scoring::Rings:
      return PaPoints(own, other);
  }
  return 0;
}

// A node of the set of worked calls with its bucket, for a call of up to 15
// characters; longer calls take more, from the heap once the block is full.
constexpr std::size_t kWorkedBytesPerContact = 80;

// Walks the contacts in the log's order and remembers what scored.
class Checker {
 public:
  Checker(const Log& log, Rules rules, std::string_view ownLocator, std::pmr::memory_resource* memory)
      : rule_(Describe(rules)),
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
    result.points = Points(rule_.points, result.kilometres, own, contact.locator);
    Score(own, contact.locator, result.points);
    result.mark = contact.claimedPoints && *contact.claimedPoints != result.points ? Mark::Differs : Mark::Ok;
    return result;
  }

  Totals Finish() {
    totals_.multiplier = MultiplierOf(rule_.rules, bigSquares_.size());
    totals_.score = totals_.points * totals_.multiplier.value_or(1);
    return totals_;
  }

 private:
  // Why a contact scores nothing, in the order of the marks; empty where it scores.
  std::optional<Mark> ScoresNothing(const Contact& contact, std::string_view own) {
    if (!contact.unreadable.empty()) return Mark::Unreadable;
    if (contact.flaggedDuplicate) return Mark::Duplicate;
    if (const std::optional<Mark> fault = ContactFault(rule_.rules, contact, own, contestDay_)) return fault;
    std::pmr::string key(contact.call, &workedMemory_);
    key.append(1, '\n').append(contact.band);
    if (!worked_.insert(std::move(key)).second) return Mark::Duplicate;
    return std::nullopt;
  }

  void Score(std::string_view own, std::string_view other, std::int64_t points) {
    ++totals_.contacts;
    totals_.points += points;
    switch (rule_.multiplier) {
      case Multiplier::None:
        break;
      case Multiplier::BigSquares:
        bigSquares_.insert(std::string(*BigSquare(own)));
        bigSquares_.insert(std::string(*BigSquare(other)));
        break;
    }
  }

  const RuleDescription& rule_;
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

// Under a rule with a multiplier some loggers write the sum of the contact
// points as the score, as the format does for contests without one.
bool ScoreWithoutMultiplier(Rules rules, const Claim& score, const Totals& totals) {
  return Describe(rules).multiplier != Multiplier::None && score.number && *score.number != totals.score &&
         *score.number == totals.points;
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

std::string ContestDay(const Log& log) {
  if (!log.contestDate.empty()) return log.contestDate;
  for (const Contact& contact : log.contacts) {
    if (contact.unreadable.empty()) return contact.date;
  }
  return {};
}

std::optional<Mark> ContactFault(Rules rules, const Contact& contact, std::string_view own,
                                 std::string_view contestDay) {
  const RuleDescription& rule = Describe(rules);
  if (!contact.unreadable.empty()) return Mark::Unreadable;
  if (!LocatorFits(rule.locator, own) || !LocatorFits(rule.locator, contact.locator)) return Mark::BadLocator;
  if (rule.hours && !InsideHours(contact, *rule.hours, contestDay)) return Mark::Outside;
  if (ExchangeIncomplete(contact)) return Mark::Incomplete;
  return std::nullopt;
}

bool ExchangeIncomplete(const Contact& contact) {
  return contact.hasExchange && (!contact.reportReceived || contact.receivedSerial.empty());
}

bool LocatorFits(LocatorNeed need, std::string_view locator) {
  switch (need) {
    case LocatorNeed::Subsquare:
      return Subsquare(locator).has_value();
    case LocatorNeed::BigSquare:
      return BigSquare(locator).has_value();
  }
  return false;
}

bool OwnLocatorFits(Rules rules, std::string_view ownLocator) {
  return LocatorFits(Describe(rules).locator, ownLocator);
}

std::optional<std::int64_t> MultiplierOf(Rules rules, std::size_t bigSquares) {
  switch (Describe(rules).multiplier) {
    case Multiplier::None:
      return std::nullopt;
    case Multiplier::BigSquares:
      return static_cast<std::int64_t>(bigSquares);
  }
  return std::nullopt;
}

std::int64_t ContactPoints(Rules rules, std::string_view own, std::string_view other) {
  return Points(Describe(rules).points, IaruKilometres(own, other), own, other);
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
