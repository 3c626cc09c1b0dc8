// Courses and the azimuths a rotator takes: many turn 0 to 360°, some -180 to
// 180° or 0 to 450°, so one course can have two azimuths or none.
#pragma once

#include <optional>

namespace zemlan::rotator {

// An antenna this close to its course has arrived.
inline constexpr double kArrivedWithinDegrees = 2;
// How often the position is read while the antenna turns.
inline constexpr int kTurningPollMs = 500;

// The rotator's limits of azimuth, as Hamlib gives them for its model.
struct AzimuthRange {
  double lowest = 0;
  double highest = 360;
};

// Whether Hamlib's limits are numbers a rotator can have: finite, the lower
// below the higher, at most two turns apart and within two turns of north.
bool SaneRange(AzimuthRange range);
// Whether an azimuth read from the rotator is a finite number within its
// range, give or take kArrivedWithinDegrees for a controller that reads a
// little beyond its stops.
bool WithinRange(double azimuth, AzimuthRange range);

// A course as a compass reads it, from 0 up to (not including) 360°.
double CompassCourse(double azimuth);
// The angle between two courses, 0 to 180°.
double AngleBetween(double first, double second);
// The azimuth to send for a course: of those within the range that point the
// same way, the one nearest to where the antenna points now (when known),
// else the one nearest to the course as written; empty when the range has
// none. The range must be sane.
std::optional<double> AzimuthFor(double course, AzimuthRange range, std::optional<double> current);

}  // namespace zemlan::rotator
