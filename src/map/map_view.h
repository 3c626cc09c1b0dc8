// The drawn map inside the map window: the disc, the zoom, the pointer. Its
// accessible name is "Mapa", its description the pair in words.
#pragma once

#include "log_painter.h"
#include "map_layer.h"
#include "zoom.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace zemlan::map {

class MapView : public QWidget {
  Q_OBJECT
 public:
  explicit MapView(QWidget* parent);

  void SetScene(const MapScene& scene, SpherePoint centre);
  const MapScene& Scene() const { return stack_->Content().scene; }
  // What the map shows, for a picture of it.
  const MapContent& Content() const { return stack_->Content(); }
  SpherePoint Centre() const { return centre_; }
  double RadiusKm() const { return radiusKm_; }
  void SetRadiusKm(double radiusKm);
  void Zoom(int steps);
  // A contest log over the map, or none.
  void SetLog(std::shared_ptr<const LogLayer> log);
  const LogLayer* Log() const { return stack_->Content().log.get(); }

 signals:
  // The pointer moved: what lies under it, empty outside the map.
  void Pointed(const QString& readout);
  // A double click on the map or on a contact's marker chose a locator.
  void Chosen(const QString& locator);
  // A Ctrl+click asked to turn the antenna to the course towards a point.
  void TurnTowards(double course);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  MapFrame Frame() const;
  std::optional<std::string> LocatorUnder(QPointF pixel) const;
  const LogContact* ContactUnder(QPointF pixel) const;
  void ShowPointed(QPointF pixel);
  void ShowPointedAgain();
  void DrawBase();
  void Restack(MapContent content);

  std::unique_ptr<MapStack> stack_;
  SpherePoint centre_{};
  double radiusKm_;
  int logGeneration_ = 0;
  // The stack's base as last drawn, and for what; the base's labels where
  // they lie on it.
  QImage base_;
  std::vector<QRectF> baseLabels_;
  struct BaseKey {
    double latitude;
    double longitude;
    double radiusKm;
    QSize size;
    qreal ratio;
    int logGeneration;
    bool operator==(const BaseKey&) const = default;
  };
  // What the base would be drawn for now.
  BaseKey CurrentKey() const;
  std::optional<BaseKey> baseKey_;
  // The log's markers where they lie for markersKey_.
  mutable std::vector<PlacedMarker> markers_;
  mutable std::optional<BaseKey> markersKey_;
  int wheelRest_ = 0;
};

}  // namespace zemlan::map
