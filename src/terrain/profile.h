// The ground between two stations along the great circle, and whether the
// path is free: the line of sight, the first Fresnel zone, the angles.
//
// On the engine's sphere (kSphereRadiusKm, the window's distance): the earth's
// bulge over the chord at d1 from one end and d2 from the other is
// d1·d2 / (2·k·R) with the effective radius factor k; the first Fresnel
// zone's radius is √(λ·d1·d2 / d).
#pragma once

#include "elevation_folder.h"
#include "locator.h"

#include <optional>
#include <string>
#include <vector>

namespace zemlan::terrain {

struct ProfileRequest {
  SpherePoint own;                 // radians
  SpherePoint other;               // radians
  double ownAntennaMetres = 10;    // above the ground
  double otherAntennaMetres = 10;  // above the ground
  double frequencyMHz = 144;
  double k = 4.0 / 3;
};

// What a request may not be, in Czech; empty for one that can be drawn:
// heights of 0 to 10,000 m, a frequency of 1 MHz to 1000 GHz, k of 0.1 to 100,
// two places neither the same nor opposite.
std::optional<std::string> RequestProblem(const ProfileRequest& request);

struct ProfileSample {
  double km = 0;                 // from the own station
  double latitude = 0;           // degrees
  double longitude = 0;          // degrees, -180 to 180
  std::optional<double> ground;  // metres above the sea; empty where unknown
  double bulge = 0;              // metres
  // The line of sight, metres, on the scale of the ground plus the bulge;
  // empty where an end is unknown.
  std::optional<double> lineOfSight;
  double fresnel = 0;  // the first zone's radius, metres
  // The line of sight above the ground and the bulge, metres; empty where
  // the ground or an end is unknown.
  std::optional<double> clearance;
};

enum class Verdict {
  Clear,    // 60 % of the first Fresnel zone free everywhere
  Grazing,  // the line of sight free, the zone not
  Blocked,  // the ground above the line of sight
  Unknown,  // an end without data (no line of sight), or gaps where the path is not blocked
};

// Where the ground stands highest against the line of sight.
struct Obstacle {
  double km = 0;
  double ground = 0;
  double aboveLine = 0;       // metres above the line of sight; negative below it
  double fresnelPercent = 0;  // the clearance in % of the first zone's radius
};

struct Profile {
  double distanceKm = 0;
  std::vector<ProfileSample> samples;  // both ends included, evenly spaced
  Verdict verdict = Verdict::Unknown;
  std::optional<Obstacle> worst;  // where any ground is known and the ends are
  // The line of sight against the local horizontal at each end, degrees.
  std::optional<double> ownElevation;
  std::optional<double> otherElevation;
  // The highest angle at which each antenna sees the ground along the path.
  std::optional<double> ownHorizon;
  std::optional<double> otherHorizon;
  std::size_t unknownSamples = 0;
  std::vector<std::string> missingTiles;  // SRTM names of the tiles the path lacks, in its order
  bool Complete() const { return unknownSamples == 0; }
};

// The profile of a request that RequestProblem accepts, samples spaced at the
// finest posts the path crosses (one arc second where it crosses none), at
// most 200,001 samples.
Profile MakeProfile(const ProfileRequest& request, HeightSource& heights);

// The stretches where the ground stands above the line of sight, each as the
// places of its samples, in radians.
std::vector<std::vector<SpherePoint>> BlockedStretches(const Profile& profile);

// The clearance at a sample in % of the first zone's radius (100: the zone
// free), empty where the clearance is unknown.
std::optional<double> FresnelPercent(const ProfileSample& sample);

}  // namespace zemlan::terrain
