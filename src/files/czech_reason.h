// The reasons why a file was not read or written, as the user reads them:
// one Czech phrase for each reason of the system or of the file rules.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace zemlan {

// The reason as a Czech phrase in UTF-8, to follow "Důvod: " or a colon.
// `readLimit` is the bound of the read that answered FileRefusal::kTooLarge;
// without it the phrase names no size. A reason without a Czech phrase is
// told in the system's own words inside a Czech sentence.
std::string CzechReason(std::error_code reason, std::uint64_t readLimit = 0);

}  // namespace zemlan
