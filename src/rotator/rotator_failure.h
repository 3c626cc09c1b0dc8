// What went wrong with the rotator, and how it is told to the operator.
#pragma once

#include "azimuth_range.h"
#include "rotator_address.h"

#include <QString>

namespace zemlan::rotator {

enum class FailureKind {
  kUnknownModel,    // Hamlib has no rotator of that model number
  kNoSuchDevice,    // the serial device or the host is not there
  kNoPermission,    // the serial device may not be opened by this user
  kNotRunning,      // nothing listens at host:port
  kNoAnswer,        // no answer within the time allowed
  kOutOfRange,      // the course lies outside the rotator's limits
  kConnectionLost,  // the rotator or rotctld went away in the middle
  kGarbled,         // it answered something that is not Hamlib's protocol
  kNotSerialPort,   // the device is no serial port (a file, a folder, /dev/null)
  kBadSpeed,        // the serial port does not take the speed
  kBadRange,        // the rotator's limits are no numbers a rotator has
  kBadPosition,     // it answered a position that is no number within its limits
  kRefusedCourse,   // it refused a course within its limits
  kUnsupported,     // the model cannot do what was asked
  kSwitchedOff,     // the rotator says it is not powered on
  kRefused,         // any other error Hamlib reports
};

struct RotatorFailure {
  FailureKind kind = FailureKind::kRefused;
  double course = 0;    // kOutOfRange, kRefusedCourse: the course asked for
  AzimuthRange range;   // kOutOfRange, kRefusedCourse, kBadRange, kBadPosition: the rotator's limits
  double position = 0;  // kBadPosition: what it answered
  // The course was sent before it failed: the rotator may have taken it.
  bool courseSent = false;
};

// The time a rotator has to answer one exchange, in milliseconds: "do 3 s",
// as the messages say.
inline constexpr int kAnswerTimeoutMs = 3000;

// A course in whole degrees as a compass reads it: "87°".
QString CompassText(double azimuth);
// The failure told in Czech, with what to check.
QString FailureMessage(const RotatorFailure& failure, const RotatorAddress& address);
// A ROTATOR that names no rotator, told with the two forms an address takes.
QString BadAddressMessage(const QString& text);

}  // namespace zemlan::rotator
