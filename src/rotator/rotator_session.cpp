#include "rotator_session.h"

#include "hamlib_access.h"

#include <fcntl.h>
#include <hamlib/rotator.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace zemlan::rotator {
namespace {

void SetConf(ROT* rot, const char* name, const std::string& value) {
  rot_set_conf(rot, rot_token_lookup(rot, name), value.c_str());
}

RotatorFailure Kind(FailureKind kind) { return RotatorFailure{kind, 0, {}, 0}; }

// What the system says of a serial device before Hamlib opens it: a file, a
// folder or a pipe is no serial port.
std::optional<RotatorFailure> FailureOfDevice(const std::string& device) {
  struct stat status {};
  if (stat(device.c_str(), &status) != 0) {
    return Kind(errno == EACCES ? FailureKind::kNoPermission : FailureKind::kNoSuchDevice);
  }
  if (access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return Kind(FailureKind::kNoPermission);
  if (!S_ISCHR(status.st_mode)) return Kind(FailureKind::kNotSerialPort);
  return std::nullopt;
}

// Hamlib refused a serial port's settings: the device is no terminal
// (/dev/null, /dev/zero), or its driver takes no such speed.
RotatorFailure FailureOfSerialSetup(const std::string& device) {
  const int descriptor = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const bool terminal = descriptor >= 0 && isatty(descriptor) == 1;
  if (descriptor >= 0) close(descriptor);
  return Kind(terminal ? FailureKind::kBadSpeed : FailureKind::kNotSerialPort);
}

// Hamlib's error numbers, told as what they mean for the operator.
RotatorFailure FailureOfCode(int code) {
  switch (-std::abs(code)) {
    case -RIG_ETIMEOUT:
      return Kind(FailureKind::kNoAnswer);
    case -RIG_EIO:
    case -RIG_BUSERROR:
    case -RIG_BUSBUSY:
      return Kind(FailureKind::kConnectionLost);
    case -RIG_EPROTO:
    case -RIG_ETRUNC:
      return Kind(FailureKind::kGarbled);
    case -RIG_ENIMPL:
    case -RIG_ENAVAIL:
    case -RIG_ENTARGET:
    case -RIG_EDEPRECATED:
      return Kind(FailureKind::kUnsupported);
    case -RIG_EPOWER:
      return Kind(FailureKind::kSwitchedOff);
    default:
      return Kind(FailureKind::kRefused);
  }
}

}  // namespace

RotatorSession::RotatorSession(RotatorAddress address, Exchanging exchanging)
    : address_(std::move(address)), exchanging_(std::move(exchanging)) {
  QuietHamlib();
}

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
  {
    const std::lock_guard<std::mutex> lock(HamlibLists());
    rot_ = rot_init(address_.model);
  }
  if (!rot_) return Kind(FailureKind::kUnknownModel);
  serial_ = rot_->caps->port_type == RIG_PORT_SERIAL;
  std::optional<RotatorFailure> failure = serial_ ? FailureOfDevice(address_.device) : std::nullopt;
  if (!failure) {
    SetConf(rot_, "rot_pathname", address_.device);
    SetConf(rot_, "timeout", std::to_string(kAnswerTimeoutMs));
    SetConf(rot_, "retry", "0");
    if (address_.speed) SetConf(rot_, "serial_speed", std::to_string(*address_.speed));
    exchanging_();
    const int code = rot_open(rot_);
    if (code == RIG_OK) return std::nullopt;
    failure = FailureOfOpen(code);
  }
  const std::lock_guard<std::mutex> lock(HamlibLists());
  rot_cleanup(rot_);
  rot_ = nullptr;
  return failure;
}

std::optional<RotatorFailure> RotatorSession::FailureOfOpen(int code) const {
  if (-std::abs(code) == -RIG_EIO) {
    if (address_.Network()) return Kind(FailureKind::kNotRunning);
    if (!serial_) return Kind(FailureKind::kConnectionLost);
    return FailureOfDevice(address_.device).value_or(Kind(FailureKind::kConnectionLost));
  }
  if (-std::abs(code) == -RIG_ECONF) {
    if (address_.Network()) return Kind(FailureKind::kNoSuchDevice);
    if (serial_) return FailureOfSerialSetup(address_.device);
  }
  return FailureOfCode(code);
}

// The failure of a request to an open rotator, which is then closed.
std::optional<RotatorFailure> RotatorSession::Failed(int code) {
  Close();
  return FailureOfCode(code);
}

// The limits Hamlib gives for the open rotator; a failure where they are nonsense.
std::optional<RotatorFailure> RotatorSession::ReadRange(AzimuthRange& range) {
  range = {rot_->state.min_az, rot_->state.max_az};
  if (SaneRange(range)) return std::nullopt;
  Close();
  return RotatorFailure{FailureKind::kBadRange, 0, range, 0};
}

Outcome RotatorSession::Position(AzimuthRange range) {
  azimuth_t azimuth = 0;
  elevation_t elevation = 0;
  exchanging_();
  const int code = rot_get_position(rot_, &azimuth, &elevation);
  if (code != RIG_OK) return {Failed(code)};
  if (!WithinRange(azimuth, range)) {
    Close();
    return {RotatorFailure{FailureKind::kBadPosition, 0, range, azimuth}};
  }
  return {std::nullopt, CompassCourse(azimuth), azimuth};
}

Outcome RotatorSession::ReadPosition() {
  AzimuthRange range;
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  if (std::optional<RotatorFailure> failure = ReadRange(range)) return {failure};
  return Position(range);
}

Outcome RotatorSession::Turn(double course) {
  AzimuthRange range;
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  if (std::optional<RotatorFailure> failure = ReadRange(range)) return {failure};
  const Outcome now = Position(range);
  if (now.failure) return now;
  const std::optional<double> sent = AzimuthFor(course, range, now.rotatorAzimuth);
  if (!sent) return {RotatorFailure{FailureKind::kOutOfRange, course, range, 0}};
  // Elevation 0, or the nearest an az/el rotator takes.
  const elevation_t level = std::min(std::max<elevation_t>(0, rot_->state.min_el), rot_->state.max_el);
  exchanging_();
  const int code = rot_set_position(rot_, static_cast<azimuth_t>(*sent), level);
  // Only an azimuth within the range is sent: a refusal is not the range's.
  if (-std::abs(code) == -RIG_EINVAL) return {RotatorFailure{FailureKind::kRefusedCourse, course, range, 0}};
  if (code != RIG_OK) return {Failed(code)};
  return now;
}

Outcome RotatorSession::Stop() {
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  exchanging_();
  const int code = rot_stop(rot_);
  if (code != RIG_OK) return {Failed(code)};
  return {};
}

}  // namespace zemlan::rotator
