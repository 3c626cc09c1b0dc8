// The rotator as zemlan.ini's [Rotator] stores it, in Windows-1250 like the
// rest of the file: read the same way by the window and by `zemlan --turn`,
// written by the window.
#pragma once

#include "ini_file.h"
#include "rotator_address.h"

#include <QString>

#include <optional>

namespace zemlan::rotator {

// The beam's width on the map, in whole degrees.
inline constexpr int kNarrowestBeam = 1;
inline constexpr int kWidestBeam = 360;

struct StoredRotator {
  QString text;                           // as stored; empty where no rotator is set
  std::optional<RotatorAddress> address;  // empty where the text names none
  int beamWidth = 0;
};

StoredRotator ReadStoredRotator(const IniFile& ini);
void StoreRotator(IniChanges& changes, const RotatorAddress& address, int beamWidth);

}  // namespace zemlan::rotator
