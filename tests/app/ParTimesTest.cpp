// Pars are the bot's times: each section's authored par is what the bot takes over it now, and
// a whole level's par (the sum of its sections') is what the bot takes over the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/CoreDef.h"
#include "game/levelgen/Section.h"
#include "game/run/ParSurvey.h"
#include "game/run/RunTally.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

// Physics or bot changes that move a time by more than this call for scripts/make-pars.
double ParTolerance(double seconds) { return std::max(0.3, 0.05 * seconds); }

Engine::Ref<Engine::Template> TemplateNamed(const Game::CoreDef& def, const std::string& name) {
  std::vector<Engine::Ref<Engine::Template>> all = def.sections;
  all.push_back(def.initialSection);
  all.push_back(def.finalSection);
  for (const auto& t : all)
    if (t && t->name() == name) return t;
  return {};
}

TEST(ParTimes, EverySectionsParIsTheBotsTimeOverItNow) {
  TempDir data;
  GameRun run(data, 1, true);
  ASSERT_TRUE(run.status) << run.status.error;
  auto& survey =
      static_cast<Game::ParSurvey&>(run.loop().AddSystem(std::make_unique<Game::ParSurvey>()));
  const Game::CoreDef& def = *run.core->CoreDef();
  ASSERT_TRUE(run.RunUntil([&] { return survey.Done(); }, 60.0 * 5 * (def.sections.size() + 1)));
  EXPECT_TRUE(survey.Unwon().empty()) << survey.ToJsonLine();
  const auto timings = survey.Timings();
  EXPECT_EQ(timings.size(), def.sections.size() + 2) << "the run-up and the finish included";
  for (const auto& t : timings) {
    const Game::Section* section = Game::Section::Of(TemplateNamed(def, t.section));
    ASSERT_NE(section, nullptr) << t.section;
    const float par = section->par;
    EXPECT_GT(par, 0) << t.section;
    EXPECT_NEAR(par, t.seconds, ParTolerance(t.seconds))
        << t.section << ": the par is stale; run scripts/make-pars";
  }
}

// Sections are timed one at a time, entered at the bot's pace; in a level each is entered at
// whatever pace the one before left it. The sum must still be what a whole level takes.
TEST(ParTimes, ALevelsParIsWhatTheBotTakesOverTheWholeLevel) {
  TempDir data;
  GameRun run(data, 1, true);
  ASSERT_TRUE(run.status) << run.status.error;
  const auto* tally = run.loop().scene().FindFirst<Game::RunTally>();
  ASSERT_NE(tally, nullptr);
  int compared = 0;
  int64_t level = -1;
  while (compared < 4 && run.RunUntil([&] { return run.In(run.core->GS_WON); }, 120)) {
    if (run.core->CurrentLevelIdx() == level) continue;  // the same win, seen again
    level = run.core->CurrentLevelIdx();
    std::printf("[ figures  ] level %lld: %.2f s, par %.2f s, %zu sections\n",
                static_cast<long long>(level), tally->Seconds(), tally->Par(),
                tally->SectionsEntered());
    EXPECT_EQ(tally->SectionsEntered(), run.core->CurrentLevelPrefabs().size());
    double sum = 0;
    for (std::size_t i = 0; i < tally->SectionsEntered(); ++i) sum += tally->SectionSeconds(i);
    EXPECT_NEAR(sum, tally->Seconds(), 1e-9);
    EXPECT_NEAR(tally->Seconds(), tally->Par(), 0.08 * tally->Par()) << "level " << level;
    ++compared;
  }
  EXPECT_EQ(compared, 4);
}

}  // namespace
}  // namespace Airturn::Test
