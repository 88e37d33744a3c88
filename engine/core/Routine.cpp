#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame is freed with its entry.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an exception");
  }
}

namespace {

// Free coroutine frames by size class. Never destroyed: a frame may be freed by a static's
// destructor at exit, after this would have gone.
constexpr std::size_t kFrameGrain = 64, kFrameClasses = 48;  // classes up to 3 KiB
struct FrameCache {
  std::vector<void*> free[kFrameClasses];
};
FrameCache& Frames() {
  static FrameCache* cache = new FrameCache;
  return *cache;
}
std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
// The end of a run gives the idle frames back, so that a run does not keep an earlier one's.
void TrimFrames() {
  for (std::vector<void*>& list : Frames().free) {
    for (void* frame : list) ::operator delete(frame);
    list = {};
  }
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) return ::operator new(size);
  RunState::Register(&TrimFrames);
  std::vector<void*>& list = Frames().free[c];
  if (list.empty()) {
    list.reserve(16);
    const std::size_t bytes = c * kFrameGrain;
    return ::operator new(bytes);
  }
  void* frame = list.back();
  list.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  Frames().free[c].push_back(frame);
}

namespace {

Coro::suspend_always Suspend(Routine::promise_type& p, Routine::Wait wait, double until) {
  p.wait = wait;
  p.until = until;
  p.frame = Time::frameCount();
  return {};
}

}  // namespace

Coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  return Suspend(*this, Wait::NextFrame, 0);
}
Coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  return Suspend(*this, Wait::EndOfFrame, 0);
}
Coro::suspend_always Routine::promise_type::await_transform(Seconds s) {
  return Suspend(*this, Wait::Seconds, Time::time() + s.seconds);
}
Coro::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  return Suspend(*this, Wait::RealSeconds, Time::unscaledTime() + s.seconds);
}

uint64_t RoutineScheduler::Start(Component& owner, Routine routine) {
  if (routine.done()) return 0;
  RunState::Register(&Reset);
  const uint64_t id = nextId_++;
  entries_.push_back(Entry{id, owner.Handle(), std::move(routine)});
  ResumeAt(entries_.size() - 1);
  if (resuming_ == 0) Sweep();
  return id;
}

void RoutineScheduler::Stop(uint64_t id) {
  for (Entry& e : entries_)
    if (e.id == id) e.stopped = true;
  if (resuming_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (entries_.empty()) return;
  const HandleBase h = owner.Handle();
  for (Entry& e : entries_)
    if (e.owner == h) e.stopped = true;
  if (resuming_ == 0) Sweep();
}

bool RoutineScheduler::Due(const Routine::promise_type& p, bool endOfFrame) {
  switch (p.wait) {
    case Routine::Wait::EndOfFrame: return endOfFrame;
    case Routine::Wait::NextFrame: return !endOfFrame && Time::frameCount() > p.frame;
    case Routine::Wait::Seconds: return !endOfFrame && Time::time() >= p.until;
    case Routine::Wait::RealSeconds: return !endOfFrame && Time::unscaledTime() >= p.until;
    case Routine::Wait::None: return !endOfFrame;
  }
  return false;
}

void RoutineScheduler::ResumeAt(std::size_t index) {
  // The vector may grow while the routine runs (it starts others): never hold a reference across.
  auto handle = entries_[index].routine.handle_.promise().current;
  ++resuming_;
  handle.resume();
  --resuming_;
}

void RoutineScheduler::ResumeAfterUpdate() { ResumeDue(false); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeDue(true); }

void RoutineScheduler::ResumeDue(bool endOfFrame) {
  // Routines started meanwhile (past `n`) wait for their next turn.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.stopped || e.routine.done() || !Object::Resolve(e.owner)) continue;
    if (Due(e.routine.handle_.promise().current.promise(), endOfFrame)) ResumeAt(i);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(entries_, [](const Entry& e) {
    return e.stopped || e.routine.done() || !Object::Resolve(e.owner);
  });
}

std::size_t RoutineScheduler::Count() { return entries_.size(); }

void RoutineScheduler::Reset() {
  entries_.clear();
  nextId_ = 1;
}

}  // namespace Engine
