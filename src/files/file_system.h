// File access for the whole program: bounded reads of regular files, an
// exclusive lock between processes, atomic replacement, links and the stamps
// that tell versions of a file apart. Each reader passes its own bound. Every
// failure answers the system's reason, or one of the refusals below.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zemlan {

// Why the program itself refuses a file, beside the system's reasons.
enum class FileRefusal {
  kNotARegularFile = 1,  // a folder, a device, a FIFO or a socket: never read, written or locked
  kTooLarge,             // larger than the reader's bound: never read, never replaced
  kForeignLink,          // another user's link in a sticky folder that everyone may write: never followed
  kOtherOwner,           // another user's file, which a replacement would take from them
};
const std::error_category& FileRefusalCategory();
inline std::error_code make_error_code(FileRefusal refusal) {
  return {static_cast<int>(refusal), FileRefusalCategory()};
}

// One version of a file: any write or replacement of the file changes it.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;  // on Windows the file index
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds, or 100 ns ticks on Windows
  std::int64_t changed = 0;   // the status change time; 0 where there is none
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path as it is now, following symbolic links;
// none where it cannot be looked at. A device or a FIFO is not opened.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);

// Whether `count` more files could be opened now, within the process's limit
// of open files.
bool RoomForFiles(int count);

struct FileRead {
  bool missing = false;    // no file (also a link that points nowhere): reads as empty
  bool unchanged = false;  // the file still has the stamp the caller knew; content is empty
  std::error_code error;   // the file is there but was not read
  bool folder = false;     // refused as no regular file because it is a folder
  FileStamp stamp;
  std::string content;
};

// Reads a regular file of at most `limit` bytes, following symbolic links.
// Anything else is refused before it is opened, so that a FIFO or a device
// never blocks or feeds the program. When `known` is given and the file still
// has that stamp, nothing is read.
FileRead ReadFile(const std::filesystem::path& path, const FileStamp* known, std::uint64_t limit);

// Why a file would be refused (no regular file, or larger than `limit`),
// checked without opening it; nothing for a regular file within the bound or
// a missing one.
std::error_code Refusal(const std::filesystem::path& path, std::uint64_t limit);

// An exclusive advisory lock on a lock file, held from construction to
// destruction. The lock file is created when missing and never removed:
// removing it would let two processes lock two different files. Anything but
// a regular file in its place is refused without being opened.
class FileLock {
 public:
  // Waits for the lock; locked() is false, and error() says why, where the
  // lock file cannot be opened.
  explicit FileLock(const std::filesystem::path& lockFile);
  // Takes the lock only if the lock file exists and nobody holds it.
  static FileLock TryExisting(const std::filesystem::path& lockFile);
  FileLock(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock& operator=(FileLock&&) = delete;
  ~FileLock();

  bool locked() const { return handle_ != kNoHandle; }
  std::error_code error() const { return error_; }

 private:
  // A file descriptor, or a Windows HANDLE; both systems answer -1 for none.
  static constexpr std::intptr_t kNoHandle = -1;

  FileLock() = default;
  static void Release(std::intptr_t handle);  // closing releases the lock
  std::intptr_t handle_ = kNoHandle;
  std::error_code error_;
};

// The file a write to path goes to: where a chain of symbolic links ends, so
// that the links stay. A link is followed only where the kernel's
// protected_symlinks rule would follow it: the link is the user's, or its
// folder is no sticky folder that everyone may write (such as /tmp), or the
// folder's owner made it. The rule holds for links to folders on the way too.
// Otherwise `refused` says kForeignLink, or a loop where more than 40 links
// would be followed.
std::filesystem::path LinkTarget(const std::filesystem::path& path, std::error_code& refused);

// The temporary file that ReplaceFile writes is named after the file it
// replaces, then this, then six random letters or digits. A name too long for
// that is cut short and ends in a hash of the whole name instead, so that the
// temporary name fits wherever the file's name fits.
inline constexpr std::string_view kTemporaryInfix = ".tmp-";
inline constexpr std::size_t kTemporaryRandomLength = 6;

// Replaces the file at path, or the file its links lead to (see LinkTarget),
// by a complete new one: written to a temporary file beside it, flushed to
// disk, then renamed over it, so that no reader ever sees half a file. Only a
// regular file that the user may write is replaced, and another user's only
// by root, which leaves it theirs; it keeps its permissions. A new file gets
// the permissions that the umask leaves. Left-overs of earlier writes that
// were killed are removed first. Answers why it failed; nothing is then
// changed.
std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view content);

// Removes the temporary files that writes of this file (no link) left behind
// when their process was killed: each write holds a lock on its temporary
// file, so one that nobody holds is abandoned.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);

}  // namespace zemlan

template <>
struct std::is_error_code_enum<zemlan::FileRefusal> : std::true_type {};
