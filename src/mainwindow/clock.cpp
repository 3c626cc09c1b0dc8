// The clock, and the start-up that waits for its first tick.
#include "form2.h"
#include "settings_location.h"
#include "settings_text.h"
#include "zemlany.h"

namespace zemlan {

void TZemlany::hodiny() {
  cas->setText(platform_.TimeOfDay());
  if (StartupDone) return;
  StartupDone = true;
  FormCreate();
  // Reading is silent: a failure ends the start-up where it happened.
  try {
    centreOnDesktop_ = false;
    const IniFile ini(SettingsFileLocation());
    lok1->SetText(ReadText(ini, "Locator", "Loc1", QStringLiteral("JO70GQ")));
    lok2->SetText(ReadText(ini, "Locator", "Loc2", QStringLiteral("JO70PO")));
    storedLocatorsShown_ = true;
    if (dialog_ != nullptr) dialog_->show();
    CzechSpelling = ini.ReadBool("Language", "Lng", true);
    if (ini.ReadBool("Language", "Start", false) && dialog_ != nullptr) dialog_->hide();
  } catch (const std::exception&) {
  }
}

void TZemlany::casDblClick() {
  if (dialog_ == nullptr) return;
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace zemlan
