// The drawn map inside the map window: the disc, the zoom, the pointer. Its
// accessible name is "Mapa", its description the pair in words.
#pragma once

#include "log_painter.h"
#include "map_painter.h"
#include "zoom.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace zemlan::map {

class MapView : public QWidget {
  Q_OBJECT
 public:
  explicit MapView(QWidget* parent);

  void SetScene(const MapScene& scene, SpherePoint centre);
  const MapScene& Scene() const { return scene_; }
  SpherePoint Centre() const { return centre_; }
  double RadiusKm() const { return radiusKm_; }
  void SetRadiusKm(double radiusKm);
  void Zoom(int steps);
  // A contest log over the map, or none.
  void SetLog(std::optional<LogLayer> log);
  const std::optional<LogLayer>& Log() const { return log_; }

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

 private:
  MapFrame Frame() const;
  std::optional<std::string> LocatorUnder(QPointF pixel) const;
  const LogContact* ContactUnder(QPointF pixel) const;
  void ShowPointed(QPointF pixel);
  void DrawBase();

  MapScene scene_;
  SpherePoint centre_{};
  double radiusKm_;
  std::optional<LogLayer> log_;
  int logGeneration_ = 0;
  // The base of the map with the log (all but the stations) as last drawn,
  // and for what; the log's markers and labels where they lie on it.
  QImage base_;
  std::vector<PlacedMarker> markers_;
  std::vector<QRectF> logLabels_;
  struct BaseKey {
    double latitude;
    double longitude;
    double radiusKm;
    QSize size;
    qreal ratio;
    int logGeneration;
    bool operator==(const BaseKey&) const = default;
  };
  std::optional<BaseKey> baseKey_;
  int wheelRest_ = 0;
};

}  // namespace zemlan::map
