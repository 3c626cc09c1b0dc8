// The main window's state in zemlan.ini: restored at creation, stored when
// the window is destroyed.
#include "settings_text.h"

#include "codepage.h"
#include "zemlany.h"

namespace zemlan {
namespace {

void WriteText(IniFile& ini, const char* section, const char* key, const TEdit* edit) {
  ini.WriteString(section, key, ToCp1250(edit->text()));
}

}  // namespace

QString ReadText(const IniFile& ini, const char* section, const char* key, const QString& fallback) {
  return FromCp1250(ini.ReadString(section, key, ToCp1250(fallback)));
}

void TZemlany::LoadSettings() {
  // Reading is silent: a failure ends the load where it happened.
  try {
    centreOnDesktop_ = false;
    const IniFile ini(SettingsFilePath());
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
  IniFile ini(SettingsFilePath());
  ini.WriteInteger("Main", "top", Top());
  if (Left() < 0) SetLeft(0);
  ini.WriteInteger("Main", "left", Left());
  ini.WriteInteger("Main", "Width", OuterWidth());
  ini.WriteInteger("Main", "Height", OuterHeight());
  WriteText(ini, "Locator", "Loc1", lok1);
  WriteText(ini, "Locator", "Loc2", lok2);
  WriteText(ini, "Locator", "Loc3", lokat3);
  WriteText(ini, "Locator", "Loc4", lokat4);
  WriteText(ini, "Locator", "Loc5", lokat5);
  WriteText(ini, "Volacka", "Volacka3", volacka3);
  WriteText(ini, "Volacka", "Volacka4", volacka4);
  WriteText(ini, "Volacka", "Volacka5", volacka5);
  WriteText(ini, "Volacka", "Expedice", exped);
}

void TZemlany::FormDestroy() { SaveSettings(); }

}  // namespace zemlan
