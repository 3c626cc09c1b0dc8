/*
 * Wraps the settings file for the windows: text comes out decoded from Windows-1250, and a refused
 * write becomes an error box and a false result.
 */
#include "window_settings.h"

#include "codepage.h"
#include "settings_failure.h"

namespace zemlan {

QString ReadText(const IniFile& ini, const IniSetting<std::string_view>& setting) {
  const QString fallback = QString::fromUtf8(setting.fallback.data(), static_cast<qsizetype>(setting.fallback.size()));
  // The default is encoded too, so one decoding serves whichever text ReadString returns.
  return FromCp1250(ini.ReadString(setting.section, setting.key, ToCp1250(fallback)));
}

bool StoreSettings(Platform& platform, const IniChanges& changes, const QString& what) {
  try {
    IniFile(platform.SettingsFile()).Write(changes);
    return true;
  } catch (const IniWriteError& refused) {
    ReportFailure(platform, SaveFailureMessage(what, refused));
    return false;
  }
}

}  // namespace zemlan
