/*
 * Implements file reading, locking and replacement with POSIX calls. System calls that a signal
 * interrupts are retried in the read, write and lock loops. A lock lives as long as its
 * descriptor, and a replacement becomes visible only at the rename, after its content is complete
 * and flushed.
 */
#include "file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zemlan {
namespace {

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // One write may take only part of the data: if 4 of 10 bytes are accepted, the next pass sends
    // the other 6.
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a finished rename survive a power cut.
void SyncDirectory(const std::filesystem::path& directory) {
  // A bare file name has an empty parent path, which stands for the current directory.
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int LockWithRetry(int fd, int operation) {
  int result = 0;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::string content;
  // Read straight into a string of the file's size; it grows if the file does.
  content.resize(::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1
                                                                 : 65536);
  std::size_t size = 0;
  bool failed = false;
  for (;;) {
    // A full buffer must grow before the next read, since a read into no space returns 0 and would
    // pass for the end of the file.
    if (size == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::read(fd, content.data() + size, content.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failed = got < 0;
      break;
    }
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  content.resize(size);
  return content;
}

FileLock::FileLock(const std::filesystem::path& lockFile) {
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that someone else created read-only can still be locked.
  if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && LockWithRetry(fd, LOCK_EX) != 0) {
    ::close(fd);
    fd = -1;
  }
  handle_ = fd;
}

FileLock FileLock::TryExisting(const std::filesystem::path& lockFile) {
  FileLock lock;
  int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
  if (fd >= 0 && LockWithRetry(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    fd = -1;
  }
  lock.handle_ = fd;
  return lock;
}

// The source gives up its descriptor, or its destructor would close it and release the lock.
FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }

FileLock::~FileLock() {
  if (locked()) ::close(static_cast<int>(handle_));  // closing releases the lock
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view content) {
  std::string temporary = path.string();
  temporary.append(kTemporaryInfix).append(kTemporaryRandomLength, 'X');
  // mkostemp overwrites the X letters in place, so temporary then holds the real name for the
  // rename or unlink.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat existing {};
  // mkostemp creates the file for its owner alone, so the old file's permissions are carried over,
  // or 0644 where there was none.
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  const bool written = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // Closing stands apart from the chain above so that it also happens after a failed write.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

}  // namespace zemlan
