// The INI file reader and writer.
//
// Texts are bytes (the program stores Windows-1250), kept byte for byte.
// Section and key names match without regard to ASCII case; blanks around
// names and values are ignored when reading. Lines that are neither a section,
// a key nor blank are never read as keys and are kept when the file is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zemlan {

// A write that the system refused; the message names the file.
class IniWriteError : public std::runtime_error {
 public:
  explicit IniWriteError(const std::filesystem::path& file);
};

// The longest text a read returns.
inline constexpr std::size_t kMaxIniText = 2047;

// Reads a whole integer: signed 32-bit decimal, or hexadecimal after "0x" or
// "$"; anything else is no integer.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// The value of a key in the text of an INI file, if the key is there.
std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key);

// The text of an INI file with one key set: the key's line replaced, or added
// to its section, or a new section added at the end. Every other line stays.
std::string IniWithKey(std::string_view content, std::string_view section, std::string_view key,
                       std::string_view value);

// An INI file opened for one handler. Opening reads the file once (a file that
// is missing or cannot be read reads as empty) and never creates it. Every
// write reads the file afresh, changes the one key, and replaces the file
// atomically, so that a failure leaves the file as it was.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Throws IniWriteError when the file cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  std::filesystem::path path_;
  std::string content_;
};

// Where the program keeps zemlan.ini: $XDG_CONFIG_HOME, by default ~/.config.
std::filesystem::path SettingsFilePath();

}  // namespace zemlan
