/*
 * Drives the debug GUI without a window: callbacks subscribed to onGui draw during the loop's
 * frames, and scripted pointer input clicks what they drew. The first test compares frames built
 * with callbacks run; the second works out the French button's position inside the draw callback
 * and clicks it. The headless UI and then the debug GUI are added to the loop before
 * DebugGui::Current() is used.
 */
#include <memory>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DebugGui.h"
#include "tests/engine/ui/UIScenes.h"
#include "toolkit/localization/LocalizationManager.h"

namespace {

using namespace Toolkit::Localization;
using Engine::SystemLanguage;

TEST(DebugGui, IsOffUntilSomethingDrawsAndThenRunsEveryFrame) {
  Engine::Loop loop;
  Airturn::Test::AddHeadlessUI(loop);
  Engine::UI::AddDebugGui(loop);
  Engine::UI::DebugGui& gui = *Engine::UI::DebugGui::Current();
  loop.RunFrames(3);
  EXPECT_EQ(gui.framesBuilt(), 0u);
  Engine::SceneObject& owner = Engine::SceneObject::Create("Panel");
  int calls = 0;
  gui.onGui.Subscribe(owner, [&] { ++calls; });
  loop.RunFrames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(gui.framesBuilt(), 3u);
}

// The language row: a click on a locale's button selects its language.
TEST(LocalizationManager, DrawDebugOffersOneButtonPerLocale) {
  Engine::Loop loop;
  Engine::ScriptedInput& input = Airturn::Test::AddHeadlessUI(loop);
  Engine::UI::AddDebugGui(loop);
  std::vector<std::unique_ptr<LocaleDef>> locales;
  auto list = std::make_unique<LocalesList>();
  for (auto [lang, code] :
       {std::pair{SystemLanguage::English, "EN"}, std::pair{SystemLanguage::French, "FR"}}) {
    locales.push_back(std::make_unique<LocaleDef>());
    locales.back()->language = lang;
    locales.back()->languageCode = code;
    // The list is given plain pointers to locales owned by the vector above, so the vector must
    // outlive their use through the manager.
    list->locales.emplace_back(locales.back().get());
  }
  Engine::SceneObject& o = Engine::SceneObject::Create("Localization");
  auto& manager = o.AddComponent<LocalizationManager>();
  manager.localesList = list.get();
  manager.SetLanguage(SystemLanguage::English);
  ImVec2 french{0, 0};
  Engine::UI::DebugGui::Current()->onGui.Subscribe(o, [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("Debug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    manager.DrawDebug();
    // Where the second button stands: after the label and the first button, one spacing apart.
    const ImGuiStyle& s = ImGui::GetStyle();
    const float x = s.WindowPadding.x + ImGui::CalcTextSize("Lang :").x + s.ItemSpacing.x +
                    ImGui::CalcTextSize("EN").x + 2 * s.FramePadding.x + s.ItemSpacing.x +
                    ImGui::CalcTextSize("FR").x / 2 + s.FramePadding.x;
    french = ImVec2(x, s.WindowPadding.y + ImGui::GetFrameHeight() / 2);
    ImGui::End();
  });
  // Two frames run the callback and fill in french before the click is aimed; until then it is
  // still (0, 0).
  loop.RunFrames(2);
  // A french.y of 20, for instance, becomes 939 on the 960-high screen.
  const glm::vec2 at{french.x, 960 - 1 - french.y};  // the pointer counts from the bottom
  input.Move(0.05, at).Down(0.1, at).Up(0.15);
  loop.RunFrames(15);
  // English was selected beforehand, so a click that missed would leave locales[0] here.
  EXPECT_EQ(manager.CurrentLocale(), locales[1].get());
}

}  // namespace
