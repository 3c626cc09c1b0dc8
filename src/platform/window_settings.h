// zemlan.ini as the windows use it: a text setting read as a control shows
// it, and the changes of one handler stored with a refusal told.
#pragma once

#include "ini_file.h"
#include "platform.h"

#include <QString>

#include <string_view>

namespace zemlan {

// A text setting read from its Windows-1250 bytes, or the table's default
// where the key is missing.
QString ReadText(const IniFile& ini, const IniSetting<std::string_view>& setting);

// Writes the changes to the platform's settings file in one go. Where the
// system refuses, shows SaveFailureMessage(what, ...) through ReportFailure
// and answers false; the file is then as it was.
bool StoreSettings(Platform& platform, const IniChanges& changes, const QString& what);

}  // namespace zemlan
