// The main window's state in zemlan.ini: restored at creation, stored when
// the window is destroyed.
#include "settings_text.h"

#include "codepage.h"
#include "settings_location.h"
#include "zemlany.h"

namespace zemlan {
namespace {

void SetText(IniChanges& changes, const char* section, const char* key, const TEdit* edit) {
  changes.SetString(section, key, ToCp1250(edit->text()));
}

}  // namespace

QString ReadText(const IniFile& ini, const char* section, const char* key, const QString& fallback) {
  return FromCp1250(ini.ReadString(section, key, ToCp1250(fallback)));
}

void TZemlany::LoadSettings() {
  // Reading is silent: a failure ends the load where it happened.
  try {
    centreOnDesktop_ = false;
    const IniFile ini(SettingsFileLocation());
    SetTop(ini.ReadInteger("Main", "top", 10));
    SetLeft(ini.ReadInteger("Main", "left", 10));
    SetOuterWidth(ini.ReadInteger("Main", "Width", 592));
    SetOuterHeight(ini.ReadInteger("Main", "Height", 407));
    ResultCount = ini.ReadInteger("pocet", "vysledku", 1);
    const QString defaultLocator = QStringLiteral("JO70GQ");
    lokat3->SetText(ReadText(ini, "Locator", "Loc3", defaultLocator));
    lokat4->SetText(ReadText(ini, "Locator", "Loc4", defaultLocator));
    lokat5->SetText(ReadText(ini, "Locator", "Loc5", defaultLocator));
    const QString defaultCallsign = QStringLiteral("Zorbek QZ-7");
    volacka3->SetText(ReadText(ini, "Volacka", "Volacka3", defaultCallsign));
    volacka4->SetText(ReadText(ini, "Volacka", "Volacka4", defaultCallsign));
    volacka5->SetText(ReadText(ini, "Volacka", "Volacka5", defaultCallsign));
    exped->SetText(ReadText(ini, "Volacka", "Expedice", QStringLiteral("Název expedice, QTH, výška nad mořem ....")));
    // Only read: a hand-edited 0 hides the course.
    SetControlVisible(azimut, ini.ReadBool("Main", "Azimut", true));
  } catch (const std::exception&) {
  }
}

void TZemlany::SaveSettings() {
  IniChanges changes;
  changes.SetInteger("Main", "top", Top());
  if (Left() < 0) SetLeft(0);
  changes.SetInteger("Main", "left", Left());
  changes.SetInteger("Main", "Width", OuterWidth());
  changes.SetInteger("Main", "Height", OuterHeight());
  // Until the first clock tick has shown the stored locators, the edits hold
  // their design texts: the stored ones stay.
  if (storedLocatorsShown_) {
    SetText(changes, "Locator", "Loc1", lok1);
    SetText(changes, "Locator", "Loc2", lok2);
  }
  SetText(changes, "Locator", "Loc3", lokat3);
  SetText(changes, "Locator", "Loc4", lokat4);
  SetText(changes, "Locator", "Loc5", lokat5);
  SetText(changes, "Volacka", "Volacka3", volacka3);
  SetText(changes, "Volacka", "Volacka4", volacka4);
  SetText(changes, "Volacka", "Volacka5", volacka5);
  SetText(changes, "Volacka", "Expedice", exped);
  IniFile(SettingsFileLocation()).Write(changes);
}

void TZemlany::FormDestroy() { SaveSettings(); }

}  // namespace zemlan
