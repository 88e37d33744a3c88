#pragma once
#include <functional>
#include <vector>

#include "engine/core/Loop.h"

union SDL_Event;

namespace Engine {

/// Drains SDL's event queue once per frame, at the start. Application events become the loop's
/// notifications: focus lost or gained → the focus hook; minimised, hidden or sent to the
/// background → the pause hook with true, restored, shown or back in front → with false (each
/// only on a change); closing → `Loop::Quit`. Every event then goes to the listeners (input).
class SdlEventPump final : public LoopSystem {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  /// Starts SDL's event subsystem for as long as the pump lives.
  explicit SdlEventPump(Loop& loop);
  ~SdlEventPump() override;
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  /// `listener` receives every event, after the pump has handled it, in the order added.
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void BeginFrame() override;

 private:
  void Handle(const SDL_Event& e);
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  Loop& loop_;
  std::vector<Listener> listeners_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace Engine
