/*
 * Empties SDL's queue at the start of a frame and turns application and window events into calls
 * on the loop. The pump acts on an event before its listeners see it, so they run with the pause,
 * focus or quit already passed on.
 */
#include "engine/host/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Engine {

SdlEventPump::SdlEventPump(Loop& loop) : loop_(loop) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    Log::Error(std::string("cannot start SDL events: ") + SDL_GetError());
}

SdlEventPump::~SdlEventPump() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

void SdlEventPump::BeginFrame() {
  SDL_Event e;
  // A quit does not cut the draining short: events queued behind it are still handled and passed
  // on.
  while (SDL_PollEvent(&e)) {
    Handle(e);
    for (const Listener& l : listeners_) l(e);
  }
}

void SdlEventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: loop_.Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: loop_.Quit(); break;
        default: break;
      }
      break;
    default: break;
  }
}

void SdlEventPump::SetPaused(bool paused) {
  // Several events can report one change: minimised followed by hidden sends a single pause,
  // because the second finds the flag already set.
  if (paused == paused_) return;
  paused_ = paused;
  loop_.SendApplicationPause(paused);
}

void SdlEventPump::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  loop_.SendApplicationFocus(focused);
}

}  // namespace Engine
