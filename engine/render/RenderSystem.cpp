/*
 * Drives a frame: the screen size is refreshed first, then the scene, the passes in stage order
 * and the frame's end follow.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace Engine {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
  Screen::SetSize(renderer_->targetSize());
}

void RenderSystem::SetPass(RenderStage stage, std::unique_ptr<RenderPass> pass) {
  passes_[static_cast<std::size_t>(stage)] = std::move(pass);
}

void RenderSystem::BeginFrame() { Screen::SetSize(renderer_->targetSize()); }

void RenderSystem::Render() {
  if (drawing_) Draw();
}

void RenderSystem::Draw() {
  // Without this call the list stays empty, yet DrawScene still runs with it.
  if (renderer_->readsDrawList()) list_.Build(Scene::Current());
  renderer_->DrawScene(list_);
  // Array order is RenderStage order, so UI comes before DebugGUI.
  for (auto& pass : passes_)
    if (pass) pass->Draw(*renderer_);
  renderer_->EndFrame();
}

}  // namespace Engine
