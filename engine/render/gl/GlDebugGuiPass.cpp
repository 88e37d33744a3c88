#include "engine/render/gl/GlDebugGuiPass.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/render/DebugGuiSource.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {

GlDebugGuiPass::~GlDebugGuiPass() {
  if (!initialised_) return;
  // The back-end's shutdown works on the current ImGui context, so this must come first.
  source_.MakeCurrent();
  ImGui_ImplOpenGL3_Shutdown();
}

void GlDebugGuiPass::Draw(Renderer& renderer) {
  if (!dynamic_cast<GlRenderer*>(&renderer) || !source_.HasGui()) return;
  if (!initialised_) initialised_ = ImGui_ImplOpenGL3_Init(kGlslVersion);
  if (!initialised_) return;
  ImGui_ImplOpenGL3_NewFrame();
  source_.BuildGui();
  ImDrawData* draw = ImGui::GetDrawData();
  // A frame built while nothing drew (before the back-end made the font texture) names no
  // texture; its only texture is the font's.
  for (int i = 0; i < draw->CmdListsCount; ++i)
    for (ImDrawCmd& cmd : draw->CmdLists[i]->CmdBuffer)
      if (!cmd.TextureId) cmd.TextureId = ImGui::GetIO().Fonts->TexID;
  ImGui_ImplOpenGL3_RenderDrawData(draw);
}

}  // namespace Engine
