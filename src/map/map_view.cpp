#include "map_view.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace zemlan::map {
MapView::MapView(QWidget* parent) : QWidget(parent), radiusKm_(NearestRadius(0)) {
  setObjectName(QStringLiteral("mapaPlocha"));
  setAccessibleName(QStringLiteral("Mapa"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
}

void MapView::SetScene(const MapScene& scene, SpherePoint centre) {
  scene_ = scene;
  centre_ = centre;
  setAccessibleDescription(Description(scene));
  update();
}

void MapView::SetRadiusKm(double radiusKm) {
  radiusKm_ = NearestRadius(radiusKm);
  update();
  // What lies under a pointer that stays put changes with the zoom.
  if (underMouse()) ShowPointed(mapFromGlobal(QCursor::pos()).toPointF());
}

void MapView::Zoom(int steps) { SetRadiusKm(ZoomedRadius(radiusKm_, steps)); }

void MapView::SetLog(std::optional<LogLayer> log) {
  log_ = std::move(log);
  ++logGeneration_;
  markers_.clear();
  logLabels_.clear();
  update();
}

MapFrame MapView::Frame() const { return {Projection(centre_), QRectF(rect()), radiusKm_, log_ ? kSectorBarRoom : 0}; }

void MapView::DrawBase() {
  const BaseKey key{centre_.latitude, centre_.longitude, radiusKm_, size(), devicePixelRatioF(), logGeneration_};
  if (baseKey_ == key) return;
  base_ = QImage(size() * key.ratio, QImage::Format_RGB32);
  base_.setDevicePixelRatio(key.ratio);
  QPainter painter(&base_);
  const MapFrame frame = Frame();
  PaintBase(painter, frame, BuiltInWorldMap());
  if (log_) {
    PaintLogBeneath(painter, frame, *log_);
    markers_ = PlaceMarkers(frame, *log_);
    PaintLogMarkers(painter, *log_, markers_);
    const LogLabels labels = PlaceLogLabels(frame, *log_);
    PaintLogLabels(painter, labels);
    logLabels_ = LabelRects(labels);
  }
  baseKey_ = key;
}

void MapView::paintEvent(QPaintEvent*) {
  DrawBase();
  QPainter painter(this);
  painter.drawImage(0, 0, base_);
  PaintStations(painter, Frame(), scene_, logLabels_);
}

// The markers are those of the last drawing: the pointer sees what is shown.
const LogContact* MapView::ContactUnder(QPointF pixel) const {
  if (!log_) return nullptr;
  const std::optional<std::size_t> contact = ContactAt(markers_, pixel);
  return contact ? &log_->contacts[*contact] : nullptr;
}

std::optional<std::string> MapView::LocatorUnder(QPointF pixel) const {
  const std::optional<SpherePoint> position = Frame().PositionAt(pixel);
  if (!position) return std::nullopt;
  return LocatorAt(position->latitude / kDegree, position->longitude / kDegree);
}

void MapView::mouseMoveEvent(QMouseEvent* event) { ShowPointed(event->position()); }

void MapView::ShowPointed(QPointF pixel) {
  if (const LogContact* contact = ContactUnder(pixel)) {
    emit Pointed(ContactText(*contact));
    return;
  }
  const std::optional<std::string> locator = LocatorUnder(pixel);
  emit Pointed(locator ? Readout(scene_.own, *locator) : QString());
}

void MapView::leaveEvent(QEvent*) { emit Pointed(QString()); }

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const LogContact* contact = ContactUnder(event->position())) {
    // An extended locator's last two characters are finer than the window measures.
    const std::string locator = contact->locator.substr(0, kLocatorLength);
    emit Chosen(QString::fromLatin1(locator.data(), static_cast<qsizetype>(locator.size())));
    return;
  }
  if (const std::optional<std::string> locator = LocatorUnder(event->position())) {
    emit Chosen(QString::fromLatin1(locator->data(), static_cast<qsizetype>(locator->size())));
  }
}

// North is up and every straight line from the centre is a great circle:
// the direction on the screen is the course.
void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !event->modifiers().testFlag(Qt::ControlModifier)) return;
  const MapFrame frame = Frame();
  const QPointF offset = event->position() - frame.DiscCentre();
  if (!frame.InDisc(event->position()) || offset.isNull()) return;
  emit TurnTowards(CourseDegrees(offset.x(), -offset.y()));
}

void MapView::wheelEvent(QWheelEvent* event) {
  // A notch is 120; touchpads send less at a time, which adds up.
  wheelRest_ += event->angleDelta().y();
  const int steps = wheelRest_ / 120;
  wheelRest_ -= steps * 120;
  if (steps != 0) Zoom(steps);
  event->accept();
}

}  // namespace zemlan::map
