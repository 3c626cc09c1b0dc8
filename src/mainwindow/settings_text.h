// Texts of the settings file as the windows show them.
#pragma once

#include "ini_file.h"

#include <QString>

namespace zemlan {

// A text read in Windows-1250, as a control shows it.
QString ReadText(const IniFile& ini, const IniSetting<std::string_view>& setting);

}  // namespace zemlan
