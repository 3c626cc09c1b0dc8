// The clock, and the start-up that waits for its first tick.
#include "settings_table.h"
#include "window_settings.h"
#include "zemlany.h"

namespace zemlan {

void TZemlany::hodiny() {
  cas->setText(platform_.TimeOfDay());
  if (StartupDone) return;
  StartupDone = true;
  FormCreate();
  const IniFile ini(platform_.SettingsFile());
  lok1->SetText(ReadText(ini, settings::kOwnLocator));
  lok2->SetText(ReadText(ini, settings::kOtherLocator));
  storedLocatorsShown_ = true;
  // Whether the dialog closes itself at start is known before it is shown: a
  // dialog shown and hidden within one tick can stay behind as an empty frame
  // that takes the keyboard (xfwm4 manages it after it was withdrawn).
  const bool closeAtStart = ini.Read(settings::kCloseAtStartForWindow);
  if (dialog_ != nullptr) dialog_->setVisible(!closeAtStart);
  CzechSpelling = ini.Read(settings::kCzechSpelling);
}

void TZemlany::casDblClick() {
  if (dialog_ == nullptr) return;
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace zemlan
