/*
 * Holds the one mutex and the one-time trace switch that users of Hamlib share.
 */
#include "hamlib_access.h"

#include <hamlib/rotator.h>

namespace zemlan::rotator {

std::mutex& HamlibLists() {
  static std::mutex lists;
  return lists;
}

void QuietHamlib() {
  static std::once_flag once;
  std::call_once(once, [] { rig_set_debug(RIG_DEBUG_NONE); });
}

}  // namespace zemlan::rotator
