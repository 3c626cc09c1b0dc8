/*
 * Chooses the settings file's path by platform, at compile time.
 */
#include "settings_location.h"

#include "ini_file.h"

#include <QStandardPaths>

namespace zemlan {

std::filesystem::path SettingsFileLocation() {
#ifdef Q_OS_WIN
  // Going through wide characters keeps folder names that the ANSI code page cannot hold.
  return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdWString()) /
         "zemlan.ini";
#else
  return SettingsFilePath();
#endif
}

}  // namespace zemlan
