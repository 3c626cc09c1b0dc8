// How the operator names a rotator: `host:port` of a rotctld (Hamlib's
// network rotator), or `MODEL@DEVICE[:SPEED]` for a rotator Hamlib drives
// directly, for example `603@/dev/ttyUSB0:9600`. A device's name may hold
// colons (`/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0`): SPEED
// is only digits after the last one, and a name that itself ends in a colon
// and digits is written with one more colon, `603@/dev/odd:7:`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zemlan::rotator {

// Hamlib's model of a rotator behind a rotctld (NET rotctl).
inline constexpr int kNetworkModel = 2;

struct RotatorAddress {
  int model = kNetworkModel;
  std::string device;  // the serial device, or host:port for the network model
  std::optional<int> speed;

  bool Network() const { return model == kNetworkModel; }
  bool operator==(const RotatorAddress& other) const {
    return model == other.model && device == other.device && speed == other.speed;
  }
};

// The rotator an address names, or empty for a text that is none. `2@host:port`
// is the same as `host:port`; the network model takes no speed.
std::optional<RotatorAddress> ParseRotatorAddress(std::string_view text);
// The address as the settings store it: `host:port` for the network model.
std::string FormatRotatorAddress(const RotatorAddress& address);

}  // namespace zemlan::rotator
