#include "rotator_session.h"

#include "hamlib_access.h"

#include <hamlib/rotator.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace zemlan::rotator {
namespace {

void SetConf(ROT* rot, const char* name, const std::string& value) {
  rot_set_conf(rot, rot_token_lookup(rot, name), value.c_str());
}

RotatorFailure FailureOf(FailureKind kind) { return RotatorFailure{kind, 0, {}, 0}; }

// What the system says of a serial device before Hamlib opens it.
std::optional<RotatorFailure> FailureOfDevice(const std::string& device) {
  if (access(device.c_str(), F_OK) != 0) return FailureOf(FailureKind::kNoSuchDevice);
  if (access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return FailureOf(FailureKind::kNoPermission);
  return std::nullopt;
}

// Hamlib's error numbers, told as what they mean for the operator.
RotatorFailure FailureOfCode(int code) {
  switch (-std::abs(code)) {
    case -RIG_ETIMEOUT:
      return FailureOf(FailureKind::kNoAnswer);
    case -RIG_EIO:
      return FailureOf(FailureKind::kConnectionLost);
    case -RIG_EPROTO:
      return FailureOf(FailureKind::kGarbled);
    default:
      return RotatorFailure{FailureKind::kRefused, 0, {}, std::abs(code)};
  }
}

}  // namespace

RotatorSession::RotatorSession(RotatorAddress address) : address_(std::move(address)) { QuietHamlib(); }

RotatorSession::~RotatorSession() { Close(); }

void RotatorSession::Close() {
  if (!rot_) return;
  rot_close(rot_);
  const std::lock_guard<std::mutex> lock(HamlibLists());
  rot_cleanup(rot_);
  rot_ = nullptr;
}

std::optional<RotatorFailure> RotatorSession::Open() {
  if (rot_) return std::nullopt;
  if (!address_.Network()) {
    if (std::optional<RotatorFailure> failure = FailureOfDevice(address_.device)) return failure;
  }
  {
    const std::lock_guard<std::mutex> lock(HamlibLists());
    rot_ = rot_init(address_.model);
  }
  if (!rot_) return FailureOf(FailureKind::kUnknownModel);
  SetConf(rot_, "rot_pathname", address_.device);
  SetConf(rot_, "timeout", std::to_string(kAnswerTimeoutMs));
  SetConf(rot_, "retry", "0");
  if (address_.speed) SetConf(rot_, "serial_speed", std::to_string(*address_.speed));
  const int code = rot_open(rot_);
  if (code == RIG_OK) return std::nullopt;
  std::optional<RotatorFailure> failure = FailureOfOpen(code);
  const std::lock_guard<std::mutex> lock(HamlibLists());
  rot_cleanup(rot_);
  rot_ = nullptr;
  return failure;
}

std::optional<RotatorFailure> RotatorSession::FailureOfOpen(int code) const {
  if (-std::abs(code) == -RIG_EIO) {
    if (address_.Network()) return FailureOf(FailureKind::kNotRunning);
    return FailureOfDevice(address_.device).value_or(FailureOf(FailureKind::kConnectionLost));
  }
  if (-std::abs(code) == -RIG_ECONF && address_.Network()) return FailureOf(FailureKind::kNoSuchDevice);
  return FailureOfCode(code);
}

// The failure of a request to an open rotator, which is then closed.
std::optional<RotatorFailure> RotatorSession::Failed(int code) {
  Close();
  return FailureOfCode(code);
}

RequestResult RotatorSession::Position() {
  azimuth_t azimuth = 0;
  elevation_t elevation = 0;
  const int code = rot_get_position(rot_, &azimuth, &elevation);
  if (code != RIG_OK) return {Failed(code)};
  return {std::nullopt, CompassCourse(azimuth)};
}

RequestResult RotatorSession::ReadPosition() {
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  return Position();
}

RequestResult RotatorSession::Turn(double course) {
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  azimuth_t azimuth = 0;
  elevation_t elevation = 0;
  const int read = rot_get_position(rot_, &azimuth, &elevation);
  if (read != RIG_OK) return {Failed(read)};
  const AzimuthRange range{rot_->state.min_az, rot_->state.max_az};
  const std::optional<double> sent = AzimuthFor(course, range, azimuth);
  if (!sent) return {RotatorFailure{FailureKind::kOutOfRange, course, range, 0}};
  // Elevation 0, or the nearest an az/el rotator takes.
  const elevation_t level = std::min(std::max<elevation_t>(0, rot_->state.min_el), rot_->state.max_el);
  const int code = rot_set_position(rot_, static_cast<azimuth_t>(*sent), level);
  if (-std::abs(code) == -RIG_EINVAL) return {RotatorFailure{FailureKind::kOutOfRange, course, range, 0}};
  if (code != RIG_OK) return {Failed(code)};
  return {std::nullopt, CompassCourse(azimuth)};
}

RequestResult RotatorSession::Stop() {
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  const int code = rot_stop(rot_);
  if (code != RIG_OK) return {Failed(code)};
  return {};
}

}  // namespace zemlan::rotator
