// The INI file reader and writer.
//
// Texts are bytes (the program stores Windows-1250), kept byte for byte.
// Section and key names match without regard to ASCII case; blanks around
// names and values are ignored when reading. A line ends with LF, CR LF or a
// CR alone; a UTF-8 byte-order mark before the first line is skipped. Lines that are neither a section,
// a key nor blank are never read as keys and are kept when the file is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zemlan {

// A write that the system or the file-system rules refused: the file
// concerned (the settings file, the lock file beside it, or the folder that
// should hold them) and why. The message names the file in UTF-8.
class IniWriteError : public std::runtime_error {
 public:
  IniWriteError(std::filesystem::path file, std::error_code reason);

  const std::filesystem::path& file() const { return file_; }
  std::error_code reason() const { return reason_; }

 private:
  std::filesystem::path file_;
  std::error_code reason_;
};

// Where a section stands in the text of an INI file.
struct IniSection {
  std::string_view name;
  std::size_t headerEnd;  // the end of its header line, before the line end
  std::size_t begin;      // where the line after the header begins
  std::size_t end;        // where the next section's header begins
};

// A key with the default that its reader passes.
template <typename Value>
struct IniSetting {
  std::string_view section;
  std::string_view key;
  Value fallback;
};

// The most a settings file may hold. Anything larger is no settings file a
// person keeps; reading it whole would take the time and memory it takes.
inline constexpr std::uint64_t kMaxIniFileSize = std::uint64_t{16} << 20;

// The longest text a read returns.
inline constexpr std::size_t kMaxIniText = 2047;

// Reads a whole integer: signed 32-bit decimal, or hexadecimal after "0x" or
// "$"; anything else is no integer.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// The value of a key in the text of an INI file, if the key is there: the
// first match in the file. IniFile reads by the same code; this is the seam
// through which the tests and the fuzzer try that reading on any text,
// without a file.
std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key);

// One key to write, its value as text.
struct IniEntry {
  std::string section;
  std::string key;
  std::string value;
};

// The text of an INI file with keys set, in order, as if one by one: each
// key's line replaced, or added to its section, or a new section added at the
// end. Every other line stays byte for byte, and the lines added end as the
// file's first line does.
std::string IniWithKeys(std::string_view content, const std::vector<IniEntry>& entries);

// The keys that one handler writes, collected to go to the file together.
class IniChanges {
 public:
  void SetString(std::string_view section, std::string_view key, std::string_view value);
  void SetInteger(std::string_view section, std::string_view key, std::int32_t value);
  void SetBool(std::string_view section, std::string_view key, bool value);
  void Set(const IniSetting<std::int32_t>& setting, std::int32_t value) {
    SetInteger(setting.section, setting.key, value);
  }
  void Set(const IniSetting<bool>& setting, bool value) { SetBool(setting.section, setting.key, value); }
  void Set(const IniSetting<std::string_view>& setting, std::string_view value) {
    SetString(setting.section, setting.key, value);
  }

  const std::vector<IniEntry>& entries() const { return entries_; }

 private:
  std::vector<IniEntry> entries_;
};

struct IniSnapshot;

// An INI file opened for one handler. Opening reads the file once (a file that
// is missing or cannot be read reads as empty) and never creates it. What was
// read is re-used by the next opening while the file stays the same.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Why the file reads as empty although it is there: it is no regular
  // file, it is larger than kMaxIniFileSize, or the system refused the read.
  std::error_code readError() const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  std::int32_t Read(const IniSetting<std::int32_t>& setting) const {
    return ReadInteger(setting.section, setting.key, setting.fallback);
  }
  bool Read(const IniSetting<bool>& setting) const { return ReadBool(setting.section, setting.key, setting.fallback); }

  // Writes all the changes at once: under a lock that other copies of the
  // program take too, reads the file afresh, sets the keys and replaces the
  // file atomically. A symbolic link stays, and the file it leads to is
  // replaced; links are followed as LinkTarget follows them. Throws IniWriteError when the file cannot be written, when
  // it is no regular file, or when it is or would grow larger than kMaxIniFileSize; the file is then as it was.
  void Write(const IniChanges& changes);

 private:
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  std::filesystem::path path_;
  std::shared_ptr<const IniSnapshot> snapshot_;  // the text and its sections, found once
};

// Removes what writes of this file left behind when their process was killed,
// unless another process is writing it at this moment.
void RemoveAbandonedWrites(const std::filesystem::path& path);

}  // namespace zemlan
