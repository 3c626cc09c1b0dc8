// The clock, and the start-up that waits for its first tick.
#include "settings_table.h"
#include "settings_text.h"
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
  if (dialog_ != nullptr) dialog_->show();
  CzechSpelling = ini.Read(settings::kCzechSpelling);
  if (ini.Read(settings::kCloseAtStartForWindow) && dialog_ != nullptr) dialog_->hide();
}

void TZemlany::casDblClick() {
  if (dialog_ == nullptr) return;
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace zemlan
