/*
 * Reads and writes the text form of a rotator's address. Without an '@' the text must be host and
 * port; otherwise the number before the first '@' is the model, which decides how the rest is
 * read. Malformed parts give an empty result rather than a default.
 */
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

// `host:port`: a host without '@' and a port number.
std::optional<std::string> ReadHostAndPort(std::string_view text) {
  // The last colon starts the port, so a host with colons of its own, such as [::1]:4533, stays
  // whole.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || text.find('@') != std::string_view::npos) return std::nullopt;
  if (!ReadNumber(text.substr(colon + 1), kHighestPort)) return std::nullopt;
  return std::string(text);
}

}  // namespace

std::optional<RotatorAddress> ParseRotatorAddress(std::string_view text) {
  // Nothing is trimmed: a blank at either end refuses the address too.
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
  // The rest must pass as an address by itself, so "2@localhost" is refused for want of a port.
  if (*model == kNetworkModel) return ParseRotatorAddress(port);
  // "603@/dev/ttyUSB0:9600" gives model 603, device /dev/ttyUSB0 and speed 9600. Once there is a
  // colon, a valid speed must follow the last one, and a device must stand before it.
  const std::size_t colon = port.rfind(':');
  if (colon != std::string_view::npos) {
    const std::optional<int> speed = ReadNumber(port.substr(colon + 1), kHighestSpeed);
    if (!speed || colon == 0) return std::nullopt;
    return RotatorAddress{*model, std::string(port.substr(0, colon)), speed};
  }
  if (port.empty()) return std::nullopt;
  return RotatorAddress{*model, std::string(port), std::nullopt};
}

std::string FormatRotatorAddress(const RotatorAddress& address) {
  // A speed set on a network address is left out here.
  if (address.Network()) return address.device;
  std::string text = std::to_string(address.model) + '@' + address.device;
  if (address.speed) text += ':' + std::to_string(*address.speed);
  return text;
}

}  // namespace zemlan::rotator
