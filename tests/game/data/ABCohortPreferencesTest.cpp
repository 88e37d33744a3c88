/*
 * Checks that the cohort drawn for a player is saved in the preferences and reused at later
 * launches. Launch() builds the provider together with the component that stores its result, and
 * Relaunch() forces the saved file to be read again. The data directory is global state, so the
 * fixture points it at a temporary folder before a test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "game/data/ABCohortPreferences.h"
#include "tests/support/TestSupport.h"
#include "toolkit/abtests/ABCohortsDef.h"

namespace Game {
namespace {

using Toolkit::ABTests::ToolkitABCohortProvider;

class CohortPreferences : public ::testing::Test {
 protected:
  // The directory members are constructed before this body runs, so dir already has a path. Tests
  // may still change def until they call Launch().
  CohortPreferences() {
    Engine::Storage::SetDataDirectory(dir.path().string());
    def.cohortPercentageChance = 0.5f;
    def.cohorts = {"Fast"};
  }
  ~CohortPreferences() override { Engine::Storage::SetDataDirectory(""); }

  // A provider as the scene makes it: the store component wakes with it and sets it up.
  ToolkitABCohortProvider& Launch() {
    Engine::SceneObject& holder = Engine::SceneObject::Create("flags");
    // Kept inactive while it is assembled, so that neither component wakes before the definition
    // and the provider reference are set.
    holder.SetActive(false);
    auto& provider = holder.AddComponent<ToolkitABCohortProvider>();
    provider.cohortsDef = def;
    holder.AddComponent<ABCohortPreferences>().provider = provider;
    holder.SetActive(true);
    return provider;
  }
  // Makes the preference store read its file again, as a new launch of the game would.
  void Relaunch() {
    // The key lookup between the two switches is needed: it makes the store load from the other
    // folder, so the next access has to read dir's file afresh.
    Engine::Storage::SetDataDirectory(other.path().string());
    (void)Engine::Preferences::HasKey("");
    Engine::Storage::SetDataDirectory(dir.path().string());
  }

  Airturn::Test::TempDir dir;
  Airturn::Test::TempDir other;
  Engine::Loop loop;
  Engine::LogCapture log;
  Toolkit::ABTests::ABCohortsDef def;
};

TEST_F(CohortPreferences, DrawnCohortIsKeptInThePreferenceStoreAcrossLaunches) {
  const std::string drawn = Launch().GetPlayerCohort();
  ASSERT_TRUE(drawn == "Control" || drawn == "Fast") << drawn;
  EXPECT_EQ(log.CountContaining("Draw cohort result"), 1u);

  Relaunch();
  // Clears the first launch's draw message, so the counts below cover the second launch alone.
  log.Clear();
  EXPECT_EQ(Engine::Preferences::GetString("abCohort"), drawn);
  EXPECT_EQ(Launch().GetPlayerCohort(), drawn);
  EXPECT_EQ(log.CountContaining("Draw cohort result"), 0u);
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Saved cohort was : " + drawn), 1u);

  // Only the preference file: the cohort never goes into the player's record.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"preferences.json"});
}

TEST_F(CohortPreferences, AnEmptyStoredCohortIsDrawnAgain) {
  Engine::Preferences::SetString("abCohort", "");
  // With a chance of 1 the first cohort takes the whole range, which makes the result certain:
  // Control, although def lists just Fast.
  def.cohortPercentageChance = 1;
  EXPECT_EQ(Launch().GetPlayerCohort(), "Control");
  EXPECT_EQ(Engine::Preferences::GetString("abCohort"), "Control");
}

TEST_F(CohortPreferences, WithoutAProviderItSaysSo) {
  // The object is active here, unlike in Launch(), so the component wakes as it is added, with no
  // provider set.
  Engine::SceneObject::Create("flags").AddComponent<ABCohortPreferences>();
  EXPECT_EQ(log.CountContaining("ABCohortPreferences has no provider"), 1u);
}

}  // namespace
}  // namespace Game
