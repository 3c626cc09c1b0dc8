// What the parts of file_system.h that both systems share need of each
// system's own part, and what they give it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zemlan {

// Each system's own.

// Why the link at this path is not to be followed (see LinkTarget); nothing
// where it may be.
std::error_code FollowRefusal(const std::filesystem::path& link);
// Removes the temporary file unless a write holds it.
void RemoveIfAbandoned(const std::filesystem::path& temporary);

// Shared.

// A temporary file's path for the file, less its random letters.
std::filesystem::path TemporaryPrefix(const std::filesystem::path& file);
// kTemporaryRandomLength random letters and digits.
std::string RandomLetters();

}  // namespace zemlan
