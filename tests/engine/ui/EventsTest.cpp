/*
 * Plays scripted touches and keys into a headless UI and checks which graphics and controls answer
 * them. A test builds a UIRun, adds elements under its canvas, queues input at absolute times and
 * then runs frames; queued input takes effect only when the loop reaches its time. Frame counts
 * and times therefore belong together: at 60 frames a second, ten frames cover about 0.167 s.
 * Listeners count the events, which are compared with what the graphics show.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Loop.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/ui/UIScenes.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Airturn::Test::AddCanvas;
using Airturn::Test::AddImage;

constexpr float kFrame = 1.0f / 60.0f;

// A headless run at 540×960 (canvas scale 0.5): screen point = canvas point / 2 + centre.
struct UIRun {
  // Members are initialised in the order they are declared, and each one here needs those before
  // it: the input is added to the loop, and the root comes from the canvas. Keep the order.
  Loop loop;
  ScriptedInput& input = Airturn::Test::AddHeadlessUI(loop);
  Canvas& canvas = AddCanvas();
  SceneObject& root = canvas.sceneObject();

  // Asks the event system directly, without a frame or a press, and keeps the order in which it
  // lists the hits.
  std::vector<std::string> Hits(glm::vec2 screen) {
    std::vector<RaycastResult> hits;
    UIEventSystem::Current()->RaycastAll({screen, screen}, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.graphic->sceneObject().name());
    return names;
  }
  /// A tap at `screen` at time `t`, lifted one frame later.
  void Tap(double t, glm::vec2 screen) { input.Down(t, screen).Up(t + kFrame); }
};

TEST(UIRaycast, ListsEveryGraphicUnderThePointFrontMostFirst) {
  UIRun run;
  AddImage(run.root, "Back", {0, 0}, {400, 400});
  Image& middle = AddImage(run.root, "Middle", {100, 0}, {400, 400});
  AddImage(middle.sceneObject(), "Child", {0, 0}, {100, 100});
  Image& hidden = AddImage(run.root, "NotATarget", {0, 0}, {400, 400});
  // Added last and lying over the tested points, it would head the lists below if it counted.
  hidden.raycastTarget = false;
  // At scale 0.5 Back spans x 170 to 370 and Middle 220 to 420. The offsets 50, -90 and -101 give
  // x 320, 180 and 169: over both, over Back alone, and one pixel outside.
  const glm::vec2 centre{270, 480};
  EXPECT_EQ(run.Hits(centre + glm::vec2(50, 0)),
            (std::vector<std::string>{"Child", "Middle", "Back"}));
  EXPECT_EQ(run.Hits(centre + glm::vec2(-90, 0)), (std::vector<std::string>{"Back"}))
      << "left of Middle";
  EXPECT_EQ(run.Hits(centre + glm::vec2(-101, 0)), (std::vector<std::string>{}))
      << "just outside Back";
  // A group that does not block raycasts lets touches through its whole subtree.
  auto& group = middle.sceneObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(run.Hits(centre + glm::vec2(50, 0)), (std::vector<std::string>{"Back"}));
  group.blocksRaycasts = true;
  // Disabling the image takes out that graphic alone; its object stays active, so Child is still
  // hit.
  middle.SetEnabled(false);
  EXPECT_EQ(run.Hits(centre + glm::vec2(50, 0)), (std::vector<std::string>{"Child", "Back"}));
}

TEST(PushButton, ClicksWhenPressedAndReleasedOverItWhileInteractable) {
  UIRun run;
  Image& image = AddImage(run.root, "Button", {0, 0}, {200, 100});
  auto& button = image.sceneObject().AddComponent<PushButton>();
  int clicks = 0, taken = 0;
  button.onClick.AddListener([&] { ++clicks; });
  UIEventSystem::Current()->onClick.AddListener([&] { ++taken; });
  // The button is 50 pixels high on screen, so a point 120 pixels from its centre is well outside.
  const glm::vec2 on{270, 480}, off{270, 600};
  run.input.Down(0.05, on);
  // Five frames reach about 0.083 s: after the press at 0.05, and before the release is even
  // queued.
  run.loop.RunFrames(5);
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(image.tint, button.pressedColor);
  run.input.Up(0.1);
  run.loop.RunFrames(5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint, button.normalColor);
  // Dragged off before the release: no click.
  run.input.Down(0.2, on).Move(0.25, off).Up(0.3);
  run.loop.RunFrames(10);
  EXPECT_EQ(clicks, 1);
  // A group above that is not interactable turns it off, and greys it.
  auto& group = run.root.AddComponent<CanvasGroup>();
  group.interactable = false;
  run.Tap(0.4, on);
  run.loop.RunFrames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint, button.disabledColor);
  EXPECT_EQ(taken, 1) << "the system reports the clicks a control took, and only those";
}

// The debug GUI is drawn over the UI: a press on its window works its button and nothing beneath,
// a press beside the window reaches the UI.
TEST(PushButton, APressOnADebugGuiWindowIsTheGuisAlone) {
  UIRun run;
  Image& image = AddImage(run.root, "FullScreen", {0, 0}, {1080, 1920});
  int clicks = 0;
  image.sceneObject().AddComponent<PushButton>().onClick.AddListener([&] { ++clicks; });
  AddDebugGui(run.loop);
  int guiClicks = 0;
  DebugGui::Current()->onGui.Subscribe(run.root, [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 100));
    ImGui::Begin("Rows", nullptr, ImGuiWindowFlags_NoDecoration);
    // Negative sizes in ImGui measure from the far edge, so the button fills nearly the whole
    // window and any press well inside lands on it.
    if (ImGui::Button("Press", ImVec2(-1, -1))) ++guiClicks;
    ImGui::End();
  });
  // ImGui counts y from the top and the input from the bottom, so 960 - 1 - 50 is 50 pixels below
  // the top edge. The window is 200 wide: x 100 is on it and 300 is not.
  const glm::vec2 onWindow{100, 960 - 1 - 50}, beside{300, 960 - 1 - 50};
  // The pointer arrives some three frames before the press, which gives the GUI time to find its
  // window under it.
  run.input.Move(0.05, onWindow);
  run.Tap(0.1, onWindow);
  run.loop.RunFrames(15);
  EXPECT_EQ(guiClicks, 1);
  EXPECT_EQ(clicks, 0) << "the press went through the window";
  run.Tap(0.3, beside);
  run.loop.RunFrames(10);
  EXPECT_EQ(guiClicks, 1);
  EXPECT_EQ(clicks, 1);
}

TEST(Toggle, FlipsOnClickAndShowsItsCheckmarkOnlyWhenOn) {
  UIRun run;
  Image& box = AddImage(run.root, "Toggle", {0, 0}, {100, 100});
  Image& check = AddImage(box.sceneObject(), "Check", {0, 0}, {60, 60});
  auto& toggle = box.sceneObject().AddComponent<Toggle>();
  toggle.graphic = &check;
  toggle.isOn = false;
  std::vector<bool> values;
  toggle.onValueChanged.AddListener([&](bool v) { values.push_back(v); });
  run.loop.RunFrame();
  EXPECT_FALSE(check.enabled());
  // The press lands on the checkmark; the toggle on its parent takes it.
  run.Tap(0.05, {270, 480});
  run.Tap(0.2, {270, 480});
  // With the frame above, 11 frames reach about 0.183 s, so only the tap at 0.05 has happened; the
  // next ten take in the one at 0.2.
  run.loop.RunFrames(10);
  EXPECT_EQ(values, (std::vector<bool>{true}));
  EXPECT_TRUE(check.enabled());
  run.loop.RunFrames(10);
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check.enabled());
  toggle.SetIsOn(false);
  EXPECT_EQ(values.size(), 2u) << "no change, no event";
}

TEST(TextInputField, TakesKeysWhileSelectedAndReportsTheEndOfTheEdit) {
  UIRun run;
  Image& frame = AddImage(run.root, "Field", {0, 0}, {600, 100});
  SceneObject& textObject = SceneObject::Create("Text", &frame.sceneObject());
  auto& text = textObject.AddComponent<Text>();
  auto& field = frame.sceneObject().AddComponent<TextInputField>();
  field.textComponent = &text;
  field.characterLimit = 6;
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  run.Tap(0.05, {270, 480});
  // Left and Backspace remove the ñ, leaving "nao" with the caret before the o. Then n, y and x go
  // in, the line break is dropped, and "nanyxo" has reached six characters, so the last y and z
  // are refused.
  run.input
      .Type(0.1, "na\xC3\xB1o")  // "naño": the limit counts characters, not bytes
      .KeyDown(0.15, KeyCode::Left)
      .KeyUp(0.16, KeyCode::Left)
      .KeyDown(0.2, KeyCode::Backspace)
      .KeyUp(0.21, KeyCode::Backspace)
      .Type(0.25, "n\nyxyz")
      .KeyDown(0.3, KeyCode::Return)
      .KeyUp(0.31, KeyCode::Return);
  run.loop.RunFrames(8);
  EXPECT_TRUE(field.isFocused());
  run.loop.RunFrames(20);
  EXPECT_EQ(ended, (std::vector<std::string>{"nanyxo"}));
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(text.text, "nanyxo");
  EXPECT_EQ(text.caretOffset, -1);
  // Password mode shows dots; pressing elsewhere ends the edit too.
  field.contentType = InputContentType::Password;
  run.Tap(0.6, {270, 480});
  run.input.KeyDown(0.7, KeyCode::Backspace).KeyUp(0.71, KeyCode::Backspace);
  run.Tap(0.8, {10, 10});
  // 8 + 20 + 20 = 48 frames end at 0.8 s, just as the press elsewhere falls due. Later input would
  // need more frames.
  run.loop.RunFrames(20);
  EXPECT_EQ(ended.back(), "nanyx");
  // Five bullets of three bytes each, one for each character of "nanyx"; the listener still gets
  // the real text.
  EXPECT_EQ(text.text, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
}

}  // namespace
