// A contest log over the map: each contact where it lies, marked as the
// check found it, the big squares worked, the longest contact (ODX) and the
// contacts and points per 10° of course. Several logs of one station (one
// per band) make one layer, each log a band of its own.
#pragma once

#include "contest_log.h"
#include "contest_rules.h"
#include "grid.h"
#include "locator.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan::map {

// One log as read and checked, and how the legend names it.
struct CheckedLog {
  const contest::Log& log;
  const contest::CheckResult& result;
  std::string ownLocator;  // the one the check worked from
  QString name;            // the file's name
};

// A contact that has a place on the map.
struct LogContact {
  SpherePoint position;
  double km;     // by the check, else on the map
  float course;  // from the log's own place, degrees
  std::int32_t points;
  contest::Mark mark;
  std::uint8_t band;  // which log, from 0
  std::string call;
  std::string locator;
  std::string time;  // HHMM
};

struct LogBand {
  QString name;  // "144 MHz (jo70-2m.edi)"
  contest::Totals totals;
};

// Each log is drawn in a marker shape of its own.
inline constexpr std::size_t kMaxLogs = 8;

inline constexpr int kSectorDegrees = 10;
inline constexpr int kSectors = 360 / kSectorDegrees;

// What scored in a sector of course, from kSectorDegrees * index.
struct Sector {
  std::int32_t contacts = 0;
  std::int64_t points = 0;
};

inline constexpr std::size_t kMarks = contest::kMarkCount;  // the values of contest::Mark

struct LogLayer {
  std::string own;  // the first log's own locator: the map's centre
  SpherePoint centre{};
  contest::Rules rules = contest::Rules::Iaru;
  std::vector<LogContact> contacts;     // those with a place, in the logs' order
  std::vector<LogBand> bands;           // a band per log
  std::vector<std::string> bigSquares;  // those worked by a contact that scores, sorted
  std::optional<std::size_t> odx;       // the farthest contact that scores
  std::array<Sector, kSectors> sectors{};
  std::array<std::int64_t, kMarks> marks{};  // every contact by its mark, placed or not
  std::int64_t score = 0;                    // the bands' scores added

  std::int64_t Count(contest::Mark mark) const { return marks[static_cast<std::size_t>(mark)]; }
  // The sector with the most points (the first of equals); empty without points.
  std::optional<int> LargestSector() const;
  // The farthest placed contact's distance, 0 without any.
  double FarthestKm() const;
};

// The layer of at most kMaxLogs logs, centred on the first one's own locator. A log whose
// own locator lies elsewhere is drawn from the first one's centre all the
// same; its courses count from its own place.
LogLayer BuildLogLayer(const std::vector<CheckedLog>& logs, contest::Rules rules);

// Where a locator of at least a big square lies: the subsquare's centre, or
// the big square's.
std::optional<SpherePoint> PlaceOf(const std::string& locator);

// The contact in words: "OK1ABC  JN89PR  223,9 km  14:05  v pořádku".
QString ContactText(const LogContact& contact);
// A number with its thousands apart, as Czech writes them: "12 345".
QString Grouped(std::int64_t number);
// The mark in Czech.
QString MarkText(contest::Mark mark);
// "120–130°: 45 spojení, 12 345 bodů".
QString SectorText(const LogLayer& layer, int sector);
// "ODX OK1ABC 812 km".
QString OdxText(const LogContact& contact);

}  // namespace zemlan::map
