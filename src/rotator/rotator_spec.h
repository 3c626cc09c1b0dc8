// How the operator names a rotator: `host:port` of a rotctld (Hamlib's
// network rotator), or `MODEL@DEVICE[:SPEED]` for a rotator Hamlib drives
// directly, for example `603@/dev/ttyUSB0:9600`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zemlan::rotator {

// Hamlib's model of a rotator behind a rotctld (NET rotctl).
inline constexpr int kNetworkModel = 2;

struct RotatorSpec {
  int model = kNetworkModel;
  std::string device;  // the serial device, or host:port for the network model
  std::optional<int> speed;

  bool Network() const { return model == kNetworkModel; }
  bool operator==(const RotatorSpec& other) const {
    return model == other.model && device == other.device && speed == other.speed;
  }
};

// The rotator a SPEC names, or empty for a text that is none. `2@host:port`
// is the same as `host:port`; the network model takes no speed.
std::optional<RotatorSpec> ParseRotatorSpec(std::string_view text);
// The SPEC as the settings store it: `host:port` for the network model.
std::string FormatRotatorSpec(const RotatorSpec& spec);

}  // namespace zemlan::rotator
