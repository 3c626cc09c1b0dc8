#include "rotator_session.h"

#include "hamlib_access.h"

#include <fcntl.h>
#include <hamlib/rotator.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

namespace zemlan::rotator {
namespace {

void SetConf(ROT* rot, const char* name, const std::string& value) {
  rot_set_conf(rot, rot_token_lookup(rot, name), value.c_str());
}

RotatorFailure FailureOf(FailureKind kind) { return RotatorFailure{kind, 0, {}, 0}; }

// What the system says of a serial device before Hamlib opens it: a file, a
// folder or a pipe is no serial port.
std::optional<RotatorFailure> FailureOfDevice(const std::string& device) {
  struct stat status {};
  if (stat(device.c_str(), &status) != 0) {
    return FailureOf(errno == EACCES ? FailureKind::kNoPermission : FailureKind::kNoSuchDevice);
  }
  if (access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return FailureOf(FailureKind::kNoPermission);
  if (!S_ISCHR(status.st_mode)) return FailureOf(FailureKind::kNotSerialPort);
  return std::nullopt;
}

// Hamlib refused a serial port's settings: the device is no terminal
// (/dev/null, /dev/zero), or its driver takes no such speed.
RotatorFailure FailureOfSerialSetup(const std::string& device) {
  const int descriptor = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const bool terminal = descriptor >= 0 && isatty(descriptor) == 1;
  if (descriptor >= 0) close(descriptor);
  return FailureOf(terminal ? FailureKind::kBadSpeed : FailureKind::kNotSerialPort);
}

// Hamlib's error numbers, told as what they mean for the operator.
RotatorFailure FailureOfCode(int code) {
  switch (-std::abs(code)) {
    case -RIG_ETIMEOUT:
      return FailureOf(FailureKind::kNoAnswer);
    case -RIG_EIO:
    case -RIG_BUSERROR:
    case -RIG_BUSBUSY:
      return FailureOf(FailureKind::kConnectionLost);
    case -RIG_EPROTO:
    case -RIG_ETRUNC:
      return FailureOf(FailureKind::kGarbled);
    case -RIG_ENIMPL:
    case -RIG_ENAVAIL:
    case -RIG_ENTARGET:
    case -RIG_EDEPRECATED:
      return FailureOf(FailureKind::kUnsupported);
    case -RIG_EPOWER:
      return FailureOf(FailureKind::kSwitchedOff);
    default:
      return FailureOf(FailureKind::kRefused);
  }
}

// rotctld's answer to `p`, two lines, read here rather than by Hamlib: its
// network backend takes any text for a number ("hello" for 0°, "12abc" for 12°).
class PositionAnswer {
 public:
  explicit PositionAnswer(int socket)
      : socket_(socket), deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs)) {}

  // Asks, after dropping what an earlier answer left unread.
  bool Ask() {
    char left[256];
    while (recv(socket_, left, sizeof left, MSG_DONTWAIT) > 0) {
    }
    static constexpr std::string_view kAsk = "p\n";
    return send(socket_, kAsk.data(), kAsk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(kAsk.size());
  }

  // The next line without its end; empty on a failure, which `failure` tells.
  std::optional<std::string> Line(std::optional<RotatorFailure>& failure) {
    std::string line;
    for (;;) {
      const int waitMs = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count());
      pollfd readable{socket_, POLLIN, 0};
      if (waitMs <= 0 || poll(&readable, 1, waitMs) == 0) {
        failure = FailureOf(FailureKind::kNoAnswer);
        return std::nullopt;
      }
      char byte = 0;
      if (recv(socket_, &byte, 1, 0) != 1) {
        failure = FailureOf(FailureKind::kConnectionLost);
        return std::nullopt;
      }
      if (byte == '\n') return line;
      if (line.size() >= kLongestLine) {
        failure = FailureOf(FailureKind::kGarbled);
        return std::nullopt;
      }
      line += byte;
    }
  }

 private:
  // Longer than any number rotctld writes, and than a position of 100,000 digits.
  static constexpr std::size_t kLongestLine = 1 << 18;
  int socket_;
  std::chrono::steady_clock::time_point deadline_;
};

// A line that is wholly a number, blanks around it aside: "12abc", "0x10",
// "1,5" and an empty line are none. A number too large for a double is
// infinite, and so outside every range.
std::optional<double> WholeNumber(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return std::nullopt;
  line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
  double value = 0;
  const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (stop != line.data() + line.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) return line.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  if (error != std::errc{}) return std::nullopt;
  return value;
}

// "RPRT -11": Hamlib's error code instead of a position.
std::optional<int> ErrorCode(std::string_view line) {
  static constexpr std::string_view kReport = "RPRT ";
  if (line.substr(0, kReport.size()) != kReport) return std::nullopt;
  int code = 0;
  const std::string_view number = line.substr(kReport.size());
  const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), code);
  if (error != std::errc{} || stop != number.data() + number.size() || code == RIG_OK) return std::nullopt;
  return code;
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
  // The lock is taken only after rot_close, so closing the device does not hold up other users of
  // the lists.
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
  if (!rot_) return FailureOf(FailureKind::kUnknownModel);
  serial_ = rot_->caps->port_type == RIG_PORT_SERIAL;
  std::optional<RotatorFailure> failure = serial_ ? FailureOfDevice(address_.device) : std::nullopt;
  if (!failure) {
    SetConf(rot_, "rot_pathname", address_.device);
    SetConf(rot_, "timeout", std::to_string(kAnswerTimeoutMs));
    SetConf(rot_, "retry", "0");
    if (address_.speed) SetConf(rot_, "serial_speed", std::to_string(*address_.speed));
    exchanging_(false);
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
    if (address_.Network()) return FailureOf(FailureKind::kNotRunning);
    if (!serial_) return FailureOf(FailureKind::kConnectionLost);
    return FailureOfDevice(address_.device).value_or(FailureOf(FailureKind::kConnectionLost));
  }
  if (-std::abs(code) == -RIG_ECONF) {
    if (address_.Network()) return FailureOf(FailureKind::kNoSuchDevice);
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

// The position from rotctld, each line wholly a number.
int RotatorSession::ReadNetworkPosition(double& azimuth, std::optional<RotatorFailure>& failure) {
  PositionAnswer answer(rot_->state.rotport.fd);
  if (!answer.Ask()) return -RIG_EIO;
  const std::optional<std::string> azimuthLine = answer.Line(failure);
  if (!azimuthLine) return RIG_OK;
  if (const std::optional<int> code = ErrorCode(*azimuthLine)) return *code;
  const std::optional<std::string> elevationLine = answer.Line(failure);
  if (!elevationLine) return RIG_OK;
  const std::optional<double> read = WholeNumber(*azimuthLine);
  if (!read || !WholeNumber(*elevationLine)) {
    failure = FailureOf(FailureKind::kGarbled);
    return RIG_OK;
  }
  azimuth = *read;
  return RIG_OK;
}

RequestResult RotatorSession::Position(AzimuthRange range) {
  double azimuth = 0;
  std::optional<RotatorFailure> failure;
  exchanging_(false);
  int code = RIG_OK;
  if (address_.Network()) {
    code = ReadNetworkPosition(azimuth, failure);
  } else {
    azimuth_t read = 0;
    elevation_t elevation = 0;
    code = rot_get_position(rot_, &read, &elevation);
    azimuth = read;
  }
  if (code != RIG_OK) return {Failed(code)};
  if (failure) {
    Close();
    return {failure};
  }
  if (!WithinRange(azimuth, range)) {
    Close();
    return {RotatorFailure{FailureKind::kBadPosition, 0, range, azimuth}};
  }
  return {std::nullopt, CompassCourse(azimuth), azimuth};
}

RequestResult RotatorSession::ReadPosition() {
  AzimuthRange range;
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  if (std::optional<RotatorFailure> failure = ReadRange(range)) return {failure};
  return Position(range);
}

RequestResult RotatorSession::Turn(double course) {
  AzimuthRange range;
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  if (std::optional<RotatorFailure> failure = ReadRange(range)) return {failure};
  const RequestResult now = Position(range);
  if (now.failure) return now;
  const std::optional<double> sent = AzimuthFor(course, range, now.rotatorAzimuth);
  if (!sent) return {RotatorFailure{FailureKind::kOutOfRange, course, range, 0}};
  // Elevation 0, or the nearest an az/el rotator takes.
  const elevation_t level = std::min(std::max<elevation_t>(0, rot_->state.min_el), rot_->state.max_el);
  exchanging_(true);
  const int code = rot_set_position(rot_, static_cast<azimuth_t>(*sent), level);
  // Only an azimuth within the range is sent: a refusal is not the range's.
  if (-std::abs(code) == -RIG_EINVAL) return {RotatorFailure{FailureKind::kRefusedCourse, course, range, 0}};
  if (code != RIG_OK) {
    RotatorFailure failure = *Failed(code);
    failure.courseSent = true;
    return {failure};
  }
  return now;
}

RequestResult RotatorSession::Stop() {
  if (std::optional<RotatorFailure> failure = Open()) return {failure};
  exchanging_(false);
  const int code = rot_stop(rot_);
  if (code != RIG_OK) return {Failed(code)};
  return {};
}

}  // namespace zemlan::rotator
