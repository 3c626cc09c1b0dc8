// What the window and the command line ask of a rotator, and what it
// answers, as signals on the thread that asked. RotatorLink is the real one;
// tests put a rotator of their own in its place.
#pragma once

#include "rotator_failure.h"

#include <QObject>

namespace zemlan::rotator {

class RotatorControl : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // A request waits only for the one under way: a newer one replaces it.
  virtual void Turn(double course) = 0;
  virtual void ReadPosition() = 0;
  virtual void Stop() = 0;
  // Whether a request is under way or waiting.
  virtual bool Busy() const = 0;

 signals:
  // The rotator took the course; `azimuth` is where the antenna pointed then.
  void Turned(double course, double azimuth);
  // Where the antenna points, as a compass reads it.
  void Position(double azimuth);
  void Stopped();
  void Failed(const zemlan::rotator::RotatorFailure& failure, const QString& message);
};

}  // namespace zemlan::rotator
