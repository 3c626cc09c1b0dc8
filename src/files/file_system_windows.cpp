// The file-system seam on Windows: wide-character paths throughout, so that
// a user folder named in any script works.
#include "file_system.h"

#include "file_system_seam.h"

#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::numeric_limits<>::max, not the macros
#endif
#include <windows.h>
#undef ReplaceFile  // the seam's own, not Windows' ReplaceFileW

#include <algorithm>
#include <limits>

namespace zemlan {
namespace {

// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // False when the system reports that closing failed.
  bool Close() {
    const bool closed = !valid() || CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Other processes may read, write and rename the file while it is open, as
// they may on POSIX systems.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

HANDLE Open(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  return CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Refuses what is not a regular file (a folder, a device such as NUL or
// COM1, a pipe) before anything opens it; a missing file passes.
std::error_code RefuseOtherKinds(const std::filesystem::path& path) {
  std::error_code ignored;
  const auto status = std::filesystem::status(path, ignored);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return FileRefusal::kNotARegularFile;
  return {};
}

// An open file that is a file on a disk, or else nothing; the error says why.
HANDLE OpenRegular(const std::filesystem::path& path, DWORD access, DWORD disposition, std::error_code& error) {
  if ((error = RefuseOtherKinds(path))) return INVALID_HANDLE_VALUE;
  HANDLE file = Open(path, access, disposition);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastError();
  } else if (GetFileType(file) != FILE_TYPE_DISK) {
    error = FileRefusal::kNotARegularFile;
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
  return file;
}

std::uint64_t Join(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

FileStamp StampOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
          Join(info.nFileSizeHigh, info.nFileSizeLow),
          static_cast<std::int64_t>(Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)), 0};
}

// ReadFile and WriteFile count bytes in a DWORD: larger data goes in parts.
DWORD Chunk(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

bool WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    DWORD written = 0;
    if (WriteFile(file, data.data(), Chunk(data.size()), &written, nullptr) == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

// A new file beside the one it will replace, under a name that no other
// file has; invalid when none can be created. It stays open while it is
// written, which tells other writes that it is not abandoned.
HANDLE CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  const std::filesystem::path prefix = TemporaryPrefix(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = prefix;
    temporary += RandomLetters();
    const HANDLE file = Open(temporary, GENERIC_WRITE, CREATE_NEW);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Moves the finished temporary file over the file, write-through: the rename
// is on the disk when the call returns. Windows refuses to replace a file that
// another program holds open, even to read it (a copy of this program opening
// it without the lock, a virus scanner), so a refusal is tried again for a
// while; such a reader holds it for a moment only.
bool MoveOver(const std::filesystem::path& temporary, const std::filesystem::path& path) {
  constexpr int kRetries = 200;  // 10 ms apart: two seconds
  for (int retry = 0;; ++retry) {
    if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
      return true;
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || retry == kRetries) return false;
    Sleep(10);
  }
}

// Locks the whole of a lock file, which holds no data: the lock is all it is for.
bool LockWhole(HANDLE file, DWORD flags) {
  OVERLAPPED fromStart{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, MAXDWORD, MAXDWORD, &fromStart) != 0;
}

std::intptr_t Locked(HANDLE file, DWORD flags, std::error_code& error) {
  if (file != INVALID_HANDLE_VALUE && !LockWhole(file, flags)) {
    error = LastError();
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
  return reinterpret_cast<std::intptr_t>(file);
}

}  // namespace

// Windows has no small limit of open files.
bool RoomForFiles(int) { return true; }

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
  if (RefuseOtherKinds(path)) return std::nullopt;
  Handle file(Open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || GetFileInformationByHandle(file.get(), &info) == 0) return std::nullopt;
  return StampOf(info);
}

FileRead ReadFile(const std::filesystem::path& path, const FileStamp* known, std::uint64_t limit) {
  FileRead read;
  Handle file(OpenRegular(path, GENERIC_READ, OPEN_EXISTING, read.error));
  if (!file.valid()) {
    read.missing = read.error == std::error_code(ERROR_FILE_NOT_FOUND, std::system_category()) ||
                   read.error == std::error_code(ERROR_PATH_NOT_FOUND, std::system_category());
    if (read.missing) read.error.clear();
    std::error_code ignored;
    read.folder = std::filesystem::is_directory(path, ignored);
    return read;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file.get(), &info) == 0) {
    read.error = LastError();
    return read;
  }
  read.stamp = StampOf(info);
  if (read.stamp.size > limit) {
    read.error = FileRefusal::kTooLarge;
    return read;
  }
  if ((read.unchanged = known != nullptr && *known == read.stamp)) return read;
  // One byte more than the bound tells a file that grew past it meanwhile.
  read.content.resize(static_cast<std::size_t>(read.stamp.size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == read.content.size()) read.content.resize(std::min<std::size_t>(used * 2, limit + 1));
    DWORD got = 0;
    if (::ReadFile(file.get(), read.content.data() + used, Chunk(read.content.size() - used), &got, nullptr) == 0) {
      read.error = LastError();
      break;
    }
    if (got == 0) break;
    used += got;
    if (used > limit) {
      read.error = FileRefusal::kTooLarge;
      break;
    }
  }
  read.content.resize(read.error ? 0 : used);
  return read;
}

FileLock::FileLock(const std::filesystem::path& lockFile) {
  HANDLE file = OpenRegular(lockFile, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, error_);
  // A lock file that someone else made read-only can still be locked.
  if (file == INVALID_HANDLE_VALUE && error_ != FileRefusal::kNotARegularFile) {
    const std::error_code creating = error_;
    file = OpenRegular(lockFile, GENERIC_READ, OPEN_EXISTING, error_);
    if (file == INVALID_HANDLE_VALUE && error_ != FileRefusal::kNotARegularFile) error_ = creating;
  }
  handle_ = Locked(file, 0, error_);
}

FileLock FileLock::TryExisting(const std::filesystem::path& lockFile) {
  FileLock lock;
  lock.handle_ =
      Locked(OpenRegular(lockFile, GENERIC_READ, OPEN_EXISTING, lock.error_), LOCKFILE_FAIL_IMMEDIATELY, lock.error_);
  return lock;
}

void FileLock::Release(std::intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

std::error_code FollowRefusal(const std::filesystem::path&) { return {}; }

void RemoveIfAbandoned(const std::filesystem::path& temporary) {
  // Opened by nobody else, it goes when this handle closes.
  const HANDLE file = CreateFileW(temporary.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view content) {
  std::error_code error;
  const std::filesystem::path target = LinkTarget(path, error);
  if (error) return error;
  if (const std::error_code refused = RefuseOtherKinds(target)) return refused;
  // Windows refuses to move a file over a read-only one, but Wine moves it:
  // asking first refuses it on both.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return std::make_error_code(std::errc::permission_denied);
  RemoveAbandonedTemporaries(target);
  std::filesystem::path temporary;
  Handle file(CreateTemporary(target, temporary));
  if (!file.valid()) return LastError();
  if (!WriteAll(file.get(), content) || FlushFileBuffers(file.get()) == 0) error = LastError();
  if (!file.Close() && !error) error = LastError();
  if (!error && !MoveOver(temporary, target)) error = LastError();
  if (error) DeleteFileW(temporary.c_str());
  return error;
}

}  // namespace zemlan
