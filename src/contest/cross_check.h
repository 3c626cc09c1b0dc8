// The contest's evaluation: each contact of each log looked up in the other
// station's log, as the organiser does it, and the scores that remain.
#pragma once

#include "contest_log.h"
#include "contest_rules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan::contest {

// What the evaluation finds of a contact. The first three keep the points;
// the single-log check's faults (from Unreadable on) are not looked up.
enum class Verdict {
  Ok,      // confirmed by the other log
  NoLog,   // the other station sent no log, but others worked it
  Unique,  // the other station sent no log and nobody else worked it
  Nil,     // not in the other log
  Call,    // the call was copied wrong
  Locator,
  Serial,
  Time,  // in the other log only outside the tolerance
  Dupe,  // the call worked again after a contact that counts
  Unreadable,
  BadLocator,
  Outside,
  Incomplete,
};
inline constexpr std::size_t kVerdictCount = static_cast<std::size_t>(Verdict::Incomplete) + 1;

// Whether a contact with the verdict keeps its points.
bool Keeps(Verdict verdict);

// The band that an EDI PBand names, as its lower edge in MHz: 144 for
// "145 MHz" or "144", 432 for "435 MHz", 1296 for "1,3 GHz", "1.3 GHz" or
// "1296 MHz", 10368 for "10 GHz". Empty for a text that names none.
std::optional<int> BandMhz(std::string_view pband);

// Whether two calls are near: they differ by one character substituted,
// inserted or deleted, or are equal once a "/…" suffix is dropped from
// either. Equal calls are not near.
bool NearCalls(std::string_view first, std::string_view second);

// A contact's date and time (YYYYMMDD, HHMM) as minutes since 1970; empty
// where either is not valid.
std::optional<std::int64_t> MinutesOf(std::string_view date, std::string_view time);

inline constexpr int kDefaultToleranceMinutes = 10;  // the IARU Region 1 rules' figure
inline constexpr int kMaxToleranceMinutes = 60;
// A log's clock is told where its median offset exceeds this.
inline constexpr int kClockNoticeMinutes = 5;

struct CrossOptions {
  Rules rules = kRuleTable.front().rules;
  int toleranceMinutes = kDefaultToleranceMinutes;
};

// Why a log takes no part.
enum class LeftOutReason {
  NotEdi,
  NotWhole,    // its reader found it cut or not agreeing with itself
  NoCall,      // no PCall
  NoBand,      // PBand names no band
  NoDate,      // no valid TDate
  OwnLocator,  // PWWLo does not serve the rule
  SecondLog,   // the station's group holds a log of it already
};

struct LeftOut {
  std::size_t log = 0;  // its index among the logs given
  LeftOutReason reason = LeftOutReason::NotEdi;
  std::size_t kept = 0;  // for SecondLog: the log of the station that counts
};

// A line of another log: the station within the group and its contact.
struct OtherLine {
  std::uint32_t station = 0;
  std::uint32_t contact = 0;
};

struct ContactVerdict {
  Verdict verdict = Verdict::Ok;
  std::int64_t points = 0;  // the points kept
  // The line the verdict was judged against; for Call, the line of the
  // logging station meant.
  std::optional<OtherLine> other;
};

struct StationResult {
  std::size_t log = 0;                   // its index among the logs given
  std::string call;                      // PCall
  std::string own;                       // PWWLo
  std::vector<ContactVerdict> contacts;  // one per contact of the log, in its order
  std::array<std::int64_t, kVerdictCount> byVerdict{};
  std::int64_t claimedContacts = 0;          // CQSOs, else the contact lines
  std::optional<std::int64_t> claimedScore;  // CToSc
  std::int64_t keptContacts = 0;
  std::int64_t points = 0;
  std::optional<std::int64_t> multiplier;
  std::int64_t score = 0;
  // The median of the differences between this log's times and its
  // partners' for the contacts both hold, paired one to one, where any.
  std::optional<std::int64_t> clockOffsetMinutes;
};

// The logs of one band and first contest day, checked against each other.
struct ContestGroup {
  int bandMhz = 0;
  std::string day;                      // YYYYMMDD
  std::vector<StationResult> stations;  // in the order of the logs given
};

struct Evaluation {
  std::vector<ContestGroup> groups;  // by band, then day
  std::vector<LeftOut> leftOut;      // in the order of the logs given
};

// Evaluates the logs: groups them by band and day, leaves out what cannot
// take part (a second log of a station: the later in the order given, which
// the caller sorts by file name), and judges every contact by the rule. The
// logs must outlive nothing: the answer holds no pointer into them.
Evaluation Evaluate(const std::vector<const Log*>& logs, const CrossOptions& options);

// The rule of kRuleTable that most of the log's claimed contact points follow
// where it is another than `applied` and fits more of them; empty otherwise.
// Looks at the first contacts with claimed points only.
std::optional<Rules> ClaimedPointsFollow(const Log& log, Rules applied, std::string_view own);

}  // namespace zemlan::contest
