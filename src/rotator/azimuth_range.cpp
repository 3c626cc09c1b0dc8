/*
 * Compass courses repeat every 360° while a rotator's azimuths run between two stops, so
 * AzimuthFor checks the limits, then tries each equivalent of the course between them.
 */
#include "azimuth_range.h"

#include <cmath>

namespace zemlan::rotator {
namespace {

constexpr double kTurn = 360.0;
constexpr double kTwoTurns = 2 * kTurn;

}  // namespace

bool SaneRange(AzimuthRange range) {
  return std::isfinite(range.lowest) && std::isfinite(range.highest) && range.lowest < range.highest &&
         range.highest - range.lowest <= kTwoTurns && std::abs(range.lowest) <= kTwoTurns &&
         std::abs(range.highest) <= kTwoTurns;
}

bool WithinRange(double azimuth, AzimuthRange range) {
  return std::isfinite(azimuth) && azimuth >= range.lowest - kArrivedWithinDegrees &&
         azimuth <= range.highest + kArrivedWithinDegrees;
}

double CompassCourse(double azimuth) {
  const double course = std::fmod(azimuth, kTurn);
  // fmod keeps the sign of its argument, so -90 is still -90 here and becomes 270.
  return course < 0 ? course + kTurn : course;
}

double AngleBetween(double first, double second) {
  const double difference = CompassCourse(first - second);
  return difference > kTurn / 2 ? kTurn - difference : difference;
}

std::optional<double> AzimuthFor(double course, AzimuthRange range, std::optional<double> current) {
  if (!SaneRange(range)) return std::nullopt;
  const double reference = current.value_or(course);
  const double compass = CompassCourse(course);
  std::optional<double> best;
  // Starts at the last equivalent not above the lower limit: course 270 in -180 to 180 gives -450,
  // then -90.
  for (double azimuth = compass + kTurn * std::floor((range.lowest - compass) / kTurn); azimuth <= range.highest;
       azimuth += kTurn) {
    if (azimuth < range.lowest) continue;
    // Within 0 to 450 and pointing at 400, course 30 yields 390, not 30; a tie keeps the lower
    // azimuth.
    if (!best || std::abs(azimuth - reference) < std::abs(*best - reference)) best = azimuth;
  }
  return best;
}

}  // namespace zemlan::rotator
