#include "rotator_address.h"

#include <charconv>

namespace zemlan::rotator {
namespace {

// A whole number from 1 to `highest`, digits only.
std::optional<int> ReadNumber(std::string_view text, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character that is no digit, so "9600x" is refused only
  // because `stop` falls short of the end. A number too large for int comes back as an error.
  if (text.empty() || error != std::errc{} || stop != end || text.front() == '-' || text.front() == '+' || value < 1 ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

constexpr int kHighestPort = 65535;
constexpr int kHighestSpeed = 4000000;
constexpr int kHighestModel = 99999999;

bool HasBlank(std::string_view text) { return text.find_first_of(" \t\r\n") != std::string_view::npos; }

// `host:port`: a host without '@' or ':' and a port number.
std::optional<std::string> ReadHostAndPort(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || text.find('@') != std::string_view::npos) return std::nullopt;
  if (!ReadNumber(text.substr(colon + 1), kHighestPort)) return std::nullopt;
  return std::string(text);
}

// A device and its speed. Device names hold colons (udev's stable names do),
// so the speed is only a last part of digits alone; a colon at the very end
// says that the device goes without one, for a name that ends in ":digits".
struct SerialPort {
  std::string_view device;
  std::optional<int> speed;
  bool badSpeed = false;  // digits that are no speed
};

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

SerialPort SplitSpeed(std::string_view port) {
  const std::size_t colon = port.rfind(':');
  if (colon == std::string_view::npos) return {port, std::nullopt};
  const std::string_view last = port.substr(colon + 1);
  if (last.empty()) return {port.substr(0, colon), std::nullopt};
  if (!AllDigits(last)) return {port, std::nullopt};
  const std::optional<int> speed = ReadNumber(last, kHighestSpeed);
  return {port.substr(0, colon), speed, !speed};
}

}  // namespace

std::optional<RotatorAddress> ParseRotatorAddress(std::string_view text) {
  if (text.empty() || HasBlank(text)) return std::nullopt;
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos) {
    std::optional<std::string> hostAndPort = ReadHostAndPort(text);
    if (!hostAndPort) return std::nullopt;
    return RotatorAddress{kNetworkModel, std::move(*hostAndPort), std::nullopt};
  }
  const std::optional<int> model = ReadNumber(text.substr(0, at), kHighestModel);
  if (!model) return std::nullopt;
  const std::string_view port = text.substr(at + 1);
  if (*model == kNetworkModel) return ParseRotatorAddress(port);
  const SerialPort serial = SplitSpeed(port);
  if (serial.device.empty() || serial.badSpeed) return std::nullopt;
  return RotatorAddress{*model, std::string(serial.device), serial.speed};
}

std::string FormatRotatorAddress(const RotatorAddress& address) {
  if (address.Network()) return address.device;
  std::string text = std::to_string(address.model) + '@' + address.device;
  if (address.speed) {
    text += ':' + std::to_string(*address.speed);
  } else if (SplitSpeed(address.device).speed || SplitSpeed(address.device).badSpeed) {
    text += ':';  // the digits after its last colon are the device's own
  }
  return text;
}

}  // namespace zemlan::rotator
