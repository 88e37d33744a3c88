// The debug panel as authored in the game scene: opened by its taps, unlocked by the word of its
// hash, its level list forcing one section, its rows for adverts and experiments, and a section
// asked to play alone.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/PasswordHash.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "game/levelgen/Section.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDebugToggle.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIRootController.h"
#include "tests/app/GameRun.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/ads/UIFakeVideoAd.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizationUtils.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/services/FpsCounter.h"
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
  /// A level of one section: between the authored run-up and finish.
  static std::string Alone(const std::string& section) { return "Start " + section + " Finish"; }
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
    // The word is checked off the game thread; frames go on meanwhile.
    while (guard->checking()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      run.loop().RunFrame();
    }
  }
};

// Presses the debug GUI's buttons as a finger would: it finds a button by moving the pointer over
// the GUI's window until ImGui reports the button hovered, then touches down and up there.
struct GuiFinger {
  GameRun& run;
  Engine::UI::DebugGui& gui = *Engine::UI::DebugGui::Current();

  // The id ImGui gives the button `label` drawn in the window "Debug", under the pushed id
  // `scope` when there is one (ids hash the path to the item).
  ImGuiID IdOf(std::optional<int> scope, const std::string& label) {
    ImGuiID id = 0;
    Engine::SceneObject& owner = Engine::SceneObject::Create("gui probe");
    gui.onGui.Subscribe(owner, [&] {
      ImGui::Begin("Debug");  // the panel's window, already begun this frame
      if (scope) ImGui::PushID(*scope);
      id = ImGui::GetID(label.c_str());
      if (scope) ImGui::PopID();
      ImGui::End();
    });
    run.loop().RunFrame();
    gui.onGui.Unsubscribe(owner);
    Engine::Destroy(owner);
    return id;
  }
  // Presses the button `id` of the window "Debug"; false when no place of the window hovers it.
  bool Press(ImGuiID id) {
    Engine::ScriptedInput& input = *run.host->scriptedInput();
    gui.MakeCurrent();
    const ImGuiWindow* window = ImGui::FindWindowByName("Debug");
    if (!window) return false;
    const ImVec2 lo = window->Pos, hi(lo.x + window->Size.x, lo.y + window->Size.y);
    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    // Steps smaller than half the smallest button (two letters and their padding).
    for (float y = lo.y + 2; y < hi.y; y += 8)
      for (float x = lo.x + 2; x < hi.x; x += 10) {
        const glm::vec2 at(x, screenHeight - 1 - y);  // the engine counts from the bottom left
        input.Move(Engine::Time::unscaledTime(), at);
        run.loop().RunFrame();
        gui.MakeCurrent();
        if (ImGui::GetCurrentContext()->HoveredId != id) continue;
        const double now = Engine::Time::unscaledTime();
        input.Down(now + 0.01, at).Up(now + 0.06);
        run.Wait(0.1);
        return true;
      }
    return false;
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
  EXPECT_EQ(p.Level(), PanelRun::Alone(picked));
  EXPECT_TRUE(p.run.In(p.run.core->GS_WARMUP));
  EXPECT_TRUE(p.run.core->debugForcedLevel.empty());  // used once

  p.debug->OpenLevels();
  p.run.core->debugForcedLevel = {catalogue[0]};
  p.Pick(0);
  EXPECT_TRUE(p.run.core->debugForcedLevel.empty());
  EXPECT_NE(p.Level(), PanelRun::Alone(catalogue[0]->name()));
  EXPECT_GT(p.run.core->CurrentLevelPrefabs().size(), 3u);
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

TEST(DebugPanel, ItsGuiButtonsTakeAFingerTheLanguageAndASectionPlayedAlone) {
  PanelRun p;
  ASSERT_TRUE(p.guard);
  p.OpenUnlocked();
  p.run.loop().RunFrames(2);
  GuiFinger finger{p.run};
  auto* localization = Toolkit::Localization::LocalizationManager::Instance();
  ASSERT_TRUE(localization && localization->localesList);
  const auto& locales = localization->localesList->locales;
  ASSERT_EQ(localization->CurrentLocale(), locales[0].Get());
  ASSERT_EQ(locales[1]->languageCode, "FR");

  // The main menu's texts follow the language picked on the panel.
  Engine::SceneObject& menu =
      p.run.loop().scene().FindFirst<Game::UIRootController>()->mainMenu->sceneObject();
  std::vector<Toolkit::Localization::LocalizedText*> texts;
  menu.GetComponentsInChildren(texts);
  ASSERT_FALSE(texts.empty());
  std::vector<std::string> english;
  for (const auto* t : texts) english.push_back(t->text->text());
  ASSERT_TRUE(finger.Press(finger.IdOf(1, "FR")));
  EXPECT_EQ(localization->CurrentLocale(), locales[1].Get());
  int changed = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string french =
        Toolkit::Localization::LocalizationUtils::Localize(locales[1].Get(), texts[i]->key);
    EXPECT_EQ(texts[i]->text->text(), french) << texts[i]->key;
    changed += english[i] != french;
  }
  EXPECT_GT(changed, 0);
  EXPECT_TRUE(menu.activeInHierarchy());
  EXPECT_TRUE(p.run.In(p.run.core->GS_WARMUP)) << "the press reached nothing beneath the panel";

  // The second section of the level, played alone at once.
  const auto level = p.run.core->CurrentLevelPrefabs();
  ASSERT_GE(level.size(), 2u);
  ASSERT_TRUE(finger.Press(finger.IdOf(1, level[1]->name())));
  EXPECT_EQ(p.Level(), PanelRun::Alone(level[1]->name()));
  EXPECT_TRUE(p.run.In(p.run.core->GS_STARTED));
}

TEST(DebugPanel, ASectionTestedRestartsIntoALevelOfThatSectionAlone) {
  PanelRun p;
  ASSERT_TRUE(p.run.status);
  const auto& catalogue = p.run.core->CoreDef()->sections;
  const std::string before = p.Level();
  Game::Section::TestSection(catalogue[5]);
  EXPECT_EQ(p.Level(), before) << "nothing changes before the next frame";
  EXPECT_TRUE(p.run.app->needRestart);
  p.run.loop().RunFrame();
  EXPECT_EQ(p.Level(), PanelRun::Alone(catalogue[5]->name()));
  EXPECT_TRUE(p.run.In(p.run.core->GS_STARTED));
  EXPECT_FALSE(p.run.app->needRestart);

  // A section laid knows its template: it replays itself alone, as a new instance.
  Game::Section* shown = p.run.core->SectionAhead();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->sourceTemplate.Get(), catalogue[5].Get());
  shown->Test();
  p.run.loop().RunFrame();
  EXPECT_EQ(p.Level(), PanelRun::Alone(catalogue[5]->name()));
  EXPECT_NE(p.run.core->SectionAhead(), shown);
  EXPECT_TRUE(p.run.In(p.run.core->GS_STARTED));

  // A level drawn normally follows: the forced list was used once.
  p.run.app->Quit();
  EXPECT_GT(p.run.core->CurrentLevelPrefabs().size(), 3u);
}

std::vector<std::string>& PanelPagesOpened() {
  static std::vector<std::string> opened;
  return opened;
}

TEST(DebugPanel, ItsFpsRowTogglesTheCounterAndItsRatingRowOpensThePlatformsPage) {
  PanelRun p;
  ASSERT_TRUE(p.debug && p.debug->fps);
  Toolkit::FpsCounter& fps = *p.debug->fps;
  EXPECT_FALSE(fps.sceneObject().activeSelf()) << "hidden at start";
  p.OpenUnlocked();
  p.run.loop().RunFrames(2);
  GuiFinger finger{p.run};

  ASSERT_TRUE(finger.Press(finger.IdOf(std::nullopt, "Hidden")));
  EXPECT_TRUE(fps.sceneObject().activeInHierarchy());
  p.run.Wait(1.1);  // past one measurement of a headless run's 60 frames a second
  EXPECT_EQ(fps.lastFpsValueStr, "60");
  EXPECT_EQ(fps.targetText->text(), "60");
  ASSERT_TRUE(finger.Press(finger.IdOf(std::nullopt, "Shown")));
  EXPECT_FALSE(fps.sceneObject().activeSelf());

  Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
  PanelPagesOpened().clear();
  Engine::Device::SetOpener([](const std::string& address) {
    PanelPagesOpened().push_back(address);
    return true;
  });
  ASSERT_TRUE(finger.Press(finger.IdOf(std::nullopt, "Rate")));
  EXPECT_EQ(PanelPagesOpened(), std::vector<std::string>{"market://details?id=com.airturn.game"});
  EXPECT_EQ(p.debug->lastRatingResult, "opened");
  Engine::Device::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
  p.debug->OpenRating();
  EXPECT_EQ(p.debug->lastRatingResult, "not opened");
  EXPECT_EQ(PanelPagesOpened().size(), 1u);
}

}  // namespace
}  // namespace Airturn::Test
