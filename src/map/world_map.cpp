/*
 * Decodes the packed map into unit vectors, lines and land rings, and tests whether a shape's cap
 * comes near a point. ReadWorldMap checks the header and reads two levels through one Reader,
 * whose position only moves forward, so the order of the calls is the file format. Within a level
 * the lines come first, because the rings are lists of references to them. Bad data throws
 * Truncated from any depth, and ReadWorldMap turns that into an empty result.
 */
#include "world_map.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zemlan::map {
namespace {

constexpr int kUnitsPerDegree = 1000;
constexpr int kHalfTurn = 180 * kUnitsPerDegree;
constexpr int kFullTurn = 360 * kUnitsPerDegree;
// Longer steps are split: a border along a parallel is no great circle.
constexpr int kLongestStep = kUnitsPerDegree;
// Points this close to the south pole lie on the data's edge around it.
constexpr int kPoleEdge = -89990;

// Also thrown for a varint that does not end and for a reference to a line that does not exist. It
// does not leave ReadWorldMap.
struct Truncated : std::runtime_error {
  Truncated() : std::runtime_error("truncated map data") {}
};

// Keeps a reference to the bytes, which must outlive it.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) throw Truncated();
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  // Seven bits a byte, the lowest first; a set high bit says that more follow. The bytes AC 02
  // give 44 + (2 << 7) = 300. Ten bytes without an end are refused.
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = Byte();
      value |= std::uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return value;
    }
    throw Truncated();
  }
  // The lowest bit carries the sign, so small steps either way stay short: 0, 1, 2, 3 stand for 0,
  // -1, 1, -2.
  std::int64_t Signed() {
    const std::uint64_t value = Varint();
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
  }
  // A count, bounded by what the remaining bytes can hold at a byte each.
  std::size_t Count() {
    const std::uint64_t count = Varint();
    if (count > static_cast<std::uint64_t>(bytes_.size() - at_)) throw Truncated();
    return static_cast<std::size_t>(count);
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

UnitVector FromUnits(std::int64_t longitude, std::int64_t latitude) {
  constexpr double kRadianPerUnit = kDegree / kUnitsPerDegree;
  return ToUnitVector(
      {static_cast<double>(latitude) * kRadianPerUnit, static_cast<double>(longitude) * kRadianPerUnit});
}

// Takes the short way round: from 179000 to -179000 the plain difference is -358000, which becomes
// 2000, two degrees east.
std::int64_t WrappedStep(std::int64_t step) {
  if (step > kHalfTurn) return step - kFullTurn;
  if (step < -kHalfTurn) return step + kFullTurn;
  return step;
}

bool OnDataEdge(std::int64_t longitude0, std::int64_t latitude0, std::int64_t longitude1, std::int64_t latitude1) {
  const bool alongCut = std::abs(longitude0) == kHalfTurn && std::abs(longitude1) == kHalfTurn;
  return alongCut || (latitude0 <= kPoleEdge && latitude1 <= kPoleEdge);
}

// Rounding can push the product of two unit vectors just past 1, where acos gives NaN; hence the
// clamp.
double Angle(UnitVector a, UnitVector b) {
  const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
  return std::acos(std::clamp(dot, -1.0, 1.0));
}

// A circle round the points' mean direction; a little generous, never too small.
Cap CapOf(const WorldLevel& level, const std::vector<std::uint32_t>& indices) {
  // An empty list leaves this sum at zero and so ends with the cap of the whole sphere.
  UnitVector sum{0, 0, 0};
  for (const std::uint32_t index : indices) {
    sum.x += level.points[index].x;
    sum.y += level.points[index].y;
    sum.z += level.points[index].z;
  }
  const double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
  // Points all round the sphere have no useful mean: the cap is everything.
  if (length < 1e-9) return {{0, 0, 1}, std::numbers::pi};
  const UnitVector centre{sum.x / length, sum.y / length, sum.z / length};
  double closest = 1;  // the cosine of the largest angle from the centre
  for (const std::uint32_t index : indices) {
    const UnitVector& point = level.points[index];
    closest = std::min(closest, centre.x * point.x + centre.y * point.y + centre.z * point.z);
  }
  const double radius = std::acos(std::clamp(closest, -1.0, 1.0));
  return {centre, std::min(radius + kDegree, std::numbers::pi)};  // the steps between points bulge by less
}

// Points are stored as differences from the point before, the first from 0, 0. Every point pushed
// needs its entry in hiddenStep, as the two lists share their indices.
void ReadLine(Reader& reader, WorldLevel& level) {
  const bool border = reader.Byte() != 0;
  const std::size_t count = reader.Count();
  WorldLevel::Line line{static_cast<std::uint32_t>(level.points.size()), 0, border, {}};
  std::int64_t longitude = 0;
  std::int64_t latitude = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t nextLongitude = longitude + reader.Signed();
    const std::int64_t nextLatitude = latitude + reader.Signed();
    if (i > 0) {
      const std::int64_t stepLongitude = WrappedStep(nextLongitude - longitude);
      const std::int64_t stepLatitude = nextLatitude - latitude;
      const bool hidden = OnDataEdge(longitude, latitude, nextLongitude, nextLatitude);
      // Rounds up, and a repeated point still counts as one part. A step of 2500 by 400 units
      // makes 3 parts, with new points 833 by 133 and 1666 by 266 along it. They are even in
      // degrees, so a step along a parallel stays on it.
      const std::int64_t parts = std::max<std::int64_t>(
          1, (std::max(std::abs(stepLongitude), std::abs(stepLatitude)) + kLongestStep - 1) / kLongestStep);
      for (std::int64_t part = 1; part < parts; ++part) {
        level.points.push_back(
            FromUnits(longitude + stepLongitude * part / parts, latitude + stepLatitude * part / parts));
        level.hiddenStep.push_back(hidden);
      }
      level.hiddenStep.push_back(hidden);
    } else {
      // No step leads to a line's first point; the mark keeps it apart from the line stored
      // before.
      level.hiddenStep.push_back(1);
    }
    level.points.push_back(FromUnits(nextLongitude, nextLatitude));
    longitude = nextLongitude;
    latitude = nextLatitude;
  }
  // Counts the points put in between too, so it can exceed the count in the file.
  line.count = static_cast<std::uint32_t>(level.points.size()) - line.first;
  level.lines.push_back(line);
}

// A ring from its lines, each forwards or (~i) backwards, the shared ends once.
std::vector<std::uint32_t> ReadRing(Reader& reader, const WorldLevel& level) {
  std::vector<std::uint32_t> ring;
  const std::size_t count = reader.Count();
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t reference = reader.Signed();
    const std::int64_t index = reference >= 0 ? reference : ~reference;
    if (index >= static_cast<std::int64_t>(level.lines.size())) throw Truncated();
    const WorldLevel::Line& line = level.lines[static_cast<std::size_t>(index)];
    // Later lines skip their first point in walking direction, which the ring already ends with. A
    // line with first 10 and count 4 adds 12, 11, 10 when walked backwards, and 13 before them
    // only if it opens the ring.
    for (std::uint32_t k = ring.empty() ? 0 : 1; k < line.count; ++k) {
      ring.push_back(reference >= 0 ? line.first + k : line.first + line.count - 1 - k);
    }
  }
  return ring;
}

WorldLevel ReadLevel(Reader& reader) {
  WorldLevel level;
  level.detail = static_cast<int>(reader.Varint());
  const std::size_t lines = reader.Count();
  for (std::size_t i = 0; i < lines; ++i) ReadLine(reader, level);
  for (WorldLevel::Line& line : level.lines) {
    std::vector<std::uint32_t> indices(line.count);
    for (std::uint32_t k = 0; k < line.count; ++k) indices[k] = line.first + k;
    line.cap = CapOf(level, indices);
  }
  const std::size_t polygons = reader.Count();
  for (std::size_t i = 0; i < polygons; ++i) {
    WorldLevel::Polygon polygon;
    const std::size_t rings = reader.Count();
    std::vector<std::uint32_t> all;
    for (std::size_t r = 0; r < rings; ++r) {
      polygon.rings.push_back(ReadRing(reader, level));
      all.insert(all.end(), polygon.rings.back().begin(), polygon.rings.back().end());
    }
    polygon.cap = CapOf(level, all);
    level.land.push_back(std::move(polygon));
  }
  return level;
}

}  // namespace

std::optional<WorldMap> ReadWorldMap(const QByteArray& bytes) {
  if (!bytes.startsWith("ZMAP")) return std::nullopt;
  try {
    Reader reader(bytes);
    for (int i = 0; i < 4; ++i) reader.Byte();
    if (reader.Byte() != 1 || reader.Byte() != 2) return std::nullopt;
    // Braces evaluate from left to right, so the coarse level is read first, as it is stored.
    WorldMap world{ReadLevel(reader), ReadLevel(reader)};
    if (!reader.AtEnd() || world.coarse.detail != 110 || world.fine.detail != 50) return std::nullopt;
    return world;
  } catch (const Truncated&) {
    return std::nullopt;
  }
}

const WorldMap& BuiltInWorldMap() {
  static const WorldMap world = [] {
    QFile file(QStringLiteral(":/map/world.zmap"));
    std::optional<WorldMap> read = file.open(QIODevice::ReadOnly) ? ReadWorldMap(file.readAll()) : std::nullopt;
    // The file is part of the program: without it the build itself is broken.
    if (!read) qFatal("The map data compiled into the program cannot be read.");
    // qFatal does not return, so there is a map to move from here.
    return std::move(*read);
  }();
  return world;
}

// Two circles meet when their centres are no further apart than their radii together. As caps are
// generous, true may still mean a near miss, while false rules the shape out.
bool Reaches(const Cap& cap, UnitVector point, double radius) {
  return Angle(cap.centre, point) <= cap.radius + radius;
}

}  // namespace zemlan::map
