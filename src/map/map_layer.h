// The map's content as one ordered list of layers, painted bottom up by one
// loop for the window, the pictures and the SVG alike. The layers that
// depend only on the centre, the zoom, the size and the log form the base,
// which the window keeps drawn in an image; the others are drawn over it on
// every paint.
#pragma once

#include "log_layer.h"
#include "map_painter.h"
#include "map_scene.h"

#include <QIODevice>
#include <QRectF>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace zemlan::map {

// What the layers are made from: the pair, the reference stations and the
// antenna as the main window holds them, and the contest log, if any.
struct MapContent {
  MapScene scene;
  std::shared_ptr<const LogLayer> log = nullptr;
};

class MapLayer {
 public:
  virtual ~MapLayer() = default;
  // Whether the layer belongs to the window's cached base: it must not
  // depend on the pair, the reference stations or the antenna.
  virtual bool InBase() const = 0;
  // The room it needs between the rim and the course labels, in pixels.
  virtual double RimRoom() const { return 0; }
  // Paints the layer; the labels it places keep clear of those in `labels`,
  // which the layers beneath it placed, and join them.
  virtual void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& labels) const = 0;
  // Whether the layer writes its elements into an SVG itself, in place of
  // being painted (a title per marker), and writing them.
  virtual bool WritesOwnSvg() const { return false; }
  virtual bool WriteSvg(const MapFrame& /*frame*/, QIODevice& /*svg*/) const { return false; }
  // Its lines in a picture's legend, below the pair's.
  virtual double LegendHeight() const { return 0; }
  virtual void PaintLegend(QPainter& /*painter*/, QRectF /*area*/) const {}
};

class MapStack {
 public:
  // The list of layers made from the content, bottom up.
  explicit MapStack(MapContent content);
  // The layers read the content where it stands.
  MapStack(const MapStack&) = delete;
  MapStack& operator=(const MapStack&) = delete;

  const MapContent& Content() const { return content_; }
  const std::vector<std::unique_ptr<MapLayer>>& Layers() const { return layers_; }
  // The layers [0, BaseCount()) form the base: those marked so up to the
  // first one that is not.
  std::size_t BaseCount() const { return baseCount_; }
  // The map in an area, with the room that its layers need beyond the rim.
  MapFrame Frame(SpherePoint centre, QRectF area, double radiusKm) const;

 private:
  MapContent content_;
  std::vector<std::unique_ptr<MapLayer>> layers_;
  std::size_t baseCount_ = 0;
  double rimRoom_ = 0;
};

// Paints the layers [first, last) of the stack bottom up; see MapLayer::Paint.
void PaintLayers(QPainter& painter, const MapFrame& frame, const MapStack& stack, std::size_t first, std::size_t last,
                 std::vector<QRectF>& labels);
// All the layers.
void PaintAllLayers(QPainter& painter, const MapFrame& frame, const MapStack& stack);

}  // namespace zemlan::map
