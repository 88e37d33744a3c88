#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {
namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "unknown";
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& path, std::size_t rotateBytes)
    : path_(path.string()), rotateBytes_(rotateBytes) {
  Open();
  if (fd_ >= 0) CutTornTail();
}

void JsonLinesAnalytics::Open() {
  // Non-blocking: a pipe planted at the name would otherwise stall start-up until a reader came.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
               0644);
  int error = errno;
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
    error = EINVAL;
  }
  if (fd_ >= 0) return;
  const std::string why = error == EINVAL ? "not a regular file" : std::strerror(error);
  Log::Error("Analytics: cannot open " + std::filesystem::path(path_).filename().string() + ": " +
             why + "; events are dropped");
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void JsonLinesAnalytics::CutTornTail() {
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size <= 0) return;
  // Read back from the end to the last newline; what follows it is a line a power cut tore.
  char buffer[4096];
  const int rfd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (rfd < 0) return;
  off_t keep = 0;
  for (off_t end = size; end > 0 && keep == 0;) {
    const off_t start =
        end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
    const ssize_t n = ::pread(rfd, buffer, static_cast<size_t>(end - start), start);
    if (n <= 0) break;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (buffer[i] == '\n') {
        keep = start + i + 1;
        break;
      }
    end = start;
  }
  ::close(rfd);
  if (keep == size) return;
  Log::Warning("Analytics: cut an unfinished last line off " +
               std::filesystem::path(path_).filename().string());
  if (::ftruncate(fd_, keep) != 0)
    Log::Error(std::string("Analytics: cannot cut it: ") + std::strerror(errno));
}

// Between two whole lines, so both files keep only whole lines.
void JsonLinesAnalytics::RotateBefore(std::size_t lineBytes) {
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size <= 0 || static_cast<std::size_t>(size) + lineBytes <= rotateBytes_) return;
  const std::string older = path_ + kOlderSuffix;
  if (::rename(path_.c_str(), older.c_str()) != 0) {
    // Appending on beats losing events; the next line tries again.
    Log::Warning(std::string("Analytics: cannot move the full file aside: ") +
                 std::strerror(errno));
    return;
  }
  ::close(fd_);
  Open();
}

void JsonLinesAnalytics::Append(const std::string& line) {
  if (fd_ < 0) return;
  RotateBefore(line.size());
  if (fd_ < 0) return;
  const off_t before = ::lseek(fd_, 0, SEEK_END);
  ssize_t n;
  do {
    n = ::write(fd_, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(line.size())) return;
  // A short or failed write (a full disk): take the partial line back so the file stays whole.
  const int error = n < 0 ? errno : ENOSPC;
  if (n > 0 && before >= 0 && ::ftruncate(fd_, before) != 0) {
    Log::Error(std::string("Analytics: cannot remove a partial line: ") + std::strerror(errno));
  }
  if (!writeFailed_)
    Log::Error(std::string("Analytics: an event was not written: ") + std::strerror(error));
  writeFailed_ = true;
}

void JsonLinesAnalytics::SetBuildTag(std::string_view tag) { buildTag_ = tag; }

void JsonLinesAnalytics::Progression(ProgressionStatus status, std::string_view name,
                                     std::optional<int32_t> score) {
  // The ordered variant writes the keys in the order they are added here; the plain json type
  // would sort them.
  nlohmann::ordered_json event;
  event["time"] = NowMs();
  event["status"] = StatusName(status);
  event["progression"] = std::string(name);
  // Without a score the key is left out, not written as null.
  if (score) event["score"] = *score;
  event["build"] = buildTag_;
  // The escaping of dump keeps any name on one line; bad UTF-8 becomes U+FFFD instead of throwing.
  Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void JsonLinesAnalytics::StartSocialSdk() {
  Log::Info("Social SDK: no social platform on this device; started without callbacks");
}

}  // namespace Engine
