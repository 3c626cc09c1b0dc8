#include "map_view.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace zemlan::map {
MapView::MapView(QWidget* parent)
    : QWidget(parent), stack_(std::make_unique<MapStack>(MapContent{})), radiusKm_(NearestRadius(0)) {
  setObjectName(QStringLiteral("mapaPlocha"));
  setAccessibleName(QStringLiteral("Mapa"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
}

void MapView::Restack(MapContent content) { stack_ = std::make_unique<MapStack>(std::move(content)); }

void MapView::SetScene(const MapScene& scene, SpherePoint centre) {
  Restack({scene, stack_->Content().log});
  centre_ = centre;
  setAccessibleDescription(Description(scene));
  update();
  ShowPointedAgain();
}

// What lies under a pointer that stays put changes with the zoom, the centre, the log and the size.
void MapView::ShowPointedAgain() {
  if (underMouse()) ShowPointed(mapFromGlobal(QCursor::pos()).toPointF());
}

void MapView::SetRadiusKm(double radiusKm) {
  radiusKm_ = NearestRadius(radiusKm);
  update();
  ShowPointedAgain();
}

void MapView::Zoom(int steps) { SetRadiusKm(ZoomedRadius(radiusKm_, steps)); }

void MapView::SetLog(std::shared_ptr<const LogLayer> log) {
  Restack({stack_->Content().scene, std::move(log)});
  ++logGeneration_;
  baseLabels_.clear();
  update();
}

MapFrame MapView::Frame() const { return stack_->Frame(centre_, QRectF(rect()), radiusKm_); }

MapView::BaseKey MapView::CurrentKey() const {
  return {centre_.latitude, centre_.longitude, radiusKm_, size(), devicePixelRatioF(), logGeneration_};
}

void MapView::DrawBase() {
  const BaseKey key = CurrentKey();
  if (baseKey_ == key) return;
  base_ = QImage(size() * key.ratio, QImage::Format_RGB32);
  base_.setDevicePixelRatio(key.ratio);
  QPainter painter(&base_);
  const MapFrame frame = Frame();
  baseLabels_.clear();
  PaintLayers(painter, frame, *stack_, 0, stack_->BaseCount(), baseLabels_);
  baseKey_ = key;
}

void MapView::paintEvent(QPaintEvent*) {
  DrawBase();
  QPainter painter(this);
  painter.drawImage(0, 0, base_);
  std::vector<QRectF> labels = baseLabels_;
  PaintLayers(painter, Frame(), *stack_, stack_->BaseCount(), stack_->Layers().size(), labels);
}

// The markers are placed once the pointer asks, not with every zoom, for
// the log, centre, zoom and size now: an index kept from another log would
// name a contact that is not there, or none at all.
const LogContact* MapView::ContactUnder(QPointF pixel) const {
  if (!Log()) return nullptr;
  const BaseKey key = CurrentKey();
  if (markersKey_ != key) {
    markers_ = PlaceMarkers(Frame(), *Log());
    markersKey_ = key;
  }
  const std::optional<std::size_t> contact = ContactAt(markers_, pixel);
  return contact ? &Log()->contacts[*contact] : nullptr;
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
  emit Pointed(locator ? Readout(Scene().own, *locator) : QString());
}

void MapView::leaveEvent(QEvent*) { emit Pointed(QString()); }

// A longer status line or the user's resizing moves the map under a pointer that stays put.
void MapView::resizeEvent(QResizeEvent*) { ShowPointedAgain(); }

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
  // The division cuts towards zero both ways: a sum of 150 gives one step and leaves 30, and -150
  // gives -1 and leaves -30.
  const int steps = wheelRest_ / 120;
  wheelRest_ -= steps * 120;
  if (steps != 0) Zoom(steps);
  event->accept();
}

}  // namespace zemlan::map
