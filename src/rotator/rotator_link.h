// The rotator as the window and the command line use it: requests go to a
// thread of their own and the answers come back as signals on the thread
// that made the link. Nothing here ever waits for the rotator: a request not
// answered in time is abandoned with its thread and told as a failure, and
// the next request starts on a new one.
#pragma once

#include "rotator_address.h"
#include "rotator_failure.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace zemlan::rotator {

class RotatorWorker;
struct RotatorReply;

class RotatorLink : public QObject {
  Q_OBJECT
 public:
  explicit RotatorLink(RotatorAddress address, QObject* parent = nullptr);
  RotatorLink(const RotatorLink&) = delete;
  RotatorLink& operator=(const RotatorLink&) = delete;
  ~RotatorLink() override;

  const RotatorAddress& address() const { return address_; }
  // A request waits only for the one under way: a newer one replaces it.
  void Turn(double course);
  void ReadPosition();
  void Stop();
  // Whether a request is under way or waiting.
  bool Busy() const { return outstanding_ > 0; }

 signals:
  // The rotator took the course; `azimuth` is where the antenna pointed then.
  void Turned(double course, double azimuth);
  // Where the antenna points, as a compass reads it.
  void Position(double azimuth);
  void Stopped();
  void Failed(const zemlan::rotator::RotatorFailure& failure, const QString& message);

 private:
  void Send(int action, double course);
  void Answer(const RotatorReply& reply);
  void GiveUp();
  void Fail(const RotatorFailure& failure);

  RotatorAddress address_;
  std::unique_ptr<RotatorWorker> worker_;
  QTimer overdue_;
  int outstanding_ = 0;
};

}  // namespace zemlan::rotator
