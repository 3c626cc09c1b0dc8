#include "profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zemlan::terrain {
namespace {

constexpr double kRadiusMetres = kSphereRadiusKm * 1000;
constexpr double kLightSpeed = 299792458;  // m/s
constexpr double kArcSecond = 1.0 / 3600;  // degrees
constexpr std::size_t kMostSamples = 200001;
// A path shorter than the posts' spacing still has ground between its ends
// to judge, not only the ends, where the zone has no width.
constexpr std::size_t kFewestSamples = 101;
// Where the posts' spacing is looked for: about every kilometre, at most so often.
constexpr double kSpacingProbeMetres = 1000;
constexpr std::size_t kMostProbes = 2000;
constexpr double kFreeShare = 0.6;  // of the first Fresnel zone

using Vector = std::array<double, 3>;

Vector UnitVector(SpherePoint point) {
  return {std::cos(point.latitude) * std::cos(point.longitude), std::cos(point.latitude) * std::sin(point.longitude),
          std::sin(point.latitude)};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double CentralAngle(SpherePoint a, SpherePoint b) {
  const Vector u = UnitVector(a);
  const Vector v = UnitVector(b);
  const Vector normal = Cross(u, v);
  return std::atan2(std::sqrt(Dot(normal, normal)), Dot(u, v));
}

// The point at `share` of the way along the great circle, in degrees.
struct GreatCircle {
  Vector from;
  Vector to;
  double angle;
  std::array<double, 2> At(double share) const {
    const double a = std::sin((1 - share) * angle) / std::sin(angle);
    const double b = std::sin(share * angle) / std::sin(angle);
    const Vector p{a * from[0] + b * to[0], a * from[1] + b * to[1], a * from[2] + b * to[2]};
    return {std::atan2(p[2], std::hypot(p[0], p[1])) / kDegree, std::atan2(p[1], p[0]) / kDegree};
  }
};

bool Within(double value, double low, double high) { return value >= low && value <= high; }

// The finest spacing of posts along the path, in metres.
double SampleSpacing(const GreatCircle& path, double metres, HeightSource& heights) {
  const std::size_t probes =
      std::clamp<std::size_t>(static_cast<std::size_t>(metres / kSpacingProbeMetres), 2, kMostProbes);
  double finest = kArcSecond;
  bool any = false;
  for (std::size_t i = 0; i <= probes; ++i) {
    const auto [latitude, longitude] = path.At(static_cast<double>(i) / static_cast<double>(probes));
    if (const std::optional<double> spacing = heights.PostSpacing(latitude, longitude)) {
      finest = any ? std::min(finest, *spacing) : *spacing;
      any = true;
    }
  }
  return std::max(finest, kArcSecond / 10) * kDegree * kRadiusMetres;
}

// The ground's samples, the missing tiles named once each, in the path's order.
void ReadGround(Profile& profile, const GreatCircle& path, HeightSource& heights) {
  const std::size_t last = profile.samples.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    ProfileSample& sample = profile.samples[i];
    const auto [latitude, longitude] = path.At(static_cast<double>(i) / static_cast<double>(last));
    sample.latitude = latitude;
    sample.longitude = longitude;
    const HeightSource::Height height = heights.At(latitude, longitude);
    if (height.coverage == HeightSource::Coverage::Covered) {
      sample.ground = height.metres;
      continue;
    }
    ++profile.unknownSamples;
    if (height.coverage != HeightSource::Coverage::NoTile) continue;
    const std::string name = TileName(latitude, longitude);
    if (std::find(profile.missingTiles.begin(), profile.missingTiles.end(), name) == profile.missingTiles.end())
      profile.missingTiles.push_back(name);
  }
}

void FillGeometry(Profile& profile, const ProfileRequest& request) {
  const double distance = profile.distanceKm * 1000;
  const double wavelength = kLightSpeed / (request.frequencyMHz * 1e6);
  const std::optional<double> ownGround = profile.samples.front().ground;
  const std::optional<double> otherGround = profile.samples.back().ground;
  const std::size_t last = profile.samples.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    ProfileSample& sample = profile.samples[i];
    // Both shares of the way from one fraction: at the far end d2 is 0, never
    // a rounding below it, whose root would be no number.
    const double share = static_cast<double>(i) / static_cast<double>(last);
    const double d1 = distance * share;
    const double d2 = distance * (1 - share);
    sample.km = d1 / 1000;
    sample.bulge = d1 * d2 / (2 * request.k * kRadiusMetres);
    sample.fresnel = std::sqrt(wavelength * d1 * d2 / distance);
    if (!ownGround || !otherGround) continue;
    const double own = *ownGround + request.ownAntennaMetres;
    const double other = *otherGround + request.otherAntennaMetres;
    sample.lineOfSight = own + (other - own) * d1 / distance;
    if (sample.ground) sample.clearance = *sample.lineOfSight - (*sample.ground + sample.bulge);
  }
}

// The verdict from the samples between the ends, where the zone has a width.
// Ground above the line blocks the path wherever it stands; a path free where
// the data are, but with gaps, cannot be called free.
void Judge(Profile& profile) {
  if (!profile.samples.front().lineOfSight) return;
  profile.verdict = Verdict::Clear;
  const ProfileSample* worst = nullptr;
  bool gaps = false;
  for (std::size_t i = 1; i + 1 < profile.samples.size(); ++i) {
    const ProfileSample& sample = profile.samples[i];
    gaps = gaps || !sample.clearance;
    if (!sample.clearance) continue;
    if (*sample.clearance < 0) {
      profile.verdict = Verdict::Blocked;
    } else if (*sample.clearance < kFreeShare * sample.fresnel && profile.verdict == Verdict::Clear) {
      profile.verdict = Verdict::Grazing;
    }
    if (!worst || *sample.clearance < *worst->clearance) worst = &sample;
  }
  if (worst) {
    profile.worst = Obstacle{worst->km, *worst->ground, -*worst->clearance, FresnelPercent(*worst).value_or(0)};
  }
  if (gaps && profile.verdict != Verdict::Blocked) profile.verdict = Verdict::Unknown;
}

// The angle above the local horizontal at which a point `metres` away and
// `rise` metres higher is seen, over the effective earth.
double SeenAngle(double rise, double metres, double k) {
  return std::atan(rise / metres - metres / (2 * k * kRadiusMetres)) / kDegree;
}

void FillAngles(Profile& profile, const ProfileRequest& request) {
  if (!profile.samples.front().lineOfSight) return;
  const double distance = profile.distanceKm * 1000;
  const double own = *profile.samples.front().lineOfSight;
  const double other = *profile.samples.back().lineOfSight;
  profile.ownElevation = SeenAngle(other - own, distance, request.k);
  profile.otherElevation = SeenAngle(own - other, distance, request.k);
  for (const ProfileSample& sample : profile.samples) {
    if (!sample.ground) continue;
    const double fromOwn = sample.km * 1000;
    const double fromOther = distance - fromOwn;
    if (fromOwn > 0) {
      const double angle = SeenAngle(*sample.ground - own, fromOwn, request.k);
      profile.ownHorizon = std::max(profile.ownHorizon.value_or(angle), angle);
    }
    if (fromOther > 0) {
      const double angle = SeenAngle(*sample.ground - other, fromOther, request.k);
      profile.otherHorizon = std::max(profile.otherHorizon.value_or(angle), angle);
    }
  }
}

}  // namespace

std::optional<std::string> RequestProblem(const ProfileRequest& request) {
  if (!Within(request.ownAntennaMetres, 0, 10000) || !Within(request.otherAntennaMetres, 0, 10000))
    return "výška antény musí být od 0 do 10000 m";
  if (!Within(request.frequencyMHz, 1, 1e6)) return "kmitočet musí být od 1 MHz do 1000 GHz";
  if (!Within(request.k, 0.1, 100)) return "činitel k musí být od 0,1 do 100";
  const double angle = CentralAngle(request.own, request.other);
  // Places of 10 characters lie some metres apart: within a metre two are one
  // place, or opposite, as the engine places the centres of locators.
  if (!(angle * kRadiusMetres >= 1)) return "obě místa jsou stejná: profil nemá délku";
  if (!((std::numbers::pi - angle) * kRadiusMetres >= 1)) return "místa leží proti sobě: k protinožci vede každý směr";
  return std::nullopt;
}

Profile MakeProfile(const ProfileRequest& request, HeightSource& heights) {
  const double angle = CentralAngle(request.own, request.other);
  const GreatCircle path{UnitVector(request.own), UnitVector(request.other), angle};
  Profile profile;
  profile.distanceKm = angle * kSphereRadiusKm;
  const double metres = profile.distanceKm * 1000;
  const double steps = std::ceil(metres / SampleSpacing(path, metres, heights));
  profile.samples.resize(std::clamp<std::size_t>(static_cast<std::size_t>(steps) + 1, kFewestSamples, kMostSamples));
  ReadGround(profile, path, heights);
  FillGeometry(profile, request);
  Judge(profile);
  FillAngles(profile, request);
  return profile;
}

std::vector<std::vector<SpherePoint>> BlockedStretches(const Profile& profile) {
  std::vector<std::vector<SpherePoint>> stretches;
  bool open = false;
  for (const ProfileSample& sample : profile.samples) {
    const bool blocked = sample.clearance && *sample.clearance < 0;
    if (blocked && !open) stretches.emplace_back();
    if (blocked) stretches.back().push_back({sample.latitude * kDegree, sample.longitude * kDegree});
    open = blocked;
  }
  return stretches;
}

std::optional<double> FresnelPercent(const ProfileSample& sample) {
  if (!sample.clearance || sample.fresnel <= 0) return std::nullopt;
  return *sample.clearance / sample.fresnel * 100;
}

}  // namespace zemlan::terrain
