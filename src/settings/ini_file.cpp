#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zemlan {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

enum class LineKind { Section, Key, Other };

// One line of the file: where it stands, and what it holds.
struct Line {
  std::size_t begin;  // first byte
  std::size_t end;    // one past the last byte before the line end
  std::size_t next;   // one past the line end (the next line's begin)
  LineKind kind;
  std::string_view name;
  std::string_view value;
};

Line Classify(std::string_view content, std::size_t begin, std::size_t end, std::size_t next) {
  Line line{begin, end, next, LineKind::Other, {}, {}};
  std::string_view text = content.substr(begin, end - begin);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  text = Trim(text);
  if (text.empty() || text.front() == ';' || text.front() == '#') return line;
  if (text.front() == '[') {
    const auto close = text.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = Trim(text.substr(1, close - 1));
    }
    return line;
  }
  const auto equals = text.find('=');
  if (equals == std::string_view::npos || Trim(text.substr(0, equals)).empty()) return line;
  line.kind = LineKind::Key;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
  return line;
}

std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < content.size()) {
    const auto newline = content.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? content.size() : newline;
    const std::size_t next = newline == std::string_view::npos ? content.size() : newline + 1;
    lines.push_back(Classify(content, begin, end, next));
    begin = next;
  }
  return lines;
}

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string content;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return content;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Replaces the file by a complete new one: written beside it, flushed to
// disk, then renamed over it, so that no reader ever sees half a file.
void ReplaceFile(const std::filesystem::path& path, std::string_view content) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::string temporary = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw IniWriteError(path);
  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  const bool written = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw IniWriteError(path);
  }
}

// The file a write goes to: the target of a symbolic link, so that the link stays.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

// A value stays on its own line: line breaks in it become blanks.
std::string OneLine(std::string_view value) {
  std::string line(value);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

}  // namespace

std::string IniWithKey(std::string_view content, std::string_view section, std::string_view key,
                       std::string_view value) {
  const std::vector<Line> lines = SplitLines(content);
  const std::string newline =
      !lines.empty() && lines.front().end > lines.front().begin && content[lines.front().end - 1] == '\r' ? "\r\n"
                                                                                                          : "\n";
  const std::string entry = std::string(key) + "=" + OneLine(value);

  const Line* sectionLine = nullptr;
  const Line* lastInSection = nullptr;
  for (const Line& line : lines) {
    if (line.kind == LineKind::Section) {
      if (sectionLine != nullptr) break;
      if (SameName(line.name, section)) sectionLine = lastInSection = &line;
    } else if (sectionLine != nullptr && line.kind == LineKind::Key) {
      if (SameName(line.name, key)) {
        return std::string(content.substr(0, line.begin)) + entry +
               std::string(content.substr(line.end - (content[line.end - 1] == '\r')));
      }
      lastInSection = &line;
    }
  }
  if (sectionLine != nullptr) {
    const bool terminated = lastInSection->next > lastInSection->end;
    return std::string(content.substr(0, lastInSection->next)) + (terminated ? "" : newline) + entry + newline +
           std::string(content.substr(lastInSection->next));
  }
  const bool terminated = content.empty() || content.back() == '\n';
  return std::string(content) + (terminated ? "" : newline) + "[" + std::string(section) + "]" + newline + entry +
         newline;
}

IniWriteError::IniWriteError(const std::filesystem::path& file)
    : std::runtime_error("Unable to write to " + file.string()) {}

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with("$")) {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Hexadecimal reaches all 32 bits; decimal stays within the signed range.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  // Hexadecimal wraps into the sign bit as a 32-bit pattern does.
  std::int64_t result =
      base == 16 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value)) : static_cast<std::int64_t>(value);
  if (negative) result = -result;
  return static_cast<std::int32_t>(result);
}

IniFile::IniFile(std::filesystem::path path)
    : path_(std::move(path)), content_(ReadWholeFile(path_).value_or(std::string())) {}

std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key) {
  bool inSection = false;
  for (const Line& line : SplitLines(content)) {
    if (line.kind == LineKind::Section)
      inSection = SameName(line.name, section);
    else if (inSection && line.kind == LineKind::Key && SameName(line.name, key))
      return std::string(line.value);
  }
  return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  std::string value = IniFind(content_, section, key).value_or(std::string(fallback));
  if (value.size() > kMaxIniText) value.resize(kMaxIniText);
  return value;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const auto value = IniFind(content_, section, key);
  if (!value) return fallback;
  return ParseIniInteger(*value).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::filesystem::path target = WriteTarget(path_);
  std::error_code error;
  const bool exists = std::filesystem::exists(target, error);
  const std::optional<std::string> current = ReadWholeFile(target);
  // A file that exists but cannot be read must not be replaced by one key.
  if (exists && !current) throw IniWriteError(path_);
  const std::string updated = IniWithKey(current.value_or(std::string()), section, key, value);
  ReplaceFile(target, updated);
  content_ = updated;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::filesystem::path SettingsFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path directory;
  if (config != nullptr && config[0] == '/') {
    directory = config;
  } else {
    const char* home = std::getenv("HOME");
    directory = std::filesystem::path(home != nullptr ? home : ".") / ".config";
  }
  return directory / "zemlan.ini";
}

}  // namespace zemlan
