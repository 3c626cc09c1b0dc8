// One turn of the antenna, as the window and the command line follow it:
// the course is sent, then the position is read every kTurningPollMs until
// the antenna points within kArrivedWithinDegrees of the course, the rotator
// fails, or the bound has passed without it arriving. Once the rotator may
// have taken the course, a failure only interrupts the turn: the readings go
// on, and it fails only when the rotator stays out of touch for
// kOutOfTouchMs or past the bound.
#pragma once

#include "rotator_control.h"

#include <QElapsedTimer>
#include <QTimer>

namespace zemlan::rotator {

// How long a turn may take: real rotators need a minute or two for a whole turn.
inline constexpr int kTurnBoundSeconds = 120;
// How long a rotator that took the course may stay out of touch (a rotctld
// restarted, a connection dropped once) before the turn fails.
inline constexpr int kOutOfTouchMs = 4000;

class RotatorTurn : public QObject {
  Q_OBJECT
 public:
  RotatorTurn(RotatorControl& rotator, double course, int boundSeconds);

  double course() const { return course_; }
  int boundSeconds() const { return boundMs_ / 1000; }
  // Sends the course; the signals follow.
  void Start();
  // Reads and tells nothing more.
  void Abandon();

 signals:
  // Each position read on the way, as a compass reads it.
  void Reading(double azimuth);
  void Arrived(double azimuth);
  // The bound passed with the antenna still elsewhere.
  void Overdue(double azimuth);
  void Failed(const zemlan::rotator::RotatorFailure& failure, const QString& message);
  // The rotator failed after it may have taken the course; the turn is followed on.
  void Interrupted(const zemlan::rotator::RotatorFailure& failure, const QString& message);
  // A reading succeeded again after Interrupted.
  void Resumed();

 private:
  void Read(double azimuth);
  void Fail(RotatorFailure failure, const QString& message);

  RotatorControl& rotator_;
  double course_;
  int boundMs_;
  bool ended_ = false;
  bool taken_ = false;           // the rotator took the course, or may have
  qint64 outOfTouchSince_ = -1;  // when the failures after that began, on clock_
  QTimer poll_;
  QElapsedTimer clock_;
};

}  // namespace zemlan::rotator
