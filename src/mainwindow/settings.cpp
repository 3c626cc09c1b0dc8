// The main window's state in zemlan.ini: restored at creation, stored when
// the window is destroyed.
#include "settings_text.h"

#include "antenna.h"
#include "codepage.h"
#include "settings_failure.h"
#include "settings_table.h"
#include "zemlany.h"

namespace zemlan {
namespace {

void SetText(IniChanges& changes, const IniSetting<std::string_view>& setting, const TEdit* edit) {
  changes.Set(setting, ToCp1250(edit->text()));
}

static_assert(std::size(settings::kReferenceLocators) == kReferenceStations &&
              std::size(settings::kReferenceCallsigns) == kReferenceStations);

}  // namespace

QString ReadText(const IniFile& ini, const IniSetting<std::string_view>& setting) {
  const QString fallback = QString::fromUtf8(setting.fallback.data(), static_cast<qsizetype>(setting.fallback.size()));
  return FromCp1250(ini.ReadString(setting.section, setting.key, ToCp1250(fallback)));
}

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
  spoken_.configured = ini.Read(settings::kSpeakResults);
  antenna_->Load(ini);
}

void TZemlany::SaveSettings() {
  IniChanges changes;
  AddOwnSettings(changes);
  IniFile(platform_.SettingsFile()).Write(changes);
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

// The one place besides the dialog's "O K" where a write can be refused.
bool TZemlany::FormDestroy() {
  try {
    SaveSettings();
    return true;
  } catch (const IniWriteError& refused) {
    ReportFailure(platform_, SaveFailureMessage(QStringLiteral("Nastavení okna"), refused));
    return false;
  }
}

}  // namespace zemlan
