// The core controller: seeds and section lists across warm-ups, the order of its events, who
// takes the touches, what the dynamic container holds, and the rider hookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AuthoringCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/levelgen/Section.h"
#include "tests/game/run/CoreFixture.h"
#include "toolkit/random/SeededRandom.h"

namespace Game::Test {
namespace {

using Engine::LogLevel;
using Toolkit::Random::SeededRandom;

// Returns the n-th value drawn from a generator seeded with seed, or 0 if n is 0. It lets the
// tests predict the controller's seeds without asking the controller.
int32_t Draw(int32_t seed, int n) {
  SeededRandom r(seed);
  int32_t v = 0;
  for (int i = 0; i < n; ++i) v = r.Next();
  return v;
}

// Creation takes the first draw from seed 7. The first warm-up keeps that value if replays keep
// their seed, and otherwise moves on to the second draw.
TEST(CoreControllerTest, FirstWarmupUsesTheCreationSeedOnlyWhenReplaysKeepIt) {
  for (const bool replay : {true, false}) {
    CoreFixture f(7);
    f.def().replaySameLevelsAfterGameOver = replay;
    CoreController& c = f.Start();
    EXPECT_EQ(c.CurrentSeed(), Draw(7, 1));
    c.Warmup(0);
    EXPECT_EQ(c.CurrentSeed(), replay ? Draw(7, 1) : Draw(7, 2)) << "replay " << replay;
  }
}

TEST(CoreControllerTest, ReplayingAnIndexRepeatsItsSectionsOnlyWhenReplaysKeepTheSeed) {
  for (const bool replay : {true, false}) {
    CoreFixture f;
    f.def().replaySameLevelsAfterGameOver = replay;
    CoreController& c = f.Start();
    c.Warmup(0);
    const std::string first = f.Names(c.CurrentLevelPrefabs());
    int same = 0;
    for (int i = 0; i < 5; ++i) {
      c.Warmup(0);
      // A match adds 1. Without a kept seed a new draw may still repeat the list by chance, so the
      // check below only demands that not all five match.
      same += f.Names(c.CurrentLevelPrefabs()) == first;
    }
    if (replay) {
      EXPECT_EQ(same, 5);
    } else {
      EXPECT_LT(same, 5);
    }
  }
}

TEST(CoreControllerTest, ANewIndexExcludesThePreviousListOnlyWhenAsked) {
  for (const bool remove : {true, false}) {
    CoreFixture f;
    f.def().removePreviousSectionsForNextGame = remove;
    CoreController& c = f.Start();
    c.Warmup(0);
    // A copy, because the next warm-up replaces the controller's list.
    const CoreController::SectionList first = c.CurrentLevelPrefabs();
    c.Warmup(1);
    ASSERT_EQ(c.PreviousSectionsToRemove().has_value(), remove);
    if (remove) {
      EXPECT_EQ(f.Names(*c.PreviousSectionsToRemove()), f.Names(first));
      // No section of level 0 may turn up in level 1 while the exclusion is on.
      for (const auto& s : c.CurrentLevelPrefabs())
        EXPECT_EQ(std::count(first.begin(), first.end(), s), 0) << s->name();
    }
    c.Warmup(1);  // a replay leaves the exclusion as it was
    EXPECT_EQ(c.PreviousSectionsToRemove().has_value(), remove);
  }
}

// The levels cover a first warm-up, a replay and two advances. The count is checked before a frame
// runs, so the old section and rider must leave the container within Warmup itself. The section
// comes first and the rider second.
TEST(CoreControllerTest, WarmupLeavesExactlyTheSectionAndTheRiderInTheContainer) {
  CoreFixture f;
  CoreController& c = f.Start();
  for (int64_t level : {0, 0, 1, 2}) {
    c.Warmup(level);
    ASSERT_EQ(f.dynamic->childCount(), 2u);
    EXPECT_EQ(&f.dynamic->child(0), &c.CurrentSection()->sceneObject());
    EXPECT_EQ(&f.dynamic->child(1), &c.CurrentPlayer()->sceneObject());
    EXPECT_EQ(c.CurrentSection()->sceneObject().name(), c.CurrentLevelPrefabs()[0]->name());
    EXPECT_EQ(c.CurrentSectionIndex(), 0);
    EXPECT_EQ(c.CurrentLevelIdx(), level);
    f.loop.RunFrame();  // the previous rider is gone for good
  }
}

// Only the started state hands touches to the rider; before any state, in warm-up, after a win and
// after game over there is no listener.
TEST(CoreControllerTest, EachStateNamesItsInputListener) {
  CoreFixture f;
  CoreController& c = f.Start();
  EXPECT_EQ(c.GetCurrentInputsListener(), nullptr);  // no state yet
  c.Warmup(0);
  EXPECT_EQ(c.GetCurrentInputsListener(), nullptr);
  c.Go();
  EXPECT_EQ(c.GetCurrentInputsListener(), c.CurrentPlayer());
  c.Win();
  EXPECT_EQ(c.GetCurrentInputsListener(), nullptr);
  c.GameOver();
  EXPECT_EQ(f.State(), &c.GS_GAME_OVER);
  EXPECT_EQ(c.GetCurrentInputsListener(), nullptr);
}

// A retry is a warm-up followed at once by a start, and "retry" is raised last, when the new rider
// is already running.
TEST(CoreControllerTest, RetryRaisesWarmupStartedRetryAndEndsStarted) {
  CoreFixture f;
  CoreController& c = f.Start();
  c.Warmup(0);
  c.Go();
  f.events.clear();
  c.Retry();
  EXPECT_EQ(f.Events(), "warmup started retry");
  EXPECT_EQ(f.State(), &c.GS_STARTED);
  EXPECT_TRUE(c.CurrentPlayer()->Started());
}

// "over" has to come first: listeners learn of the loss before the restart replaces the run. The
// state therefore ends as started, not as game over.
TEST(CoreControllerTest, AutomaticRetryRunsAfterTheGameOverListeners) {
  CoreFixture f;
  f.def().autoRestartOnDeath = true;
  CoreController& c = f.Start();
  c.Warmup(0);
  c.Go();
  f.events.clear();
  c.GameOver();
  EXPECT_EQ(f.Events(), "over warmup started retry");
  EXPECT_EQ(f.State(), &c.GS_STARTED);
  EXPECT_EQ(f.log.Count(LogLevel::Info, "GAME OVER"), 1u);
}

TEST(CoreControllerTest, StartedListenersSeeTheRiderNotYetStarted) {
  CoreFixture f;
  CoreController& c = f.Start();
  c.Warmup(0);
  // Starts as true so that the check also fails if the listener is never called.
  bool startedSeen = true;
  c.onGameStarted.AddListener([&] { startedSeen = c.CurrentPlayer()->Started(); });
  c.Go();
  EXPECT_FALSE(startedSeen);
  EXPECT_TRUE(c.CurrentPlayer()->Started());
  EXPECT_EQ(f.log.Count(LogLevel::Info, "Enter Game"), 1u);
}

// Generation uses up the forced list and empties it, so the next warm-up of the same index draws
// the usual three sections again.
TEST(CoreControllerTest, AForcedListIsUsedForOneGenerationOnly) {
  CoreFixture f;
  CoreController& c = f.Start();
  const auto forced = f.sections.Make("Forced", 1);
  c.debugForcedLevel = {forced};
  c.Warmup(0);
  EXPECT_EQ(f.Names(c.CurrentLevelPrefabs()), "Forced");
  EXPECT_TRUE(c.debugForcedLevel.empty());
  c.Warmup(0);
  EXPECT_EQ(c.CurrentLevelPrefabs().size(), 3u);
}

// Asking for a section test, through the section on screen or through a catalogue template, must
// be harmless when there is no application to act on it. The frames run afterwards give a delayed
// reaction the chance to show.
TEST(CoreControllerTest, ASectionTestedWithoutAnApplicationShellChangesNothing) {
  CoreFixture f;
  CoreController& c = f.Start();
  f.loop.RunFrame();
  c.Warmup(0);
  const std::string level = f.Names(c.CurrentLevelPrefabs());
  Section* shown = c.CurrentSection();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->sourceTemplate.Get(), c.CurrentLevelPrefabs()[0].Get());
  shown->Test();
  Section::TestSection(f.def().sections[5]);
  f.loop.RunFrames(2);
  EXPECT_TRUE(c.debugForcedLevel.empty());
  EXPECT_EQ(f.Names(c.CurrentLevelPrefabs()), level);
  EXPECT_EQ(c.CurrentSection(), shown);
  EXPECT_EQ(f.State(), &c.GS_WARMUP);
}

// A new level must have its sections drawn before anything of the running game is torn down. With
// an empty catalogue the draw fails, and index, seed, state and rider all stay as they were.
TEST(CoreControllerTest, ALevelWithoutSectionsIsRefusedAndTheRunIsKept) {
  CoreFixture f;
  CoreController& c = f.Start();
  c.Warmup(0);
  c.Go();
  Player* rider = c.CurrentPlayer();
  const int32_t seed = c.CurrentSeed();
  f.def().sections.clear();  // nothing left to draw
  c.Warmup(1);
  EXPECT_EQ(f.log.CountContaining("Warmup refused: level 1 with seed "), 1u);
  EXPECT_EQ(c.CurrentLevelIdx(), 0);
  EXPECT_EQ(c.CurrentSeed(), seed);
  EXPECT_EQ(f.State(), &c.GS_STARTED);
  // Compares pointers: it must be the very same rider, not a new one in the same state.
  EXPECT_EQ(c.CurrentPlayer(), rider);
}

TEST(CoreControllerTest, ACatalogueTemplateWithoutASectionIsReportedAtStart) {
  CoreFixture f;
  // Passing nullopt makes a template that has no Section.
  f.def().sections.push_back(f.sections.Make("Bare", std::nullopt));
  f.Start();
  EXPECT_EQ(f.log.CountContaining("sections template Bare has no Section at its root"), 1u);
}

TEST(CoreControllerTest, ARiderTemplateWithoutAPlayerIsRefusedAtLoad) {
  // Collects the reported faults as text, so that a test can compare them exactly.
  struct Faults final : Engine::AuthoringCheck {
    std::vector<std::string> seen;
    void Fail(std::string_view member, const std::string& message) override {
      seen.push_back(std::string(member) + ": " + message);
    }
  };
  CoreFixture f;
  CoreController& c = f.Start();
  Faults sound;
  // The untouched definition is checked first and must give no fault, so the one found later can
  // only come from the swapped rider template.
  c.CheckAuthored(sound);
  EXPECT_TRUE(sound.seen.empty());
  Engine::Template bare(Engine::SceneObject::CreateDetached("Bare"));
  f.def().player.prefab = bare;
  Faults wrong;
  c.CheckAuthored(wrong);
  EXPECT_EQ(wrong.seen,
            std::vector<std::string>{"/def: the rider template Bare has no Player at its root"});
}

// Chained: each section is laid at the exit of the one before as the rider enters it, and only
// a rider alive past an exit advances the level. Unchained, the first section is all there is.
TEST(CoreControllerTest, ChainedSectionsAreLaidAtEachExitAndFollowTheRider) {
  for (const bool chain : {false, true}) {
    CoreFixture f;
    f.def().chainSections = chain;
    // With every length at 10 the exits lie at z 10, 20 and 30, and the positions below are chosen
    // around them.
    for (const auto& t : f.def().sections) t->root()->GetComponent<Section>()->length = 10;
    CoreController& c = f.Start();
    std::string events;
    c.onSectionCompleted.AddListener([&] { events += "completed "; });
    c.onSectionChanged.AddListener(
        [&] { events += "changed" + std::to_string(c.CurrentSectionIndex()) + " "; });
    c.Warmup(0);
    c.Go();
    ASSERT_EQ(c.CurrentLevelPrefabs().size(), 3u);
    // Chained, the container holds the current section, the one ahead and the rider; the third
    // section is not laid yet.
    EXPECT_EQ(f.dynamic->childCount(), chain ? 3u : 2u);  // sections and the rider
    Player& rider = *c.CurrentPlayer();
    const auto rideTo = [&](float z) {
      rider.transform().SetPosition({0, 0, z});
      f.loop.RunFrame();
    };
    // Just short of the exit at 10 nothing happens, while exactly 10 already counts as past it.
    rideTo(9.9f);
    EXPECT_EQ(c.CurrentSectionIndex(), 0);
    rideTo(10);
    if (!chain) {
      // Far beyond where three sections would end, yet without chaining nothing is completed or
      // laid.
      rideTo(40);
      EXPECT_EQ(c.CurrentSectionIndex(), 0);
      EXPECT_EQ(c.SectionAhead(), nullptr);
      EXPECT_EQ(events, "");
      continue;
    }
    EXPECT_EQ(c.CurrentSectionIndex(), 1);
    ASSERT_NE(c.SectionAhead(), nullptr);
    // The third section starts at the exit of the second, 10 + 10 = 20.
    EXPECT_EQ(c.SectionAhead()->transform().position().z, 20);
    EXPECT_EQ(c.SectionAhead()->sourceTemplate, c.CurrentLevelPrefabs()[2]);
    rider.deathHandler->SetDying(true);
    // 25 is past the exit at 20. The same ride is repeated once the rider is no longer dying, so
    // dying is the only difference between the two results.
    rideTo(25);
    EXPECT_EQ(c.CurrentSectionIndex(), 1) << "a dying rider completes nothing";
    rider.deathHandler->SetDying(false);
    rideTo(25);
    EXPECT_EQ(c.CurrentSectionIndex(), 2);
    EXPECT_EQ(c.SectionAhead(), nullptr);
    rideTo(60);  // the last section ends only at the win
    EXPECT_EQ(c.CurrentSectionIndex(), 2);
    c.Win();
    // Each exit raises "completed" and then "changed", by which time the index is already the new
    // one. The last section has no successor, so its "completed" comes from Win.
    EXPECT_EQ(events, "completed changed1 completed changed2 completed ");
    // A retry lays the chain afresh from the origin, with the first section at 0 and the second at
    // its exit, 10.
    c.Retry();
    EXPECT_EQ(c.CurrentSectionIndex(), 0);
    EXPECT_EQ(c.CurrentSection()->transform().position().z, 0);
    EXPECT_EQ(c.SectionAhead()->transform().position().z, 10);
  }
}

// One report for each section in the catalogue, since the fixture's sections are left without a
// length here.
TEST(CoreControllerTest, ChainingReportsASectionWithoutLength) {
  CoreFixture f;
  f.def().chainSections = true;
  f.Start();
  EXPECT_EQ(f.log.CountContaining("chainSections needs every section's length above 0"),
            f.def().sections.size());
}

// Payment depends on the landing's step alone: none pays nothing, not even a 0, while steps of 10
// in warm-up and 30 while dying are both paid, 40 in all.
TEST(RiderHookupTest, LandingsPayTheirStepInEveryStateAndNothingWithoutOne) {
  CoreFixture f;
  CoreController& c = f.Start();
  c.Warmup(0);
  std::vector<int32_t> paid;
  c.currenciesController.onWinCurrencies.Subscribe(
      *f.score, [&](int32_t n, Engine::Ref<Engine::SceneObject> from) {
        EXPECT_EQ(from.Get(), &c.CurrentPlayer()->sceneObject());
        paid.push_back(n);
      });
  Player& p = *c.CurrentPlayer();
  p.onLand(std::nullopt);
  p.onLand(RotationStep{360, 10});  // in warm-up
  c.Go();
  p.deathHandler->SetDying(true);
  p.onLand(RotationStep{720, 30});  // while dying
  EXPECT_EQ(paid, (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(c.currenciesController.CurrenciesWon(), 40);
}

// Warming up the same level again is enough to clear all three values. The multiplied flag is set
// directly, so no extra is paid into the count.
TEST(RiderHookupTest, WarmupZeroesScoreAndRunCoins) {
  CoreFixture f;
  CoreController& c = f.Start();
  c.Warmup(0);
  f.score->SetScore(99);
  c.currenciesController.WinCurrency(50, {});
  c.currenciesController.SetCurrenciesMultiplied(true);
  c.Warmup(0);
  EXPECT_EQ(f.score->Score(), 0);
  EXPECT_EQ(c.currenciesController.CurrenciesWon(), 0);
  EXPECT_FALSE(c.currenciesController.CurrenciesMultiplied());
}

// The win and the death are raised on the rider's own handlers, so this covers their link to the
// controller. The second warm-up brings a new rider, which has to be hooked up again for its death
// to end the run.
TEST(RiderHookupTest, DeathAndWinOfTheRiderEndTheRun) {
  CoreFixture f;
  CoreController& c = f.Start();
  c.Warmup(0);
  c.Go();
  c.CurrentPlayer()->winHandler->DidWin();
  EXPECT_EQ(f.State(), &c.GS_WON);
  EXPECT_EQ(f.log.Count(LogLevel::Info, "VICTORY"), 1u);
  c.Warmup(0);
  c.Go();
  c.CurrentPlayer()->deathHandler->OnDie();
  EXPECT_EQ(f.State(), &c.GS_GAME_OVER);
  EXPECT_EQ(f.Events(), "warmup started won warmup started over");
}

}  // namespace
}  // namespace Game::Test
