/*
 * Shows a profile, or a note in its place, and tells in words what lies under the pointer. Show
 * and a resize repaint a cached pixmap through Redraw; a moving pointer only lays a dotted line
 * over that pixmap in paintEvent and emits a new Readout. The frame is rebuilt from the same
 * widget rectangle each time, so pointer, readout and picture share one scale.
 */
#include "profile_view.h"

#include "profile_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace zemlan::profile {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("profilGraf"));
  setAccessibleDescription(objectName());
  // Without tracking Qt reports moves only while a button is held.
  setMouseTracking(true);
  setMinimumSize(320, 180);
  // Qt need not clear the background first, as the pixmap covers the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProfileView::Show(std::optional<terrain::Profile> profile, terrain::EndNames names, QString note) {
  profile_ = std::move(profile);
  names_ = std::move(names);
  note_ = std::move(note);
  Redraw();
  // The pointer may rest over the chart while the profile changes under it, so the words are told
  // anew without a mouse move.
  emit Readout(pointerX_ ? ReadoutAt(*pointerX_) : QString());
}

void ProfileView::Redraw() {
  const qreal ratio = devicePixelRatioF();
  // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 1.5 a widget
  // of 640 by 360 gets 960 by 540.
  picture_ = QPixmap(size() * ratio);
  picture_.setDevicePixelRatio(ratio);
  QPainter painter(&picture_);
  const QRectF area(0, 0, width(), height());
  if (profile_) {
    PaintProfile(painter, area, *profile_, names_);
  } else {
    painter.fillRect(area, Qt::white);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, note_);
  }
  update();
}

void ProfileView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  if (!profile_ || !pointerX_) return;
  const ProfileFrame frame(*profile_, QRectF(0, 0, width(), height()));
  if (!frame.KmAt(*pointerX_)) return;
  painter.setPen(QPen(QColor(0, 0, 0, 140), 1, Qt::DotLine));
  painter.drawLine(QPointF(*pointerX_, frame.chart().top()), QPointF(*pointerX_, frame.chart().bottom()));
}

void ProfileView::resizeEvent(QResizeEvent*) { Redraw(); }

void ProfileView::mouseMoveEvent(QMouseEvent* event) {
  pointerX_ = event->position().x();
  emit Readout(ReadoutAt(*pointerX_));
  update();
}

void ProfileView::leaveEvent(QEvent*) {
  pointerX_.reset();
  emit Readout(QString());
  update();
}

QString ProfileView::ReadoutAt(double x) const {
  if (!profile_) return {};
  const std::optional<double> km = ProfileFrame(*profile_, QRectF(0, 0, width(), height())).KmAt(x);
  if (!km) return {};
  return ReadoutText(*profile_, SampleAt(*profile_, *km), names_);
}

QString ReadoutText(const terrain::Profile& profile, const terrain::ProfileSample& sample,
                    const terrain::EndNames& names) {
  QStringList parts{Text(terrain::Decimal(sample.km, 2) + " km od " + names.own),
                    Text(terrain::Decimal(profile.distanceKm - sample.km, 2) + " km od " + names.other)};
  // The ground is told without the bulge, as a height above the sea, though the chart draws it
  // with the bulge added.
  parts << (sample.ground ? Text("terén " + terrain::Decimal(*sample.ground, 0) + " m")
                          : QStringLiteral("terén neznámý"));
  if (sample.clearance) {
    QString clearance = Text("odstup " + terrain::Decimal(*sample.clearance, 0) + " m");
    if (const std::optional<double> percent = terrain::FresnelPercent(sample))
      clearance += Text(" (" + terrain::Decimal(*percent, 0) + " % 1. Fresnelovy zóny)");
    parts << clearance;
  }
  return parts.join(QStringLiteral(" · "));
}

}  // namespace zemlan::profile
