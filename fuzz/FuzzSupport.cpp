/*
 * Gives a fuzz target a scratch folder for its process and a way to fill it. Setup has to run
 * first: it stores the path in a function-local static, which Folder hands out and the exit
 * handler deletes. Until then the path is empty.
 */
#include "fuzz/FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace Airturn::Fuzz {
namespace {

class DiscardSink final : public Engine::LogSink {
 public:
  void Write(const Engine::LogEntry&) override {}
};

std::filesystem::path& FolderPath() {
  static std::filesystem::path folder;
  return folder;
}

// Takes the error code overload, so a failed removal at exit does not throw.
void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(FolderPath(), ec);
}

}  // namespace

const std::filesystem::path& Setup(std::string_view target) {
  namespace fs = std::filesystem;
  Engine::Log::AddSink(std::make_unique<DiscardSink>());
  // A disk makes each rewrite of a file cost milliseconds.
  const fs::path base =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  FolderPath() = base / ("airturn-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
  fs::create_directories(FolderPath());
  // Registered after FolderPath has built its static, so the handler runs before that path is
  // destroyed.
  std::atexit(RemoveFolder);
  return FolderPath();
}

const std::filesystem::path& Folder() { return FolderPath(); }

void Put(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  // A write may take fewer bytes than asked: if 4 of 10 go out, the next pass sends the other 6.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) std::abort();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace Airturn::Fuzz
