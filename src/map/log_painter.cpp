#include "log_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace zemlan::map {
namespace {

constexpr double kMarkerRadius = 4.5;
// How near the pointer must come to a marker to pick it, in pixels.
constexpr double kPickRadius = kMarkerRadius + 2;

const QColor kSquareShade(0, 114, 178, 40);
const QColor kOdx(0, 70, 120);
const QColor kContactBar(150, 150, 150);
const QColor kPointBar(0, 114, 178);
// The legend's row pitch, shared by LogLegendHeight and PaintLogLegend so that the height and the
// rows agree.
constexpr double kLegendLine = 22;

// A point at a compass course from a centre, in pixels (rows run down).
QPointF Towards(QPointF centre, double courseDegrees, double distance) {
  // Course 0 gives (0, -distance), straight up, and course 90 gives (distance, 0), to the right. A
  // negative distance lands on the opposite side of the centre.
  return centre + QPointF(std::sin(courseDegrees * kDegree), -std::cos(courseDegrees * kDegree)) * distance;
}

// The first corner lies at firstCourse and the rest follow clockwise. Three corners from 0 point
// up, three from 180 point down, and four from 0 stand on a tip.
QPolygonF RegularPolygon(QPointF at, double radius, int corners, double firstCourse) {
  QPolygonF polygon;
  for (int i = 0; i < corners; ++i) polygon << Towards(at, firstCourse + 360.0 * i / corners, radius);
  return polygon;
}

QPolygonF Star(QPointF at, double outer, double inner) {
  QPolygonF star;
  // Ten points 36° apart take turns between the two radii, which makes five tips with the first
  // pointing up.
  for (int i = 0; i < 10; ++i) star << Towards(at, 36.0 * i, i % 2 == 0 ? outer : inner);
  return star;
}

QPolygonF Plus(QPointF at, double r) {
  // Half the width of an arm. The corners below go clockwise from the top arm's left end, and must
  // stay in that order for the outline not to cross itself.
  const double a = r * 0.42;
  QPolygonF plus;
  for (const QPointF corner :
       {QPointF(-a, -r), QPointF(a, -r), QPointF(a, -a), QPointF(r, -a), QPointF(r, a), QPointF(a, a), QPointF(a, r),
        QPointF(-a, r), QPointF(-a, a), QPointF(-r, a), QPointF(-r, -a), QPointF(-a, -a)}) {
    plus << at + corner;
  }
  return plus;
}

QPointF PixelOf(const MapFrame& frame, const SpherePoint& position) {
  return frame.ToPixel(frame.projection().Forward(position));
}

QPointF PixelOf(const MapFrame& frame, const LogContact& contact) { return PixelOf(frame, contact.position); }

// Whether the view reaches the antipode: the rim is all of it.
bool ShowsTheRim(const MapFrame& frame) { return frame.RadiusKm() >= kWorldRadiusKm; }

// Whether the contact lies at the centre's antipode, beyond the rim even of
// the world's view: every course from the centre leads there.
bool AtTheCentresAntipode(const MapFrame& frame, const LogContact& contact) {
  const PlanePoint seen = frame.projection().Forward(contact.position);
  return std::hypot(seen.east, seen.north) > kWorldRadiusKm;
}

// Where a contact's marker stands, if the view shows it; one at the centre's
// antipode at the rim's foot, as the projection draws the antipode.
std::optional<QPointF> MarkerPlace(const MapFrame& frame, const LogContact& contact) {
  if (AtTheCentresAntipode(frame, contact)) {
    if (!ShowsTheRim(frame)) return std::nullopt;
    return frame.DiscCentre() + QPointF(0, frame.DiscRadius());
  }
  const QPointF at = PixelOf(frame, contact);
  if (!frame.InDisc(at)) return std::nullopt;
  return at;
}

// The great circle from the place the ODX was made from to it, in steps
// that follow the projection; none for an ODX at the antipode, every course
// of which leads there, nor beyond the view.
std::optional<QPolygonF> OdxLine(const MapFrame& frame, const LogLayer& layer) {
  if (!layer.odx) return std::nullopt;
  const LogContact& odx = layer.contacts[*layer.odx];
  if (odx.antipodal || !frame.InDisc(PixelOf(frame, odx))) return std::nullopt;
  const UnitVector from = ToUnitVector(layer.places[odx.place].position);
  const UnitVector to = ToUnitVector(odx.position);
  const double angle = std::acos(std::clamp(from.x * to.x + from.y * to.y + from.z * to.z, -1.0, 1.0));
  const int steps = odx.place == 0 || angle < 1e-9 ? 1 : 64;
  QPolygonF line;
  for (int step = 0; step <= steps; ++step) {
    const double t = static_cast<double>(step) / steps;
    // Along the great circle: the spherical interpolation of the two.
    const double a = steps == 1 ? 1 - t : std::sin((1 - t) * angle) / std::sin(angle);
    const double b = steps == 1 ? t : std::sin(t * angle) / std::sin(angle);
    const UnitVector point{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z};
    line << frame.ToPixel(frame.projection().Forward(point));
  }
  return line;
}

// The rim marked in the colours of the contacts at the centre's antipode,
// which every course leads to.
void PaintAntipodes(QPainter& painter, const MapFrame& frame, const LogLayer& layer) {
  if (!ShowsTheRim(frame)) return;
  std::array<bool, kMarks> marked{};
  for (const LogContact& contact : layer.contacts) {
    if (AtTheCentresAntipode(frame, contact)) marked[static_cast<std::size_t>(contact.mark)] = true;
  }
  painter.setBrush(Qt::NoBrush);
  double inset = 1.5;
  for (std::size_t mark = 0; mark < kMarks; ++mark) {
    if (!marked[mark]) continue;
    painter.setPen(Pen(MarkColour(static_cast<contest::Mark>(mark)), 3));
    painter.drawEllipse(frame.DiscCentre(), frame.DiscRadius() - inset, frame.DiscRadius() - inset);
    inset += 3;
  }
}

// A big square's outline, its edges in steps that follow the projection.
// Where the square is a few pixels across, its corners alone; none for a
// square wholly beyond the view (a big square is less than 250 km across).
std::optional<QPolygonF> SquareOutline(const MapFrame& frame, const std::string& square) {
  const auto [south, west] = SouthWestCorner(square);
  const std::array<std::array<double, 2>, 5> corners{
      {{south, west}, {south + 1, west}, {south + 1, west + 2}, {south, west + 2}, {south, west}}};
  const PlanePoint corner = frame.projection().Forward(SpherePoint{south * kDegree, west * kDegree});
  if (std::hypot(corner.east, corner.north) > frame.RadiusKm() + 250) return std::nullopt;
  constexpr double kKmPerDegree = kSphereRadiusKm * kDegree;
  const int kSteps = kKmPerDegree * frame.PixelsPerKm() < 12 ? 1 : 4;
  QPolygonF outline;
  for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
    for (int step = 0; step < kSteps; ++step) {
      const double t = static_cast<double>(step) / kSteps;
      const double latitude = corners[c][0] + (corners[c + 1][0] - corners[c][0]) * t;
      const double longitude = corners[c][1] + (corners[c + 1][1] - corners[c][1]) * t;
      outline << frame.ToPixel(frame.projection().Forward(SpherePoint{latitude * kDegree, longitude * kDegree}));
    }
  }
  return outline;
}

bool LeapsAnywhere(const MapFrame& frame, const QPolygonF& outline) {
  for (qsizetype i = 0; i < outline.size(); ++i) {
    // The modulo joins the last point to the first, so the closing edge is tested too. The outline
    // is in pixels and goes back to the plane for the test.
    if (LeapsAcross(frame.ToPlane(outline[i]), frame.ToPlane(outline[(i + 1) % outline.size()]))) return true;
  }
  return false;
}

// The squares' edges lie on the grid's lines: the shade needs no smoothing,
// which would cost a log of thousands of squares most of its drawing.
void PaintSquares(QPainter& painter, const MapFrame& frame, const LogLayer& layer) {
  QPainterPath squares;
  for (const std::string& square : layer.bigSquares) {
    const std::optional<QPolygonF> outline = SquareOutline(frame, square);
    if (outline && !LeapsAnywhere(frame, *outline)) squares.addPolygon(*outline);
  }
  // A square reaching past the rim is shaded up to it only.
  QPainterPath disc;
  disc.addEllipse(frame.DiscCentre(), frame.DiscRadius(), frame.DiscRadius());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSquareShade);
  painter.setClipPath(disc, Qt::IntersectClip);
  painter.drawPath(squares);
  painter.restore();
}

// A ring's piece between two courses, from one radius out to another.
QPainterPath RingPiece(QPointF centre, double inner, double outer, double fromCourse, double toCourse) {
  const auto box = [&](double r) { return QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)); };
  // Qt counts angles anticlockwise from three o'clock, a compass clockwise from north.
  QPainterPath piece(Towards(centre, fromCourse, inner));
  // A course c is Qt's angle 90 - c, and a negative sweep runs clockwise. From 30 to 40 the outer
  // arc starts at 60 and sweeps -10, then the inner one starts at 50 and sweeps +10 back. arcTo
  // itself draws the straight side that joins the two arcs.
  piece.arcTo(box(outer), 90 - fromCourse, fromCourse - toCourse);
  piece.arcTo(box(inner), 90 - toCourse, toCourse - fromCourse);
  piece.closeSubpath();
  return piece;
}

// Per sector two bars outward from the rim: the contacts (grey) and the
// points (blue), each against the largest sector's.
void PaintSectorBars(QPainter& painter, const MapFrame& frame, const LogLayer& layer) {
  if (frame.BarRoom() <= 0) return;
  std::int64_t mostContacts = 0;
  std::int64_t mostPoints = 0;
  for (const Sector& sector : layer.sectors) {
    mostContacts = std::max<std::int64_t>(mostContacts, sector.contacts);
    mostPoints = std::max(mostPoints, sector.points);
  }
  const double rim = frame.DiscRadius();
  const double room = frame.BarRoom() - 4;
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < kSectors; ++i) {
    const Sector& sector = layer.sectors[static_cast<std::size_t>(i)];
    const double from = i * kSectorDegrees;
    if (sector.contacts > 0) {
      painter.setBrush(kContactBar);
      painter.drawPath(
          RingPiece(frame.DiscCentre(), rim + 1,
                    rim + 1 + room * static_cast<double>(sector.contacts) / static_cast<double>(mostContacts), from + 1,
                    from + kSectorDegrees / 2.0));
    }
    if (sector.points > 0) {
      painter.setBrush(kPointBar);
      painter.drawPath(RingPiece(frame.DiscCentre(), rim + 1,
                                 rim + 1 + room * static_cast<double>(sector.points) / static_cast<double>(mostPoints),
                                 from + kSectorDegrees / 2.0, from + kSectorDegrees - 1));
    }
  }
}

QPointF AwayFromCentre(const MapFrame& frame, QPointF at) {
  const QPointF towards = at - frame.DiscCentre();
  const double length = std::hypot(towards.x(), towards.y());
  // A contact right at the centre has no direction; pointing right avoids dividing by zero.
  return length > 0 ? towards / length : QPointF(1, 0);
}

// Where the own station's label may stand, on whichever side of the centre
// the pair puts it: the log's labels keep out of all of it, so that they
// need not move, nor be drawn again, when the pair changes.
QRectF OwnLabelRoom(const MapFrame& frame, const LogLayer& layer) {
  const QSizeF label = TextSize(StationFont(), QString::fromStdString(layer.own));
  const QSizeF reach(label.width() + kMarkerRadius + 4, label.height() + kMarkerRadius + 4);
  // The reach is doubled round the centre, so the room covers the label in all four quarters.
  return {frame.DiscCentre() - QPointF(reach.width(), reach.height()), reach * 2};
}

// A rectangle of the size round a point, moved within the area.
QRectF RectAroundInside(const QRectF& area, QPointF centre, QSizeF size) {
  QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
  rect.moveLeft(std::clamp(rect.left(), area.left(), std::max(area.left(), area.right() - rect.width())));
  rect.moveTop(std::clamp(rect.top(), area.top(), std::max(area.top(), area.bottom() - rect.height())));
  return rect;
}

// Whether a line passes through a rectangle.
bool Crosses(const QPolygonF& line, const QRectF& rect) {
  const QPolygonF edges{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()};
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    const QLineF segment(line[i], line[i + 1]);
    if (rect.contains(segment.p1()) || rect.contains(segment.p2())) return true;
    for (qsizetype e = 0; e + 1 < edges.size(); ++e) {
      if (segment.intersects(QLineF(edges[e], edges[e + 1]), nullptr) == QLineF::BoundedIntersection) return true;
    }
  }
  return false;
}

// Where the largest sector's label stands clear of the others and of the ODX line: inside the
// rim in the sector's direction, else further in, else beyond the rim, else
// turned aside; in a view too small for any, where it first stood.
QRectF SectorLabelPlace(const MapFrame& frame, int sector, const QString& text, const std::vector<QRectF>& taken,
                        const std::optional<QPolygonF>& odxLine) {
  const QSizeF size = TextSize(StationFont(), text);
  const double middle = (sector + 0.5) * kSectorDegrees;
  const double inside = frame.DiscRadius() - std::hypot(size.width(), size.height()) / 2 - 4;
  std::vector<double> distances;
  for (double distance = inside; distance > -size.height(); distance -= size.height()) distances.push_back(distance);
  const double outermost = frame.DiscRadius() + frame.BarRoom() + kTickRoom;
  for (double distance = inside + size.height(); distance < outermost; distance += size.height()) {
    distances.push_back(distance);
  }
  const QRectF first = RectAroundInside(frame.Area(), Towards(frame.DiscCentre(), middle, std::max(0.0, inside)), size);
  for (int turn = 0; turn <= 18; ++turn) {
    const double course = middle + NearestFirst(turn) * 20.0;
    for (const double distance : distances) {
      const QRectF rect = RectAroundInside(frame.Area(), Towards(frame.DiscCentre(), course, distance), size);
      if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(rect); }) &&
          !(odxLine && Crosses(*odxLine, rect))) {
        return rect;
      }
    }
  }
  return first;
}

// Room for the largest marker and its stroke, in pixels.
constexpr int kSpriteSize = 16;

QImage Sprite(std::size_t band, contest::Mark mark, qreal ratio) {
  // The image has ratio times as many pixels each way, 32 by 32 at a ratio of 2. Setting the ratio
  // before the painter opens lets the marker be drawn in the same 16 by 16 units.
  QImage sprite(QSize(kSpriteSize, kSpriteSize) * ratio, QImage::Format_ARGB32_Premultiplied);
  sprite.setDevicePixelRatio(ratio);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The star reaches furthest of the shapes, 4.5 * 1.35 or about 6.1 from the middle, against the
  // 8 there is. A larger kMarkerRadius needs a larger kSpriteSize, or the markers are cut off.
  PaintLogMarker(painter, QPointF(kSpriteSize / 2.0, kSpriteSize / 2.0), band, mark);
  return sprite;
}

// On an image each kind of marker is drawn once and then copied: a log of
// 100,000 contacts would otherwise take seconds of filled paths. A copy
// where the same kind was the last one copied to the same pixel changes
// nothing and is left out: at the world's view most contacts share pixels.
void PaintSprites(QPainter& painter, const LogLayer& layer, const std::vector<PlacedMarker>& markers, QSize size,
                  qreal ratio) {
  std::map<std::pair<std::size_t, contest::Mark>, std::pair<QImage, std::uint16_t>> sprites;
  std::vector<std::uint16_t> lastCopied(static_cast<std::size_t>(size.width()) *
                                        static_cast<std::size_t>(size.height()));
  const QPointF offset(kSpriteSize / 2.0, kSpriteSize / 2.0);
  for (const PlacedMarker& marker : markers) {
    const LogContact& contact = layer.contacts[marker.contact];
    auto& [sprite, kind] = sprites[{contact.band, contact.mark}];
    if (sprite.isNull()) {
      sprite = Sprite(contact.band, contact.mark, ratio);
      kind = static_cast<std::uint16_t>(sprites.size());
    }
    const QPoint at = (marker.at - offset).toPoint();
    const QPoint pixel = at + QPoint(kSpriteSize / 2, kSpriteSize / 2);
    if (pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < size.width() && pixel.y() < size.height()) {
      std::uint16_t& last = lastCopied[static_cast<std::size_t>(pixel.y()) * static_cast<std::size_t>(size.width()) +
                                       static_cast<std::size_t>(pixel.x())];
      if (last == kind) continue;
      last = kind;
    }
    painter.drawImage(at, sprite);
  }
}

void PaintShapeSample(QPainter& painter, QPointF at, std::size_t band) {
  painter.setPen(Pen(Qt::white, 1));
  painter.setBrush(QColor(70, 70, 70));
  painter.drawPath(MarkerShape(at, band));
}

// The rule the logs were checked by, as the legend names it.
QString RuleText(contest::Rules rules) {
  const contest::RuleDescription& rule = contest::Describe(rules);
  return QString::fromStdString(std::string(rule.title).append(", ").append(rule.legend));
}

QString TotalsLine(const LogLayer& layer) {
  return QStringLiteral("Deník z %1: %2, skóre %3 (%4)")
      .arg(QString::fromStdString(layer.own),
           Counted(layer.scoring, "platné spojení", "platná spojení", "platných spojení"), Grouped(layer.score),
           RuleText(layer.rules));
}

// A line that the width holds: a name too long for it is cut in its middle,
// the counts after it stay whole.
QString Fitted(const QFont& font, const QString& name, const QString& rest, double width) {
  const QFontMetricsF metrics(font);
  const double room =
      std::max(width - metrics.horizontalAdvance(rest), metrics.horizontalAdvance(QStringLiteral("a…b")));
  return metrics.elidedText(name, Qt::ElideMiddle, room) + rest;
}

// A sample marker and the count for each mark drawn, then the marks that
// have no place on the map.
void PaintMarksLine(QPainter& painter, const LogLayer& layer, QPointF at) {
  double x = at.x();
  for (const contest::Mark mark : {contest::Mark::Ok, contest::Mark::Differs, contest::Mark::Duplicate,
                                   contest::Mark::Outside, contest::Mark::Incomplete}) {
    if (mark != contest::Mark::Ok && layer.Count(mark) == 0) continue;
    PaintLogMarker(painter, QPointF(x + 5, at.y() - 4), 0, mark);
    const QString text = QStringLiteral("%1 %2").arg(MarkText(mark), Grouped(layer.Count(mark)));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 14, at.y()), text);
    x += 14 + TextSize(painter.font(), text).width() + 18;
  }
  QStringList unplaced;
  for (const contest::Mark mark : {contest::Mark::BadLocator, contest::Mark::Unreadable}) {
    if (layer.Count(mark) > 0) unplaced << QStringLiteral("%1 %2").arg(MarkText(mark), Grouped(layer.Count(mark)));
  }
  if (!unplaced.isEmpty()) {
    painter.drawText(QPointF(x, at.y()), QStringLiteral("nezakresleno: ") + unplaced.join(QStringLiteral(", ")));
  }
}

QString BandLine(const QFont& font, const LogBand& band, double width) {
  QString counts =
      QStringLiteral(": %1 spojení, %2").arg(Grouped(band.totals.contacts), PointsText(band.totals.points));
  if (band.wholeLog) counts += QStringLiteral(", skóre %1").arg(Grouped(band.totals.score));
  return Fitted(font, band.name, counts, width);
}

// What the legend tells beyond the counts: logs from several places, logs given twice.
QStringList NoticeLines(const LogLayer& layer) {
  QStringList lines = RepeatedTexts(layer);
  if (const QString places = PlacesText(layer); !places.isEmpty()) lines.prepend(places);
  return lines;
}

// What the bars beyond the rim mean, with a sample of each.
void PaintBarsLine(QPainter& painter, QPointF at) {
  double x = at.x();
  for (const auto& [colour, text] :
       {std::pair{kContactBar, QStringLiteral("spojení")},
        std::pair{kPointBar, QStringLiteral("body po 10° kurzu (sloupce za okrajem mapy)")}}) {
    // The sample's lower edge rests on the text's baseline, as y is the baseline and the square
    // reaches 10 up from it.
    painter.fillRect(QRectF(x, at.y() - 10, 10, 10), colour);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 14, at.y()), text);
    x += 14 + TextSize(painter.font(), text).width() + 12;
  }
}

QString SummaryLine(const LogLayer& layer) {
  QStringList parts{QStringLiteral("velké čtverce (vystínované): %1").arg(layer.bigSquares.size())};
  // The ODX and the best sector are left out when the layer has none, so a log without scoring
  // contacts shows just the number of squares.
  if (layer.odx) parts << OdxText(layer.contacts[*layer.odx]);
  if (const std::optional<int> sector = layer.LargestSector()) {
    parts << QStringLiteral("nejvíc bodů %1").arg(SectorText(layer, *sector));
  }
  return parts.join(QStringLiteral(" · "));
}

}  // namespace

QPainterPath MarkerShape(QPointF at, std::size_t band) {
  constexpr double r = kMarkerRadius;
  QPainterPath shape;
  // The remainder gives band 8 the shape of band 0 again. Each value below kMaxLogs has a shape of
  // its own, the last by way of the default.
  switch (band % kMaxLogs) {
    case 0:
      shape.addEllipse(at, r, r);
      break;
    case 1:
      shape.addRect(QRectF(at - QPointF(r * 0.85, r * 0.85), QSizeF(r * 1.7, r * 1.7)));
      break;
    case 2:
      // A triangle's corners reach 1.2 r to the tip but only 0.6 r to the base. Moved down by 0.2
      // r it spans r above and 0.8 r below, closer to the middle of its place; case 4 mirrors
      // this.
      shape.addPolygon(RegularPolygon(at + QPointF(0, r * 0.2), r * 1.2, 3, 0));
      break;
    case 3:
      shape.addPolygon(RegularPolygon(at, r * 1.25, 4, 0));
      break;
    case 4:
      shape.addPolygon(RegularPolygon(at - QPointF(0, r * 0.2), r * 1.2, 3, 180));
      break;
    case 5:
      shape.addPolygon(Star(at, r * 1.35, r * 0.6));
      break;
    case 6:
      shape.addPolygon(RegularPolygon(at, r * 1.1, 5, 0));
      break;
    default:
      shape.addPolygon(Plus(at, r * 1.15));
      break;
  }
  // addPolygon leaves its outline open, and without this the stroke would miss the last side.
  shape.closeSubpath();
  return shape;
}

QColor MarkColour(contest::Mark mark) {
  switch (mark) {
    case contest::Mark::Ok:
      return {0, 114, 178};
    case contest::Mark::Differs:
      return {230, 159, 0};
    case contest::Mark::Duplicate:
      return {90, 90, 90};
    case contest::Mark::Outside:
      return {204, 121, 167};
    case contest::Mark::BadLocator:
      return {213, 94, 0};
    case contest::Mark::Incomplete:
      return {86, 180, 233};
    case contest::Mark::Unreadable:
      break;
  }
  return Qt::black;
}

// The parts are listed from the bottom up, and an empty colour means no fill or no stroke. Ok is a
// filled shape, Differs gets a white dot, and the others are hollow with a cross for a duplicate
// or a dash for the rest, so marks differ by more than colour.
std::vector<MarkerPart> MarkerParts(QPointF at, std::size_t band, contest::Mark mark) {
  const QColor colour = MarkColour(mark);
  const QPainterPath shape = MarkerShape(at, band);
  const double r = kMarkerRadius * 0.7;
  QPainterPath sign;
  switch (mark) {
    case contest::Mark::Ok:
      return {{shape, colour, Qt::white, 1}};
    case contest::Mark::Differs:
      sign.addEllipse(at, 1.6, 1.6);
      return {{shape, colour, colour.darker(170), 1}, {sign, Qt::white, {}, 0}};
    case contest::Mark::Duplicate:
      sign.moveTo(at + QPointF(-r, -r));
      sign.lineTo(at + QPointF(r, r));
      sign.moveTo(at + QPointF(-r, r));
      sign.lineTo(at + QPointF(r, -r));
      break;
    default:
      sign.moveTo(at + QPointF(-r, 0));
      sign.lineTo(at + QPointF(r, 0));
      break;
  }
  return {{shape, {}, colour, 1.5}, {sign, {}, colour, 1.5}};
}

void PaintLogMarker(QPainter& painter, QPointF at, std::size_t band, contest::Mark mark) {
  for (const MarkerPart& part : MarkerParts(at, band, mark)) {
    // Pen and brush are both set for each part, as otherwise a part would inherit those of the one
    // before.
    painter.setPen(part.stroke.isValid() ? Pen(part.stroke, part.strokeWidth) : QPen(Qt::NoPen));
    painter.setBrush(part.fill.isValid() ? QBrush(part.fill) : QBrush(Qt::NoBrush));
    painter.drawPath(part.path);
  }
}

void PaintLogBeneath(QPainter& painter, const MapFrame& frame, const LogLayer& layer) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintSquares(painter, frame, layer);
  PaintSectorBars(painter, frame, layer);
  PaintAntipodes(painter, frame, layer);
  if (const std::optional<QPolygonF> line = OdxLine(frame, layer)) {
    painter.setPen(Pen(kOdx, 2));
    painter.drawPolyline(*line);
  }
  painter.restore();
}

std::vector<PlacedMarker> PlaceMarkers(const MapFrame& frame, const LogLayer& layer) {
  std::vector<PlacedMarker> placed;
  placed.reserve(layer.contacts.size());
  // Those in order first and then the others over them: a problem is never
  // hidden under a good contact.
  for (const bool ok : {true, false}) {
    for (std::size_t i = 0; i < layer.contacts.size(); ++i) {
      if ((layer.contacts[i].mark == contest::Mark::Ok) != ok) continue;
      if (const std::optional<QPointF> at = MarkerPlace(frame, layer.contacts[i])) placed.push_back({i, *at});
    }
  }
  return placed;
}

void PaintLogMarkers(QPainter& painter, const LogLayer& layer, const std::vector<PlacedMarker>& markers) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  auto* image = dynamic_cast<QImage*>(painter.device());
  if (image && painter.transform().type() <= QTransform::TxTranslate) {
    PaintSprites(painter, layer, markers, image->deviceIndependentSize().toSize(), image->devicePixelRatio());
  } else {
    for (const PlacedMarker& marker : markers) {
      const LogContact& contact = layer.contacts[marker.contact];
      PaintLogMarker(painter, marker.at, contact.band, contact.mark);
    }
  }
  painter.restore();
}

LogLabels PlaceLogLabels(const MapFrame& frame, const LogLayer& layer) {
  LogLabels labels;
  std::vector<QRectF> taken{OwnLabelRoom(frame, layer)};
  for (std::size_t i = 1; i < layer.places.size(); ++i) {
    const QPointF at = PixelOf(frame, layer.places[i].position);
    if (!frame.InDisc(at)) continue;
    const QString text = QString::fromStdString(layer.places[i].locator);
    labels.places.push_back({at, {text, LabelBeside(frame, at, kMarkerRadius, text, QPointF(1, 0))}});
    taken.push_back(labels.places.back().label.rect);
  }
  if (layer.odx) {
    const LogContact& odx = layer.contacts[*layer.odx];
    if (const std::optional<QPointF> at = MarkerPlace(frame, odx)) {
      const QString text = OdxText(odx);
      labels.odx = PlacedText{text, LabelBeside(frame, *at, kMarkerRadius, text, AwayFromCentre(frame, *at))};
      taken.push_back(labels.odx->rect);
    }
  }
  if (const std::optional<int> sector = layer.LargestSector()) {
    for (const PlacedText& ring : RingLabels(frame)) taken.push_back(ring.rect);
    const QString text = SectorText(layer, *sector);
    labels.sector = PlacedText{text, SectorLabelPlace(frame, *sector, text, taken, OdxLine(frame, layer))};
  }
  return labels;
}

std::vector<QRectF> LabelRects(const LogLabels& labels) {
  std::vector<QRectF> rects;
  for (const PlaceMark& place : labels.places) rects.push_back(place.label.rect);
  for (const std::optional<PlacedText>& label : {labels.odx, labels.sector}) {
    if (label) rects.push_back(label->rect);
  }
  return rects;
}

void PaintLogLabels(QPainter& painter, const LogLabels& labels) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const PlaceMark& place : labels.places) {
    painter.setPen(Pen(palette::kOwn, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(place.at - QPointF(kMarkerRadius, kMarkerRadius), QSizeF(2, 2) * kMarkerRadius));
    PaintLabel(painter, place.label.rect, place.label.text, palette::kOwn);
  }
  if (labels.odx) PaintLabel(painter, labels.odx->rect, labels.odx->text, kOdx);
  if (labels.sector) PaintLabel(painter, labels.sector->rect, labels.sector->text, kPointBar);
  painter.restore();
}

std::optional<std::size_t> ContactAt(const std::vector<PlacedMarker>& markers, QPointF pixel) {
  std::optional<std::size_t> nearest;
  // The limit starts at 6.5 pixels and shrinks to each hit. With markers 5 and then 3 away the
  // second wins, and one 4 away after that is passed over; with none in reach the result is empty.
  double nearestDistance = kPickRadius;
  // The later drawn lies on top: it wins a tie.
  for (const PlacedMarker& marker : markers) {
    const double distance = QLineF(marker.at, pixel).length();
    if (distance <= nearestDistance) {
      nearest = marker.contact;
      nearestDistance = distance;
    }
  }
  return nearest;
}

double LogLegendHeight(const LogLayer& layer) {
  return kLegendLine *
             static_cast<double>(4 + layer.bands.size() + static_cast<std::size_t>(NoticeLines(layer).size())) +
         6;
}

void PaintLogLegend(QPainter& painter, const LogLayer& layer, QRectF area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(area, Qt::white);
  const double left = area.left() + 16;
  double y = area.top() + kLegendLine - 6;
  painter.setPen(Qt::black);
  painter.setFont(MapFont(14, true));
  painter.drawText(QPointF(left, y), TotalsLine(layer));
  painter.setFont(MapFont(12));
  const double width = area.right() - 16 - left;
  for (const QString& line : NoticeLines(layer)) {
    painter.drawText(QPointF(left, y += kLegendLine), Fitted(painter.font(), line, QString(), width));
  }
  PaintMarksLine(painter, layer, QPointF(left, y += kLegendLine));
  for (std::size_t band = 0; band < layer.bands.size(); ++band) {
    y += kLegendLine;
    PaintShapeSample(painter, QPointF(left + 5, y - 4), band);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left + 14, y), BandLine(painter.font(), layer.bands[band], width - 14));
  }
  painter.drawText(QPointF(left, y += kLegendLine), SummaryLine(layer));
  PaintBarsLine(painter, QPointF(left, y + kLegendLine));
  painter.restore();
}

}  // namespace zemlan::map
