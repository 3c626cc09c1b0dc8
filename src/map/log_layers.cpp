// The contest log's layers: beneath its markers the big squares, the sector
// bars and the ODX line (and the log's lines in a picture's legend), then
// the markers, which an SVG writes as elements with titles, then the labels.
#include "log_painter.h"
#include "map_layer.h"
#include "svg_markers.h"

namespace zemlan::map {
namespace {

class LogPart : public MapLayer {
 public:
  explicit LogPart(std::shared_ptr<const LogLayer> log) : log_(std::move(log)) {}
  bool InBase() const override { return true; }

 protected:
  std::shared_ptr<const LogLayer> log_;
};

class LogGround : public LogPart {
 public:
  using LogPart::LogPart;
  double RimRoom() const override { return kSectorBarRoom; }
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    PaintLogBeneath(painter, frame, *log_);
  }
  double LegendHeight() const override { return LogLegendHeight(*log_); }
  void PaintLegend(QPainter& painter, QRectF area) const override { PaintLogLegend(painter, *log_, area); }
};

class LogMarkers : public LogPart {
 public:
  using LogPart::LogPart;
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    PaintLogMarkers(painter, *log_, PlaceMarkers(frame, *log_));
  }
  bool WritesOwnSvg() const override { return true; }
  bool WriteSvg(const MapFrame& frame, QIODevice& svg) const override { return WriteSvgMarkers(frame, *log_, svg); }
};

class LogLabelsPart : public LogPart {
 public:
  using LogPart::LogPart;
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& labels) const override {
    const LogLabels placed = PlaceLogLabels(frame, *log_);
    PaintLogLabels(painter, placed);
    for (const QRectF& rect : Rects(placed)) labels.push_back(rect);
  }
};

template <typename Part>
std::unique_ptr<MapLayer> Made(const MapContent& content) {
  if (!content.log) return nullptr;
  return std::make_unique<Part>(content.log);
}

}  // namespace

std::unique_ptr<MapLayer> LogGroundLayer(const MapContent& content) { return Made<LogGround>(content); }
std::unique_ptr<MapLayer> LogMarkersLayer(const MapContent& content) { return Made<LogMarkers>(content); }
std::unique_ptr<MapLayer> LogLabelsLayer(const MapContent& content) { return Made<LogLabelsPart>(content); }

}  // namespace zemlan::map
