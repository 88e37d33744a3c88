#include "engine/ui/DebugGui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace Engine::UI {

DebugGui::DebugGui() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written next to the game
  io.LogFilename = nullptr;
  ImGui::SetCurrentContext(previous);
}

DebugGui::~DebugGui() { ImGui::DestroyContext(context_); }

DebugGui* DebugGui::Current() {
  Loop* loop = Loop::Current();
  return loop ? loop->FindSystem<DebugGui>() : nullptr;
}

void DebugGui::MakeCurrent() { ImGui::SetCurrentContext(context_); }

bool DebugGui::HasGui() {
  MakeCurrent();
  return onGui.Count() > 0;
}

void DebugGui::BuildGui() {
  MakeCurrent();
  if (lastBuiltFrame_ == Time::frameCount()) return;
  ImGuiIO& io = ImGui::GetIO();
  if (!io.Fonts->IsBuilt()) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w,
                                 &h);  // the GL back-end uploads it; headless needs it built
  }
  const glm::vec2 screen(Screen::size());
  io.DisplaySize = ImVec2(screen.x, screen.y);
  io.DeltaTime = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
  // ImGui counts from the top-left; the engine's pointer from the bottom-left.
  const glm::vec2 p = Input::pointerPosition();
  io.MousePos = ImVec2(p.x, screen.y - 1 - p.y);
  io.MouseDown[0] = Input::GetPointerButton();
  if (!Input::state().textTyped().empty())
    io.AddInputCharactersUTF8(Input::state().textTyped().c_str());
  ImGui::NewFrame();
  onGui.Invoke();
  ImGui::Render();
  KeepWindowRects(screen.y);
  lastBuiltFrame_ = Time::frameCount();
  ++framesBuilt_;
}

void DebugGui::KeepWindowRects(float screenHeight) {
  windowRects_.clear();
  // Only the context's own list says where the windows are; an unused fallback window is
  // inactive, and a window not yet sized is hidden.
  for (const ImGuiWindow* w : context_->Windows) {
    if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
    const ImRect r = w->Rect();
    windowRects_.emplace_back(r.Min.x, r.Min.y, r.Max.x, r.Max.y);
  }
  screenHeight_ = screenHeight;
}

bool DebugGui::Covers(glm::vec2 position) const {
  if (onGui.Count() == 0) return false;
  const glm::vec2 p(position.x, screenHeight_ - 1 - position.y);  // as the GUI saw the pointer
  for (const glm::vec4& r : windowRects_)
    if (p.x >= r.x && p.x < r.z && p.y >= r.y && p.y < r.w) return true;
  return false;
}

void DebugGui::Render() {
  if (HasGui()) BuildGui();
}

DebugGui& AddDebugGui(Loop& loop) {
  return static_cast<DebugGui&>(loop.AddSystem(std::make_unique<DebugGui>()));
}

}  // namespace Engine::UI
