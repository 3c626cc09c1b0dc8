#include "ini_file.h"

#include "ascii_text.h"
#include "file_system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace zemlan {
namespace {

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
  const std::string_view text = TrimBlanks(content.substr(begin, end - begin));
  if (text.empty() || text.front() == ';' || text.front() == '#') return line;
  if (text.front() == '[') {
    const auto close = text.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = TrimBlanks(text.substr(1, close - 1));
    }
    return line;
  }
  const auto equals = text.find('=');
  if (equals == std::string_view::npos || TrimBlanks(text.substr(0, equals)).empty()) return line;
  line.kind = LineKind::Key;
  line.name = TrimBlanks(text.substr(0, equals));
  line.value = TrimBlanks(text.substr(equals + 1));
  return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Finds where lines end: at LF, at CR LF, or at a CR alone. Each of LF and CR
// is looked for with memchr and again only once passed, so that a file of
// many megabytes is split at the speed of memory. `content` ends where the
// lines of interest end, and `from` is where the first of them begins.
class LineEnds {
 public:
  LineEnds(std::string_view content, std::size_t from)
      : content_(content), lf_(Find('\n', from)), cr_(Find('\r', from)) {}

  // The line that starts at begin, not yet classified.
  Line From(std::size_t begin) {
    if (lf_ < begin) lf_ = Find('\n', begin);
    if (cr_ < begin) cr_ = Find('\r', begin);
    const std::size_t end = std::min(lf_, cr_);
    const std::size_t next = end == content_.size() ? end : end + (content_.substr(end, 2) == "\r\n" ? 2 : 1);
    return {begin, end, next, LineKind::Other, {}, {}};
  }

 private:
  std::size_t Find(char c, std::size_t from) const {
    // An empty view may have no data at all, which memchr must not be given.
    if (from >= content_.size()) return content_.size();
    const void* found = std::memchr(content_.data() + from, c, content_.size() - from);
    return found == nullptr ? content_.size()
                            : static_cast<std::size_t>(static_cast<const char*>(found) - content_.data());
  }

  std::string_view content_;
  std::size_t lf_;
  std::size_t cr_;
};

std::size_t FirstLineBegin(std::string_view content) {
  return content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Calls visit with each line from begin to end in turn, while it returns true.
template <typename Visit>
void ForEachLine(std::string_view content, std::size_t begin, std::size_t end, Visit visit) {
  // A section ends where a line begins, so no line reaches past `end`.
  LineEnds ends(content.substr(0, end), begin);
  while (begin < end) {
    const Line line = ends.From(begin);
    if (!visit(Classify(content, line.begin, line.end, line.next))) return;
    begin = line.next;
  }
}

// The file's sections in order. Only the lines that open one are classified.
std::vector<IniSection> Sections(std::string_view content) {
  std::vector<IniSection> sections;
  LineEnds ends(content, FirstLineBegin(content));
  for (std::size_t begin = FirstLineBegin(content); begin < content.size();) {
    const Line line = ends.From(begin);
    const std::size_t first = content.find_first_not_of(kBlanks, line.begin);
    if (first < line.end && content[first] == '[') {
      const Line header = Classify(content, line.begin, line.end, line.next);
      if (header.kind == LineKind::Section) {
        if (!sections.empty()) sections.back().end = header.begin;
        sections.push_back({header.name, header.end, header.next, content.size()});
      }
    }
    begin = line.next;
  }
  return sections;
}

// Calls visit with each key line of the first section of that name, in turn,
// while it returns true; answers that section, or nothing where there is none.
template <typename Visit>
const IniSection* ForEachKeyOfSection(std::string_view content, const std::vector<IniSection>& sections,
                                      std::string_view name, Visit visit) {
  for (const IniSection& section : sections) {
    if (!EqualsIgnoringCase(section.name, name)) continue;
    ForEachLine(content, section.begin, section.end,
                [&](const Line& line) { return line.kind != LineKind::Key || visit(line); });
    return &section;
  }
  return nullptr;
}

// The value of a key: the first match among all the sections of that name.
std::optional<std::string_view> FindKey(std::string_view content, const std::vector<IniSection>& sections,
                                        std::string_view section, std::string_view key) {
  for (const IniSection& candidate : sections) {
    if (!EqualsIgnoringCase(candidate.name, section)) continue;
    std::optional<std::string_view> found;
    ForEachLine(content, candidate.begin, candidate.end, [&](const Line& line) {
      if (line.kind == LineKind::Key && EqualsIgnoringCase(line.name, key)) found = line.value;
      return !found;
    });
    if (found) return found;
  }
  return std::nullopt;
}

// A path in UTF-8, as the windows read a message: on Windows the narrow
// string() would be the system's code page and cannot spell every name.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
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

  // Takes the entry's value where the key is added already, or else adds it.
  void Set(const IniEntry& entry) {
    for (const IniEntry*& added : entries) {
      if (EqualsIgnoringCase(added->key, entry.key)) {
        added = &entry;
        return;
      }
    }
    entries.push_back(&entry);
  }
};

// What a set of writes does to a file: lines replaced, lines added under
// others, and new sections at the end. Everything in between is copied whole.
class WritePlan {
 public:
  explicit WritePlan(std::string_view content) : content_(content), sections_(Sections(content)) {}

  void Add(const IniEntry& entry) {
    bool replaced = false;
    std::optional<Line> lastKey;
    const IniSection* section = ForEachKeyOfSection(content_, sections_, entry.section, [&](const Line& line) {
      replaced = EqualsIgnoringCase(line.name, entry.key);
      if (replaced)
        replaced_[line.begin] = {line.end, &entry};
      else
        lastKey = line;
      return !replaced;
    });
    if (replaced) return;
    if (section == nullptr) return AddToNewSection(entry);
    // New keys go under the section's last key line, or under its header.
    const std::size_t end = lastKey ? lastKey->end : section->headerEnd;
    const std::size_t next = lastKey ? lastKey->next : section->begin;
    AddedUnder& added = addedUnder_[next];
    added.unterminated = next == end;
    added.lines.Set(entry);
  }

  std::string Text() const {
    const std::string newline = Newline();
    std::string text;
    text.reserve(content_.size() + 1024);
    std::size_t copied = 0;
    auto replaced = replaced_.begin();
    auto added = addedUnder_.begin();
    // Replaced lines and added ones never share a place: lines are added
    // after the last key line of a section, and only key lines are replaced.
    while (replaced != replaced_.end() || added != addedUnder_.end()) {
      if (added == addedUnder_.end() || (replaced != replaced_.end() && replaced->first < added->first)) {
        text.append(content_, copied, replaced->first - copied);
        text += KeyLineText(*replaced->second.entry);
        copied = replaced->second.end;
        ++replaced;
      } else {
        text.append(content_, copied, added->first - copied);
        copied = added->first;
        if (added->second.unterminated) text += newline;
        for (const IniEntry* entry : added->second.lines.entries) text += KeyLineText(*entry) + newline;
        ++added;
      }
    }
    text.append(content_, copied);
    const bool terminated =
        text.empty() || text.back() == '\n' || text.back() == '\r' || FirstLineBegin(content_) == content_.size();
    if (!newSections_.empty() && !terminated) text += newline;
    for (const AddedLines& section : newSections_) {
      text += "[" + section.section + "]" + newline;
      for (const IniEntry* entry : section.entries) text += KeyLineText(*entry) + newline;
    }
    return text;
  }

 private:
  struct Replacement {
    std::size_t end;
    const IniEntry* entry;
  };
  struct AddedUnder {
    bool unterminated = false;  // the line above is the file's last and has no line end
    AddedLines lines;
  };

  void AddToNewSection(const IniEntry& entry) {
    for (AddedLines& section : newSections_) {
      if (EqualsIgnoringCase(section.section, entry.section)) return section.Set(entry);
    }
    newSections_.push_back({entry.section, {&entry}});
  }

  // Added lines end as the file's first line does; LF in a file without any.
  std::string Newline() const {
    const Line first = LineEnds(content_, FirstLineBegin(content_)).From(FirstLineBegin(content_));
    return first.next > first.end ? std::string(content_.substr(first.end, first.next - first.end)) : "\n";
  }

  std::string_view content_;
  std::vector<IniSection> sections_;
  std::map<std::size_t, Replacement> replaced_;   // by the replaced line's begin
  std::map<std::size_t, AddedUnder> addedUnder_;  // by where the lines go
  std::vector<AddedLines> newSections_;
};

}  // namespace

std::string IniWithKeys(std::string_view content, const std::vector<IniEntry>& entries) {
  WritePlan plan(content);
  for (const IniEntry& entry : entries) plan.Add(entry);
  return plan.Text();
}

IniWriteError::IniWriteError(std::filesystem::path file, std::error_code reason)
    : std::runtime_error("Unable to write to " + Utf8(file) + ": " + reason.message()),
      file_(std::move(file)),
      reason_(reason) {}

// One version of a file as read: its text, and where its sections stand.
struct IniSnapshot {
  FileStamp stamp;
  std::error_code error;
  std::string content;
  std::vector<IniSection> sections;  // views into content, which never moves
};

namespace {

std::shared_ptr<const IniSnapshot> Snapshot(FileStamp stamp, std::error_code error, std::string content) {
  auto snapshot = std::make_shared<IniSnapshot>(IniSnapshot{stamp, error, std::move(content), {}});
  snapshot->sections = Sections(snapshot->content);
  return snapshot;
}

// The last file read whole. The program's handlers open one file again and
// again, at start four times in a row; a file of megabytes is read and split
// into sections once while it keeps its stamp.
std::mutex lastReadMutex;
std::shared_ptr<const IniSnapshot> lastRead;

std::shared_ptr<const IniSnapshot> Load(const std::filesystem::path& path) {
  std::shared_ptr<const IniSnapshot> known;
  {
    const std::scoped_lock lock(lastReadMutex);
    known = lastRead;
  }
  FileRead read = ReadFile(path, known ? &known->stamp : nullptr, kMaxIniFileSize);
  if (read.unchanged) return known;
  const bool whole = !read.missing && !read.error;
  auto snapshot = Snapshot(read.stamp, read.error, std::move(read.content));
  if (whole) {
    const std::scoped_lock lock(lastReadMutex);
    lastRead = snapshot;
  }
  return snapshot;
}

// Whether each key already reads as the value a write would give it: a save
// that changes nothing leaves the file alone, which spares a file of
// megabytes its rewriting at every end of the program.
bool HoldsAll(const IniSnapshot& file, const std::vector<IniEntry>& entries) {
  return std::all_of(entries.begin(), entries.end(), [&](const IniEntry& entry) {
    return FindKey(file.content, file.sections, entry.section, entry.key) == OneLine(entry.value);
  });
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  text = TrimBlanks(text);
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
  const auto value = FindKey(content, Sections(content), section, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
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

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)), snapshot_(Load(path_)) {}

std::error_code IniFile::readError() const { return snapshot_->error; }

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
  return FindKey(snapshot_->content, snapshot_->sections, section, key);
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
  std::error_code refused;
  const std::filesystem::path target = LinkTarget(path_, refused);
  if (refused) throw IniWriteError(target, refused);
  // A file that will be refused under the lock is refused before the lock
  // file is made beside it.
  if ((refused = Refusal(target, kMaxIniFileSize))) throw IniWriteError(target, refused);
  if (const std::filesystem::path folder = target.parent_path(); !folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw IniWriteError(folder, error);
  }
  const std::filesystem::path lockFile = LockFileFor(target);
  const FileLock lock(lockFile);
  if (!lock.locked()) throw IniWriteError(lockFile, lock.error());
  // A file that is there but was not read must not be replaced by a few keys.
  const std::shared_ptr<const IniSnapshot> current = Load(target);
  if (current->error) throw IniWriteError(target, current->error);
  if (HoldsAll(*current, changes.entries())) {
    snapshot_ = current;
    return;
  }
  std::string updated = IniWithKeys(current->content, changes.entries());
  // The next start would not read it.
  if (updated.size() > kMaxIniFileSize) throw IniWriteError(target, FileRefusal::kTooLarge);
  if ((refused = ReplaceFile(target, updated))) throw IniWriteError(target, refused);
  snapshot_ = Snapshot({}, {}, std::move(updated));
}

void RemoveAbandonedWrites(const std::filesystem::path& path) {
  std::error_code refused;
  const std::filesystem::path target = LinkTarget(path, refused);
  if (refused) return;
  const FileLock lock = FileLock::TryExisting(LockFileFor(target));
  if (lock.locked()) RemoveAbandonedTemporaries(target);
}

}  // namespace zemlan
