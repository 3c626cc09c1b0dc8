#include "rotator_turn.h"

#include "azimuth_range.h"

namespace zemlan::rotator {

RotatorTurn::RotatorTurn(RotatorControl& rotator, double course, int boundSeconds)
    : rotator_(rotator), course_(CompassCourse(course)), boundMs_(boundSeconds * 1000) {
  poll_.setSingleShot(true);
  poll_.setInterval(kTurningPollMs);
  connect(&poll_, &QTimer::timeout, &rotator_, &RotatorControl::ReadPosition);
  connect(&rotator_, &RotatorControl::Turned, this, [this](double, double azimuth) { Read(azimuth); });
  connect(&rotator_, &RotatorControl::Position, this, &RotatorTurn::Read);
  connect(&rotator_, &RotatorControl::Failed, this, [this](const RotatorFailure& failure, const QString& message) {
    if (ended_) return;
    Abandon();
    emit Failed(failure, message);
  });
}

void RotatorTurn::Start() {
  clock_.start();
  rotator_.Turn(course_);
}

void RotatorTurn::Read(double azimuth) {
  if (ended_) return;
  emit Reading(azimuth);
  if (AngleBetween(azimuth, course_) <= kArrivedWithinDegrees) {
    Abandon();
    emit Arrived(azimuth);
  } else if (clock_.elapsed() >= boundMs_) {
    Abandon();
    emit Overdue(azimuth);
  } else {
    poll_.start();
  }
}

void RotatorTurn::Abandon() {
  ended_ = true;
  poll_.stop();
}

}  // namespace zemlan::rotator
