/*
 * Looks up the loop's systems by type and gives the render system a GL pass for each of the two
 * GUIs it finds, so all of them must be in the loop before this call.
 */
#include "engine/host/GlPasses.h"

#include "engine/core/Assert.h"
#include "engine/core/Loop.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlDebugGuiPass.h"
#include "engine/render/gl/GlUIPass.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void AddGlPasses(Loop& loop) {
  RenderSystem* render = loop.FindSystem<RenderSystem>();
  AIRTURN_ASSERT(render, "AddGlPasses before the renderer");
  if (UI::UISystem* ui = loop.FindSystem<UI::UISystem>())
    render->SetPass(RenderStage::UI, std::make_unique<GlUIPass>(*ui));
  if (UI::DebugGui* gui = loop.FindSystem<UI::DebugGui>())
    render->SetPass(RenderStage::DebugGUI, std::make_unique<GlDebugGuiPass>(*gui));
}

}  // namespace Engine
