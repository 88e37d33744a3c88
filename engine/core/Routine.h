#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/StdCompat.h"
#include "engine/reflect/Handle.h"

namespace Engine {

class Component;

/// Waits of a timed routine: `co_await NextFrame{}`, `co_await EndOfFrame{}`,
/// `co_await Seconds{0.5f}` (scaled time), `co_await RealSeconds{0.5f}` (unscaled time).
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  float seconds;
};
struct RealSeconds {
  float seconds;
};

/// A timed routine: a coroutine returning `Routine`. It runs on a component from
/// `Component::StartRoutine` until it returns; another routine can be awaited inside one
/// (`co_await Child()`), which runs it to its end first. Owns its coroutine frame.
class Routine {
 public:
  enum class Wait : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;                             // time to wake for Seconds / RealSeconds
    uint64_t frame = 0;                           // frame of suspension for NextFrame
    promise_type* top = this;                     // outermost routine of a nested chain
    Coro::coroutine_handle<promise_type> current;  // innermost waiting frame (valid on top)
    Coro::coroutine_handle<promise_type> parent;

    Routine get_return_object() {
      auto h = Coro::coroutine_handle<promise_type>::from_promise(*this);
      current = h;
      return Routine(h);
    }
    /// Frames are recycled by size, so a warm game starts routines without the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Coro::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<promise_type> h) noexcept {
          promise_type& p = h.promise();
          if (!p.parent) return Coro::noop_coroutine();
          p.top->current = p.parent;
          return p.parent;
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() {}
    void unhandled_exception();

    Coro::suspend_always await_transform(NextFrame);
    Coro::suspend_always await_transform(EndOfFrame);
    Coro::suspend_always await_transform(Seconds s);
    Coro::suspend_always await_transform(RealSeconds s);
    auto await_transform(Routine&& child) {
      struct Nested {
        Routine child;
        bool await_ready() { return !child.handle_ || child.handle_.done(); }
        Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<promise_type> parent) {
          promise_type& c = child.handle_.promise();
          c.parent = parent;
          c.top = parent.promise().top;
          c.top->current = child.handle_;
          return child.handle_;
        }
        void await_resume() {}
      };
      return Nested{std::move(child)};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Coro::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Coro::coroutine_handle<promise_type> handle_;
};

/// Keeps the routines that are waiting, and wakes them at their moments of the frame.
class RoutineScheduler {
 public:
  /// Runs `routine` on `owner` up to its first wait; returns its handle (0 when it already ended).
  static uint64_t Start(Component& owner, Routine routine);
  static void Stop(uint64_t id);
  static void StopAll(const Component& owner);
  /// Wakes routines waiting for the next frame or for elapsed (scaled or real) seconds.
  static void ResumeAfterUpdate();
  /// Wakes routines waiting for the end of the frame.
  static void ResumeEndOfFrame();
  /// Number of routines waiting (for tests).
  static std::size_t Count();
  /// Drops every waiting routine without resuming it (the end of a run).
  static void Reset();

 private:
  struct Entry {
    uint64_t id;
    HandleBase owner;
    Routine routine;
    bool stopped = false;
  };
  static void ResumeAt(std::size_t index);
  /// Resumes the routines due at this point of the frame, then drops the finished ones.
  static void ResumeDue(bool endOfFrame);
  static void Sweep();
  static bool Due(const Routine::promise_type& p, bool endOfFrame);

  // The run's routines, a slot of its context.
  struct State {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    int resuming = 0;
    ~State();  // the run's end also gives back the idle coroutine frames
  };
  static State& Scheduled();
};

}  // namespace Engine
