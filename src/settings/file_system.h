// What the INI file needs of the file system, and nothing more: whole-file
// reads, an exclusive lock between processes, and atomic replacement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zemlan {

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// An exclusive advisory lock on a lock file, held from construction to
// destruction. The lock file is created when missing and never removed:
// removing it would let two processes lock two different files.
class FileLock {
 public:
  // Waits for the lock; locked() is false where the lock file cannot be opened.
  explicit FileLock(const std::filesystem::path& lockFile);
  // Takes the lock only if the lock file exists and nobody holds it.
  static FileLock TryExisting(const std::filesystem::path& lockFile);
  FileLock(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock& operator=(FileLock&&) = delete;
  ~FileLock();

  bool locked() const { return handle_ != kNoHandle; }

 private:
  // A file descriptor, or a Windows HANDLE; both systems answer -1 for none.
  static constexpr std::intptr_t kNoHandle = -1;

  FileLock() = default;
  std::intptr_t handle_ = kNoHandle;
};

// The temporary file that ReplaceFile writes is named after the file it
// replaces, then this, then six random letters or digits.
inline constexpr std::string_view kTemporaryInfix = ".tmp-";
inline constexpr std::size_t kTemporaryRandomLength = 6;

// Replaces the file by a complete new one: written to a temporary file beside
// it, flushed to disk, then renamed over it, so that no reader ever sees half
// a file. False when any step fails (on Windows also for a read-only file);
// the file is then as it was.
bool ReplaceFile(const std::filesystem::path& path, std::string_view content);

// Removes the temporary files that ReplaceFile left behind for this path when
// its process was killed. Call it only while holding the file's lock: every
// replacement holds it, so no live process owns one of them then.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);

}  // namespace zemlan
