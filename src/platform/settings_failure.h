// What the user reads, in Czech, when zemlan.ini lets the program down: what
// was not loaded or saved, the file concerned and the reason.
#pragma once

#include "ini_file.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace zemlan {

// "<what> se nepodařilo uložit." with the file that refused and why; `what`
// names what was lost, for example "Nastavení okna".
QString SaveFailureMessage(const QString& what, const IniWriteError& refused);

// The settings file is there but was not read: the program starts with its
// defaults and leaves the file alone.
QString ReadFailureMessage(const std::filesystem::path& file, std::error_code reason);

}  // namespace zemlan
