/*
 * Turns the locators and stations held by the main window into a scene to draw, and puts that
 * scene into words. Typed text goes first through one normalising and checking step, so the own,
 * the other and the reference locators in a scene are whole ones. The scene's pair and the
 * pointer's readout get their distance and course from the same helper, so the two agree for the
 * same places.
 */
#include "map_scene.h"

#include "codepage.h"
#include "pair_answer.h"

#include <cmath>

namespace zemlan::map {
namespace {

std::optional<std::string> WholeLocator(const std::string& typed) {
  std::string locator = NormalizeLocator(typed);
  if (!IsLocator(locator)) return std::nullopt;
  return locator;
}

std::optional<PlacedStation> Placed(const std::string& typed, const QString& label) {
  const std::optional<std::string> locator = WholeLocator(typed);
  if (!locator) return std::nullopt;
  // LocatorCentre is dereferenced without a test, which rests on WholeLocator having accepted the
  // text above.
  return PlacedStation{*locator, *LocatorCentre(*locator), label.isEmpty() ? FromCp1250(*locator) : label};
}

// The distance and course exactly as the main window answers the pair.
PairMeasure MeasureOf(const std::string& own, const std::string& other) {
  const PairAnswer answer = AnswerPair(FromCp1250(own), FromCp1250(other), PairOptions{});
  // A missing distance becomes 0 km, which keeps Antipodal() false even where the course is
  // missing too.
  return {answer.kilometres.value_or(0), answer.degrees};
}

}  // namespace

MapScene SceneOf(const MapInput& input) {
  MapScene scene;
  scene.own = WholeLocator(input.own);
  scene.other = Placed(input.other, QString());
  if (scene.own && scene.other) scene.otherMeasure = MeasureOf(*scene.own, scene.other->locator);
  for (const MapInput::Station& station : input.references) {
    // A reference station whose locator is not whole is left out without a message.
    if (std::optional<PlacedStation> placed = Placed(station.locator, FromCp1250(station.callsign).trimmed())) {
      scene.references.push_back(std::move(*placed));
    }
  }
  scene.antenna = input.antenna;
  scene.blocked = input.blocked;
  return scene;
}

QString MeasureText(const PairMeasure& measure) {
  QString text = QStringLiteral("%1 km").arg(measure.km);
  if (measure.course) text += QStringLiteral(", azimut %1°").arg(*measure.course);
  if (measure.Antipodal()) text += QStringLiteral(", protinožec: všechny směry");
  return text;
}

QString Description(const MapScene& scene) {
  if (!scene.own) return QStringLiteral("Mapa: vlastní lokátor není úplný");
  QString text = QStringLiteral("Mapa z ") + FromCp1250(*scene.own);
  if (scene.other && scene.otherMeasure) {
    text += QStringLiteral(": ") + FromCp1250(scene.other->locator) + QStringLiteral(", ") +
            MeasureText(*scene.otherMeasure);
  }
  // A heading of 359.6 rounds to 360, which the remainder turns into 0.
  if (scene.antenna) text += QStringLiteral(", anténa %1°").arg(std::lround(scene.antenna->heading) % 360);
  return text;
}

QString Readout(const std::optional<std::string>& own, const std::string& pointed) {
  QString text = FromCp1250(pointed);
  if (!own) return text;
  const PairMeasure measure = MeasureOf(*own, pointed);
  text += QStringLiteral("   %1 km").arg(measure.km);
  if (measure.course) text += QStringLiteral("   %1°").arg(*measure.course);
  return text;
}

}  // namespace zemlan::map
