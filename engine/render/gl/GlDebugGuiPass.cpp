#include "engine/render/gl/GlDebugGuiPass.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/render/DebugGuiSource.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {

GlDebugGuiPass::~GlDebugGuiPass() {
  if (!initialised_) return;
  source_.MakeCurrent();
  ImGui_ImplOpenGL3_Shutdown();
}

void GlDebugGuiPass::Draw(Renderer& renderer) {
  if (!dynamic_cast<GlRenderer*>(&renderer) || !source_.BeginGui()) return;
  if (!initialised_) initialised_ = ImGui_ImplOpenGL3_Init(kGlslVersion);
  if (!initialised_) return;
  ImGui_ImplOpenGL3_NewFrame();
  source_.BuildGui();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Engine
