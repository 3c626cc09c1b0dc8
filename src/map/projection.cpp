#include "projection.h"

#include <cmath>

namespace zemlan::map {
namespace {

double Dot(UnitVector a, UnitVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

UnitVector ToUnitVector(SpherePoint point) {
  const double cosLatitude = std::cos(point.latitude);
  return {cosLatitude * std::cos(point.longitude), cosLatitude * std::sin(point.longitude), std::sin(point.latitude)};
}

SpherePoint ToSpherePoint(UnitVector vector) {
  return {std::atan2(vector.z, std::hypot(vector.x, vector.y)), std::atan2(vector.y, vector.x)};
}

Projection::Projection(SpherePoint centre) : centre_(centre) {
  // A locator may put the centre beyond a pole, where the latitude's
  // northward direction points south: the frame turns half round there, as
  // the course's formula does, so that north stays up.
  const double sinLatitude = std::sin(centre.latitude);
  const double cosLatitude = std::cos(centre.latitude);
  const double sinLongitude = std::sin(centre.longitude);
  const double cosLongitude = std::cos(centre.longitude);
  up_ = {cosLatitude * cosLongitude, cosLatitude * sinLongitude, sinLatitude};
  const double turn = cosLatitude < 0 ? -1 : 1;
  east_ = {-sinLongitude * turn, cosLongitude * turn, 0};
  north_ = {-sinLatitude * cosLongitude * turn, -sinLatitude * sinLongitude * turn, cosLatitude * turn};
}

PlanePoint Projection::Forward(UnitVector point) const {
  const double east = Dot(point, east_);
  const double north = Dot(point, north_);
  // No hypot: it guards against overflow that these lengths never reach, at many times the cost.
  const double sideways = std::sqrt(east * east + north * north);
  // At the centre every direction is the same; so it is at the antipode, which is drawn due south.
  if (sideways == 0) return Dot(point, up_) > 0 ? PlanePoint{0, 0} : PlanePoint{0, -kRimKm};
  const double km = std::atan2(sideways, Dot(point, up_)) * kSphereRadiusKm;
  return {km * east / sideways, km * north / sideways};
}

std::optional<SpherePoint> Projection::Inverse(PlanePoint point) const {
  const double km = std::hypot(point.east, point.north);
  if (km > kRimKm) return std::nullopt;
  const double angle = km / kSphereRadiusKm;
  const double along = km == 0 ? 0 : std::sin(angle) / km;
  const double east = point.east * along;
  const double north = point.north * along;
  const double up = std::cos(angle);
  return ToSpherePoint({up * up_.x + east * east_.x + north * north_.x, up * up_.y + east * east_.y + north * north_.y,
                        up * up_.z + east * east_.z + north * north_.z});
}

bool LeapsAcross(PlanePoint from, PlanePoint to) {
  const double east = to.east - from.east;
  const double north = to.north - from.north;
  return east * east + north * north > kRimKm * kRimKm / 16;
}

}  // namespace zemlan::map
