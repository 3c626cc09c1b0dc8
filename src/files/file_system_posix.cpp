#include "file_system.h"

#include "file_system_seam.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zemlan {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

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

// Makes a finished rename survive a power cut.
void SyncDirectory(const std::filesystem::path& directory) {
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

FileStamp StampOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
          static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

// Why a file of this kind and size is not read, if it is not.
std::error_code RefusalOf(const struct stat& status, std::uint64_t limit) {
  if (!S_ISREG(status.st_mode)) return FileRefusal::kNotARegularFile;
  if (static_cast<std::uint64_t>(status.st_size) > limit) return FileRefusal::kTooLarge;
  return {};
}

// Opens what is at path only when it is a regular file, and without waiting:
// the status is asked first, so that a device is never opened, and asked
// again of the open file, which may have been swapped in between.
int OpenRegular(const std::filesystem::path& path, int flags, std::error_code& error) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat status {};
  if (fd < 0) {
    error = LastError();
  } else if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = FileRefusal::kNotARegularFile;
    ::close(fd);
    fd = -1;
  }
  return fd;
}

// Refuses what is not a regular file before anything opens it; a missing
// file passes.
std::error_code RefuseOtherKinds(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return FileRefusal::kNotARegularFile;
  return {};
}

// Whether the open file is still the one of that name: a write that found it
// unlocked may have taken it for abandoned and removed it.
bool IsNamed(int fd, const std::filesystem::path& name) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// A new, empty temporary file for the file, open and locked: the lock tells
// other writes that it is not abandoned. The permissions are those that the
// umask leaves of rw-rw-rw-, as for any new file.
int CreateTemporary(const std::filesystem::path& file, std::string& temporary, std::error_code& error) {
  const std::string prefix = TemporaryPrefix(file).string();
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = prefix + RandomLetters();
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    if (LockWithRetry(fd, LOCK_EX) != 0) {
      error = LastError();
      ::unlink(temporary.c_str());
      ::close(fd);
      return -1;
    }
    if (IsNamed(fd, temporary)) return fd;
    ::close(fd);
  }
  error = LastError();
  return -1;
}

// Why the existing file is not to be replaced: the user may not write it, or
// it is another user's, whom the replacement would take it from.
std::error_code MayReplace(const std::filesystem::path& file, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return FileRefusal::kNotARegularFile;
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  if (::geteuid() != 0 && status.st_uid != ::geteuid()) return FileRefusal::kOtherOwner;
  return {};
}

}  // namespace

bool RoomForFiles(int count) {
  std::vector<int> opened;
  while (static_cast<int>(opened.size()) < count) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) break;
    opened.push_back(fd);
  }
  const bool room = static_cast<int>(opened.size()) == count;
  for (const int fd : opened) ::close(fd);
  return room;
}

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return StampOf(status);
}

FileRead ReadFile(const std::filesystem::path& path, const FileStamp* known, std::uint64_t limit) {
  FileRead read;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    read.missing = errno == ENOENT || errno == ENOTDIR;
    if (!read.missing) read.error = LastError();
    return read;
  }
  read.folder = S_ISDIR(status.st_mode);
  if ((read.error = RefusalOf(status, limit))) return read;
  const int fd = OpenRegular(path, O_RDONLY, read.error);
  if (fd < 0) return read;
  ::fstat(fd, &status);
  read.stamp = StampOf(status);
  if ((read.error = RefusalOf(status, limit)) || (read.unchanged = known != nullptr && *known == read.stamp)) {
    ::close(fd);
    return read;
  }
  // One byte more than the bound tells a file that grew past it meanwhile.
  read.content.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == read.content.size()) read.content.resize(std::min<std::size_t>(size * 2, limit + 1));
    const ssize_t got = ::read(fd, read.content.data() + size, read.content.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) read.error = LastError();
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
    if (size > limit) {
      read.error = FileRefusal::kTooLarge;
      break;
    }
  }
  ::close(fd);
  read.content.resize(read.error ? 0 : size);
  return read;
}

FileLock::FileLock(const std::filesystem::path& lockFile) {
  int fd = -1;
  if (!(error_ = RefuseOtherKinds(lockFile))) {
    fd = OpenRegular(lockFile, O_RDWR | O_CREAT, error_);
    // A lock file that someone else created read-only can still be locked.
    if (fd < 0 && error_ != FileRefusal::kNotARegularFile) {
      const std::error_code creating = error_;
      error_.clear();
      fd = OpenRegular(lockFile, O_RDONLY, error_);
      if (fd < 0 && error_ != FileRefusal::kNotARegularFile) error_ = creating;
    }
  }
  if (fd >= 0 && LockWithRetry(fd, LOCK_EX) != 0) {
    error_ = LastError();
    ::close(fd);
    fd = -1;
  }
  handle_ = fd;
}

FileLock FileLock::TryExisting(const std::filesystem::path& lockFile) {
  FileLock lock;
  int fd = -1;
  if (!(lock.error_ = RefuseOtherKinds(lockFile))) fd = OpenRegular(lockFile, O_RDONLY, lock.error_);
  if (fd >= 0 && LockWithRetry(fd, LOCK_EX | LOCK_NB) != 0) {
    lock.error_ = LastError();
    ::close(fd);
    fd = -1;
  }
  lock.handle_ = fd;
  return lock;
}

void FileLock::Release(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

std::error_code FollowRefusal(const std::filesystem::path& link) {
  struct stat linkStatus {};
  struct stat folder {};
  const std::filesystem::path parent = link.parent_path().empty() ? "." : link.parent_path();
  if (::lstat(link.c_str(), &linkStatus) != 0 || linkStatus.st_uid == ::geteuid() ||
      ::stat(parent.c_str(), &folder) != 0)
    return {};
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  if (shared && folder.st_uid != linkStatus.st_uid) return FileRefusal::kForeignLink;
  return {};
}

void RemoveIfAbandoned(const std::filesystem::path& temporary) {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat open {};
  if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && LockWithRetry(fd, LOCK_EX | LOCK_NB) == 0 &&
      IsNamed(fd, temporary))
    ::unlink(temporary.c_str());
  ::close(fd);
}

std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view content) {
  std::error_code error;
  const std::filesystem::path target = LinkTarget(path, error);
  if (error) return error;
  struct stat existing {};
  const bool exists = ::lstat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return LastError();
  if (exists && (error = MayReplace(target, existing))) return error;
  RemoveAbandonedTemporaries(target);
  std::string temporary;
  const int fd = CreateTemporary(target, temporary, error);
  if (fd < 0) return error;
  // Only root may give a file to someone else: root's save of another user's
  // file leaves it that user's.
  const bool owned = !exists || ::geteuid() != 0 || ::fchown(fd, existing.st_uid, existing.st_gid) == 0;
  if (!owned || !WriteAll(fd, content) || (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) || ::fsync(fd) != 0 ||
      ::rename(temporary.c_str(), target.c_str()) != 0)
    error = LastError();
  if (error) ::unlink(temporary.c_str());
  // Closing releases the temporary file's lock, only once it has its name.
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error) SyncDirectory(target.parent_path());
  return error;
}

}  // namespace zemlan
