// The copy of an ADIF log that --write-distance writes.
#pragma once

#include "contest_log.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zemlan::contest {

struct WithDistances {
  std::string bytes;
  std::size_t added = 0;  // records that got a DISTANCE
};

// The ADIF log's bytes (read by ReadLog in any encoding but UTF-16, whose
// records ReadLog places in the text it decoded) with <DISTANCE:N>km and a blank added before the <EOR>
// of each readable record that states no DISTANCE and has two valid
// locators (its MY_GRIDSQUARE, else ownLocator, and its GRIDSQUARE); every
// other byte stays. The kilometres are the program's own whole kilometres,
// those of the window (LocatorDistance), not a contest's.
WithDistances AddDistances(std::string_view bytes, const Log& log, std::string_view ownLocator);

}  // namespace zemlan::contest
