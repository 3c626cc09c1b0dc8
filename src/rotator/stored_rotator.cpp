#include "stored_rotator.h"

#include "codepage.h"
#include "settings_table.h"

#include <algorithm>

namespace zemlan::rotator {

// A device's name goes to the system as UTF-8, whatever the file's code page.
StoredRotator ReadStoredRotator(const IniFile& ini) {
  StoredRotator stored;
  stored.text =
      FromCp1250(ini.ReadString(settings::kRotator.section, settings::kRotator.key, settings::kRotator.fallback));
  stored.beamWidth = std::clamp(ini.Read(settings::kBeamWidth), kNarrowestBeam, kWidestBeam);
  if (!stored.text.isEmpty()) stored.address = ParseRotatorAddress(stored.text.toStdString());
  return stored;
}

void StoreRotator(IniChanges& changes, const RotatorAddress& address, int beamWidth) {
  changes.Set(settings::kRotator, ToCp1250(QString::fromStdString(FormatRotatorAddress(address))));
  changes.Set(settings::kBeamWidth, beamWidth);
}

}  // namespace zemlan::rotator
