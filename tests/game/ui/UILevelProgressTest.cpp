// The level progress bar (its markers for the generated level and their states) and the touch
// hint that follows the pointer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Text.h"
#include "game/ui/UIDisplayOnTouch.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "tests/game/ui/HudStage.h"

namespace Game::Test {
namespace {

using Marker = UILevelSectionsProgression::MarkerState;

// One state is enough, as the tests only read the flags back. Controllers are given a plain
// pointer to the machine, so the caller has to keep it alive as long as they are used.
std::unique_ptr<Engine::AnimationStateMachine> BoolMachine(
    std::initializer_list<const char*> names) {
  auto machine = std::make_unique<Engine::AnimationStateMachine>();
  for (const char* n : names) {
    Engine::AnimationParameter& p = machine->parameters.emplace_back();
    p.name = n;
    p.kind = Engine::AnimationParameterKind::Bool;
  }
  machine->states.emplace_back().name = "Idle";
  return machine;
}

// The order of the members matters: MakeMarker hands out machine.get(), so machine comes before
// markerTemplate, and start is copied from that template. Destruction runs the other way, so the
// machine outlives the template.
struct ProgressBar {
  HudStage s;
  std::unique_ptr<Engine::AnimationStateMachine> machine = BoolMachine({"Current", "Complete"});
  std::unique_ptr<Engine::Template> markerTemplate = MakeMarker();
  Engine::SceneObject& bar = Element(s.coins->sceneObject(), "Bar").sceneObject();
  Engine::SceneObject& cont = Element(bar, "Sections").sceneObject();
  // The start marker sits under the bar itself, not in the container, so it is left out of the
  // child counts of cont.
  UISection& start = Engine::Instantiate(*markerTemplate->root()->GetComponent<UISection>(),
                                         Engine::Ref<Engine::SceneObject>(bar));
  UILevelSectionsProgression& progress = bar.AddComponent<UILevelSectionsProgression>();

  ProgressBar(int64_t level, int32_t sections) {
    progress.startSection = start;
    progress.sectionPrefab = *markerTemplate->root()->GetComponent<UISection>();
    progress.sectionsCont = cont;
    progress.Setup(&s.StartApp(level, 0, sections));
  }
  // The references set here point into the template. Copies need their own, as the tests read a
  // different state and number from each marker.
  std::unique_ptr<Engine::Template> MakeMarker() {
    auto root = Engine::SceneObject::CreateDetached("Marker");
    root->AddComponent<Engine::UI::RectTransform>();
    auto& section = root->AddComponent<UISection>();
    auto& anim = root->AddComponent<Engine::AnimationController>();
    anim.stateMachine = machine.get();
    section.anim = anim;
    Engine::SceneObject& number = Element(*root, "Number").sceneObject();
    number.SetActive(false);
    number.AddComponent<Engine::UI::Text>();
    section.levelTxt = number.AddComponent<Toolkit::TextWrapper>();
    section.levelCont = number;
    return std::make_unique<Engine::Template>(std::move(root));
  }
  static bool Shown(const UISection& m) { return m.levelCont->activeSelf(); }
  static const std::string& Number(const UISection& m) { return m.levelTxt->text(); }
  static Marker State(const UISection& m) {
    return {m.anim->GetBool("Current"), m.anim->GetBool("Complete")};
  }
};

// Levels are stored from 0 and shown from 1: stored level 2 gives 3 on the start marker and 4 on
// the last section. Each of the 5 sections takes 1 / 5 = 0.2 of the width.
TEST(UILevelSectionsProgression, MarksEverySectionAndNumbersTheStartAndTheEnd) {
  ProgressBar p(2, 5);
  ASSERT_EQ(p.s.game.controller->CurrentLevelPrefabs().size(), 5u);
  p.progress.InitSections();
  EXPECT_EQ(ProgressBar::Number(p.start), "3");
  EXPECT_EQ(ProgressBar::State(p.start), (Marker{false, true}));
  ASSERT_EQ(p.progress.sections.size(), 5u);
  EXPECT_EQ(p.cont.childCount(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const UISection& m = *p.progress.sections[i];
    EXPECT_EQ(&m.sceneObject(), &p.cont.child(i)) << "in level order";
    EXPECT_EQ(ProgressBar::Shown(m), i == 4) << i;
    EXPECT_EQ(ProgressBar::State(m), (Marker{i == 0, false})) << i;
    const auto& r = *m.GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(r.anchorMin.x, 0.2f * static_cast<float>(i)) << "side by side";
    EXPECT_FLOAT_EQ(r.anchorMax.x, 0.2f * static_cast<float>(i + 1));
  }
  EXPECT_EQ(ProgressBar::Number(*p.progress.sections[4]), "4") << "the next level";
}

TEST(UILevelSectionsProgression, ASecondBuildInTheSameFrameLeavesOnlyItsMarkers) {
  ProgressBar p(0, 3);
  p.progress.InitSections();
  // Copied, because the second build replaces the list; the copy then shows whether the old marker
  // was destroyed.
  const Engine::Ref<UISection> first = p.progress.sections[0];
  p.progress.InitSections();
  ASSERT_EQ(p.progress.sections.size(), 3u) << "at once";
  EXPECT_NE(p.progress.sections[0], first);
  p.s.game.loop.RunFrame();
  EXPECT_EQ(p.cont.childCount(), 3u) << "the first set is gone once the frame ends";
  EXPECT_FALSE(first);
}

// The events are fired by hand and the game stays at section 0. Completion adds the complete flag
// to marker 0 alone, and the change event clears it again, because the current section is still
// the first.
TEST(UILevelSectionsProgression, SectionEventsRefreshTheMarkers) {
  ProgressBar p(0, 3);
  p.progress.InitSections();
  p.s.game.controller->onSectionCompleted.Invoke();
  EXPECT_EQ(ProgressBar::State(*p.progress.sections[0]), (Marker{true, true}));
  EXPECT_EQ(ProgressBar::State(*p.progress.sections[1]), (Marker{false, false}));
  p.s.game.controller->onSectionChanged.Invoke();
  EXPECT_EQ(ProgressBar::State(*p.progress.sections[0]), (Marker{true, false}));
  p.progress.Setup(p.s.app);  // set up again: still one refresh per event
  EXPECT_EQ(p.s.game.controller->onSectionCompleted.listenerCount(), 1u);
  EXPECT_EQ(p.s.game.controller->onSectionChanged.listenerCount(), 1u);
}

// StateOf is static, so no scene is needed. With index 1 and currentComplete set, marker 1 is both
// current and complete; index 5 is past the last of the 5 markers, so all are complete and none is
// current.
TEST(UILevelSectionsProgression, MarkersBeforeTheCurrentSectionAreCompleteAndItIsCurrent) {
  struct Case {
    int64_t index;
    bool currentComplete;
    std::vector<Marker> markers;
  };
  const Case cases[] = {
      {1, true, {{false, true}, {true, true}, {false, false}, {false, false}, {false, false}}},
      {2, false, {{false, true}, {false, true}, {true, false}, {false, false}, {false, false}}},
      {5, false, {{false, true}, {false, true}, {false, true}, {false, true}, {false, true}}},
  };
  for (const Case& c : cases)
    for (int64_t i = 0; i < 5; ++i)
      EXPECT_EQ(UILevelSectionsProgression::StateOf(i, c.index, c.currentComplete),
                c.markers[static_cast<std::size_t>(i)])
          << "marker " << i << " at section " << c.index;
}

struct TouchHint {
  HudStage s;
  std::unique_ptr<Engine::AnimationStateMachine> machine = BoolMachine({"IsVisible"});
  CoreDef def;
  Engine::SceneObject& hand =
      Element(s.coins->sceneObject(), "Hand", {0, 0}, {90, 90}).sceneObject();
  Engine::AnimationController& anim = hand.AddComponent<Engine::AnimationController>();
  UIDisplayOnTouch& hint = hand.AddComponent<UIDisplayOnTouch>();

  explicit TouchHint(bool show) {
    def.showHumanHand = show;
    anim.stateMachine = machine.get();
    // The controller was added before it had a machine, so it is bound again for IsVisible to
    // exist in it.
    anim.Rebind();
    hint.CoreDef = def;
    hint.humanHandAnim = anim;
  }
  bool Visible() const { return anim.GetBool("IsVisible"); }
  glm::vec3 Where() const { return hand.GetComponent<Engine::UI::RectTransform>()->position(); }
};

TEST(UIDisplayOnTouch, TheHandFollowsThePointerAndShowsWhileTheScreenIsTouched) {
  TouchHint h(true);
  const double t = Engine::Time::unscaledTime();
  // Checked at 0.1, 0.25 and 0.35 s, each 0.05 s after the press, the move and the release, so
  // every step has had frames to take effect. The times are unscaled, like the clock they start
  // from.
  h.s.input.Down(t + 0.05, {135, 720}).Move(t + 0.2, {400, 100}).Up(t + 0.3);
  h.s.RunFor(0.1);
  EXPECT_TRUE(h.Visible());
  EXPECT_NEAR(h.Where().x, 135, 0.01);
  EXPECT_NEAR(h.Where().y, 720, 0.01);
  h.s.RunFor(0.15);
  EXPECT_NEAR(h.Where().x, 400, 0.01);
  h.s.RunFor(0.1);
  EXPECT_FALSE(h.Visible());
  EXPECT_FALSE(h.hint.isShown);
}

TEST(UIDisplayOnTouch, WithTheSwitchOffTheHandNeverShowsAndTurningItOffHidesIt) {
  TouchHint h(false);
  const double t = Engine::Time::unscaledTime();
  h.s.input.Down(t + 0.05, {135, 720});
  h.s.RunFor(0.2);
  EXPECT_FALSE(h.Visible());
  // (270, 480) is the hand's starting place, at the centre of the canvas.
  EXPECT_EQ(h.Where(), glm::vec3(270, 480, 0)) << "nor does it follow";
  // The pointer is still down, so no new press is needed: the hint has to look at the switch and
  // the touch again on later frames.
  h.def.showHumanHand = true;
  h.s.RunFor(0.05);
  EXPECT_TRUE(h.Visible());
  h.def.showHumanHand = false;  // while still touching
  h.s.game.loop.RunFrame();
  EXPECT_FALSE(h.Visible());
}

}  // namespace
}  // namespace Game::Test
