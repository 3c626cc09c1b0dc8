#include "log_layer.h"

#include "projection.h"
#include "report.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zemlan::map {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

bool Scores(contest::Mark mark) { return mark == contest::Mark::Ok || mark == contest::Mark::Differs; }

QString BandName(const CheckedLog& checked) {
  if (checked.log.band.empty()) return checked.name;
  return QStringLiteral("%1 (%2)").arg(QString::fromStdString(checked.log.band), checked.name);
}

// Adds the log's contacts that have a place, with their courses from the
// log's own place.
void AddContacts(LogLayer& layer, const CheckedLog& checked, std::uint8_t band) {
  const std::optional<SpherePoint> own = PlaceOf(checked.ownLocator);
  const Projection fromOwn(own.value_or(layer.centre));
  for (std::size_t i = 0; i < checked.log.contacts.size(); ++i) {
    const contest::Contact& contact = checked.log.contacts[i];
    const contest::ContactResult& result = checked.result.contacts[i];
    ++layer.marks[static_cast<std::size_t>(result.mark)];
    if (result.mark == contest::Mark::Unreadable || result.mark == contest::Mark::BadLocator) continue;
    const std::optional<SpherePoint> place = PlaceOf(contact.locator);
    if (!place) continue;
    const PlanePoint seen = fromOwn.Forward(*place);
    const double km = result.kilometres ? static_cast<double>(*result.kilometres) : std::hypot(seen.east, seen.north);
    const double course = std::fmod(std::atan2(seen.east, seen.north) / kDegree + 360, 360);
    layer.contacts.push_back({*place, km, static_cast<float>(course), static_cast<std::int32_t>(result.points),
                              result.mark, band, contact.call, contact.locator, contact.time});
  }
}

// The big squares, the ODX and the sectors, from the contacts that score.
void SumScoringContacts(LogLayer& layer) {
  for (std::size_t i = 0; i < layer.contacts.size(); ++i) {
    const LogContact& contact = layer.contacts[i];
    if (!Scores(contact.mark)) continue;
    if (const auto square = BigSquare(contact.locator)) layer.bigSquares.emplace_back(*square);
    if (!layer.odx || contact.km > layer.contacts[*layer.odx].km) layer.odx = i;
    Sector& sector = layer.sectors[static_cast<std::size_t>(contact.course / kSectorDegrees) % kSectors];
    ++sector.contacts;
    sector.points += contact.points;
  }
  std::sort(layer.bigSquares.begin(), layer.bigSquares.end());
  layer.bigSquares.erase(std::unique(layer.bigSquares.begin(), layer.bigSquares.end()), layer.bigSquares.end());
}

}  // namespace

std::optional<int> LogLayer::LargestSector() const {
  const auto largest = std::max_element(sectors.begin(), sectors.end(),
                                        [](const Sector& a, const Sector& b) { return a.points < b.points; });
  if (largest->points <= 0) return std::nullopt;
  return static_cast<int>(largest - sectors.begin());
}

double LogLayer::FarthestKm() const {
  double farthest = 0;
  for (const LogContact& contact : contacts) farthest = std::max(farthest, contact.km);
  return farthest;
}

std::optional<SpherePoint> PlaceOf(const std::string& locator) {
  if (const auto subsquare = Subsquare(locator)) return LocatorCentre(*subsquare);
  if (const auto square = BigSquare(locator)) return LocatorPlace(*square);
  return std::nullopt;
}

LogLayer BuildLogLayer(const std::vector<CheckedLog>& logs, contest::Rules rules) {
  LogLayer layer;
  layer.rules = rules;
  if (logs.empty()) return layer;
  layer.own = logs.front().ownLocator;
  layer.centre = PlaceOf(layer.own).value_or(SpherePoint{});
  for (std::size_t band = 0; band < std::min(logs.size(), kMaxLogs); ++band) {
    const CheckedLog& checked = logs[band];
    layer.bands.push_back({BandName(checked), checked.result.totals});
    layer.score += checked.result.totals.score;
    AddContacts(layer, checked, static_cast<std::uint8_t>(band));
  }
  SumScoringContacts(layer);
  return layer;
}

QString Grouped(std::int64_t number) { return QLocale(QLocale::Czech).toString(static_cast<qlonglong>(number)); }

QString MarkText(contest::Mark mark) {
  const std::string_view word = contest::MarkCzechWord(mark);
  return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

QString ContactText(const LogContact& contact) {
  QStringList parts{QString::fromStdString(contact.call), QString::fromStdString(contact.locator),
                    QString::fromStdString(contest::KilometresText(contact.km, ',')) + QStringLiteral(" km")};
  // The readers keep a time of four characters, or none.
  if (contact.time.size() == 4)
    parts << QString::fromStdString(contact.time.substr(0, 2) + ':' + contact.time.substr(2));
  parts << MarkText(contact.mark);
  return parts.join(QStringLiteral("  "));
}

QString SectorText(const LogLayer& layer, int sector) {
  const Sector& sum = layer.sectors[static_cast<std::size_t>(sector)];
  return QStringLiteral("%1–%2°: %3 spojení, %4 bodů")
      .arg(sector * kSectorDegrees)
      .arg((sector + 1) * kSectorDegrees)
      .arg(Grouped(sum.contacts), Grouped(sum.points));
}

QString OdxText(const LogContact& contact) {
  return QStringLiteral("ODX %1 %2 km").arg(QString::fromStdString(contact.call)).arg(static_cast<long>(contact.km));
}

}  // namespace zemlan::map
