// The layers of the map itself and of what the main window holds: the
// world, the grid and rings, the antenna's wedge, the reference stations
// and the pair.
#include "map_layer.h"

namespace zemlan::map {
namespace {

class WorldPart : public MapLayer {
 public:
  bool InBase() const override { return true; }
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    PaintWorld(painter, frame, BuiltInWorldMap());
  }
};

class GridAndRingsPart : public MapLayer {
 public:
  bool InBase() const override { return true; }
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    PaintGridAndRings(painter, frame);
  }
};

// The layers of the main window's content read it where they are painted:
// the content outlives the stack's layers.
class SceneLayer : public MapLayer {
 public:
  explicit SceneLayer(const MapScene& scene) : scene_(scene) {}
  bool InBase() const override { return false; }

 protected:
  const MapScene& scene_;
};

class BeamPart : public SceneLayer {
 public:
  using SceneLayer::SceneLayer;
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    PaintBeam(painter, frame, scene_);
  }
};

class ReferencesPart : public SceneLayer {
 public:
  using SceneLayer::SceneLayer;
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    PaintReferences(painter, frame, scene_);
  }
};

class PairPart : public SceneLayer {
 public:
  using SceneLayer::SceneLayer;
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& labels) const override {
    PaintPair(painter, frame, scene_, labels);
  }
};

}  // namespace

std::unique_ptr<MapLayer> WorldLayer(const MapContent& /*content*/) { return std::make_unique<WorldPart>(); }
std::unique_ptr<MapLayer> GridAndRingsLayer(const MapContent& /*content*/) {
  return std::make_unique<GridAndRingsPart>();
}
std::unique_ptr<MapLayer> BeamLayer(const MapContent& content) { return std::make_unique<BeamPart>(content.scene); }
std::unique_ptr<MapLayer> ReferencesLayer(const MapContent& content) {
  return std::make_unique<ReferencesPart>(content.scene);
}
std::unique_ptr<MapLayer> PairLayer(const MapContent& content) { return std::make_unique<PairPart>(content.scene); }

}  // namespace zemlan::map
