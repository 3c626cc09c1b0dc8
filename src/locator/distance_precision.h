// The distance of LocatorDistance computed in one precision throughout, for
// the tests and the benchmark; the program itself uses LocatorDistance. And
// the arc of LocatorArcDegrees in extended precision, for a rule that rounds
// it where double precision is too close to call.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zemlan {

// In extended precision: the reference that LocatorDistance always agrees with.
std::int32_t LocatorDistanceExtended(std::string_view first, std::string_view second);

// In double precision: what the benchmark measures the extended cost against.
std::int32_t LocatorDistanceDouble(std::string_view first, std::string_view second);

// LocatorArcDegrees in extended precision, good to about 1e-16 degree.
std::optional<long double> LocatorArcDegreesExtended(std::string_view first, std::string_view second);

}  // namespace zemlan
