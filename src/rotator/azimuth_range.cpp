/*
 * Reduces courses to one turn, measures the angle between two and picks the azimuth to send.
 */
#include "azimuth_range.h"

#include <cmath>

namespace zemlan::rotator {
namespace {

constexpr double kTurn = 360.0;

}  // namespace

double CompassCourse(double azimuth) {
  // fmod keeps the sign: -90 stays -90 and needs a turn added to give 270.
  const double course = std::fmod(azimuth, kTurn);
  return course < 0 ? course + kTurn : course;
}

double AngleBetween(double first, double second) {
  const double difference = CompassCourse(first - second);
  // 350° and 10° differ by 340, so the shorter way round, 20, is the answer.
  return difference > kTurn / 2 ? kTurn - difference : difference;
}

std::optional<double> AzimuthFor(double course, AzimuthRange range, std::optional<double> current) {
  const double reference = current.value_or(course);
  const double compass = CompassCourse(course);
  std::optional<double> best;
  // Steps up in whole turns from at or just below the lower limit. Course 350 in -180 to 180 tries
  // -370, then takes -10; course 30 in 0 to 450 with the antenna at 400 prefers 390 to 30.
  for (double azimuth = compass + kTurn * std::floor((range.lowest - compass) / kTurn); azimuth <= range.highest;
       azimuth += kTurn) {
    if (azimuth < range.lowest) continue;
    if (!best || std::abs(azimuth - reference) < std::abs(*best - reference)) best = azimuth;
  }
  return best;
}

}  // namespace zemlan::rotator
