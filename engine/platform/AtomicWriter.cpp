/*
 * Passes whole-file texts from the calling thread to one writer thread through a map keyed by
 * path, guarded by a single mutex. Write fills the map, Run empties it one entry at a time, and
 * Flush waits until nothing is queued or being written. Failures travel back as strings, which the
 * caller's thread logs.
 */
#include "engine/platform/AtomicWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace Engine {

AtomicWriter::AtomicWriter(Mode mode) : mode_(mode) {
  if (mode_ == Mode::Background) thread_ = std::thread([this] { Run(); });
}

AtomicWriter::~AtomicWriter() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
  }
  LogFailures();
}

void AtomicWriter::Write(std::string path, std::string text) {
  if (mode_ == Mode::Synchronous) {
    ++writes_;
    if (const Status written = Storage::WriteTextAtomic(path, text); !written)
      Log::Error(written.error);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queued_[std::move(path)] = std::move(text);
  }
  work_.notify_one();
  LogFailures();
}

uint64_t AtomicWriter::writes() {
  std::lock_guard lock(mutex_);
  return writes_;
}

void AtomicWriter::Flush() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
  }
  LogFailures();
}

void AtomicWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // What is queued at the stop is still written: the destructor is the run's last flush.
    if (queued_.empty()) return;
    // Taking the entry out lets a newer text for the same path queue while this one is written
    // without the lock; busy_ keeps Flush waiting although the map may be empty.
    auto next = queued_.extract(queued_.begin());
    busy_ = true;
    lock.unlock();
    Status written = Storage::WriteTextAtomic(next.key(), next.mapped());
    lock.lock();
    busy_ = false;
    ++writes_;
    if (!written) failures_.push_back(std::move(written.error));
    if (queued_.empty()) idle_.notify_all();
  }
}

void AtomicWriter::LogFailures() {
  std::vector<std::string> failures;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock and logged after it, so logging does not hold up the writer.
    failures.swap(failures_);
  }
  for (const std::string& f : failures) Log::Error(f);
}

}  // namespace Engine
