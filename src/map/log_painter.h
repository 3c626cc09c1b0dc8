// The log layer drawn over the map's base and under the stations: the big
// squares worked, the sector bars beyond the rim, the ODX line, a marker per
// contact and the labels of the ODX and of the largest sector; and its lines
// in a picture's legend.
#pragma once

#include "log_layer.h"
#include "map_painter.h"

#include <QPainterPath>
#include <QPointF>

#include <optional>
#include <vector>

class QPainter;

namespace zemlan::map {

// The room between the rim and the course labels that a frame with a log
// leaves for the sectors' bars.
inline constexpr double kSectorBarRoom = 36;

// A contact's marker: its band's shape, and for its mark a colour and a
// treatment that tell the marks apart without the colour too (filled, a
// dot, crossed, barred). Drawn by a QPainter and written into an SVG alike.
QPainterPath MarkerShape(QPointF at, std::size_t band);
QColor MarkColour(contest::Mark mark);
struct MarkerPart {
  QPainterPath path;
  QColor fill;    // invalid: not filled
  QColor stroke;  // invalid: not stroked
  double strokeWidth;
};
std::vector<MarkerPart> MarkerParts(QPointF at, std::size_t band, contest::Mark mark);

// The squares, the bars and the ODX line: all beneath the markers; the
// labels come above them.
void PaintLogBeneath(QPainter& painter, const MapFrame& frame, const LogLayer& layer);
// A marker where it is drawn: those inside the disc, in the order they are
// drawn (the topmost last).
struct PlacedMarker {
  std::size_t contact;  // in LogLayer::contacts
  QPointF at;
};
std::vector<PlacedMarker> PlaceMarkers(const MapFrame& frame, const LogLayer& layer);
void PaintLogMarkers(QPainter& painter, const LogLayer& layer, const std::vector<PlacedMarker>& markers);
void PaintLogMarker(QPainter& painter, QPointF at, std::size_t band, contest::Mark mark);

// The places that contacts were made from other than the centre, the
// labels of the ODX and of the largest sector, clear of each other and of
// the own station's label wherever the pair puts it; the sector's also of
// the range rings' labels and the ODX line.
struct PlaceMark {
  QPointF at;
  PlacedText label;
};
struct LogLabels {
  std::vector<PlaceMark> places;
  std::optional<PlacedText> odx;
  std::optional<PlacedText> sector;
};
LogLabels PlaceLogLabels(const MapFrame& frame, const LogLayer& layer);
std::vector<QRectF> Rects(const LogLabels& labels);
void PaintLogLabels(QPainter& painter, const LogLabels& labels);

// The contact whose marker lies under a pixel (the nearest, of equals the
// topmost), if any.
std::optional<std::size_t> ContactAt(const std::vector<PlacedMarker>& markers, QPointF pixel);

// The legend's lines for the layer: the totals, the marks, the bands, the
// ODX and the largest sector.
double LogLegendHeight(const LogLayer& layer);
void PaintLogLegend(QPainter& painter, const LogLayer& layer, QRectF area);

}  // namespace zemlan::map
