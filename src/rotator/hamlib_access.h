// Hamlib's global state: its lists of backends, which more than one thread
// must not change at once, and its trace, which stays off.
#pragma once

#include <mutex>

namespace zemlan::rotator {

// Held while a rotator handle is made or freed, or the backends are listed.
std::mutex& HamlibLists();
// Turns Hamlib's trace on standard error off; once is enough.
void QuietHamlib();

}  // namespace zemlan::rotator
