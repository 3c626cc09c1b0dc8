// The parts of the file-system seam that both systems share.
#include "file_system.h"

namespace zemlan {

const std::error_category& FileRefusalCategory() {
  class Category : public std::error_category {
   public:
    const char* name() const noexcept override { return "zemlan file"; }
    std::string message(int refusal) const override {
      return static_cast<FileRefusal>(refusal) == FileRefusal::kTooLarge ? "larger than the program reads"
                                                                         : "not a regular file";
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

void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
  std::filesystem::path prefix = path.filename();
  prefix += kTemporaryInfix;
  std::error_code error;
  const std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  std::filesystem::directory_iterator entry(directory, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    // Native names: on Windows not every name has a narrow spelling.
    const std::filesystem::path name = entry->path().filename();
    std::error_code ignored;
    if (name.native().size() == prefix.native().size() + kTemporaryRandomLength &&
        name.native().starts_with(prefix.native()) && entry->is_regular_file(ignored))
      std::filesystem::remove(entry->path(), ignored);
  }
}

// The file a write goes to: where a chain of symbolic links ends, so that the
// links stay. A loop of links ends somewhere, and the write there then fails.
std::filesystem::path LinkTarget(const std::filesystem::path& path) {
  constexpr int kMostLinks = 40;  // as many as the system follows
  std::filesystem::path target = path;
  for (int link = 0; link < kMostLinks; ++link) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) break;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

}  // namespace zemlan
