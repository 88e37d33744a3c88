#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

/// What the engine keeps for one run outside the loop's own members, one typed slot per holder:
/// time, routines, the current loop and scene, the random source, the log's level, the asset
/// database, storage, preferences, the device, physics settings, layers and the current world,
/// the screen size, the input state, single instances and the pools' pending calls. A slot is
/// made at its defaults the first time it is asked for and destroyed, newest first, with its
/// context, or when the outermost loop built in the context ends (`Clear`).
/// A host owns one per run and keeps it current while the host lives; a loop makes current the
/// context it was built in for each of its frames and notifications, so two runs alive at once
/// can be stepped in turn. Code outside both uses the process's own context, so a test that
/// builds a loop by hand works as before.
/// Two contexts share only what is the process's on purpose: the type registry (types are code),
/// the log sinks, the object table (handles are process-unique, so a run cannot reach another's
/// objects unless handed one) and the structure counter, which only tells a loop to look again.
class RunContext {
 public:
  RunContext();
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  /// The context of this thread's newest scope, or the process's own when there is none.
  static RunContext& Current() { return top_ ? *top_->context_ : Process(); }

  /// This context's `T`, made with `T{}` on first use; it lives until the context is cleared.
  template <class T>
  T& Get() {
    const std::size_t id = SlotId<T>();
    if (id < slots_.size() && slots_[id]) return *static_cast<T*>(slots_[id]);
    return Make<T>(id);
  }
  /// Destroys every slot, newest first, with this context current. A slot asked for by another's
  /// destructor starts again at its defaults and goes too.
  void Clear();

  /// Makes `context` current on this thread while the scope is the newest one alive. Scopes may
  /// end in any order (two hosts need not go in the reverse of their making): one that ends under
  /// a newer one only leaves the chain.
  class Scope {
   public:
    explicit Scope(RunContext& context) : context_(&context), below_(top_) { top_ = this; }
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class RunContext;
    RunContext* context_;
    Scope* below_;
  };

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    T value{};
  };

  static RunContext& Process();
  static std::size_t NextSlotId();
  template <class T>
  static std::size_t SlotId() {
    static const std::size_t id = NextSlotId();
    return id;
  }
  template <class T>
  T& Make(std::size_t id) {
    auto holder = std::make_unique<Holder<T>>();
    T& value = holder->value;
    Keep(id, std::move(holder), &value);
    return value;
  }
  void Keep(std::size_t id, std::unique_ptr<Slot> slot, void* value);

  std::vector<void*> slots_;                  // by slot id; null where not made yet
  std::vector<std::size_t> order_;            // ids in the order they were made
  std::vector<std::unique_ptr<Slot>> owned_;  // parallel to order_
  static inline thread_local constinit Scope* top_ = nullptr;
};

}  // namespace Engine
