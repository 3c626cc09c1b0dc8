// The map's projection: azimuthal equidistant, north up, on the sphere of the
// locator engine. A point's distance from the centre on the map is its
// great-circle distance, and the direction from the centre is its course.
#pragma once

#include "locator.h"

#include <optional>

namespace zemlan::map {

// A point of the sphere as a unit vector: x towards 0° 0°, y towards 0° 90° E,
// z towards the north pole.
struct UnitVector {
  double x;
  double y;
  double z;
};

UnitVector ToUnitVector(SpherePoint point);
SpherePoint ToSpherePoint(UnitVector vector);

// A point on the map plane, in kilometres east and north of the centre.
struct PlanePoint {
  double east;
  double north;
};

// Half the circumference: the antipode lies on the circle of this radius.
inline constexpr double kRimKm = 3.14159265358979323846 * kSphereRadiusKm;

class Projection {
 public:
  explicit Projection(SpherePoint centre);

  SpherePoint Centre() const { return centre_; }
  PlanePoint Forward(UnitVector point) const;
  PlanePoint Forward(SpherePoint point) const { return Forward(ToUnitVector(point)); }
  // The position shown at a point of the plane; empty beyond the rim.
  std::optional<SpherePoint> Inverse(PlanePoint point) const;

 private:
  SpherePoint centre_;
  // The local frame at the centre: east, north and up.
  UnitVector east_;
  UnitVector north_;
  UnitVector up_;
};

// Whether one step between two projected points leaps across the map: the
// points lie near the antipode on opposite sides, and the line between them
// is not the path between them.
bool LeapsAcross(PlanePoint from, PlanePoint to);

}  // namespace zemlan::map
