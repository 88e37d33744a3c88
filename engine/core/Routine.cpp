/*
 * Keeps running coroutines in one list per run context and resumes each when its wait is over.
 * Awaiting a wait type stamps the condition into the promise of the coroutine that suspends; the
 * scheduler reads it through `current` on the outermost promise, which nested routines point at
 * the innermost frame. Entries that are stopped, finished or without an owner are erased by Sweep,
 * which Start, Stop and StopAll put off while a routine is running.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Time.h"

namespace Engine {

// Nothing is rethrown, so when a nested routine throws, its parent resumes as if the child had
// returned normally.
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
// Rounds up to whole grains: 200 bytes give (200 + 63) / 64 = class 4, a 256-byte block. From 3009
// bytes on the class is 48, which bypasses the cache.
std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
// The end of a run gives the idle frames back, so that a run does not keep an earlier one's.
void TrimFrames() {
  for (std::vector<void*>& list : Frames().free) {
    for (void* frame : list) ::operator delete(frame);
    // Emptied so that no freed pointer can be handed out again by operator new.
    list = {};
  }
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) return ::operator new(size);
  std::vector<void*>& list = Frames().free[c];
  if (list.empty()) {
    list.reserve(16);
    // Allocates the full class size, not `size`, because the block may later serve any frame of
    // the same class.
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
  // Due compares this with the current frame: a NextFrame wait begun in Update of frame 10 is
  // passed over after that Update and wakes in frame 11.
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
  // At time 2.0, Seconds{0.5f} wakes at the first turn with time 2.5 or later. No frame is
  // compared, so a zero wait begun in Update can end in the same frame.
  return Suspend(*this, Wait::Seconds, Time::time() + s.seconds);
}
Coro::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  return Suspend(*this, Wait::RealSeconds, Time::unscaledTime() + s.seconds);
}

RoutineScheduler::State::~State() {
  // Must come before the trim: destroying the entries puts their frames into the cache, where they
  // would otherwise stay.
  entries.clear();
  TrimFrames();
}

RoutineScheduler::State& RoutineScheduler::Scheduled() {
  return RunContext::Current().Get<State>();
}

uint64_t RoutineScheduler::Start(Component& owner, Routine routine) {
  if (routine.done()) return 0;
  State& s = Scheduled();
  const uint64_t id = s.nextId++;
  // Listed before its first run, so that a StopAll made by the routine itself finds it.
  s.entries.push_back(Entry{id, owner.Handle(), std::move(routine)});
  ResumeAt(s.entries.size() - 1);
  if (s.resuming == 0) Sweep();
  return id;
}

void RoutineScheduler::Stop(uint64_t id) {
  State& s = Scheduled();
  for (Entry& e : s.entries)
    if (e.id == id) e.stopped = true;
  // Erasing now could destroy the frame of the routine that is calling; the mark is enough, and a
  // later sweep removes the entry.
  if (s.resuming == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  State& s = Scheduled();
  if (s.entries.empty()) return;
  const HandleBase h = owner.Handle();
  for (Entry& e : s.entries)
    if (e.owner == h) e.stopped = true;
  if (s.resuming == 0) Sweep();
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
  State& s = Scheduled();
  auto handle = s.entries[index].routine.handle_.promise().current;
  // A count rather than a flag, since a running routine may start another and come back here while
  // still under way.
  ++s.resuming;
  handle.resume();
  --s.resuming;
}

void RoutineScheduler::ResumeAfterUpdate() { ResumeDue(false); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeDue(true); }

void RoutineScheduler::ResumeDue(bool endOfFrame) {
  // Routines started meanwhile (past `n`) wait for their next turn.
  std::vector<Entry>& entries = Scheduled().entries;
  // Entries are only appended while a routine runs, as sweeps are held back, so indices below `n`
  // keep naming the same routines.
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries[i];
    if (e.stopped || e.routine.done() || !Object::Resolve(e.owner)) continue;
    if (Due(e.routine.handle_.promise().current.promise(), endOfFrame)) ResumeAt(i);
  }
  Sweep();
}

// Erasing an entry destroys its coroutine frame, and the remaining ones keep their starting order.
void RoutineScheduler::Sweep() {
  std::erase_if(Scheduled().entries, [](const Entry& e) {
    return e.stopped || e.routine.done() || !Object::Resolve(e.owner);
  });
}

std::size_t RoutineScheduler::Count() { return Scheduled().entries.size(); }

void RoutineScheduler::Reset() {
  State& s = Scheduled();
  s.entries.clear();
  // Numbering starts over, so an id kept from before the reset may name a newer routine.
  s.nextId = 1;
}

}  // namespace Engine
