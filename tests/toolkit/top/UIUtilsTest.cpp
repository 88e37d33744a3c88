/*
 * Runs toolkit UI helpers inside a loop without a window, mostly on a 1080×1920 canvas shown at
 * half scale. The tests build elements, drive them with scripted input, frames or direct calls,
 * then read back hit lists, positions, active flags or callback counts. Canvas offsets are
 * therefore halved before they serve as screen points: an element 600 units up is hit 300 pixels
 * above the centre. Time scale and screen size are static state, so the tests that change them put
 * them back before they end.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <imgui.h>
#include <glm/trigonometric.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIScenes.h"
#include "toolkit/UIAlignToWorldPosition.h"
#include "toolkit/UIInputBlocker.h"
#include "toolkit/UINonDrawingGraphic.h"
#include "toolkit/UIToggleOffGraphic.h"
#include "toolkit/UIUtils.h"
#include "toolkit/ui/UIHoldButton.h"
#include "toolkit/ui/UITouchable.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Airturn::Test::AddCanvas;
using Airturn::Test::AddImage;
using Toolkit::UIUtils;

// Members are initialised in the order declared, and the order matters: the input is added to the
// loop, the canvas is created once the loop has its UI, and root refers to the canvas's object.
struct UIRun {
  Loop loop;
  ScriptedInput& input = Airturn::Test::AddHeadlessUI(loop);
  Canvas& canvas = AddCanvas();
  SceneObject& root = canvas.sceneObject();
};

const glm::vec2 kCentre{270, 480};

TEST(UIUtils, IsInputBlockedByAnyButtonOrBlockerUnderThePoint) {
  UIRun run;
  UI::Image& button = AddImage(run.root, "Button", {0, 0}, {200, 200});
  button.sceneObject().AddComponent<PushButton>();
  AddImage(run.root, "FullScreen", {0, 0}, {1080, 1920});  // drawn over the button
  UI::Image& toggle = AddImage(run.root, "Toggle", {0, 600}, {200, 200});
  toggle.sceneObject().AddComponent<Toggle>();
  UI::Image& blocked = AddImage(run.root, "BlockedToggle", {0, -600}, {200, 200});
  blocked.sceneObject().AddComponent<Toggle>();
  blocked.sceneObject().AddComponent<Toolkit::UIInputBlocker>();
  EXPECT_TRUE(UIUtils::IsInputBlocked(kCentre))
      << "the button is in the hit list, behind the image";
  EXPECT_FALSE(UIUtils::IsInputBlocked(kCentre + glm::vec2(0, 300))) << "a toggle alone";
  EXPECT_TRUE(UIUtils::IsInputBlocked(kCentre + glm::vec2(0, -300))) << "a toggle with a blocker";
  // The button is 200 units wide, so 100 pixels; 200 pixels to the side is well past its 50-pixel
  // half width.
  EXPECT_FALSE(UIUtils::IsInputBlocked(kCentre + glm::vec2(200, 0)))
      << "only the full-screen image";
  EXPECT_FALSE(UIUtils::IsInputBlocked({-5, -5})) << "nothing hit";
}

// A touch on the debug GUI's window must not make the rider pedal.
TEST(UIUtils, IsInputBlockedOverADebugGuiWindow) {
  UIRun run;
  AddDebugGui(run.loop);
  DebugGui::Current()->onGui.Subscribe(run.root, [] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 100));
    ImGui::Begin("Rows", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::End();
  });
  run.loop.RunFrames(2);
  // ImGui counts y from the top and screen points from the bottom, so 960 - 1 - 50 = 909 is
  // ImGui's row 50, inside the 100-high window; row 150 is below it.
  EXPECT_TRUE(UIUtils::IsInputBlocked({100, 960 - 1 - 50}));
  EXPECT_FALSE(UIUtils::IsInputBlocked({100, 960 - 1 - 150})) << "below the window";
}

TEST(UIUtils, InvisibleGraphicsTakeTouchesWithoutDrawing) {
  UIRun run;
  auto& r =
      Airturn::Test::AddElement(run.root, "Touch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  r.sceneObject().AddComponent<Toolkit::UI::UITouchable>();
  r.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  auto& n = Airturn::Test::AddElement(run.root, "NonDrawing", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                      {0, 0});
  n.sceneObject().AddComponent<Toolkit::UINonDrawingGraphic>();
  std::vector<RaycastResult> hits;
  UISystem::Current()->Raycast(kCentre, hits);
  ASSERT_EQ(hits.size(), 2u) << "the touchable ignores the group that lets touches through";
  EXPECT_TRUE(UISystem::Current()->BuildGeometry().vertices.empty());
}

TEST(UIUtils, AlignToWorldPositionPlacesTheElementOverTheViewportPoint) {
  Loop loop;
  loop.AddSystem(std::make_unique<UISystem>());
  // Screen and canvas are the same size here, so viewport fractions turn directly into canvas
  // units: (0.25 - 0.5) * 1080 = -270 and (0.75 - 0.5) * 1920 = 480.
  Screen::SetSize({1080, 1920});
  SceneObject& cam = SceneObject::Create("Camera");
  auto& camera = cam.AddComponent<Camera>();
  Canvas& canvas = AddCanvas();
  auto& parent = Airturn::Test::AddElement(canvas.sceneObject(), "Parent", {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& e = Airturn::Test::AddElement(parent.sceneObject(), "E", {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {33, 44}, {10, 10});
  // The world point seen at viewport (vx, vy), 10 units in front of the camera.
  const auto at = [&](float vx, float vy) {
    // t is half the view height at distance 1. The factor 2 * v - 1 maps viewport 0..1 to -1..1,
    // and the horizontal axis is further scaled by the aspect ratio.
    const float t = std::tan(glm::radians(camera.fieldOfView) / 2);
    return glm::vec3((2 * vx - 1) * t * camera.aspect() * 10, (2 * vy - 1) * t * 10, 10);
  };
  // The element starts at (33, 44), so a result of zero shows that it was moved.
  UIUtils::AlignToWorldPosition(at(0.5f, 0.5f), e);
  EXPECT_NEAR(e.localPosition().x, 0, 1e-2f);
  EXPECT_NEAR(e.localPosition().y, 0, 1e-2f);
  UIUtils::AlignToWorldPosition(at(0.25f, 0.75f), e);
  EXPECT_NEAR(e.localPosition().x, -270, 1e-2f);
  EXPECT_NEAR(e.localPosition().y, 480, 1e-2f);
  UIUtils::AlignToWorldPosition({3, 3, 0}, e);  // in the camera's plane: left alone
  EXPECT_NEAR(e.localPosition().x, -270, 1e-2f);
  // A parent off the centre is taken out; the component aligns on its first frame.
  parent.anchoredPosition = {100, -50};
  auto& align = e.sceneObject().AddComponent<Toolkit::UIAlignToWorldPosition>();
  align.targetPosition = at(0.5f, 0.5f);
  loop.RunFrame();
  // The screen centre, (1080 / 2, 1920 / 2), in spite of the parent standing 100 to the right and
  // 50 down.
  EXPECT_NEAR(e.position().x, 540, 1e-2f);
  EXPECT_NEAR(e.position().y, 960, 1e-2f);
  Screen::SetSize({540, 960});
}

TEST(UIHoldButton, FiresOnceAfterTheHoldDurationOfGameTime) {
  struct Case {
    float duration;
    double release;  // seconds after the press
    int expected;
  };
  // Released 0.1 s short of the duration, nothing fires; held for twice the duration, it fires
  // once and not again at 2 s; a zero duration still fires once.
  for (const Case c : {Case{1, 0.9, 0}, Case{1, 2, 1}, Case{0, 0.5, 1}}) {
    UIRun run;
    UI::Image& image = AddImage(run.root, "Hold", {0, 0}, {200, 200});
    auto& hold = image.sceneObject().AddComponent<Toolkit::UI::UIHoldButton>();
    hold.holdDuration = c.duration;
    int fired = 0;
    double firedAt = -1;
    hold.onHold.AddListener([&] {
      ++fired;
      firedAt = Time::time();
    });
    run.input.Down(0.1, kCentre).Up(0.1 + c.release);
    run.loop.RunFrames(180);
    EXPECT_EQ(fired, c.expected) << c.duration << " held " << c.release;
    if (c.expected == 1 && c.duration > 0) {
      // A hold is noticed at a frame step, so the measured time can miss the duration by a few
      // hundredths of a second.
      EXPECT_NEAR(firedAt - 0.1, c.duration, 0.04);
    }
  }
}

TEST(UIHoldButton, APausedGameNeverCompletesAHold) {
  UIRun run;
  UI::Image& image = AddImage(run.root, "Hold", {0, 0}, {200, 200});
  auto& hold = image.sceneObject().AddComponent<Toolkit::UI::UIHoldButton>();
  int fired = 0;
  hold.onHold.AddListener([&] { ++fired; });
  Time::SetTimeScale(0);
  // No Up follows, so only the stopped game time keeps the hold from completing.
  run.input.Down(0.1, kCentre);
  run.loop.RunFrames(60);
  Time::SetTimeScale(1);
  EXPECT_EQ(fired, 0);
}

TEST(UIToggleOffGraphic, ShowsTheOffGraphicExactlyWhileTheToggleIsOff) {
  UIRun run;
  UI::Image& box = AddImage(run.root, "Toggle", {0, 0}, {100, 100});
  UI::Image& off = AddImage(run.root, "Off", {0, 300}, {100, 100});
  // Inactive while it is assembled, so the toggle's state and the off graphic are set before the
  // components wake on activation.
  box.sceneObject().SetActive(false);
  auto& toggle = box.sceneObject().AddComponent<Toggle>();
  toggle.isOn = false;
  auto& offGraphic = box.sceneObject().AddComponent<Toolkit::UIToggleOffGraphic>();
  offGraphic.offGraphic = &off;
  box.sceneObject().SetActive(true);
  EXPECT_TRUE(off.sceneObject().activeSelf()) << "shown at start when off";
  toggle.SetIsOn(true);
  EXPECT_FALSE(off.sceneObject().activeSelf());
  toggle.SetIsOn(false);
  EXPECT_TRUE(off.sceneObject().activeSelf());
}

}  // namespace
