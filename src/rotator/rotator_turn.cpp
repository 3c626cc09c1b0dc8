/*
 * Runs a turn as a chain of answers: each one either ends the turn or arms the timer for the next
 * read. Successes pass through Read and failures through Fail, which share ended_ and the time
 * contact was lost. Start must come first, as both measure against its clock.
 */
#include "rotator_turn.h"

#include "azimuth_range.h"

namespace zemlan::rotator {

RotatorTurn::RotatorTurn(RotatorControl& rotator, double course, int boundSeconds)
    : rotator_(rotator), course_(CompassCourse(course)), boundMs_(boundSeconds * 1000) {
  // Single shot, so the next read waits for the last answer and requests cannot pile up.
  poll_.setSingleShot(true);
  poll_.setInterval(kTurningPollMs);
  connect(&poll_, &QTimer::timeout, &rotator_, &RotatorControl::ReadPosition);
  connect(&rotator_, &RotatorControl::Turned, this, [this](double, double azimuth) {
    taken_ = true;
    Read(azimuth);
  });
  connect(&rotator_, &RotatorControl::Position, this, &RotatorTurn::Read);
  connect(&rotator_, &RotatorControl::Failed, this, &RotatorTurn::Fail);
}

void RotatorTurn::Fail(RotatorFailure failure, const QString& message) {
  if (ended_) return;
  taken_ = taken_ || failure.courseSent;
  if (!taken_) {
    Abandon();
    emit Failed(failure, message);
    return;
  }
  failure.courseSent = true;
  // Only the first failure in a row sets this: out of touch from 10000 ms, the turn fails at the
  // first failure from 14000 ms on.
  if (outOfTouchSince_ < 0) outOfTouchSince_ = clock_.elapsed();
  if (clock_.elapsed() - outOfTouchSince_ >= kOutOfTouchMs || clock_.elapsed() >= boundMs_) {
    Abandon();
    emit Failed(failure, message);
    return;
  }
  emit Interrupted(failure, message);
  poll_.start();
}

void RotatorTurn::Start() {
  clock_.start();
  rotator_.Turn(course_);
}

void RotatorTurn::Read(double azimuth) {
  if (ended_) return;
  if (outOfTouchSince_ >= 0) {
    outOfTouchSince_ = -1;
    emit Resumed();
  }
  emit Reading(azimuth);
  // Tested before the bound, so a late reading on course still counts as arrived.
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
  // Answers still on their way are dropped from here on.
  ended_ = true;
  poll_.stop();
}

}  // namespace zemlan::rotator
