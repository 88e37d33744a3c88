#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/platform/AtomicWriter.h"

namespace Engine {
namespace {

Status SystemFault(int error, std::string_view what, const std::string& path) {
  return Status::FailCode(error, std::string(what) + " " + path + ": " + std::strerror(error));
}

struct StorageState {
  std::string overrideDirectory;
  std::string ensuredDirectory;  // the last directory known to exist, to skip the check
  std::string lockedDirectory;   // the directory whose lock `lockFd` holds
  int lockFd = -1;
  bool backgroundWrites = true;
  std::unique_ptr<AtomicWriter> writer;

  StorageState() = default;
  StorageState(const StorageState&) = delete;
  StorageState& operator=(const StorageState&) = delete;
  ~StorageState() {
    // What is queued is written while this run still holds the directory's lock. Closing the
    // descriptor is what lets go of it: a later run in this process must be able to take it.
    writer.reset();
    if (lockFd >= 0) ::close(lockFd);
  }
};

StorageState& Stored() { return RunContext::Current().Get<StorageState>(); }

// The process's file system, not a run's: the writer's thread calls it, and it never changes
// once the platform set it.
std::atomic<Storage::ChangeListener> changed{nullptr};

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Status WriteAll(int fd, std::string_view text, const std::string& path) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemFault(errno, "write", path);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

void Changed() {
  if (const Storage::ChangeListener listener = changed.load()) listener();
}

// A rename is only durable once the directory entry that names the new file is on disk.
Status SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return SystemFault(errno, "open directory", dir);
  Status r;
  if (::fsync(fd) != 0) r = SystemFault(errno, "fsync directory", dir);
  ::close(fd);
  return r;
}

Status ReadOpen(int fd, const std::string& path, std::size_t maxBytes, std::string& text) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return SystemFault(errno, "stat", path);
  if (!S_ISREG(st.st_mode))
    return Status::FailCode(EINVAL, "read " + path + ": not a regular file");
  const auto tooLarge = [&] {
    return Status::FailCode(EFBIG, "read " + path + ": the file is larger than the limit of " +
                                       std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<std::size_t>(st.st_size) > maxBytes) return tooLarge();
  // The size may change under us: read until the end, growing the buffer up to one byte past
  // the limit.
  text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t total = 0;
  while (total <= maxBytes) {
    if (total == text.size()) text.resize(std::min(text.size() * 2, maxBytes + 1));
    const ssize_t n = ::read(fd, text.data() + total, text.size() - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemFault(errno, "read", path);
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  if (total > maxBytes) return tooLarge();
  text.resize(total);
  return {};
}

}  // namespace

std::string Storage::PlatformDataDirectory() {
  // Relative values are invalid for this variable and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/airturn";
  return HomeDirectory() + "/.local/share/airturn";
}

std::string Storage::DataDirectory() {
  StorageState& s = Stored();
  std::string dir = s.overrideDirectory.empty() ? PlatformDataDirectory() : s.overrideDirectory;
  if (dir != s.ensuredDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Log::Error("The data directory " + dir + " cannot be created: " + ec.message());
    } else {
      s.ensuredDirectory = dir;
    }
  }
  return dir;
}

void Storage::SetDataDirectory(std::string directory) {
  Stored().overrideDirectory = std::move(directory);
}

Status Storage::LockDataDirectory() {
  StorageState& s = Stored();
  const std::string dir = DataDirectory();
  if (s.lockFd >= 0 && s.lockedDirectory == dir) return {};
  if (s.lockFd >= 0) ::close(s.lockFd);  // closing releases the lock of the directory left
  s.lockFd = -1;
  s.lockedDirectory.clear();
  const std::string path = dir + "/instance.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return SystemFault(errno, "open", path);
  if (struct stat st{}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::FailCode(EINVAL, "lock " + path + ": not a regular file");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return Status::FailCode(error, "lock " + path + ": another running game holds it");
    return SystemFault(error, "lock", path);
  }
  s.lockFd = fd;
  s.lockedDirectory = dir;
  return {};
}

Status Storage::ReadText(const std::string& path, std::size_t maxBytes, std::string& text,
                         Links links) {
  text.clear();
  // Non-blocking, so that a pipe put where a file belongs cannot stall the game.
  const int fd = ::open(
      path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0));
  if (fd < 0) return SystemFault(errno, "open", path);
  Status r = ReadOpen(fd, path, maxBytes, text);
  ::close(fd);
  if (!r) text.clear();
  return r;
}

Status Storage::WriteTextAtomic(const std::string& path, std::string_view text) {
  const std::string temp = path + ".tmp";
  // A stale temporary file goes first; the new one is made afresh and never through a link, so
  // nothing planted at that name can redirect the write outside the directory.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
    return SystemFault(errno, "remove the stale", temp);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return SystemFault(errno, "create", temp);
  Status r = WriteAll(fd, text, temp);
  if (r && ::fsync(fd) != 0) r = SystemFault(errno, "fsync", temp);
  if (::close(fd) != 0 && r) r = SystemFault(errno, "close", temp);
  if (r && ::rename(temp.c_str(), path.c_str()) != 0) r = SystemFault(errno, "rename", temp);
  if (!r) {
    ::unlink(temp.c_str());
    return r;
  }
  Changed();
  return SyncDirectory(ParentOf(path));
}

AtomicWriter& Storage::Writer() {
  StorageState& s = Stored();
  if (!s.writer)
    s.writer = std::make_unique<AtomicWriter>(s.backgroundWrites ? AtomicWriter::Mode::Background
                                                                 : AtomicWriter::Mode::Synchronous);
  return *s.writer;
}

void Storage::SetBackgroundWrites(bool background) {
  StorageState& s = Stored();
  s.backgroundWrites = background;
  const auto wanted = background ? AtomicWriter::Mode::Background : AtomicWriter::Mode::Synchronous;
  if (s.writer && s.writer->mode() != wanted) s.writer.reset();
}

Status Storage::MoveNoReplace(const std::string& from, const std::string& to) {
#if !defined(__EMSCRIPTEN__)  // the browser's file system has no renameat2: the check below serves
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    Changed();
    return {};
  }
  if (errno != EINVAL) return SystemFault(errno, "rename", from);
#endif
  // The file system cannot refuse by itself; nothing else renames in our directory.
  if (Exists(to)) return SystemFault(EEXIST, "rename", from);
  if (::rename(from.c_str(), to.c_str()) != 0) return SystemFault(errno, "rename", from);
  Changed();
  return {};
}

Status Storage::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return SystemFault(errno, "remove", path);
  Changed();
  return {};
}

void Storage::SetChangeListener(ChangeListener listener) { changed.store(listener); }

bool Storage::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace Engine
