// File names between Qt's strings and the file functions.
#pragma once

#include <QString>

#include <filesystem>

namespace zemlan {

// A file name that the user typed or chose, as the file functions take it:
// UTF-16 on Windows, elsewhere the bytes that the system's encoding gives.
std::filesystem::path FilePath(const QString& name);

}  // namespace zemlan
