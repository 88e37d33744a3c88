/*
 * Checks how a controller on a root object keeps a stack of the menus shown below it, and how a
 * single menu shows, hides, animates and reports. Show and hide events go into one shared log, so
 * tests can check their order. The root stays inactive while menus are added and is activated
 * last, because the controller deals with its menus as it wakes. Back presses are scripted input,
 * so they act only once frames have run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "toolkit/ui/UIMenusController.h"

namespace {

using Engine::AnimationParameterKind;
using Engine::SceneObject;
using Toolkit::UI::UIMenuBase;
using Toolkit::UI::UIMenusController;

// A state machine with the given parameters and one state.
std::unique_ptr<Engine::AnimationStateMachine> Machine(
    std::vector<std::pair<std::string, AnimationParameterKind>> params) {
  // The caller must keep the result alive, since animators are handed only its plain pointer.
  auto m = std::make_unique<Engine::AnimationStateMachine>();
  for (auto& [name, kind] : params) m->parameters.push_back({name, kind});
  m->states.emplace_back().name = "Idle";
  return m;
}

struct MenuScene {
  Engine::Loop loop;
  Engine::ScriptedInput* input;
  SceneObject& root = SceneObject::Create("Menus");
  std::vector<std::string> log;  // "show A", "hide B", in order
  std::unique_ptr<Engine::AnimationStateMachine> machine = Machine(
      {{"Show", AnimationParameterKind::Trigger}, {"Hide", AnimationParameterKind::Trigger}});

  MenuScene() {
    auto script = std::make_unique<Engine::ScriptedInput>();
    // Taken before the script is moved into the input system, which owns it from then on; the
    // pointer serves as long as the loop keeps that system.
    input = script.get();
    loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(script)));
    root.SetActive(false);  // the controller wakes once every menu is in place
  }
  // The listeners capture this scene by pointer, so it must stay in place while its menus can
  // still fire events.
  UIMenuBase& Menu(const std::string& name, bool hideOnBack = false, bool animated = false) {
    SceneObject& o = SceneObject::Create(name, &root);
    auto& m = o.AddComponent<UIMenuBase>();
    m.hideOnBack = hideOnBack;
    m.onShow.AddListener([this](std::string n) { log.push_back("show " + n); });
    m.onHide.AddListener([this](std::string n) { log.push_back("hide " + n); });
    if (animated) {
      auto& a = o.AddComponent<Engine::AnimationController>();
      // Every animated menu of the scene shares this one machine, while triggers are read from
      // each menu's own animator.
      a.stateMachine = machine.get();
      m.animator = &a;
    }
    return m;
  }
  // The default menu is set before activation because the controller uses it while waking. The
  // events of that start are then cleared, so a test sees only what it causes itself.
  UIMenusController& Start(UIMenuBase* defaultMenu = nullptr) {
    auto& c = root.AddComponent<UIMenusController>();
    c.defaultMenu = defaultMenu;
    root.SetActive(true);
    log.clear();
    return c;
  }
  // One release of the back key, from now.
  void Back() {
    const double t = Engine::Time::unscaledTime();
    // The release comes 0.02 s after the press, longer than one 1/60 s frame, so the two do not
    // fall together; four frames, about 0.067 s, cover both.
    input->KeyDown(t, Engine::KeyCode::Escape).KeyUp(t + 0.02, Engine::KeyCode::Escape);
    loop.RunFrames(4);
  }
  // Lists the stack from the oldest entry to the newest.
  static std::vector<std::string> Names(const UIMenusController& c) {
    std::vector<std::string> out;
    for (const auto& m : c.popupStack) out.push_back(m->sceneObject().name());
    return out;
  }
};

TEST(UIMenusController, WithoutADefaultHidesEveryMenuOnceAtCreation) {
  MenuScene s;
  s.Menu("A");
  s.Menu("B");
  // Start is not used here because it clears the log, and the events of the first activation are
  // what this test checks.
  auto& c = s.root.AddComponent<UIMenusController>();
  s.root.SetActive(true);
  EXPECT_EQ(s.log, (std::vector<std::string>{"hide A", "hide B"}));
  EXPECT_EQ(c.AllSubMenus.size(), 2u);
  EXPECT_TRUE(c.popupStack.empty());
  for (const auto& m : c.AllSubMenus) EXPECT_FALSE(m->sceneObject().activeSelf());
}

TEST(UIMenusController, TheDefaultMenuShowsAndTheOthersHide) {
  MenuScene s;
  UIMenuBase& a = s.Menu("A");
  s.Menu("B");
  auto& c = s.root.AddComponent<UIMenusController>();
  // Has to come before activation, or the controller would wake without a default and hide A as
  // well.
  c.defaultMenu = &a;
  s.root.SetActive(true);
  EXPECT_EQ(s.log, (std::vector<std::string>{"show A", "hide B"}));
  EXPECT_EQ(MenuScene::Names(c), (std::vector<std::string>{"A"}));
}

TEST(UIMenusController, OneHideTakesEveryEntryOfAMenuShownTwice) {
  MenuScene s;
  UIMenuBase& a = s.Menu("A");
  auto& c = s.Start();
  a.Show();
  // Showing a menu that is already up adds a second entry instead of moving or ignoring the first.
  a.Show();
  EXPECT_EQ(MenuScene::Names(c), (std::vector<std::string>{"A", "A"}));
  a.Hide();
  EXPECT_TRUE(c.popupStack.empty());
}

TEST(UIMenusController, TheBackKeyHidesTheNewestMenuThatHidesOnBack) {
  MenuScene s;
  UIMenuBase& a = s.Menu("A", true);
  UIMenuBase& b = s.Menu("B", false);
  UIMenuBase& c2 = s.Menu("C", true);
  auto& c = s.Start();
  s.Back();
  EXPECT_TRUE(s.log.empty()) << "an empty stack: nothing happens";
  a.Show();
  b.Show();
  // The stack is A, B with B on top. B does not hide on back, so the search goes on down to A.
  s.Back();
  EXPECT_EQ(MenuScene::Names(c), (std::vector<std::string>{"B"})) << "B is passed over, A hidden";
  EXPECT_FALSE(a.sceneObject().activeSelf());
  a.Show();
  c2.Show();
  // The stack is now B, A, C. Both A and C would hide on back, but one press takes only one menu.
  s.Back();
  EXPECT_EQ(MenuScene::Names(c), (std::vector<std::string>{"B", "A"})) << "only C, the newest";
}

TEST(UIMenuBase, AnAnimatedMenuStaysUpUntilItsHideAnimationEndsIt) {
  MenuScene s;
  UIMenuBase& plain = s.Menu("Plain");
  UIMenuBase& animated = s.Menu("Animated", false, true);
  s.Start();
  plain.Show();
  animated.Show();
  auto* a = animated.animator.Get();
  const int32_t show = Engine::AnimationController::StringToHash("Show");
  const int32_t hide = Engine::AnimationController::StringToHash("Hide");
  EXPECT_TRUE(a->IsTriggerSet(show));
  // Without an animator, Hide deactivates the object at once; with one, it sets the trigger and
  // leaves the object active.
  plain.Hide();
  animated.Hide();
  EXPECT_FALSE(plain.sceneObject().activeSelf());
  EXPECT_TRUE(animated.sceneObject().activeSelf()) << "until DisableNow";
  EXPECT_TRUE(a->IsTriggerSet(hide));
  EXPECT_FALSE(a->IsTriggerSet(show)) << "the two never stay set together";
  animated.Show();
  EXPECT_FALSE(a->IsTriggerSet(hide)) << "a pending Hide is cleared before Show";
  EXPECT_TRUE(a->IsTriggerSet(show));
  animated.Hide();
  // Called by hand here, since the test machine has no hide animation that could end the menu.
  animated.DisableNow();
  EXPECT_FALSE(animated.sceneObject().activeSelf());
}

TEST(UIMenuBase, FindsAParameterByNameWhateverItsKindUnlessTheAnimatorIsOff) {
  MenuScene s;
  UIMenuBase& m = s.Menu("M", false, true);
  const auto machine =
      Machine({{"Show", AnimationParameterKind::Bool}, {"Hide", AnimationParameterKind::Float}});
  m.animator->stateMachine = machine.get();
  // Rebind follows the swap so that the animator works with the new machine's parameters.
  m.animator->Rebind();
  s.Start();
  EXPECT_EQ(m.GetAnimParameter("Show"), Engine::AnimationController::StringToHash("Show"));
  EXPECT_EQ(m.GetAnimParameter("Hide"), Engine::AnimationController::StringToHash("Hide"));
  EXPECT_FALSE(m.GetAnimParameter("show").has_value()) << "exact case";
  // This animator is on the menu's own object, so the menu goes inactive too; the lookup can still
  // be called and gives no value.
  m.animator->sceneObject().SetActive(false);
  EXPECT_FALSE(m.GetAnimParameter("Show").has_value()) << "the animator's own object is inactive";
  m.animator = nullptr;
  EXPECT_FALSE(m.GetAnimParameter("Show").has_value());
}

TEST(UIMenuBase, InteractionsCarryTheMenuNameAndTheId) {
  MenuScene s;
  UIMenuBase& m = s.Menu("Shop");
  s.Start();
  std::vector<std::string> seen;
  m.onInteraction.AddListener(
      [&](std::string menu, std::string id) { seen.push_back(menu + ":" + id); });
  // The listener gets the name of the menu's object first, then the id exactly as passed in.
  m.OnInteraction("buy");
  EXPECT_EQ(seen, (std::vector<std::string>{"Shop:buy"}));
}

}  // namespace
