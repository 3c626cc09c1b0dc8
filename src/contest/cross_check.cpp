#include "cross_check.h"

#include "log_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zemlan::contest {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// The bands of the VHF contests by what their PBand may say, in MHz.
struct BandRange {
  int edgeMhz;
  double fromMhz;
  double toMhz;
};
constexpr BandRange kBands[] = {
    {50, 50, 54},
    {70, 70, 71},
    {144, 144, 148},
    {432, 430, 440},
    {1296, 1240, 1300},
    {2320, 2300, 2450},
    {3400, 3300, 3500},
    {5760, 5650, 5925},
    {10368, 10000, 10500},
    {24048, 24000, 24250},
    {47088, 47000, 47200},
    {76032, 75500, 81000},
    {122250, 122250, 123000},
    {134928, 134000, 141000},
    {241920, 241000, 250000},
};

constexpr std::size_t kClaimsSampled = 100;

// The call without a "/…" suffix: "OK1KHL" of "OK1KHL/P".
std::string_view WithoutSuffix(std::string_view call) { return call.substr(0, call.rfind('/')); }

// Whether the longer text is the shorter with one character more.
bool OneInserted(std::string_view longer, std::string_view shorter) {
  std::size_t i = 0;
  while (i < shorter.size() && longer[i] == shorter[i]) ++i;
  return longer.substr(i + 1) == shorter.substr(i);
}

bool OneSubstituted(std::string_view first, std::string_view second) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i] ? 1U : 0U;
  return differing == 1;
}

// The keys under which NearCalls' partners of a call meet it: the call, each
// of it with one character deleted, and the call without its suffix. Two near
// calls share a key; a shared key may still join calls that are not near.
std::vector<std::string> NearKeys(std::string_view call) {
  std::vector<std::string> keys{std::string(call)};
  for (std::size_t i = 0; i < call.size(); ++i) {
    keys.push_back(std::string(call.substr(0, i)).append(call.substr(i + 1)));
  }
  keys.emplace_back(WithoutSuffix(call));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Serials as numbers where both are digits ("007" is 7), else as texts.
bool SameSerial(std::string_view first, std::string_view second) {
  if (AllDigits(first) && AllDigits(second)) {
    first.remove_prefix(std::min(first.find_first_not_of('0'), first.size()));
    second.remove_prefix(std::min(second.find_first_not_of('0'), second.size()));
  }
  return first == second;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::int64_t Digits(std::string_view text) {
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

ContactVerdict Said(Verdict verdict, std::optional<OtherLine> other = std::nullopt) {
  ContactVerdict said;
  said.verdict = verdict;
  said.other = other;
  return said;
}

Verdict FromMark(Mark mark) {
  switch (mark) {
    case Mark::Unreadable:
      return Verdict::Unreadable;
    case Mark::BadLocator:
      return Verdict::BadLocator;
    case Mark::Outside:
      return Verdict::Outside;
    case Mark::Incomplete:
      return Verdict::Incomplete;
    case Mark::Duplicate:
    case Mark::Differs:
    case Mark::Ok:
      break;
  }
  return Verdict::Ok;
}

// Whether the contact was looked up in the other log: the single-log check
// found no fault in it.
bool WasLookedUp(Verdict verdict) {
  switch (verdict) {
    case Verdict::Ok:
    case Verdict::NoLog:
    case Verdict::Unique:
    case Verdict::Nil:
    case Verdict::Call:
    case Verdict::Locator:
    case Verdict::Serial:
    case Verdict::Time:
    case Verdict::Dupe:
      return true;
    case Verdict::Unreadable:
    case Verdict::BadLocator:
    case Verdict::Outside:
    case Verdict::Incomplete:
      return false;
  }
  return false;
}

// A log that takes part.
struct Station {
  std::size_t log = 0;
  const Log* source = nullptr;
  std::string_view call;
  std::string_view own;
  std::string day;
  std::vector<std::int64_t> minutes;       // per contact
  std::vector<std::optional<Mark>> fault;  // per contact: the single-log check's reason it scores nothing
};

// A contact of the group in the index of calls.
struct Sighting {
  std::uint32_t call = 0;
  std::uint32_t station = 0;
  std::int64_t minutes = 0;
  std::uint32_t contact = 0;
};

// Every readable contact of a group's logs by the call it logged: for a call
// and a log, the contacts in time order; which logs hold a call; which
// calls are near one.
class CallIndex {
 public:
  explicit CallIndex(const std::vector<Station>& stations) {
    for (std::uint32_t s = 0; s < stations.size(); ++s) stationOf_.resize(Intern(stations[s].call) + 1, kNone);
    for (std::uint32_t s = 0; s < stations.size(); ++s) stationOf_[Intern(stations[s].call)] = s;
    for (std::uint32_t s = 0; s < stations.size(); ++s) {
      const Station& station = stations[s];
      for (std::uint32_t c = 0; c < station.source->contacts.size(); ++c) {
        const Contact& contact = station.source->contacts[c];
        if (!contact.unreadable.empty()) continue;
        sightings_.push_back({Intern(contact.call), s, station.minutes[c], c});
      }
    }
    stationOf_.resize(names_.size(), kNone);
    std::sort(sightings_.begin(), sightings_.end(), [](const Sighting& a, const Sighting& b) {
      return std::tie(a.call, a.station, a.minutes, a.contact) < std::tie(b.call, b.station, b.minutes, b.contact);
    });
    CountStarts();
    for (std::uint32_t id = 0; id < names_.size(); ++id) {
      for (std::string& key : NearKeys(names_[id])) nearKeys_.emplace(std::move(key), id);
    }
  }

  std::uint32_t Id(std::string_view call) const {
    const auto found = ids_.find(call);
    return found == ids_.end() ? kNone : found->second;
  }
  // The logging station of the call, or kNone.
  std::uint32_t StationOf(std::uint32_t call) const { return call == kNone ? kNone : stationOf_[call]; }
  std::size_t LogsWith(std::uint32_t call) const { return call == kNone ? 0 : logs_[call]; }

  // The contacts of the station that logged the call, in time order.
  std::span<const Sighting> Of(std::uint32_t call, std::uint32_t station) const {
    if (call == kNone) return {};
    const auto begin = sightings_.begin() + start_[call];
    const auto end = sightings_.begin() + start_[call + 1];
    const auto [from, to] =
        std::equal_range(begin, end, Sighting{call, station, 0, 0},
                         [](const Sighting& a, const Sighting& b) { return a.station < b.station; });
    return {from, to};
  }

  // The calls of the group near the call.
  std::vector<std::uint32_t> NearOf(std::string_view call) const {
    std::vector<std::uint32_t> near;
    for (const std::string& key : NearKeys(call)) {
      const auto [from, to] = nearKeys_.equal_range(key);
      for (auto it = from; it != to; ++it) {
        if (NearCalls(call, names_[it->second])) near.push_back(it->second);
      }
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
  }

 private:
  std::uint32_t Intern(std::string_view call) {
    const auto [it, added] = ids_.emplace(call, static_cast<std::uint32_t>(names_.size()));
    if (added) names_.push_back(call);
    return it->second;
  }

  // Where each call's sightings begin, and in how many logs it stands.
  void CountStarts() {
    start_.assign(names_.size() + 1, 0);
    logs_.assign(names_.size(), 0);
    for (std::size_t i = 0; i < sightings_.size(); ++i) {
      const Sighting& sighting = sightings_[i];
      ++start_[sighting.call + 1];
      if (i == 0 || sightings_[i - 1].call != sighting.call || sightings_[i - 1].station != sighting.station) {
        ++logs_[sighting.call];
      }
    }
    for (std::size_t id = 0; id < names_.size(); ++id) start_[id + 1] += start_[id];
  }

  std::unordered_map<std::string_view, std::uint32_t> ids_;
  std::vector<std::string_view> names_;
  std::vector<std::uint32_t> stationOf_;
  std::vector<Sighting> sightings_;
  std::vector<std::uint32_t> start_;
  std::vector<std::uint32_t> logs_;
  std::unordered_multimap<std::string, std::uint32_t> nearKeys_;
};

// The sightings nearest in time: none, one, or the two on either side where
// they are equally near.
struct NearestSightings {
  const Sighting* first = nullptr;
  const Sighting* tied = nullptr;
};

NearestSightings NearestTwo(std::span<const Sighting> sightings, std::int64_t minutes) {
  if (sightings.empty()) return {};
  const auto after = std::lower_bound(sightings.begin(), sightings.end(), minutes,
                                      [](const Sighting& s, std::int64_t t) { return s.minutes < t; });
  if (after == sightings.end()) return {&sightings.back()};
  if (after == sightings.begin()) return {&*after};
  const auto before = after - 1;
  const std::int64_t early = minutes - before->minutes;
  const std::int64_t late = after->minutes - minutes;
  if (early == late) return {&*before, &*after};
  return {early < late ? &*before : &*after};
}

// The sighting nearest in time, where any; of two equally near, the earlier.
const Sighting* Nearest(std::span<const Sighting> sightings, std::int64_t minutes) {
  return NearestTwo(sightings, minutes).first;
}

// Judges the contacts of a group's logs.
class Judge {
 public:
  Judge(const std::vector<Station>& stations, const CallIndex& index, const CrossOptions& options)
      : stations_(stations), index_(index), options_(options) {}

  ContactVerdict Look(std::uint32_t a, std::uint32_t c) const {
    const Station& station = stations_[a];
    if (station.fault[c]) return Said(FromMark(*station.fault[c]));
    const Contact& contact = station.source->contacts[c];
    const std::int64_t minutes = station.minutes[c];
    const std::uint32_t b = index_.StationOf(index_.Id(contact.call));
    if (b == a) return Said(Verdict::Nil);
    if (b != kNone) return LookInLog(a, b, contact, minutes);
    if (index_.LogsWith(index_.Id(contact.call)) >= 2) return Said(Verdict::NoLog);
    for (const std::uint32_t near : index_.NearOf(contact.call)) {
      const std::uint32_t meant = index_.StationOf(near);
      if (meant == kNone || meant == a) continue;
      if (const Sighting* line = Within(index_.Of(index_.Id(station.call), meant), minutes)) {
        return Said(Verdict::Call, OtherLine{meant, line->contact});
      }
    }
    return Said(Verdict::Unique);
  }

 private:
  const Sighting* Within(std::span<const Sighting> sightings, std::int64_t minutes) const {
    const Sighting* nearest = Nearest(sightings, minutes);
    return nearest && std::abs(nearest->minutes - minutes) <= options_.toleranceMinutes ? nearest : nullptr;
  }

  ContactVerdict LookInLog(std::uint32_t a, std::uint32_t b, const Contact& contact, std::int64_t minutes) const {
    const std::span<const Sighting> mine = index_.Of(index_.Id(stations_[a].call), b);
    const NearestSightings nearest = NearestTwo(mine, minutes);
    if (nearest.first) {
      if (std::abs(nearest.first->minutes - minutes) > options_.toleranceMinutes) {
        return Said(Verdict::Time, OtherLine{b, nearest.first->contact});
      }
      const ContactVerdict earlier = Compare(contact, b, nearest.first->contact);
      // Of two lines equally near, the one that agrees.
      if (nearest.tied && earlier.verdict != Verdict::Ok) {
        const ContactVerdict later = Compare(contact, b, nearest.tied->contact);
        if (later.verdict == Verdict::Ok) return later;
      }
      return earlier;
    }
    if (const Sighting* miscopied = MiscopiedBy(a, b, minutes)) return Compare(contact, b, miscopied->contact);
    return Said(Verdict::Nil);
  }

  // B's line that holds a call near A's within the tolerance, where that
  // call is no logging station's and stands in B's log alone: B wrote A's call
  // wrong.
  const Sighting* MiscopiedBy(std::uint32_t a, std::uint32_t b, std::int64_t minutes) const {
    const Sighting* best = nullptr;
    for (const std::uint32_t near : index_.NearOf(stations_[a].call)) {
      if (index_.StationOf(near) != kNone || index_.LogsWith(near) != 1) continue;
      const Sighting* line = Within(index_.Of(near, b), minutes);
      if (line && (!best || std::abs(line->minutes - minutes) < std::abs(best->minutes - minutes))) best = line;
    }
    return best;
  }

  ContactVerdict Compare(const Contact& mine, std::uint32_t b, std::uint32_t line) const {
    const Station& other = stations_[b];
    const Contact& theirs = other.source->contacts[line];
    const std::string_view theirOwn = theirs.ownLocator.empty() ? other.own : std::string_view(theirs.ownLocator);
    const std::size_t compared = mine.locator.size() >= 6 ? 6 : 4;
    const OtherLine where{b, line};
    if (std::string_view(mine.locator).substr(0, compared) != theirOwn.substr(0, compared)) {
      return Said(Verdict::Locator, where);
    }
    if (!SameSerial(mine.receivedSerial, theirs.sentSerial)) return Said(Verdict::Serial, where);
    return Said(Verdict::Ok, where);
  }

  const std::vector<Station>& stations_;
  const CallIndex& index_;
  const CrossOptions& options_;
};

// Of a station's looked-up contacts with one call, the first that keeps its
// points counts and those after it are repeats; where none keeps, the first
// keeps its verdict and the rest are repeats.
void MarkRepeats(const Log& log, std::vector<ContactVerdict>& verdicts) {
  struct Seen {
    bool any = false;
    bool kept = false;
  };
  const auto lookedUp = [&](std::size_t c) { return WasLookedUp(verdicts[c].verdict); };
  std::unordered_map<std::string_view, bool> anyKeeps;
  for (std::size_t c = 0; c < verdicts.size(); ++c) {
    if (lookedUp(c)) anyKeeps[log.contacts[c].call] |= Keeps(verdicts[c].verdict);
  }
  std::unordered_map<std::string_view, Seen> seen;
  for (std::size_t c = 0; c < verdicts.size(); ++c) {
    if (!lookedUp(c)) continue;
    Seen& call = seen[log.contacts[c].call];
    const bool keeps = Keeps(verdicts[c].verdict);
    if (call.kept || (call.any && !anyKeeps[log.contacts[c].call])) {
      verdicts[c] = Said(Verdict::Dupe, verdicts[c].other);
    }
    call.kept = call.kept || keeps;
    call.any = true;
  }
}

void Score(const Station& station, Rules rules, StationResult& result) {
  std::unordered_set<std::string_view> bigSquares;
  if (const auto own = BigSquare(station.own)) bigSquares.insert(*own);
  for (std::size_t c = 0; c < result.contacts.size(); ++c) {
    ContactVerdict& verdict = result.contacts[c];
    ++result.byVerdict[static_cast<std::size_t>(verdict.verdict)];
    if (!Keeps(verdict.verdict)) continue;
    const Contact& contact = station.source->contacts[c];
    const std::string_view own = contact.ownLocator.empty() ? station.own : std::string_view(contact.ownLocator);
    verdict.points = ContactPoints(rules, own, contact.locator);
    ++result.keptContacts;
    result.points += verdict.points;
    bigSquares.insert(*BigSquare(contact.locator));
  }
  result.multiplier = MultiplierOf(rules, bigSquares.size());
  result.score = result.points * result.multiplier.value_or(1);
}

// The differences between the times of a pair's contacts, one to one and in
// time order, `mine` minus `theirs`: where both logs hold as many, the i-th
// with the i-th, so that a clock an hour off is not paired with a later
// contact; else each of the fewer with its nearest counterpart after those
// taken already.
void PairedDifferences(std::span<const Sighting> mine, std::span<const Sighting> theirs,
                       std::vector<std::int64_t>& differences) {
  if (mine.size() == theirs.size()) {
    for (std::size_t i = 0; i < mine.size(); ++i) differences.push_back(mine[i].minutes - theirs[i].minutes);
    return;
  }
  const bool mineFewer = mine.size() < theirs.size();
  const std::span<const Sighting> fewer = mineFewer ? mine : theirs;
  std::span<const Sighting> rest = mineFewer ? theirs : mine;
  for (const Sighting& sighting : fewer) {
    const Sighting* counterpart = Nearest(rest, sighting.minutes);
    if (!counterpart) break;
    const std::int64_t difference = sighting.minutes - counterpart->minutes;
    differences.push_back(mineFewer ? difference : -difference);
    rest = rest.subspan(static_cast<std::size_t>(counterpart - rest.data()) + 1);
  }
}

// The middle of the differences; of the two middle ones of an even count the
// one nearer zero, so that a clock is never told further off than half its
// pairs show.
std::int64_t MedianOf(std::vector<std::int64_t>& differences) {
  std::sort(differences.begin(), differences.end());
  const std::size_t half = differences.size() / 2;
  if (differences.size() % 2 == 1) return differences[half];
  const std::int64_t low = differences[half - 1];
  const std::int64_t high = differences[half];
  return std::abs(low) <= std::abs(high) ? low : high;
}

// The median offset of each log's clock against its partners', over the
// contacts that both logs of a pair hold.
void EstimateClocks(const std::vector<Station>& stations, const CallIndex& index, ContestGroup& group) {
  for (std::uint32_t a = 0; a < stations.size(); ++a) {
    std::vector<std::uint32_t> partners;
    const auto& contacts = stations[a].source->contacts;
    for (const Contact& contact : contacts) {
      if (!contact.unreadable.empty()) continue;
      const std::uint32_t b = index.StationOf(index.Id(contact.call));
      if (b != kNone && b != a) partners.push_back(b);
    }
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    std::vector<std::int64_t> differences;
    const std::uint32_t own = index.Id(stations[a].call);
    for (const std::uint32_t b : partners) {
      PairedDifferences(index.Of(index.Id(stations[b].call), a), index.Of(own, b), differences);
    }
    if (!differences.empty()) group.stations[a].clockOffsetMinutes = MedianOf(differences);
  }
}

StationResult Judged(const std::vector<Station>& stations, std::uint32_t a, const Judge& judge, Rules rules) {
  const Station& station = stations[a];
  StationResult result;
  result.log = station.log;
  result.call = station.call;
  result.own = station.own;
  const Log& log = *station.source;
  result.contacts.reserve(log.contacts.size());
  for (std::uint32_t c = 0; c < log.contacts.size(); ++c) result.contacts.push_back(judge.Look(a, c));
  MarkRepeats(log, result.contacts);
  result.claimedContacts = log.claimed.contacts.number.value_or(static_cast<std::int64_t>(log.contacts.size()));
  result.claimedScore = log.claimed.score.number;
  Score(station, rules, result);
  return result;
}

ContestGroup EvaluateGroup(std::vector<Station>& stations, const CrossOptions& options) {
  ContestGroup group;
  const CallIndex index(stations);
  const Judge judge(stations, index, options);
  for (std::uint32_t a = 0; a < stations.size(); ++a)
    group.stations.push_back(Judged(stations, a, judge, options.rules));
  EstimateClocks(stations, index, group);
  return group;
}

Station Prepare(std::size_t i, const Log& log, Rules rules) {
  Station station{i, &log, log.stationCall, log.ownLocator, ContestDay(log), {}, {}};
  station.minutes.reserve(log.contacts.size());
  station.fault.reserve(log.contacts.size());
  for (const Contact& contact : log.contacts) {
    station.minutes.push_back(MinutesOf(contact.date, contact.time).value_or(0));
    const std::string_view own = contact.ownLocator.empty() ? station.own : std::string_view(contact.ownLocator);
    station.fault.push_back(ContactFault(rules, contact, own, station.day));
  }
  return station;
}

std::optional<LeftOutReason> WhyLeftOut(const Log& log, Rules rules) {
  if (log.format != Format::Edi) return LeftOutReason::NotEdi;
  if (IsDamaged(log)) return LeftOutReason::NotWhole;
  if (log.stationCall.empty()) return LeftOutReason::NoCall;
  if (!BandMhz(log.band)) return LeftOutReason::NoBand;
  if (log.contestDate.empty()) return LeftOutReason::NoDate;
  if (!OwnLocatorFits(rules, log.ownLocator)) return LeftOutReason::OwnLocator;
  return std::nullopt;
}

}  // namespace

bool Keeps(Verdict verdict) {
  return verdict == Verdict::Ok || verdict == Verdict::NoLog || verdict == Verdict::Unique;
}

std::optional<int> BandMhz(std::string_view pband) {
  std::string text(TrimBlanks(pband));
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value <= 0) return std::nullopt;
  const std::string_view unit =
      TrimBlanks(std::string_view(end, static_cast<std::size_t>(text.data() + text.size() - end)));
  if (EqualsIgnoringCase(unit, "GHz")) {
    value *= 1000;
  } else if (!unit.empty() && !EqualsIgnoringCase(unit, "MHz")) {
    return std::nullopt;
  }
  for (const BandRange& band : kBands) {
    if (value >= band.fromMhz && value <= band.toMhz) return band.edgeMhz;
  }
  return std::nullopt;
}

bool NearCalls(std::string_view first, std::string_view second) {
  if (first == second) return false;
  if (WithoutSuffix(first) == WithoutSuffix(second)) return true;
  if (first.size() == second.size()) return OneSubstituted(first, second);
  if (first.size() == second.size() + 1) return OneInserted(first, second);
  if (second.size() == first.size() + 1) return OneInserted(second, first);
  return false;
}

std::optional<std::int64_t> MinutesOf(std::string_view date, std::string_view time) {
  if (!IsDate(date) || !IsTime(time)) return std::nullopt;
  const std::int64_t days =
      DaysFromCivil(Digits(date.substr(0, 4)), Digits(date.substr(4, 2)), Digits(date.substr(6, 2)));
  return days * 24 * 60 + Digits(time.substr(0, 2)) * 60 + Digits(time.substr(2, 2));
}

Evaluation Evaluate(const std::vector<const Log*>& logs, const CrossOptions& options) {
  Evaluation evaluation;
  std::map<std::pair<int, std::string>, std::vector<Station>> groups;
  std::map<std::pair<int, std::string>, std::unordered_map<std::string_view, std::size_t>> callsSeen;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const Log& log = *logs[i];
    if (const std::optional<LeftOutReason> reason = WhyLeftOut(log, options.rules)) {
      evaluation.leftOut.push_back({i, *reason});
      continue;
    }
    const std::pair<int, std::string> key{*BandMhz(log.band), log.contestDate};
    const auto [first, added] = callsSeen[key].emplace(log.stationCall, i);
    if (!added) {
      evaluation.leftOut.push_back({i, LeftOutReason::SecondLog, first->second});
      continue;
    }
    groups[key].push_back(Prepare(i, log, options.rules));
  }
  for (auto& [key, stations] : groups) {
    ContestGroup group = EvaluateGroup(stations, options);
    group.bandMhz = key.first;
    group.day = key.second;
    evaluation.groups.push_back(std::move(group));
  }
  return evaluation;
}

std::optional<Rules> ClaimedPointsFollow(const Log& log, Rules applied, std::string_view own) {
  std::array<std::size_t, kRuleTable.size()> fits{};
  std::size_t sampled = 0;
  for (const Contact& contact : log.contacts) {
    if (sampled == kClaimsSampled) break;
    if (!contact.unreadable.empty() || !contact.claimedPoints) continue;
    ++sampled;
    const std::string_view from = contact.ownLocator.empty() ? own : std::string_view(contact.ownLocator);
    for (const RuleDescription& rule : kRuleTable) {
      if (!LocatorFits(rule.locator, from) || !LocatorFits(rule.locator, contact.locator)) continue;
      if (ContactPoints(rule.rules, from, contact.locator) == *contact.claimedPoints) {
        ++fits[static_cast<std::size_t>(rule.rules)];
      }
    }
  }
  std::optional<Rules> best;
  std::size_t bestFits = fits[static_cast<std::size_t>(applied)];
  for (const RuleDescription& rule : kRuleTable) {
    const std::size_t count = fits[static_cast<std::size_t>(rule.rules)];
    if (rule.rules != applied && count * 2 > sampled && count > bestFits) {
      best = rule.rules;
      bestFits = count;
    }
  }
  return best;
}

}  // namespace zemlan::contest
