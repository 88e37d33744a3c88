/*
 * Passes the tab's visibility and the window's focus on to the loop as pause and focus
 * notifications, and does the page's work around each frame: the canvas is fitted at the start and
 * changed storage is synced at the end. The browser holds a pointer to the object from
 * construction until the destructor removes the listeners.
 */
#include "engine/host/web/WebPage.h"

#include <emscripten/html5.h>

#include "engine/host/web/WebCanvas.h"
#include "engine/host/web/WebInput.h"
#include "engine/platform/web/BrowserStorage.h"

namespace Engine {
namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  static_cast<WebPage*>(user)->SetHidden(e->hidden);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebPage*>(user)->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

}  // namespace

WebPage::WebPage(Loop& loop, WebCanvas& canvas) : loop_(loop), canvas_(canvas) {
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
}

WebPage::~WebPage() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

// Checking the layout each frame catches a resize or rotation without a listener for it.
void WebPage::BeginFrame() { canvas_.Fit(); }

void WebPage::EndFrame() { BrowserStorage::SyncIfChanged(); }

void WebPage::SetHidden(bool hidden) {
  // Repeated reports of the same state stop here, so the loop hears of changes only.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // A hidden tab may be closed without another word: what is saved goes to IndexedDB now.
  if (hidden) BrowserStorage::SyncNow();
  loop_.SendApplicationPause(hidden);
}

void WebPage::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // Queued, not applied at once, so held keys and touches are released at the next poll. `input_`
  // may be null when input comes from another source.
  if (!focused && input_) input_->Push(WebInput::Event(WebInput::Kind::Blur));
  loop_.SendApplicationFocus(focused);
}

}  // namespace Engine
