// Drawing the map with a QPainter: on the screen, into an image, an SVG or a
// PDF alike.
#pragma once

#include "map_scene.h"
#include "projection.h"
#include "world_map.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace zemlan::map {

// The calm colours of the map.
namespace palette {
inline const QColor kOutside{240, 240, 240};
inline const QColor kSea{198, 219, 233};
inline const QColor kLand{237, 228, 204};
inline const QColor kCoast{111, 135, 150};
inline const QColor kBorder{163, 143, 124};
inline const QColor kGrid{61, 111, 160};
inline const QColor kRing{70, 70, 70};
inline const QColor kPath{192, 40, 30};
inline const QColor kOwn{26, 58, 138};
inline const QColor kReference{30, 123, 52};
inline const QColor kBeam{230, 140, 0, 90};  // the antenna's wedge, over the map
}  // namespace palette

// The whole world, and the closest view.
inline constexpr double kWorldRadiusKm = kMaxDistanceKm;
inline constexpr double kClosestRadiusKm = 50;

// Room round the disc for the course labels, in pixels.
inline constexpr double kTickRoom = 26;

// Where the map lies in a rectangle: a disc of the view's radius round the
// centre, with room for the course labels around it and, for a log, for the
// bars of its sectors between the rim and the labels.
class MapFrame {
 public:
  MapFrame(const Projection& projection, QRectF area, double radiusKm, double barRoom = 0);

  const Projection& projection() const { return projection_; }
  double RadiusKm() const { return radiusKm_; }
  double BarRoom() const { return barRoom_; }
  QPointF DiscCentre() const { return centre_; }
  double DiscRadius() const { return discRadius_; }
  double PixelsPerKm() const { return scale_; }
  QRectF Area() const { return area_; }
  QPointF ToPixel(PlanePoint point) const;
  PlanePoint ToPlane(QPointF pixel) const;
  bool InDisc(QPointF pixel) const;
  // The position under a pixel, inside the disc only.
  std::optional<SpherePoint> PositionAt(QPointF pixel) const;

 private:
  Projection projection_;
  QRectF area_;
  double radiusKm_;
  double barRoom_;
  QPointF centre_;
  double discRadius_;
  double scale_;
};

// The sea, the land, the coastlines and borders.
void PaintWorld(QPainter& painter, const MapFrame& frame, const WorldMap& world);
// The grid, the range rings, what lies outside the disc and the course ticks.
void PaintGridAndRings(QPainter& painter, const MapFrame& frame);
// The antenna's heading as a ray in the wedge of its beam, where the
// antenna is known.
void PaintBeam(QPainter& painter, const MapFrame& frame, const MapScene& scene);
// The reference stations with their callsigns.
void PaintReferences(QPainter& painter, const MapFrame& frame, const MapScene& scene);
// The stations of the pair and the path between them; the other's label
// keeps out of `avoid` where it can.
void PaintPair(QPainter& painter, const MapFrame& frame, const MapScene& scene, const std::vector<QRectF>& avoid = {});
// A text and the rectangle it is drawn in.
struct PlacedText {
  QString text;
  QRectF rect;
};
// The own station's label and the other one's, on opposite sides of the two
// stations so that they never overlap; the other's only where it is drawn,
// turned aside or back where `avoid` (a log's labels) takes its side.
struct StationLabels {
  std::optional<QRectF> own;
  std::optional<QRectF> other;
};
StationLabels PlaceStationLabels(const MapFrame& frame, const MapScene& scene, const std::vector<QRectF>& avoid = {});
// The range rings' labels, and the grid cells' names that stand clear of them.
std::vector<PlacedText> RingLabels(const MapFrame& frame);
std::vector<PlacedText> GridLabels(const MapFrame& frame);

// Beneath a picture: the scale bar and the pair at the top, the data's
// credit at the bottom.
void PaintLegend(QPainter& painter, const MapFrame& frame, const MapScene& scene, QRectF area);

// The data's credit, in the exports and the window.
QString Credit();

// What the stations and the log layer are drawn with.
QFont MapFont(double pixels, bool bold = false);
QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine);
QFont StationFont();
// 0, -1, 1, -2, 2, …: the turns that a label tries one after another.
int NearestFirst(int step);
QSizeF TextSize(const QFont& font, const QString& text);
// A label wholly on the side of its marker that `away` (a unit vector in
// pixels) points to, kept within the picture.
QRectF LabelBeside(const MapFrame& frame, QPointF at, double markerRadius, const QString& label, QPointF away);
// The label in the station font, with a pale halo.
void PaintLabel(QPainter& painter, const QRectF& rect, const QString& label, const QColor& colour);

}  // namespace zemlan::map
