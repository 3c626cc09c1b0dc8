// One rotator, talked to through Hamlib, one request at a time. Every call
// may block for up to kAnswerTimeoutMs per exchange (and a connection that
// the network never answers for as long as the system lets connect() wait),
// so it belongs on a thread of its own (RotatorLink), which is told as each
// exchange begins.
#pragma once

#include "rotator_address.h"
#include "rotator_failure.h"

#include <functional>
#include <optional>

struct s_rot;

namespace zemlan::rotator {

// A request's outcome: a failure, or else the antenna's azimuth where one was read.
struct RequestResult {
  std::optional<RotatorFailure> failure;
  double azimuth = 0;         // as a compass reads it, 0 to 360°
  double rotatorAzimuth = 0;  // as the rotator gave it, within its range
};

class RotatorSession {
 public:
  // Called on the session's thread just before each call into Hamlib that
  // talks to the rotator; `sendsCourse` for the one that sends a turn's course.
  using Exchanging = std::function<void(bool sendsCourse)>;

  RotatorSession(RotatorAddress address, Exchanging exchanging);
  RotatorSession(const RotatorSession&) = delete;
  RotatorSession& operator=(const RotatorSession&) = delete;
  ~RotatorSession();

  // Each opens the rotator first where it is not open; after a failure it is
  // closed, so that the next request opens it afresh.
  RequestResult ReadPosition();
  // Sends the course (elevation 0) as the rotator's range expects it.
  RequestResult Turn(double course);
  RequestResult Stop();

 private:
  std::optional<RotatorFailure> Open();
  std::optional<RotatorFailure> FailureOfOpen(int code) const;
  std::optional<RotatorFailure> Failed(int code);
  std::optional<RotatorFailure> ReadRange(AzimuthRange& range);
  RequestResult Position(AzimuthRange range);
  int ReadNetworkPosition(double& azimuth, std::optional<RotatorFailure>& failure);
  void Close();

  RotatorAddress address_;
  Exchanging exchanging_;
  s_rot* rot_ = nullptr;
  bool serial_ = false;  // the model talks on a serial port
};

}  // namespace zemlan::rotator
