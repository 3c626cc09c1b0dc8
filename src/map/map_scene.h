// What the map shows, taken from the main window's locators and reference
// stations, and the texts it says about them: the one place where the map
// asks the locator engine about the pair.
#pragma once

#include "locator.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zemlan::map {

// Where the antenna points and how wide its beam is, in degrees.
struct Beam {
  double heading;
  int width;
  bool operator==(const Beam&) const = default;
};

// What the main window holds, as typed (Windows-1250 bytes).
struct MapInput {
  std::string own;    // lok1
  std::string other;  // lok2
  struct Station {
    std::string locator;
    std::string callsign;
    bool operator==(const Station&) const = default;
  };
  std::vector<Station> references;             // those the layout shows
  std::optional<Beam> antenna = std::nullopt;  // while a rotator is set and has answered
  // The stretches of the path where the ground blocks the line of sight, as
  // the window "Profil" found them: points along each, latitude and longitude
  // in radians.
  std::vector<std::vector<std::array<double, 2>>> blocked = {};
  bool operator==(const MapInput&) const = default;
};

// A station that the map can place: a whole locator and what is written by it.
struct PlacedStation {
  std::string locator;
  SpherePoint position;
  QString label;
};

// The pair measured as the main window measures it.
struct PairMeasure {
  std::int32_t km;
  std::optional<std::int32_t> course;
  // Exactly opposite places: every course leads there, so there is none.
  bool Antipodal() const { return !course && km > 0; }
};

struct MapScene {
  std::optional<std::string> own;  // lok1, when it is a whole locator
  std::optional<PlacedStation> other;
  std::optional<PairMeasure> otherMeasure;  // from own to other, when both are whole
  std::vector<PlacedStation> references;
  std::optional<Beam> antenna;
  std::vector<std::vector<std::array<double, 2>>> blocked;  // as MapInput's
};

MapScene SceneOf(const MapInput& input);

// "223 km, azimut 118°"; the course is left out where there is none, and
// the antipode says so.
QString MeasureText(const PairMeasure& measure);
// "Mapa z JO70GQ: JN89PR, 223 km, azimut 118°", shortened to what the pair
// holds, and ", anténa 87°" where the antenna's heading is known.
QString Description(const MapScene& scene);
// Where the pointer is: "JN89PR   223 km   118°" from the own locator, or
// the locator alone without one.
QString Readout(const std::optional<std::string>& own, const std::string& pointed);

}  // namespace zemlan::map
