// The coastlines, borders and land of the world at two levels of detail,
// read from the compact file compiled into the program (made from Natural
// Earth by scripts/make-map-data.py).
#pragma once

#include "projection.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace zemlan::map {

// A circle on the sphere that holds a shape: whether the shape can reach a view.
struct Cap {
  UnitVector centre;
  double radius;  // radians
};

struct WorldLevel {
  // Natural Earth's scale in millions: 110 or 50.
  int detail = 0;
  // Every point of every line, no step longer than a degree.
  std::vector<UnitVector> points;
  // Per point: the step from the point before it is an edge of the data, not
  // of the land (the cut along the 180th meridian, the edge at the south
  // pole); it closes the land but is not drawn as a line.
  std::vector<std::uint8_t> hiddenStep;
  struct Line {
    std::uint32_t first;
    std::uint32_t count;
    bool border;  // a border between countries; otherwise a coastline
    Cap cap;
  };
  std::vector<Line> lines;
  // A land polygon: rings of points, the land on each ring's right.
  struct Polygon {
    std::vector<std::vector<std::uint32_t>> rings;
    Cap cap;
  };
  std::vector<Polygon> land;
};

struct WorldMap {
  WorldLevel coarse;  // 110m: wide views
  WorldLevel fine;    // 50m: radii below kFineBelowKm
  static constexpr double kFineBelowKm = 3000;
  const WorldLevel& ForRadius(double radiusKm) const { return radiusKm < kFineBelowKm ? fine : coarse; }
};

// Reads the file's bytes; empty where they are not a map.
std::optional<WorldMap> ReadWorldMap(const QByteArray& bytes);

// The map compiled into the program, read once on first use.
const WorldMap& BuiltInWorldMap();

// Whether a cap reaches within `radius` (radians) of a point.
bool Reaches(const Cap& cap, UnitVector point, double radius);

}  // namespace zemlan::map
