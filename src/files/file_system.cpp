// The parts of the file-system seam that both systems share.
#include "file_system.h"

#include "file_system_seam.h"

#include <random>

namespace zemlan {
namespace {

// The longest name of a file in a folder: bytes on Linux, UTF-16 units on
// Windows.
constexpr std::size_t kLongestName = 255;

// Whether a name cut before this unit would split a character.
template <typename Unit>
bool ContinuesACharacter(Unit unit) {
  if constexpr (sizeof(Unit) == 1) {
    return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
  } else {
    return unit >= 0xDC00 && unit <= 0xDFFF;  // the second half of a surrogate pair
  }
}

// FNV-1a over a name's units, in 16 hexadecimal digits.
std::filesystem::path::string_type HashOf(const std::filesystem::path::string_type& name) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const auto unit : name) hash = (hash ^ static_cast<std::uint64_t>(unit)) * 0x100000001B3u;
  std::filesystem::path::string_type digits;
  for (int shift = 60; shift >= 0; shift -= 4)
    digits += static_cast<std::filesystem::path::value_type>("0123456789abcdef"[(hash >> shift) & 0xF]);
  return digits;
}

constexpr int kMostLinks = 40;  // as many as the system follows

// Takes one step along the link at `link` into `next`, or answers why not.
std::error_code Follow(const std::filesystem::path& link, int& linksLeft, std::filesystem::path& next) {
  if (linksLeft-- == 0) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
  if (const std::error_code refused = FollowRefusal(link)) return refused;
  std::error_code error;
  const std::filesystem::path to = std::filesystem::read_symlink(link, error);
  if (!error) next = to.is_absolute() ? to : link.parent_path() / to;
  return {};
}

// Why a link among the folders of this path, or among those its links lead
// through, is not to be followed.
std::error_code RefuseLinksOnTheWay(const std::filesystem::path& folder, int& linksLeft) {
  std::filesystem::path walked;
  for (const std::filesystem::path& part : folder) {
    walked /= part;
    std::error_code error;
    if (!std::filesystem::is_symlink(walked, error)) continue;
    std::filesystem::path next = walked;
    if (const std::error_code refused = Follow(walked, linksLeft, next)) return refused;
    if (const std::error_code refused = RefuseLinksOnTheWay(next, linksLeft)) return refused;
  }
  return {};
}

}  // namespace

const std::error_category& FileRefusalCategory() {
  class Category : public std::error_category {
   public:
    const char* name() const noexcept override { return "zemlan file"; }
    std::string message(int refusal) const override {
      switch (static_cast<FileRefusal>(refusal)) {
        case FileRefusal::kNotARegularFile:
          return "not a regular file";
        case FileRefusal::kTooLarge:
          return "larger than the program reads";
        case FileRefusal::kForeignLink:
          return "another user's link in a shared sticky folder";
        case FileRefusal::kOtherOwner:
          return "another user's file";
      }
      return "refused";
    }
  };
  static const Category category;
  return category;
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_), error_(other.error_) {
  other.handle_ = kNoHandle;
}

FileLock::~FileLock() {
  if (locked()) Release(handle_);
}

std::error_code Refusal(const std::filesystem::path& path, std::uint64_t limit) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return FileRefusal::kNotARegularFile;
  if (std::filesystem::file_size(path, error) > limit && !error) return FileRefusal::kTooLarge;
  return {};
}

std::filesystem::path TemporaryPrefix(const std::filesystem::path& file) {
  using Name = std::filesystem::path::string_type;
  Name name = file.filename().native();
  constexpr std::size_t kRoom = kLongestName - kTemporaryInfix.size() - kTemporaryRandomLength;
  if (name.size() > kRoom) {
    const Name hash = HashOf(name);
    std::size_t cut = kRoom - hash.size() - 1;
    while (cut > 0 && ContinuesACharacter(name[cut])) --cut;
    name = name.substr(0, cut) + static_cast<Name::value_type>('~') + hash;
  }
  name.append(kTemporaryInfix.begin(), kTemporaryInfix.end());
  return file.parent_path() / name;
}

std::string RandomLetters() {
  constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device()()};
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) letters += kCharacters[pick(random)];
  return letters;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path prefix = TemporaryPrefix(path).filename();
  std::error_code error;
  const std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  std::filesystem::directory_iterator entry(directory, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    // Native names: on Windows not every name has a narrow spelling.
    const std::filesystem::path name = entry->path().filename();
    if (name.native().size() == prefix.native().size() + kTemporaryRandomLength &&
        name.native().starts_with(prefix.native()))
      RemoveIfAbandoned(entry->path());
  }
}

std::filesystem::path LinkTarget(const std::filesystem::path& path, std::error_code& refused) {
  int linksLeft = kMostLinks;
  std::filesystem::path target = path;
  for (;;) {
    // The system follows the links in the folders on the way itself: the
    // rule is applied to them first.
    if ((refused = RefuseLinksOnTheWay(target.parent_path(), linksLeft))) return target;
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) return target;
    if ((refused = Follow(target, linksLeft, target))) return target;
  }
}

}  // namespace zemlan
