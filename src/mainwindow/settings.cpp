// The main window's state in zemlan.ini: restored at creation, stored when
// the window is destroyed.
#include "antenna.h"
#include "codepage.h"
#include "settings_table.h"
#include "window_settings.h"
#include "zemlany.h"

namespace zemlan {
namespace {

void SetText(IniChanges& changes, const IniSetting<std::string_view>& setting, const TEdit* edit) {
  changes.Set(setting, ToCp1250(edit->text()));
}

static_assert(std::size(settings::kReferenceLocators) == kReferenceStations &&
              std::size(settings::kReferenceCallsigns) == kReferenceStations);

}  // namespace

void TZemlany::LoadSettings() {
  // The window opens where the file places it: it is never centred.
  const IniFile ini(platform_.SettingsFile());
  SetTop(ini.Read(settings::kTop));
  SetLeft(ini.Read(settings::kLeft));
  SetOuterWidth(ini.Read(settings::kWidth));
  SetOuterHeight(ini.Read(settings::kHeight));
  ResultCount = ini.Read(settings::kResultCount);
  for (std::size_t i = 0; i < kReferenceStations; ++i)
    ReferenceLocators()[i]->SetText(ReadText(ini, settings::kReferenceLocators[i]));
  for (std::size_t i = 0; i < kReferenceStations; ++i)
    ReferenceCallsigns()[i]->SetText(ReadText(ini, settings::kReferenceCallsigns[i]));
  exped->SetText(ReadText(ini, settings::kExpedition));
  SetControlVisible(azimut, ini.Read(settings::kShowCourse));
  spoken_.Configure(ini.Read(settings::kSpeakResults));
  antenna_->Load(ini);
}

void TZemlany::AddOwnSettings(IniChanges& changes) {
  changes.Set(settings::kTop, Top());
  if (Left() < 0) SetLeft(0);
  changes.Set(settings::kLeft, Left());
  changes.Set(settings::kWidth, OuterWidth());
  changes.Set(settings::kHeight, OuterHeight());
  // Until the first clock tick has shown the stored locators, the edits hold
  // their design texts: the stored ones stay.
  if (storedLocatorsShown_) {
    SetText(changes, settings::kOwnLocator, lok1);
    SetText(changes, settings::kOtherLocator, lok2);
  }
  for (std::size_t i = 0; i < kReferenceStations; ++i)
    SetText(changes, settings::kReferenceLocators[i], ReferenceLocators()[i]);
  for (std::size_t i = 0; i < kReferenceStations; ++i)
    SetText(changes, settings::kReferenceCallsigns[i], ReferenceCallsigns()[i]);
  SetText(changes, settings::kExpedition, exped);
  if (map_) map_->StoreSettings(changes);
  if (profile_) profile_->StoreSettings(changes);
  antenna_->AddSettings(changes);
}

bool TZemlany::FormDestroy() {
  IniChanges changes;
  AddOwnSettings(changes);
  return StoreSettings(platform_, changes, QStringLiteral("Nastavení okna"));
}

}  // namespace zemlan
