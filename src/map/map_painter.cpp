#include "map_painter.h"

#include "build_config.h"
#include "codepage.h"
#include "fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace zemlan::map {
namespace {

// A line one pixel wide at any scale: Qt draws it many times faster than a
// wider one, which counts for the thousands of points of the coasts and the grid.
QPen ThinPen(const QColor& colour) {
  QPen pen(colour, 1);
  pen.setCosmetic(true);
  return pen;
}

UnitVector CentreVector(const MapFrame& frame) { return ToUnitVector(frame.projection().Centre()); }

double ViewAngle(const MapFrame& frame) { return frame.RadiusKm() / kSphereRadiusKm; }

// The level's points in pixels, projected once a paint where they are needed.
class ProjectedPoints {
 public:
  ProjectedPoints(const MapFrame& frame, const WorldLevel& level)
      : frame_(frame), level_(level), pixels_(level.points.size()), done_(level.points.size(), 0) {}
  QPointF operator[](std::uint32_t index) {
    if (!done_[index]) {
      pixels_[index] = frame_.ToPixel(frame_.projection().Forward(level_.points[index]));
      done_[index] = 1;
    }
    return pixels_[index];
  }

 private:
  const MapFrame& frame_;
  const WorldLevel& level_;
  std::vector<QPointF> pixels_;
  std::vector<std::uint8_t> done_;
};

bool Leaps(const MapFrame& frame, QPointF from, QPointF to) {
  return LeapsAcross(frame.ToPlane(from), frame.ToPlane(to));
}

// The sides of the picture that a pixel lies beyond, one bit each.
int SidesBeyond(const QRectF& area, QPointF pixel) {
  return (pixel.x() < area.left() ? 1 : 0) | (pixel.x() > area.right() ? 2 : 0) | (pixel.y() < area.top() ? 4 : 0) |
         (pixel.y() > area.bottom() ? 8 : 0);
}

// A land ring in pixels. Of a run of points beyond one side of the picture
// only the run's ends are kept: what the run cuts off lies beyond that side
// too, so the fill inside the picture stays the same, and the far coasts of
// a continent cost the filling almost nothing.
class LandRing {
 public:
  explicit LandRing(const QRectF& area) : area_(area.adjusted(-2, -2, 2, 2)) {}
  void Append(QPointF pixel) {
    if (!pixels_.isEmpty()) twiceArea_ += pixels_.constLast().x() * pixel.y() - pixel.x() * pixels_.constLast().y();
    const int sides = SidesBeyond(area_, pixel);
    if (sides & lastSides_ & beforeLastSides_) {
      pixels_.last() = pixel;
    } else {
      pixels_.append(pixel);
      beforeLastSides_ = lastSides_;
    }
    lastSides_ = sides;
  }
  void Close() {
    if (!pixels_.isEmpty()) Append(pixels_.constFirst());
  }
  const QPolygonF& Pixels() const { return pixels_; }
  // Twice the signed area of the whole ring; negative for a ring that runs
  // anticlockwise on the map (the pixel rows run down).
  double TwiceArea() const { return twiceArea_; }

 private:
  QRectF area_;
  QPolygonF pixels_;
  double twiceArea_ = 0;
  int lastSides_ = 0;
  int beforeLastSides_ = 0;
};

QPainterPath DiscPath(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// The land, filled by parity. Each ring has the land on its right, so it runs
// anticlockwise on the map exactly when the antipode lies on its land side; a
// polygon whose rings all do holds the antipode, and the rim then closes it.
void PaintLand(QPainter& painter, const MapFrame& frame, const WorldLevel& level, ProjectedPoints& points) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  bool antipodeOnLand = false;
  const UnitVector centre = CentreVector(frame);
  for (const WorldLevel::Polygon& polygon : level.land) {
    if (!Reaches(polygon.cap, centre, ViewAngle(frame))) continue;
    bool holdsAntipode = !polygon.rings.empty();
    for (const std::vector<std::uint32_t>& ring : polygon.rings) {
      LandRing pixels(frame.Area());
      for (const std::uint32_t index : ring) pixels.Append(points[index]);
      pixels.Close();
      holdsAntipode = holdsAntipode && pixels.TwiceArea() < 0;
      path.addPolygon(pixels.Pixels());
      path.closeSubpath();
    }
    antipodeOnLand = antipodeOnLand != holdsAntipode;
  }
  if (antipodeOnLand) path.addPath(DiscPath(frame.DiscCentre(), kRimKm * frame.PixelsPerKm()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kLand);
  painter.drawPath(path);
}

// A polyline broken where a step is an edge of the data or leaps across the map.
void PaintLines(QPainter& painter, const MapFrame& frame, const WorldLevel& level, ProjectedPoints& points,
                bool borders) {
  const UnitVector centre = CentreVector(frame);
  QPolygonF run;
  const auto flush = [&] {
    if (run.size() > 1) painter.drawPolyline(run);
    run.clear();
  };
  for (const WorldLevel::Line& line : level.lines) {
    if (line.border != borders || !Reaches(line.cap, centre, ViewAngle(frame))) continue;
    for (std::uint32_t k = 0; k < line.count; ++k) {
      const std::uint32_t index = line.first + k;
      const QPointF pixel = points[index];
      if (k > 0 && (level.hiddenStep[index] || Leaps(frame, run.constLast(), pixel))) flush();
      run.append(pixel);
    }
    flush();
  }
}

// A line along a meridian or a parallel, in steps of at most a degree.
QPolygonF GridLine(const MapFrame& frame, SpherePoint from, SpherePoint to) {
  const double span = std::max(std::abs(to.latitude - from.latitude), std::abs(to.longitude - from.longitude));
  const int steps = std::max(1, static_cast<int>(std::ceil(span / kDegree)));
  QPolygonF line;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    line.append(frame.ToPixel(frame.projection().Forward(SpherePoint{
        from.latitude + (to.latitude - from.latitude) * t, from.longitude + (to.longitude - from.longitude) * t})));
  }
  return line;
}

// One level of the Maidenhead grid: its cell in degrees, its pen, and how a cell is named.
struct GridLevel {
  double longitudeStep;
  double latitudeStep;
  int alpha;
  int labelFrom;  // the label is the cell's locator from this character
  int labelLength;
};

constexpr std::array<GridLevel, 3> kGridLevels{{
    {20, 10, 200, 0, 2},             // fields: "JO"
    {2, 1, 110, 0, 4},               // squares: "JO70"
    {2.0 / 24, 1.0 / 24, 70, 4, 2},  // subsquares: "GQ"
}};
// A level is drawn where its cells are at least this tall.
constexpr double kGridLinesFrom = 10;  // pixels

// The range of latitude and longitude (degrees) that the view can show.
struct DegreeRange {
  double south;
  double north;
  double west;
  double east;
};

DegreeRange VisibleRange(const MapFrame& frame) {
  const SpherePoint centre = ToSpherePoint(CentreVector(frame));
  const double angle = ViewAngle(frame);
  const double south = std::max(-90.0, (centre.latitude - angle) / kDegree);
  const double north = std::min(90.0, (centre.latitude + angle) / kDegree);
  const double reach = std::sin(angle) / std::cos(centre.latitude);
  if (north >= 90 || south <= -90 || angle >= std::numbers::pi / 2 || reach >= 1) return {south, north, -180, 180};
  const double half = std::asin(reach) / kDegree;
  return {south, north, centre.longitude / kDegree - half, centre.longitude / kDegree + half};
}

// Qt blends a translucent pen on an image pixel by pixel, several times
// slower than an opaque one: on an image the lines go opaque into a layer
// that is then laid on translucent. Where two lines cross, the layer covers
// once what the pen would cover twice; no eye tells the two apart.
void StrokeTranslucent(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  auto* image = dynamic_cast<QImage*>(painter.device());
  if (!image) {
    painter.strokePath(path, ThinPen(colour));
    return;
  }
  QImage layer(image->size(), QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(image->devicePixelRatio());
  layer.fill(Qt::transparent);
  QPainter layerPainter(&layer);
  layerPainter.setRenderHints(painter.renderHints());
  layerPainter.setTransform(painter.transform());
  layerPainter.strokePath(path, ThinPen(QColor(colour.rgb())));
  layerPainter.end();
  painter.save();
  painter.resetTransform();
  painter.setOpacity(colour.alphaF());
  painter.drawImage(0, 0, layer);
  painter.restore();
}

void PaintGridLevel(QPainter& painter, const MapFrame& frame, const GridLevel& level, const DegreeRange& range) {
  const double firstLongitude = std::floor((range.west + 180) / level.longitudeStep) * level.longitudeStep - 180;
  const double firstLatitude = std::floor((range.south + 90) / level.latitudeStep) * level.latitudeStep - 90;
  QPainterPath lines;
  const auto draw = [&](const QPolygonF& line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
      if (i == 0 || Leaps(frame, line[i - 1], line[i])) {
        lines.moveTo(line[i]);
      } else {
        lines.lineTo(line[i]);
      }
    }
  };
  for (double longitude = firstLongitude; longitude <= range.east + 1e-9; longitude += level.longitudeStep) {
    draw(GridLine(frame, {range.south * kDegree, longitude * kDegree}, {range.north * kDegree, longitude * kDegree}));
  }
  for (double latitude = firstLatitude; latitude <= range.north + 1e-9; latitude += level.latitudeStep) {
    if (latitude <= -90 || latitude >= 90) continue;
    draw(GridLine(frame, {latitude * kDegree, range.west * kDegree}, {latitude * kDegree, range.east * kDegree}));
  }
  QColor colour = palette::kGrid;
  colour.setAlpha(level.alpha);
  StrokeTranslucent(painter, lines, colour);
}

// The finest level whose lines are drawn: its cells are named.
const GridLevel* LabelledLevel(const MapFrame& frame) {
  const double kmPerDegree = kSphereRadiusKm * kDegree;
  const GridLevel* labelled = nullptr;
  for (const GridLevel& level : kGridLevels) {
    if (level.latitudeStep * kmPerDegree * frame.PixelsPerKm() < kGridLinesFrom) break;
    labelled = &level;
  }
  return labelled;
}

QFont GridFont(const GridLevel& level) { return MapFont(11, level.labelLength == 2 && level.labelFrom == 0); }
QFont RingFont() { return MapFont(10); }

const QRectF& RectOf(const QRectF& rect) { return rect; }
const QRectF& RectOf(const PlacedText& text) { return text.rect; }

template <typename Placed>
bool OverlapsAny(const QRectF& rect, const std::vector<Placed>& others) {
  return std::any_of(others.begin(), others.end(), [&](const Placed& other) { return RectOf(other).intersects(rect); });
}

void PaintGrid(QPainter& painter, const MapFrame& frame) {
  const DegreeRange range = VisibleRange(frame);
  const GridLevel* labelled = LabelledLevel(frame);
  if (!labelled) return;
  for (const GridLevel& level : kGridLevels) {
    PaintGridLevel(painter, frame, level, range);
    if (&level == labelled) break;
  }
  painter.setFont(GridFont(*labelled));
  painter.setPen(palette::kGrid.darker(130));
  for (const PlacedText& label : GridLabels(frame)) painter.drawText(label.rect, Qt::AlignCenter, label.text);
}

// The largest round step (1, 2 or 5 times a power of ten) up to a third of
// the radius: three to five rings.
double RingStep(double radiusKm) {
  const double most = radiusKm / 3;
  const double power = std::pow(10.0, std::floor(std::log10(most)));
  for (const double factor : {5.0, 2.0}) {
    if (factor * power <= most) return factor * power;
  }
  return power;
}

void PaintRings(QPainter& painter, const MapFrame& frame) {
  QColor colour = palette::kRing;
  colour.setAlpha(110);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Pen(colour, 0.8, Qt::DashLine));
  const double step = RingStep(frame.RadiusKm());
  for (double km = step; km < std::min(frame.RadiusKm(), kRimKm); km += step) {
    const double radius = km * frame.PixelsPerKm();
    painter.drawEllipse(frame.DiscCentre(), radius, radius);
  }
  painter.setFont(RingFont());
  painter.setPen(palette::kRing);
  for (const PlacedText& label : RingLabels(frame)) painter.drawText(label.rect, Qt::AlignCenter, label.text);
}

void PaintOutsideAndTicks(QPainter& painter, const MapFrame& frame) {
  QPainterPath outside;
  outside.addRect(frame.Area());
  outside.addPath(DiscPath(frame.DiscCentre(), frame.DiscRadius()));
  outside.setFillRule(Qt::OddEvenFill);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kOutside);
  painter.drawPath(outside);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Pen(palette::kRing, 1));
  painter.drawEllipse(frame.DiscCentre(), frame.DiscRadius(), frame.DiscRadius());
  painter.setFont(MapFont(11));
  const QFontMetricsF metrics(painter.font());
  for (int course = 0; course < 360; course += 10) {
    const bool labelled = course % 30 == 0;
    const QPointF direction(std::sin(course * kDegree), -std::cos(course * kDegree));
    const double r = frame.DiscRadius();
    painter.drawLine(frame.DiscCentre() + direction * r, frame.DiscCentre() + direction * (r + (labelled ? 8 : 4)));
    if (!labelled) continue;
    const QString text = QStringLiteral("%1°").arg(course);
    const QSizeF size = metrics.size(0, text);
    const QPointF at = frame.DiscCentre() + direction * (r + frame.BarRoom() + 9 + size.height() / 2);
    painter.drawText(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter, text);
  }
}

// To the right of the marker or, at the right edge, to the left.
QRectF LabelRightOf(const MapFrame& frame, QPointF at, double markerRadius, const QString& label) {
  const bool fits = at.x() + markerRadius + TextSize(StationFont(), label).width() < frame.Area().right();
  return LabelBeside(frame, at, markerRadius, label, QPointF(fits ? 1 : -1, 0));
}

void PaintMarker(QPainter& painter, QPointF at, const QColor& colour, double radius) {
  painter.setPen(Pen(Qt::white, 1.5));
  painter.setBrush(colour);
  painter.drawEllipse(at, radius, radius);
}

constexpr double kStationRadius = 5;
constexpr double kReferenceRadius = 4;

// Every course leads to the antipode: the whole rim is the other station.
void PaintAntipode(QPainter& painter, const MapFrame& frame) {
  if (frame.RadiusKm() < kWorldRadiusKm) return;
  painter.setPen(Pen(palette::kPath, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(frame.DiscCentre(), frame.DiscRadius() - 1.5, frame.DiscRadius() - 1.5);
}

bool OtherIsAntipode(const MapScene& scene) { return scene.otherMeasure && scene.otherMeasure->Antipodal(); }

QString OtherLabel(const MapScene& scene) {
  QString label = FromCp1250(scene.other->locator);
  if (scene.otherMeasure) label += QStringLiteral("  ") + MeasureText(*scene.otherMeasure);
  return label;
}

// The great circle through both stations is a straight line through the
// centre: the short path runs to the other station, the long one leaves the
// opposite way, meets the rim at the antipode and comes back along the
// short path's direction from the rim.
void PaintPath(QPainter& painter, const MapFrame& frame, PlanePoint other) {
  const double km = std::hypot(other.east, other.north);
  if (km == 0) return;
  const QPointF direction(other.east / km, -other.north / km);
  const double scale = frame.PixelsPerKm();
  const double shown = std::min(frame.RadiusKm(), kRimKm);
  const QPointF centre = frame.DiscCentre();
  painter.setPen(Pen(palette::kPath, 2.2));
  painter.drawLine(centre, centre + direction * (std::min(km, shown) * scale));
  painter.setPen(Pen(palette::kPath, 1.4, Qt::DashLine));
  if (km < shown) painter.drawLine(centre + direction * (km * scale), centre + direction * (shown * scale));
  painter.drawLine(centre, centre - direction * (shown * scale));
}

// The antenna's heading as a ray from the own station to the rim, inside the
// wedge of its beam.
void PaintWedge(QPainter& painter, const MapFrame& frame, const Beam& beam) {
  const QPointF centre = frame.DiscCentre();
  const double r = frame.DiscRadius();
  const QRectF disc(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
  QPainterPath wedge(centre);
  // Qt counts angles anticlockwise from three o'clock, a compass clockwise from north.
  wedge.arcTo(disc, 90 - beam.heading + beam.width / 2.0, -beam.width);
  wedge.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kBeam);
  painter.drawPath(wedge);
  const QPointF direction(std::sin(beam.heading * kDegree), -std::cos(beam.heading * kDegree));
  painter.setPen(Pen(palette::kBeam.darker(150), 2));
  painter.drawLine(centre, centre + direction * r);
}

}  // namespace

QFont MapFont(double pixels, bool bold) {
  QFont font;
  font.setFamilies(fonts::kArial);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

QPen Pen(const QColor& colour, double width, Qt::PenStyle style) {
  QPen pen(colour, width, style);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QFont StationFont() { return MapFont(12, true); }

int NearestFirst(int step) { return (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2); }

QSizeF TextSize(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

QRectF LabelBeside(const MapFrame& frame, QPointF at, double markerRadius, const QString& label, QPointF away) {
  constexpr double kGap = 3;
  const QSizeF size = TextSize(StationFont(), label);
  const double reach = std::abs(away.x()) * size.width() / 2 + std::abs(away.y()) * size.height() / 2;
  const QPointF centre = at + away * (markerRadius + kGap + reach);
  QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
  const QRectF area = frame.Area();
  rect.moveLeft(std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() - rect.width())));
  rect.moveTop(std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() - rect.height())));
  return rect;
}

void PaintLabel(QPainter& painter, const QRectF& rect, const QString& label, const QColor& colour) {
  const QFont font = StationFont();
  // A pale halo keeps the label readable over lines and land.
  QPainterPath text;
  text.addText(rect.topLeft() + QPointF(0, QFontMetricsF(font).ascent()), font, label);
  painter.setPen(Pen(QColor(255, 255, 255, 200), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(text);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour.darker(120));
  painter.drawPath(text);
}

MapFrame::MapFrame(const Projection& projection, QRectF area, double radiusKm, double barRoom)
    : projection_(projection),
      area_(area),
      radiusKm_(radiusKm),
      barRoom_(barRoom),
      centre_(area.center()),
      discRadius_(std::max(1.0, std::min(area.width(), area.height()) / 2 - kTickRoom - barRoom)),
      scale_(discRadius_ / radiusKm) {}

QPointF MapFrame::ToPixel(PlanePoint point) const {
  return {centre_.x() + point.east * scale_, centre_.y() - point.north * scale_};
}

PlanePoint MapFrame::ToPlane(QPointF pixel) const {
  return {(pixel.x() - centre_.x()) / scale_, (centre_.y() - pixel.y()) / scale_};
}

bool MapFrame::InDisc(QPointF pixel) const { return QLineF(centre_, pixel).length() <= discRadius_; }

std::optional<SpherePoint> MapFrame::PositionAt(QPointF pixel) const {
  if (!InDisc(pixel)) return std::nullopt;
  return projection_.Inverse(ToPlane(pixel));
}

void PaintWorld(QPainter& painter, const MapFrame& frame, const WorldMap& world) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kSea);
  painter.drawEllipse(frame.DiscCentre(), frame.DiscRadius(), frame.DiscRadius());
  const WorldLevel& level = world.ForRadius(frame.RadiusKm());
  ProjectedPoints points(frame, level);
  PaintLand(painter, frame, level, points);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ThinPen(palette::kBorder));
  PaintLines(painter, frame, level, points, true);
  painter.setPen(ThinPen(palette::kCoast));
  PaintLines(painter, frame, level, points, false);
  painter.restore();
}

void PaintGridAndRings(QPainter& painter, const MapFrame& frame) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  PaintGrid(painter, frame);
  PaintRings(painter, frame);
  PaintOutsideAndTicks(painter, frame);
  painter.restore();
}

StationLabels PlaceStationLabels(const MapFrame& frame, const MapScene& scene, const std::vector<QRectF>& avoid) {
  StationLabels labels;
  if (!scene.own) return labels;
  const QPointF centre = frame.DiscCentre();
  const QString own = FromCp1250(*scene.own);
  labels.own = LabelRightOf(frame, centre, kStationRadius, own);
  if (!scene.other || OtherIsAntipode(scene)) return labels;
  const QPointF at = frame.ToPixel(frame.projection().Forward(scene.other->position));
  if (!frame.InDisc(at)) return labels;
  // Each label on the far side of its station: the two lie in half-planes apart.
  const QPointF towards = at - centre;
  const double length = std::hypot(towards.x(), towards.y());
  const QPointF away = length > 0 ? towards / length : QPointF(1, 0);
  labels.own = LabelBeside(frame, centre, kStationRadius, own, -away);
  // Where the far side is taken, the other's label turns aside, by up to
  // half a turn either way.
  const QString other = OtherLabel(scene);
  for (int step = 0; step <= 8; ++step) {
    const double turn = NearestFirst(step) * 45 * kDegree;
    const QPointF side(away.x() * std::cos(turn) - away.y() * std::sin(turn),
                       away.x() * std::sin(turn) + away.y() * std::cos(turn));
    labels.other = LabelBeside(frame, at, kStationRadius, other, side);
    if (!labels.other->intersects(*labels.own) && !OverlapsAny(*labels.other, avoid)) return labels;
  }
  labels.other = LabelBeside(frame, at, kStationRadius, other, away);
  return labels;
}

std::vector<PlacedText> RingLabels(const MapFrame& frame) {
  std::vector<PlacedText> labels;
  const double step = RingStep(frame.RadiusKm());
  for (double km = step; km < std::min(frame.RadiusKm(), kRimKm); km += step) {
    const double radius = km * frame.PixelsPerKm();
    // On the ring towards the south-east, clear of the course labels.
    const QPointF at = frame.DiscCentre() + QPointF(radius, radius) * std::numbers::sqrt2 / 2;
    const QString text = QStringLiteral("%1 km").arg(km, 0, 'f', 0);
    const QSizeF size = TextSize(RingFont(), text);
    labels.push_back({text, QRectF(at + QPointF(3, -3 - size.height()), size)});
  }
  return labels;
}

std::vector<PlacedText> GridLabels(const MapFrame& frame) {
  std::vector<PlacedText> labels;
  const GridLevel* level = LabelledLevel(frame);
  if (!level) return labels;
  const DegreeRange range = VisibleRange(frame);
  const std::vector<PlacedText> rings = RingLabels(frame);
  const QFontMetricsF metrics(GridFont(*level));
  const double firstLongitude = std::floor((range.west + 180) / level->longitudeStep) * level->longitudeStep - 180;
  const double firstLatitude = std::floor((range.south + 90) / level->latitudeStep) * level->latitudeStep - 90;
  const auto pixel = [&](double latitude, double longitude) {
    return frame.ToPixel(frame.projection().Forward(SpherePoint{latitude * kDegree, longitude * kDegree}));
  };
  for (double west = firstLongitude; west <= range.east; west += level->longitudeStep) {
    for (double south = firstLatitude; south <= range.north && south < 90; south += level->latitudeStep) {
      const double longitude = west + level->longitudeStep / 2;
      const double latitude = south + level->latitudeStep / 2;
      const QPointF at = pixel(latitude, longitude);
      if (!frame.InDisc(at)) continue;
      const std::optional<std::string> locator = LocatorAt(latitude, longitude);
      if (!locator) continue;
      const QString text = QString::fromLatin1(locator->data() + level->labelFrom, level->labelLength);
      const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
      // Each cell's name at its centre, where the name itself fits in the
      // cell: a measure of the widest letters left the narrower cells
      // towards the pole unnamed in a window's map.
      if (2 * QLineF(at, pixel(latitude, west)).length() < box.width() + 4 ||
          2 * QLineF(at, pixel(south, longitude)).length() < metrics.capHeight() + 6) {
        continue;
      }
      const QRectF rect(at - QPointF(box.width() / 2, box.height() / 2), box);
      if (!OverlapsAny(rect, rings)) labels.push_back({text, rect});
    }
  }
  return labels;
}

void PaintBeam(QPainter& painter, const MapFrame& frame, const MapScene& scene) {
  if (!scene.own || !scene.antenna) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintWedge(painter, frame, *scene.antenna);
  painter.restore();
}

void PaintReferences(QPainter& painter, const MapFrame& frame, const MapScene& scene) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const PlacedStation& station : scene.references) {
    const QPointF at = frame.ToPixel(frame.projection().Forward(station.position));
    if (!frame.InDisc(at)) continue;
    PaintMarker(painter, at, palette::kReference, kReferenceRadius);
    PaintLabel(painter, LabelRightOf(frame, at, kReferenceRadius, station.label), station.label, palette::kReference);
  }
  painter.restore();
}

void PaintPair(QPainter& painter, const MapFrame& frame, const MapScene& scene, const std::vector<QRectF>& avoid) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const StationLabels labels = PlaceStationLabels(frame, scene, avoid);
  if (scene.own && scene.other && OtherIsAntipode(scene)) {
    PaintAntipode(painter, frame);
  } else if (scene.own && scene.other) {
    const PlanePoint other = frame.projection().Forward(scene.other->position);
    PaintPath(painter, frame, other);
    if (labels.other) {
      PaintMarker(painter, frame.ToPixel(other), palette::kPath, kStationRadius);
      PaintLabel(painter, *labels.other, OtherLabel(scene), palette::kPath);
    }
  }
  if (labels.own) {
    PaintMarker(painter, frame.DiscCentre(), palette::kOwn, kStationRadius);
    PaintLabel(painter, *labels.own, FromCp1250(*scene.own), palette::kOwn);
  }
  painter.restore();
}

QString Credit() { return QStringLiteral("Mapová data: Natural Earth (volné dílo), balík " ZEMLAN_MAP_DATA_PACKAGE); }

void PaintLegend(QPainter& painter, const MapFrame& frame, const MapScene& scene, QRectF area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(area, Qt::white);
  // The scale bar: a round length of about a fifth of the disc.
  const double barKm = RingStep(frame.RadiusKm() * 0.6);
  const double barPixels = barKm * frame.PixelsPerKm();
  const QPointF barStart = area.topLeft() + QPointF(16, 24);
  painter.setPen(Pen(Qt::black, 2));
  painter.drawLine(barStart, barStart + QPointF(barPixels, 0));
  painter.drawLine(barStart + QPointF(0, -5), barStart + QPointF(0, 5));
  painter.drawLine(barStart + QPointF(barPixels, -5), barStart + QPointF(barPixels, 5));
  painter.setFont(MapFont(12));
  painter.drawText(barStart + QPointF(barPixels + 8, 5), QStringLiteral("%1 km").arg(barKm, 0, 'f', 0));
  painter.setFont(MapFont(16, true));
  painter.drawText(area.topLeft() + QPointF(16, 60), Description(scene));
  painter.setFont(MapFont(11));
  painter.setPen(palette::kRing);
  painter.drawText(QPointF(area.left() + 16, area.bottom() - 16), Credit());
  painter.restore();
}

}  // namespace zemlan::map
