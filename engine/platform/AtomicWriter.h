#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

/// Replaces whole files atomically (`Storage::WriteTextAtomic`), on a thread of its own so that
/// the game thread never waits for a sync, or at once where threads are not to be had. For each
/// file only the latest text is kept: a text handed over while an older one of the same file is
/// still queued replaces it, so what reaches the disk is never older than what was written
/// before. Failures are logged on the calling thread, at the next `Write` or `Flush`.
class AtomicWriter {
 public:
  enum class Mode {
    Background,   ///< a writer thread; `Write` returns at once
    Synchronous,  ///< `Write` writes before it returns
  };
  explicit AtomicWriter(Mode mode);
  /// Writes what is queued, then stops the thread.
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  Mode mode() const { return mode_; }
  /// Files replaced so far, failures included.
  uint64_t writes();
  /// Hands `text` over as the next whole content of the file at `path`.
  void Write(std::string path, std::string text);
  /// Returns once every text handed over is on disk (or has failed, logged).
  void Flush();

 private:
  void Run();
  void LogFailures();

  const Mode mode_;
  std::mutex mutex_;
  std::condition_variable work_, idle_;
  std::map<std::string, std::string> queued_;  // by path: the latest text not yet begun
  std::vector<std::string> failures_;
  uint64_t writes_ = 0;
  bool busy_ = false;  // a text is being written
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is built
};

}  // namespace Engine
