// The stretches of the pair's path where the ground blocks the line of
// sight, from the window "Profil", drawn beneath the path in a colour of
// their own.
#include "map_layer.h"

#include <QPainter>
#include <QPainterPath>

namespace zemlan::map {
namespace {

const QColor kBlocked{200, 0, 120};

class BlockedStretchPart : public MapLayer {
 public:
  explicit BlockedStretchPart(const MapScene& scene) : scene_(scene) {}
  bool InBase() const override { return false; }
  void Paint(QPainter& painter, const MapFrame& frame, std::vector<QRectF>& /*labels*/) const override {
    QPainterPath path;
    for (const auto& stretch : scene_.blocked) {
      for (std::size_t i = 0; i < stretch.size(); ++i) {
        const QPointF at = frame.ToPixel(frame.projection().Forward(SpherePoint{stretch[i][0], stretch[i][1]}));
        if (i == 0)
          path.moveTo(at);
        else
          path.lineTo(at);
      }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBlocked, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
  }

 private:
  const MapScene& scene_;
};

}  // namespace

std::unique_ptr<MapLayer> BlockedStretchLayer(const MapContent& content) {
  if (content.scene.blocked.empty()) return nullptr;
  return std::make_unique<BlockedStretchPart>(content.scene);
}

}  // namespace zemlan::map
