// What the INI file needs of the file system, and nothing more: whole-file
// reads, an exclusive lock between processes, and atomic replacement.
#pragma once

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

  bool locked() const { return fd_ >= 0; }

 private:
  FileLock() = default;
  int fd_ = -1;
};

// Replaces the file by a complete new one: written to a temporary file beside
// it, flushed to disk, then renamed over it, so that no reader ever sees half
// a file. False when any step fails; the file is then as it was.
bool ReplaceFile(const std::filesystem::path& path, std::string_view content);

// Removes the temporary files that ReplaceFile left behind for this path when
// its process was killed. Call it only while holding the file's lock: every
// replacement holds it, so no live process owns one of them then.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);

}  // namespace zemlan
