#include "ini_file.h"

#include "file_system.h"

#include <algorithm>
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
  const std::string_view text = Trim(content.substr(begin, end - begin));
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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Calls visit with each line in turn while it returns true. A line ends at
// LF, at CR LF, or at a CR alone.
template <typename Visit>
void ForEachLine(std::string_view content, Visit visit) {
  std::size_t begin = content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (begin < content.size()) {
    // A plain loop: find_first_of looks each byte up in the set, many times slower.
    std::size_t end = begin;
    while (end < content.size() && content[end] != '\n' && content[end] != '\r') ++end;
    const std::size_t next = end + (content.substr(end, 2) == "\r\n" ? 2 : end < content.size() ? 1 : 0);
    if (!visit(Classify(content, begin, end, next))) return;
    begin = next;
  }
}

std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  ForEachLine(content, [&](const Line& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

// The file a write goes to: the target of a symbolic link, so that the link stays.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

std::filesystem::path LockFileFor(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

// A value stays on its own line: line breaks in it become blanks.
std::string OneLine(std::string_view value) {
  std::string line(value);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

std::string KeyLineText(const IniEntry& entry) { return entry.key + "=" + OneLine(entry.value); }

// Lines that a write adds: under one existing line, or in a new section.
struct AddedLines {
  std::string section;  // the new section's name; unused under an existing line
  std::vector<const IniEntry*> entries;

  // Takes the entry's value where the key is added already; false where not.
  bool Update(const IniEntry& entry) {
    for (const IniEntry*& added : entries) {
      if (SameName(added->key, entry.key)) {
        added = &entry;
        return true;
      }
    }
    return false;
  }
};

// What a set of writes does to the lines of a file.
class WritePlan {
 public:
  explicit WritePlan(std::string_view content) : content_(content), lines_(SplitLines(content)) {
    replaced_.resize(lines_.size());
    addedUnder_.resize(lines_.size());
  }

  void Add(const IniEntry& entry) {
    const std::size_t section = FindSection(entry.section);
    if (section == lines_.size()) return AddToNewSection(entry);
    std::size_t last = section;
    for (std::size_t i = section + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i) {
      if (lines_[i].kind != LineKind::Key) continue;
      if (SameName(lines_[i].name, entry.key)) {
        replaced_[i] = &entry;
        return;
      }
      last = i;
    }
    if (!addedUnder_[last].Update(entry)) addedUnder_[last].entries.push_back(&entry);
  }

  std::string Text() const {
    const std::string newline = Newline();
    std::string text(content_.substr(0, lines_.empty() ? content_.size() : lines_.front().begin));
    text.reserve(content_.size() + 256);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      text += replaced_[i] != nullptr ? KeyLineText(*replaced_[i])
                                      : std::string(content_.substr(line.begin, line.end - line.begin));
      text += content_.substr(line.end, line.next - line.end);
      if (!addedUnder_[i].entries.empty() && line.next == line.end) text += newline;
      for (const IniEntry* entry : addedUnder_[i].entries) text += KeyLineText(*entry) + newline;
    }
    if (!newSections_.empty() && !lines_.empty() && text.back() != '\n' && text.back() != '\r') text += newline;
    for (const AddedLines& section : newSections_) {
      text += "[" + section.section + "]" + newline;
      for (const IniEntry* entry : section.entries) text += KeyLineText(*entry) + newline;
    }
    return text;
  }

 private:
  // The first section of that name, or lines_.size() where there is none.
  std::size_t FindSection(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].kind == LineKind::Section && SameName(lines_[i].name, name)) return i;
    }
    return lines_.size();
  }

  void AddToNewSection(const IniEntry& entry) {
    for (AddedLines& section : newSections_) {
      if (!SameName(section.section, entry.section)) continue;
      if (!section.Update(entry)) section.entries.push_back(&entry);
      return;
    }
    newSections_.push_back({entry.section, {&entry}});
  }

  // Added lines end as the file's first line does; LF in a file without any.
  std::string Newline() const {
    for (const Line& line : lines_) {
      if (line.next > line.end) return std::string(content_.substr(line.end, line.next - line.end));
    }
    return "\n";
  }

  std::string_view content_;
  std::vector<Line> lines_;
  std::vector<const IniEntry*> replaced_;
  std::vector<AddedLines> addedUnder_;
  std::vector<AddedLines> newSections_;
};

}  // namespace

std::string IniWithKeys(std::string_view content, const std::vector<IniEntry>& entries) {
  WritePlan plan(content);
  for (const IniEntry& entry : entries) plan.Add(entry);
  return plan.Text();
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

std::optional<std::string> IniFind(std::string_view content, std::string_view section, std::string_view key) {
  bool inSection = false;
  std::optional<std::string> found;
  ForEachLine(content, [&](const Line& line) {
    if (line.kind == LineKind::Section)
      inSection = SameName(line.name, section);
    else if (inSection && line.kind == LineKind::Key && SameName(line.name, key))
      found = std::string(line.value);
    return !found;
  });
  return found;
}

void IniChanges::SetString(std::string_view section, std::string_view key, std::string_view value) {
  entries_.push_back({std::string(section), std::string(key), std::string(value)});
}

void IniChanges::SetInteger(std::string_view section, std::string_view key, std::int32_t value) {
  SetString(section, key, std::to_string(value));
}

void IniChanges::SetBool(std::string_view section, std::string_view key, bool value) {
  SetString(section, key, value ? "1" : "0");
}

IniFile::IniFile(std::filesystem::path path)
    : path_(std::move(path)), content_(ReadWholeFile(path_).value_or(std::string())) {
  Index();
}

// One pass over the file for all the reads of a handler, however large it is.
void IniFile::Index() {
  keys_.clear();
  std::string_view section;
  bool inSection = false;
  ForEachLine(content_, [&](const Line& line) {
    if (line.kind == LineKind::Section) {
      section = line.name;
      inSection = true;
    } else if (inSection && line.kind == LineKind::Key) {
      keys_.push_back({section, line.name, line.value});
    }
    return true;
  });
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
  for (const KeyLine& line : keys_) {
    if (SameName(line.key, key) && SameName(line.section, section)) return line.value;
  }
  return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  return std::string(Find(section, key).value_or(fallback).substr(0, kMaxIniText));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const auto value = Find(section, key);
  if (!value) return fallback;
  return ParseIniInteger(*value).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::Write(const IniChanges& changes) {
  const std::filesystem::path target = WriteTarget(path_);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  const FileLock lock(LockFileFor(target));
  if (!lock.locked()) throw IniWriteError(path_);
  RemoveAbandonedTemporaries(target);
  const bool exists = std::filesystem::exists(target, error);
  const std::optional<std::string> current = ReadWholeFile(target);
  // A file that exists but cannot be read must not be replaced by a few keys.
  if (exists && !current) throw IniWriteError(path_);
  std::string updated = IniWithKeys(current.value_or(std::string()), changes.entries());
  if (!ReplaceFile(target, updated)) throw IniWriteError(path_);
  content_ = std::move(updated);
  Index();
}

void RemoveAbandonedWrites(const std::filesystem::path& path) {
  const std::filesystem::path target = WriteTarget(path);
  const FileLock lock = FileLock::TryExisting(LockFileFor(target));
  if (lock.locked()) RemoveAbandonedTemporaries(target);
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
