// A UI element moving to its target: when runs start, how they follow the curves and end.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "tests/game/ui/HudStage.h"

namespace Game::Test {
namespace {

struct Mover {
  // Members are initialised in declaration order: the stage first, then the object placed on it,
  // then the component that AddMove configures with both. Moving one of them up would use
  // something not yet built.
  HudStage s;
  Engine::SceneObject& object =
      Element(*s.coins->poppingCont, "Mover", {-200, 0}, {50, 50}).sceneObject();
  UIMoveToTarget& move = AddMove();
  int done = 0;

  UIMoveToTarget& AddMove() {
    // Switched off before the component is added, so that the settings below are in place before
    // any activation and each test picks the moment the move starts.
    object.SetActive(false);
    auto& m = object.AddComponent<UIMoveToTarget>();
    m.target = *s.target;
    m.autoStart = false;
    m.initialDelay = 0.2f;
    m.animDuration = 0.5f;
    // y reaches its full value at half the duration, 0.25 s, and then holds, which tells its path
    // apart from that of x.
    m.yCurve = Engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    m.onMoveDone.AddListener([this] { ++done; });
    return m;
  }
  glm::vec2 At() const {
    return object.GetComponent<Engine::UI::RectTransform>()->anchoredPosition;
  }
};

TEST(UIMoveToTarget, ActivationStartsAMoveThatWaitsThenFollowsEachAxisCurve) {
  Mover m;
  m.s.RunFor(0.5);
  EXPECT_EQ(m.At(), glm::vec2(-200, 0)) << "autoStart off and never activated: no move";
  m.object.SetActive(true);
  m.s.RunFor(0.15);
  EXPECT_EQ(m.At(), glm::vec2(-200, 0)) << "the initial delay";
  // 0.15 + 0.3 - 0.2 of delay = 0.25 s out of 0.5, so x is near -200 + 0.5 x 600 = 100.
  m.s.RunFor(0.3);  // 0.25 s into the move: half way along x, the y curve already there
  EXPECT_NEAR(m.At().x, 100, 25);
  EXPECT_NEAR(m.At().y, 860, 1);
  EXPECT_EQ(m.done, 0);
  m.s.RunFor(0.35);
  EXPECT_EQ(m.done, 1);
  EXPECT_EQ(m.At(), glm::vec2(400, 860));
  EXPECT_TRUE(m.object.activeSelf()) << "not released without destroyOnEnd";
}

TEST(UIMoveToTarget, EveryStartRunsTheWholeMoveAndEachEndIsReported) {
  Mover m;
  m.move.initialDelay = 0;
  m.object.SetActive(true);
  // Starts a second run while the first is under way; neither replaces the other.
  m.move.StartMove();
  m.s.RunFor(0.7);
  EXPECT_EQ(m.done, 2) << "the activation's run and StartMove's";
  EXPECT_EQ(m.At(), glm::vec2(400, 860));
}

TEST(UIMoveToTarget, DeactivationEndsTheRunsUnderWay) {
  Mover m;
  m.object.SetActive(true);
  m.s.RunFor(0.4);
  m.object.SetActive(false);
  // Taken 0.2 s into the move, so a run that survived would change it.
  const glm::vec2 stopped = m.At();
  m.s.RunFor(1);
  EXPECT_EQ(m.done, 0);
  EXPECT_EQ(m.At(), stopped);
}

TEST(UIMoveToTarget, AZeroDurationEndsOnItsFirstStep) {
  Mover m;
  m.move.initialDelay = 0;
  m.move.animDuration = 0;
  m.object.SetActive(true);
  m.s.RunFor(0.1);
  EXPECT_EQ(m.done, 1);
  EXPECT_EQ(m.At(), glm::vec2(-200, 0)) << "nothing to move: it stays";
}

}  // namespace
}  // namespace Game::Test
