#include "engine/core/RunContext.h"

#include <atomic>

namespace Engine {

RunContext::Scope::~Scope() {
  Scope** link = &top_;
  while (*link != this) link = &(*link)->below_;
  *link = below_;
}

RunContext::RunContext() = default;

RunContext::~RunContext() { Clear(); }

RunContext& RunContext::Process() {
  // Cleared at exit, as the holders' own statics were, but never freed: a static destroyed later
  // may still log or free a routine.
  static RunContext* process = new RunContext;
  static const struct ClearAtExit {
    ~ClearAtExit() { process->Clear(); }
  } clearAtExit;
  return *process;
}

std::size_t RunContext::NextSlotId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void RunContext::Keep(std::size_t id, std::unique_ptr<Slot> slot, void* value) {
  if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
  slots_[id] = value;
  order_.push_back(id);
  owned_.push_back(std::move(slot));
}

void RunContext::Clear() {
  const Scope scope(*this);
  // One at a time from the back: a destructor may ask for a slot, which is then made anew at the
  // back and destroyed next.
  while (!owned_.empty()) {
    const std::size_t id = order_.back();
    std::unique_ptr<Slot> last = std::move(owned_.back());
    owned_.pop_back();
    order_.pop_back();
    last.reset();
    slots_[id] = nullptr;
  }
}

}  // namespace Engine
