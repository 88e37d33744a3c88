// The debug panel as authored in the game scene: opened by its taps, unlocked by the word of its
// hash, its level list forcing one section, and its rows for adverts and experiments.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/PasswordHash.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDebugToggle.h"
#include "game/ui/UIMenu.h"
#include "tests/app/GameRun.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/ads/UIFakeVideoAd.h"
#include "toolkit/services/VersionUtils.h"

namespace Airturn::Test {
namespace {

struct PanelRun : WarmScene {
  Game::UIDebug* debug = Find<Game::UIDebug>();
  Game::UIDebugToggle* guard = Find<Game::UIDebugToggle>();

  PanelRun() : WarmScene(5) {}
  Engine::SceneObject& List() { return debug->searchResultList->sceneObject(); }
  // The labels of the list's entries that stay after this frame.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < List().childCount(); ++i)
      if (!List().child(i).destroyPending())
        out.push_back(List().child(i).GetComponentInChildren<Engine::UI::RichText>(true)->text);
    return out;
  }
  void Pick(std::size_t entry) {
    List().child(entry).GetComponentInChildren<Engine::UI::PushButton>(true)->onClick.Invoke();
    run.loop().RunFrame();
  }
  std::string Level() {
    std::string out;
    for (const auto& s : run.core->CurrentLevelPrefabs())
      out += (out.empty() ? "" : " ") + s->name();
    return out;
  }
  void OpenUnlocked() {
    auto hash = Engine::PasswordHash::Hash("test word");
    ASSERT_TRUE(hash) << hash.error;
    guard->passwordHash = hash.value;
    auto& toggle = *guard->debugToggle->sceneObject().GetComponent<Engine::UI::PushButton>();
    for (int i = 0; i < 4; ++i) {
      toggle.onClick.Invoke();
      run.loop().RunFrames(6);
    }
    guard->passInput->SetTextWithoutNotify("test word");
    guard->passSumbitButton->onClick.Invoke();
    run.loop().RunFrame();
  }
};

TEST(DebugPanel, ShowsTheFullDebugVersion) {
  PanelRun p;
  ASSERT_TRUE(p.debug && p.guard);
  const Toolkit::VersionData* version = Toolkit::VersionUtils::GetVersionData();
  ASSERT_TRUE(version);
  EXPECT_EQ(p.debug->infos->text(), "Version : " + version->GetFullDebugVersion());
}

TEST(DebugPanel, TheLevelListForcesOneSectionOnceAndDefaultLevelsGoesBackToTheDraw) {
  PanelRun p;
  ASSERT_TRUE(p.debug);
  const auto& catalogue = p.run.core->CoreDef()->sections;
  p.debug->OpenLevels();
  p.debug->OpenLevels();
  p.run.loop().RunFrame();
  ASSERT_EQ(p.List().childCount(), catalogue.size() + 1);  // one set once the frame has ended
  std::vector<std::string> expected{"DEFAULT LEVELS"};
  for (const auto& s : catalogue) expected.push_back(s->name());
  EXPECT_EQ(p.Entries(), expected);
  EXPECT_TRUE(p.debug->searchResultMenu->sceneObject().activeSelf());

  const std::string picked = catalogue[3]->name();
  p.Pick(4);
  EXPECT_EQ(p.Level(), picked);  // no initial or final section is authored
  EXPECT_TRUE(p.run.In(p.run.core->GS_WARMUP));
  EXPECT_TRUE(p.run.core->debugForcedLevel.empty());  // used once

  p.debug->OpenLevels();
  p.run.core->debugForcedLevel = {catalogue[0]};
  p.Pick(0);
  EXPECT_TRUE(p.run.core->debugForcedLevel.empty());
  EXPECT_NE(p.Level(), catalogue[0]->name());
  EXPECT_GT(p.run.core->CurrentLevelPrefabs().size(), 1u);
}

TEST(DebugPanel, TheRowsDrawOnlyWhileThePrivilegedPartShows) {
  PanelRun p;
  ASSERT_TRUE(p.guard);
  Engine::UI::DebugGui* gui = Engine::UI::DebugGui::Current();
  ASSERT_TRUE(gui);
  const uint64_t idle = gui->framesBuilt();
  p.run.loop().RunFrames(3);
  EXPECT_EQ(gui->framesBuilt(), idle);
  p.OpenUnlocked();
  ASSERT_FALSE(p.guard->passwordLocked);
  p.run.loop().RunFrames(3);
  const uint64_t open = gui->framesBuilt();
  EXPECT_GE(open, idle + 3);
  p.debug->OpenLevels();  // the list covers the panel
  p.run.loop().RunFrames(3);
  EXPECT_LE(gui->framesBuilt(), open + 1);
  p.debug->searchResultMenu->Hide();
  p.guard->ToggleClicked();  // closes
  p.run.loop().RunFrames(3);
  EXPECT_LE(gui->framesBuilt(), open + 2);
}

TEST(DebugPanel, ThePanelShownSwitchFadesItsGraphics) {
  PanelRun p;
  ASSERT_TRUE(p.debug);
  p.OpenUnlocked();
  auto* shown = p.guard->lockedPanel->GetComponentInChildren<Engine::UI::Toggle>(true);
  ASSERT_TRUE(shown);
  shown->onValueChanged.Invoke(false);
  EXPECT_EQ(p.debug->ui->alpha, 0.0f);
  shown->onValueChanged.Invoke(true);
  EXPECT_EQ(p.debug->ui->alpha, 1.0f);
}

TEST(DebugPanel, ATestAdvertReportsItsOutcome) {
  PanelRun p;
  ASSERT_TRUE(p.debug && p.debug->ads);
  p.debug->ShowTestAd(true);
  auto* screen = p.run.loop().scene().FindFirst<Toolkit::Ads::UIFakeVideoAd>(false);
  ASSERT_TRUE(screen) << "the rewarded placeholder shows";
  EXPECT_EQ(p.debug->lastAdResult, "");
  screen->Finish();
  EXPECT_EQ(p.debug->lastAdResult, "Finished");
}

TEST(DebugPanel, PickingACohortChangesTheFlagsAtOnce) {
  PanelRun p;
  ASSERT_TRUE(p.debug);
  auto* features = Toolkit::ABTests::ABFeaturesController::Instance();
  ASSERT_TRUE(features);
  for (const auto& [cohort, interstitial, skip] :
       {std::tuple{"AdsLight", false, false}, std::tuple{"RewardedSkip", true, true},
        std::tuple{"Control", true, false}}) {
    p.debug->SelectCohort(cohort);
    EXPECT_EQ(features->cohortProvider->GetPlayerCohort(), cohort);
    EXPECT_EQ(features->IsFeatureActive("interstitialOnGameOver", true), interstitial) << cohort;
    EXPECT_EQ(features->IsFeatureActive("rewardedLevelSkip", true), skip) << cohort;
  }
}

}  // namespace
}  // namespace Airturn::Test
