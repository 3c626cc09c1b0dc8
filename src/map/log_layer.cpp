/*
 * Gathers checked contest logs into one LogLayer for drawing and puts its figures into Czech text.
 * BuildLogLayer takes the logs in order: it skips repeats, lists the log's bands, then has
 * AddContacts append the placed contacts, which refer to bands and places by index. Once all logs
 * are in, SumScoringContacts derives the big squares, the ODX and the sectors from those contacts.
 * Place 0 must be the centre before any contact is added, since the sums and distances test for
 * index 0. The text functions at the end read the finished layer and change nothing.
 */
#include "log_layer.h"

#include "czech_text.h"
#include "projection.h"
#include "report.h"
#include "visible_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zemlan::map {
namespace {

// A contact whose data differ still scores; the other marks add nothing to band totals, big
// squares, sectors or the ODX.
bool Scores(contest::Mark mark) { return mark == contest::Mark::Ok || mark == contest::Mark::Differs; }

// The map's labels, its SVG and the window show a file's texts without
// their control characters.
QString Visible(std::string_view text) { return QString::fromStdString(VisibleText(text)); }

QString BandName(const std::string& band, const QString& file) {
  QString name = Visible(file.toStdString());
  if (band.empty()) return name;
  return QStringLiteral("%1 (%2)").arg(Visible(band), name);
}

// Exact comparison of doubles is enough here, because PlaceOf computes the same values each time
// for the same locator.
bool SamePosition(const SpherePoint& a, const SpherePoint& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

// The place's index in the layer, added where it is new.
std::uint16_t PlaceIndex(LogLayer& layer, const std::string& locator, const SpherePoint& position) {
  // The search runs from the front, so a place equal to the centre always gets index 0 and its
  // contacts count for the sectors.
  for (std::size_t i = 0; i < layer.places.size(); ++i) {
    if (SamePosition(layer.places[i].position, position)) return static_cast<std::uint16_t>(i);
  }
  // A log of thousands of own places (a rover's) keeps the rest with the last.
  if (layer.places.size() == 0xFFFF) return 0xFFFE;
  // At most 0xFFFF places are kept, so the highest index is 0xFFFE and fits the 16 bits of
  // LogContact::place.
  layer.places.push_back({locator, position});
  return static_cast<std::uint16_t>(layer.places.size() - 1);
}

// The bands of a log in the order they first occur: one of an EDI log, an
// ADIF log's records by their BAND.
std::vector<std::string> BandsOf(const contest::Log& log) {
  std::vector<std::string> bands;
  if (log.format == contest::Format::Adif) {
    for (const contest::Contact& contact : log.contacts) {
      if (std::find(bands.begin(), bands.end(), contact.band) == bands.end()) {
        bands.push_back(contact.band);
      }
    }
  }
  // The list is never empty: a log with no contacts or a single band gives its own band field.
  // BuildLogLayer takes a list of one to mean that the band is the whole log.
  if (bands.size() <= 1) return {log.band};
  return bands;
}

// A band's totals where it is a part of its log: its contacts that score
// and their points.
contest::Totals PartTotals(const CheckedLog& checked, const std::string& band) {
  // The check's results run parallel to the log's contacts, so one index serves both.
  contest::Totals totals;
  for (std::size_t i = 0; i < checked.log.contacts.size(); ++i) {
    const contest::ContactResult& result = checked.result.contacts[i];
    if (checked.log.contacts[i].band != band || !Scores(result.mark)) continue;
    ++totals.contacts;
    totals.points += result.points;
  }
  // The score is set to the bare points; the band is marked as not the whole log, and the legend
  // then leaves its score out.
  totals.score = totals.points;
  return totals;
}

// Exactly opposite places, where every course leads: as the engine finds
// them for two subsquares; for a big square's centre, within metres of the rim.
bool Antipodal(const std::string& from, const std::string& to, const PlanePoint& seen) {
  const std::optional<std::string_view> a = Subsquare(from);
  const std::optional<std::string_view> b = Subsquare(to);
  // A missing bearing alone is not proof, as two equal subsquares have no course between them
  // either. The arc decides: near 0 degrees for the same place, near 180 for the opposite one.
  if (a && b) return !LocatorBearing(*a, *b) && LocatorArcDegrees(*a, *b).value_or(0) > 90;
  // In kilometres, so the tolerance is 10 metres.
  constexpr double kMetresOffTheRim = 0.01;
  return std::hypot(seen.east, seen.north) > kRimKm - kMetresOffTheRim;
}

// Adds the log's contacts that have a place, with their courses from the
// place each was made from.
void AddContacts(LogLayer& layer, const CheckedLog& checked, const std::vector<std::string>& bands,
                 std::size_t firstBand) {
  const std::optional<SpherePoint> logOwn = PlaceOf(checked.ownLocator);
  // A log whose own locator gives no position is taken as made from the centre. The place is
  // registered even if no contact ends up using it.
  const std::uint16_t logPlace = PlaceIndex(layer, checked.ownLocator, logOwn.value_or(layer.centre));
  for (std::size_t i = 0; i < checked.log.contacts.size(); ++i) {
    const contest::Contact& contact = checked.log.contacts[i];
    const contest::ContactResult& result = checked.result.contacts[i];
    // Counted before any contact is dropped, so that the legend can also tell how many were not
    // drawn.
    ++layer.marks[static_cast<std::size_t>(result.mark)];
    if (result.mark == contest::Mark::Unreadable || result.mark == contest::Mark::BadLocator) continue;
    const std::optional<SpherePoint> place = PlaceOf(contact.locator);
    if (!place) continue;
    // A record's own locator goes before the log's, so one log may add many places.
    const std::optional<SpherePoint> recordOwn = PlaceOf(contact.ownLocator);
    const std::uint16_t from = recordOwn ? PlaceIndex(layer, contact.ownLocator, *recordOwn) : logPlace;
    const std::string& fromLocator = recordOwn ? contact.ownLocator : checked.ownLocator;
    // The projection is centred on the place the contact was made from, not on the map's centre,
    // so the length and direction of this vector are that contact's own distance and course.
    const PlanePoint seen = Projection(layer.places[from].position).Forward(*place);
    const double km = result.kilometres ? static_cast<double>(*result.kilometres) : std::hypot(seen.east, seen.north);
    const double course = CourseDegrees(seen.east, seen.north);
    const auto band = std::find(bands.begin(), bands.end(), contact.band);
    // With several bands BandsOf has collected each contact's band, so the search finds it. With
    // one band the list holds the log's band field, which may not equal the contact's, so the
    // search result is ignored. Example: after a first log of two bands, firstBand is 2, and a
    // contact on the second band of the next log gets 3.
    const std::size_t bandIndex = firstBand + (bands.size() > 1 ? static_cast<std::size_t>(band - bands.begin()) : 0);
    // The values follow the order of LogContact's fields. The band index is capped to fit its 8
    // bits, so bands from 255 on share one index.
    layer.contacts.push_back({*place, km, static_cast<float>(course), static_cast<std::int32_t>(result.points),
                              result.mark, Antipodal(fromLocator, contact.locator, seen),
                              static_cast<std::uint8_t>(std::min<std::size_t>(bandIndex, 255)), from,
                              VisibleText(contact.call), VisibleText(contact.locator), contact.time});
  }
}

// The big squares, the ODX and the sectors, from the contacts that score;
// the sectors only from the centre's place, and none at the antipode, which
// has no course.
void SumScoringContacts(LogLayer& layer) {
  for (std::size_t i = 0; i < layer.contacts.size(); ++i) {
    const LogContact& contact = layer.contacts[i];
    if (!Scores(contact.mark)) continue;
    if (const auto square = BigSquare(contact.locator)) layer.bigSquares.emplace_back(*square);
    // The strict comparison keeps the first of equally long contacts. The ODX is stored as an
    // index, so the contacts must not be reordered afterwards.
    if (!layer.odx || contact.km > layer.contacts[*layer.odx].km) layer.odx = i;
    if (contact.antipodal || contact.place != 0) continue;
    // Course 125 falls in sector 12. The remainder brings a course of exactly 360, which rounding
    // to float can produce, back to sector 0 instead of past the array's end.
    Sector& sector = layer.sectors[static_cast<std::size_t>(contact.course / kSectorDegrees) % kSectors];
    ++sector.contacts;
    sector.points += contact.points;
  }
  // Sorting must come first, as std::unique removes only neighbouring equals.
  std::sort(layer.bigSquares.begin(), layer.bigSquares.end());
  layer.bigSquares.erase(std::unique(layer.bigSquares.begin(), layer.bigSquares.end()), layer.bigSquares.end());
}

bool SameContacts(const contest::Log& a, const contest::Log& b) {
  // With both ends given, logs of different lengths are unequal. Order counts too: the same
  // contacts in another order do not make a repeat.
  return std::equal(a.contacts.begin(), a.contacts.end(), b.contacts.begin(), b.contacts.end(),
                    [](const contest::Contact& x, const contest::Contact& y) {
                      return x.date == y.date && x.time == y.time && x.call == y.call && x.locator == y.locator &&
                             x.band == y.band && x.ownLocator == y.ownLocator;
                    });
}

// The log given before that this one repeats: the same station, place, band and contacts.
std::optional<std::size_t> RepeatedIn(const std::vector<CheckedLog>& logs, std::size_t index) {
  const CheckedLog& log = logs[index];
  // The first match is never itself a repeat, since whatever it repeated would have matched
  // earlier. A third copy is therefore named after the first.
  for (std::size_t i = 0; i < index; ++i) {
    const CheckedLog& before = logs[i];
    if (before.log.stationCall == log.log.stationCall && before.ownLocator == log.ownLocator &&
        before.log.band == log.log.band && SameContacts(before.log, log.log)) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> LogLayer::LargestSector() const {
  // The array has a fixed size above zero, so the iterator can be dereferenced.
  const auto largest = std::max_element(sectors.begin(), sectors.end(),
                                        [](const Sector& a, const Sector& b) { return a.points < b.points; });
  if (largest->points <= 0) return std::nullopt;
  return static_cast<int>(largest - sectors.begin());
}

double LogLayer::FarthestKm() const {
  const Projection fromCentre(centre);
  const auto kmFromCentre = [&](const SpherePoint& position) {
    const PlanePoint seen = fromCentre.Forward(position);
    return std::hypot(seen.east, seen.north);
  };
  double farthest = 0;
  // Starts at 1 because place 0 is the centre itself.
  for (std::size_t i = 1; i < places.size(); ++i) farthest = std::max(farthest, kmFromCentre(places[i].position));
  for (const LogContact& contact : contacts) {
    // A contact's km counts from its own place, so it serves as the distance from the centre only
    // for place 0; the others are measured anew.
    farthest = std::max(farthest, contact.place == 0 ? contact.km : kmFromCentre(contact.position));
  }
  return farthest;
}

std::optional<SpherePoint> PlaceOf(const std::string& locator) {
  // The finer reading goes first, or a full locator would be placed at its big square's centre.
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
  layer.places.push_back({layer.own, layer.centre});
  layer.repeated = RepeatedLogs(logs);
  // The limit counts logs as given, repeats included: a ninth log stays out even if an earlier one
  // was skipped.
  for (std::size_t index = 0; index < std::min(logs.size(), kMaxLogs); ++index) {
    const CheckedLog& checked = logs[index];
    if (RepeatedIn(logs, index)) continue;
    const std::vector<std::string> bands = BandsOf(checked.log);
    // Taken before this log's bands are added, it is the offset of its first band in the layer.
    const std::size_t firstBand = layer.bands.size();
    for (const std::string& band : bands) {
      const bool whole = bands.size() == 1;
      layer.bands.push_back(
          {BandName(band, checked.name), whole ? checked.result.totals : PartTotals(checked, band), whole});
    }
    // Taken from the check's totals for the whole log, not from the sum of its bands.
    layer.scoring += checked.result.totals.contacts;
    layer.score += checked.result.totals.score;
    AddContacts(layer, checked, bands, firstBand);
  }
  SumScoringContacts(layer);
  return layer;
}

std::vector<RepeatedLog> RepeatedLogs(const std::vector<CheckedLog>& logs) {
  std::vector<RepeatedLog> repeated;
  // The same limit as in BuildLogLayer, so the list names exactly the logs skipped there.
  for (std::size_t index = 0; index < std::min(logs.size(), kMaxLogs); ++index) {
    if (const std::optional<std::size_t> before = RepeatedIn(logs, index))
      repeated.push_back({logs[index].name, logs[*before].name, index, *before});
  }
  return repeated;
}

QString PlacesText(const LogLayer& layer) {
  if (layer.places.size() <= 1) return {};
  QStringList names;
  for (const LogPlace& place : layer.places) names << QString::fromStdString(place.locator);
  return QStringLiteral("Deníky jsou z různých míst: %1; výseče jen ze spojení z %2, ODX měřeno z místa jeho spojení.")
      .arg(names.join(QStringLiteral(", ")), names.constFirst());
}

QStringList RepeatedTexts(const LogLayer& layer) {
  QStringList texts;
  for (const RepeatedLog& repeated : layer.repeated) {
    // Both names go into one arg call, so a file name containing a mark such as %2 is not itself
    // filled in.
    texts << QStringLiteral("„%1“ je týž deník jako „%2“, započten jednou.").arg(repeated.name, repeated.sameAs);
  }
  return texts;
}

QString AntipodeText(const LogContact& contact) {
  return contact.antipodal ? QStringLiteral(", protinožec: všechny směry") : QString();
}

QString Grouped(std::int64_t number) { return QString::fromStdString(CzechNumber(number)); }

QString Counted(std::int64_t count, std::string_view one, std::string_view few, std::string_view many) {
  // A negative count takes the form of its size.
  const std::string_view word = CzechPlural(static_cast<std::uint64_t>(count < 0 ? -count : count), one, few, many);
  // The length is passed along because a string_view need not end in a null character.
  return Grouped(count) + QLatin1Char(' ') + QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

QString PointsText(std::int64_t points) { return Counted(points, "bod", "body", "bodů"); }

QString MarkText(contest::Mark mark) {
  const std::string_view word = contest::MarkCzechWord(mark);
  return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

QString ContactText(const LogContact& contact) {
  QStringList parts{
      QString::fromStdString(contact.call), QString::fromStdString(contact.locator),
      QString::fromStdString(contest::KilometresText(contact.km, ',')) + QStringLiteral(" km") + AntipodeText(contact)};
  // The readers keep a time of four characters, or none.
  if (contact.time.size() == 4)
    parts << QString::fromStdString(contact.time.substr(0, 2) + ':' + contact.time.substr(2));
  parts << MarkText(contact.mark);
  return parts.join(QStringLiteral("  "));
}

// The sector must lie from 0 to kSectors - 1, as it indexes the array unchecked; sector 12 reads
// 120–130°.
QString SectorText(const LogLayer& layer, int sector) {
  const Sector& sum = layer.sectors[static_cast<std::size_t>(sector)];
  return QStringLiteral("%1–%2°: %3 spojení, %4")
      .arg(sector * kSectorDegrees)
      .arg((sector + 1) * kSectorDegrees)
      .arg(Grouped(sum.contacts), PointsText(sum.points));
}

// The kilometres are cut, not rounded: 812.9 shows as 812, while ContactText leaves the form to
// KilometresText.
QString OdxText(const LogContact& contact) {
  return QStringLiteral("ODX %1 %2 km%3")
      .arg(QString::fromStdString(contact.call))
      .arg(static_cast<long>(contact.km))
      .arg(AntipodeText(contact));
}

}  // namespace zemlan::map
