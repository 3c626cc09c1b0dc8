// The rotator as the window and the command line use it: requests go to a
// thread of their own and the answers come back as signals on the thread
// that made the link. Nothing here ever waits for the rotator: a request one
// of whose exchanges is not answered in time is abandoned with its thread
// and told as a failure, and the next request starts on a new one.
#pragma once

#include "rotator_address.h"
#include "rotator_control.h"

#include <QTimer>

#include <memory>

namespace zemlan::rotator {

class RotatorWorker;
struct RotatorReply;

class RotatorLink : public RotatorControl {
  Q_OBJECT
 public:
  explicit RotatorLink(RotatorAddress address, QObject* parent = nullptr);
  RotatorLink(const RotatorLink&) = delete;
  RotatorLink& operator=(const RotatorLink&) = delete;
  ~RotatorLink() override;

  const RotatorAddress& address() const { return address_; }
  void Turn(double course) override;
  void ReadPosition() override;
  void Stop() override;
  bool Busy() const override { return outstanding_ > 0; }

 private:
  void Send(int action, double course);
  void Answer(const RotatorReply& reply);
  void CheckExchange();
  void GiveUp();
  void Fail(const RotatorFailure& failure);

  RotatorAddress address_;
  std::unique_ptr<RotatorWorker> worker_;
  QTimer overdue_;
  int outstanding_ = 0;
};

}  // namespace zemlan::rotator
