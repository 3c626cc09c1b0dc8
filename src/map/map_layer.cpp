#include "map_layer.h"

#include <algorithm>

namespace zemlan::map {

// The makers of the layers, each in a file of its own; a maker gives none
// where the content has nothing for the layer to show.
std::unique_ptr<MapLayer> WorldLayer(const MapContent& content);
std::unique_ptr<MapLayer> GridAndRingsLayer(const MapContent& content);
std::unique_ptr<MapLayer> LogGroundLayer(const MapContent& content);
std::unique_ptr<MapLayer> LogMarkersLayer(const MapContent& content);
std::unique_ptr<MapLayer> LogLabelsLayer(const MapContent& content);
std::unique_ptr<MapLayer> BeamLayer(const MapContent& content);
std::unique_ptr<MapLayer> ReferencesLayer(const MapContent& content);
std::unique_ptr<MapLayer> BlockedStretchLayer(const MapContent& content);
std::unique_ptr<MapLayer> PairLayer(const MapContent& content);

MapStack::MapStack(MapContent content) : content_(std::move(content)) {
  // Bottom up. A new layer is its maker declared above and one line here.
  for (const auto maker : {WorldLayer, GridAndRingsLayer, LogGroundLayer, LogMarkersLayer, LogLabelsLayer, BeamLayer,
                           ReferencesLayer, BlockedStretchLayer, PairLayer}) {
    if (std::unique_ptr<MapLayer> layer = maker(content_)) layers_.push_back(std::move(layer));
  }
  while (baseCount_ < layers_.size() && layers_[baseCount_]->InBase()) ++baseCount_;
  for (const std::unique_ptr<MapLayer>& layer : layers_) rimRoom_ = std::max(rimRoom_, layer->RimRoom());
}

MapFrame MapStack::Frame(SpherePoint centre, QRectF area, double radiusKm) const {
  return {Projection(centre), area, radiusKm, rimRoom_};
}

void PaintLayers(QPainter& painter, const MapFrame& frame, const MapStack& stack, std::size_t first, std::size_t last,
                 std::vector<QRectF>& labels) {
  for (std::size_t i = first; i < last; ++i) stack.Layers()[i]->Paint(painter, frame, labels);
}

void PaintAllLayers(QPainter& painter, const MapFrame& frame, const MapStack& stack) {
  std::vector<QRectF> labels;
  PaintLayers(painter, frame, stack, 0, stack.Layers().size(), labels);
}

}  // namespace zemlan::map
