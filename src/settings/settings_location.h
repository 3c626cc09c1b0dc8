// Where the windows keep zemlan.ini.
#pragma once

#include <filesystem>

namespace zemlan {

// On Windows in the user's roaming application data (%APPDATA%\ZEMLAN), as a
// per-user Windows program keeps its INI file; elsewhere in $XDG_CONFIG_HOME.
// Call it once the application has its name.
std::filesystem::path SettingsFileLocation();

}  // namespace zemlan
