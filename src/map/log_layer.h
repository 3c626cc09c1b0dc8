// A contest log over the map: each contact where it lies, marked as the
// check found it, the big squares worked, the longest contact (ODX) and the
// contacts and points per 10° of course. Several logs make one layer, each
// band of each log a band of its own; a log given twice counts once.
#pragma once

#include "contest_log.h"
#include "contest_rules.h"
#include "grid.h"
#include "locator.h"

#include <QString>
#include <QStringList>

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
  float course;  // from the place it was made from, degrees; none at its antipode
  std::int32_t points;
  contest::Mark mark;
  bool antipodal;       // exactly opposite the place it was made from: every course leads there
  std::uint8_t band;    // in LogLayer::bands
  std::uint16_t place;  // where it was made from, in LogLayer::places
  std::string call;
  std::string locator;
  std::string time;  // HHMM
};

struct LogBand {
  QString name;  // "144 MHz (jo70-2m.edi)"
  contest::Totals totals;
  // The log's score where the band is its whole log; a band of a log of
  // several has its contacts and points only.
  bool wholeLog = true;
};

// A place that contacts were made from: the first one is the map's centre.
struct LogPlace {
  std::string locator;
  SpherePoint position;
};

// A log left out because it is one given before: the same station, band and
// contacts.
struct RepeatedLog {
  QString name;
  QString sameAs;
  std::size_t log;        // in the logs the layer was built from
  std::size_t sameAsLog;  // the one given before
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
  std::vector<LogContact> contacts;          // those with a place, in the logs' order
  std::vector<LogBand> bands;                // a band per log, or per band of a log of several
  std::vector<LogPlace> places;              // where the contacts were made from, the centre first
  std::vector<RepeatedLog> repeated;         // logs given again, left out
  std::vector<std::string> bigSquares;       // those worked by a contact that scores, sorted
  std::optional<std::size_t> odx;            // the farthest contact that scores
  std::array<Sector, kSectors> sectors{};    // only of the contacts made from the centre
  std::array<std::int64_t, kMarks> marks{};  // every contact by its mark, placed or not
  std::int64_t scoring = 0;                  // the logs' contacts that score
  std::int64_t score = 0;                    // the logs' scores added

  std::int64_t Count(contest::Mark mark) const { return marks[static_cast<std::size_t>(mark)]; }
  // The sector with the most points (the first of equals); empty without points.
  std::optional<int> LargestSector() const;
  // How far from the centre the farthest placed contact or place lies, 0
  // without any.
  double FarthestKm() const;
};

// The layer of at most kMaxLogs logs, centred on the first one's own locator.
// A contact made elsewhere (another log's own locator, an ADIF record's own)
// is drawn on the same map; its distance and course count from its own
// place, and only the contacts made from the centre's place fill the
// sectors. A log of the same station, band and contacts as one before it is
// left out and named in `repeated`.
LogLayer BuildLogLayer(const std::vector<CheckedLog>& logs, contest::Rules rules);
// The logs of the same station, band and contacts as one before them, as the
// layer leaves them out.
std::vector<RepeatedLog> RepeatedLogs(const std::vector<CheckedLog>& logs);

// "Deníky jsou z různých míst: JO70GQ, IO91WM; výseče jen ze spojení z
// JO70GQ, ODX měřeno z místa jeho deníku.", empty for logs of one place.
QString PlacesText(const LogLayer& layer);
// "„b.edi“ je týž deník jako „a.edi“, započten jednou." per log left out.
QStringList RepeatedTexts(const LogLayer& layer);
// ", protinožec: všechny směry" for a contact at its antipode, else empty.
QString AntipodeText(const LogContact& contact);

// Where a locator of at least a big square lies: the subsquare's centre, or
// the big square's.
std::optional<SpherePoint> PlaceOf(const std::string& locator);

// The contact in words: "OK1ABC  JN89PR  223,9 km  14:05  v pořádku".
QString ContactText(const LogContact& contact);
// A number with its thousands apart, as Czech writes them: "12 345".
QString Grouped(std::int64_t number);
// The count and the word in the form that follows it: "1 bod", "3 body", "12 345 bodů".
QString Counted(std::int64_t count, std::string_view one, std::string_view few, std::string_view many);
// "1 bod", "3 body", "5 bodů".
QString PointsText(std::int64_t points);
// The mark in Czech.
QString MarkText(contest::Mark mark);
// "120–130°: 45 spojení, 12 345 bodů".
QString SectorText(const LogLayer& layer, int sector);
// "ODX OK1ABC 812 km".
QString OdxText(const LogContact& contact);

}  // namespace zemlan::map
