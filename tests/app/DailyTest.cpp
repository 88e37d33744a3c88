// The level of the day through the real game scene: played from the main menu, kept with its
// replay, and checked by replaying it when it is loaded; a tampered result is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DailyCheck.h"
#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyLevel.h"
#include "game/daily/DailyRun.h"
#include "game/data/SavedDataController.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIVictory.h"
#include "tests/app/DailyPlay.h"
#include "tests/app/GameRun.h"
#include "toolkit/localization/LocalizationManager.h"

namespace Airturn::Test {
namespace daily_test {

// The last day of a year, so `kDay + 1` below also crosses into the next one.
const int64_t kDay = *Game::DailyLevel::ParseDate("2026-12-31");

// A missing menu or label gives a text of its own, so a failed comparison prints what was absent.
std::string DailyText(GameRun& run) {
  auto* menu = run.loop().scene().FindFirst<Game::UIMainMenu>(true);
  return menu && menu->dailyBest ? menu->dailyBest->text() : std::string("no menu");
}

// For `kDay` this is `daily/2026-12-31.atr`. The tests read and overwrite the game's own file
// here, so the name must match the one it stores under.
std::filesystem::path ResultOf(const TempDir& data, int64_t day) {
  return data.path() / "daily" / (Game::DailyLevel::Date(day) + ".atr");
}

std::string Assets() { return (SourceDir() / "assets").string(); }

// One bot's daily run, played once for the whole suite: the tests copy its data directory.
class DailyPlayed : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The tests share this directory and outcome, so
  // they only read them and make their changes in copies; a write here would leak into the tests
  // that follow.
  static void SetUpTestSuite() {
    source_ = new TempDir();
    played_ = PlayTheDaily(*source_, kDay);
  }
  static void TearDownTestSuite() {
    delete source_;
    source_ = nullptr;
  }
  // A copy of the data directory the daily was played in.
  static void CopyInto(const TempDir& data) {
    std::filesystem::copy(source_->path(), data.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  static TempDir* source_;
  static DailyOutcome played_;
};
TempDir* DailyPlayed::source_ = nullptr;
DailyOutcome DailyPlayed::played_;

TEST_F(DailyPlayed, TheDaysLevelIsPlayedKeptWithItsReplayAndLeavesTheStoredLevelAlone) {
  ASSERT_TRUE(played_.ended) << "the bot's daily run ended";
  {
    // The day's level comes from the date and the second band of the authored definitions.
    WarmScene scene(3);
    const Game::CoreDef* authored = scene.run.core->CoreDef();
    ASSERT_TRUE(authored);
    // Worked out afresh from the date and the authored definitions, so the level and seed that
    // were played are compared with something the daily run did not report itself.
    const Game::DailyLevel expected = Game::DailyLevel::Of(kDay, *authored);
    EXPECT_EQ(played_.level, expected.levelIdx);
    EXPECT_EQ(played_.seed, expected.seed);
    EXPECT_GE(played_.level, 3);
    EXPECT_LE(played_.level, 9);
  }
  // `ended` is true for a win and for a loss, and the stored level has to be 0 after either.
  EXPECT_EQ(played_.storedLevel, 0) << "a daily win does not advance the player's level";
  EXPECT_EQ(played_.record.date, "2026-12-31");
  EXPECT_GT(played_.record.milliseconds, 1000);
  // The record sits in the saved data and the replay in a file of its own; the two have to agree
  // on the score.
  const auto result = Game::Replay::Load(ResultOf(*source_, kDay).string());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.value.score, played_.record.score);
  EXPECT_EQ(result.value.level, played_.level);
  EXPECT_TRUE(std::filesystem::exists(source_->path() / "replays/last.atr"));
  EXPECT_FALSE(std::filesystem::exists(source_->path() / "replays" /
                                       ("level-" + std::to_string(played_.level) + ".atr")))
      << "a daily run is not its level's best: the ghost of that level would ride another track";
}

TEST_F(DailyPlayed, ASoundResultIsCheckedAtLoadAndShownAsTheDaysBest) {
  TempDir data;
  CopyInto(data);
  // The check comes before the game starts, and its result is handed to `GameRun` below, which is
  // how the day's best reaches the menu.
  std::optional<Game::Replay> checked = DailyCheck::Run(data.path(), Assets(), kDay);
  ASSERT_TRUE(checked) << "the bot's own result replays to its score and hash";
  EXPECT_EQ(checked->score, played_.record.score);
  {
    GameRun run(data, 3, false, Engine::HostMode::Headless, kDay, checked);
    ASSERT_TRUE(run.status) << run.status.error;
    run.loop().RunFrames(2);
    const auto* daily = run.loop().FindSystem<Game::DailyRun>();
    ASSERT_TRUE(daily && daily->Best());
    EXPECT_EQ(daily->Best()->score, played_.record.score);
    const std::string text = DailyText(run);
    // `rfind` from position 0 can match only at the start, so this is a prefix test. The score and
    // time that follow depend on the bot's run, so just the fixed parts of the line are compared.
    EXPECT_EQ(text.rfind("Today: ", 0), 0u) << text;
    EXPECT_NE(text.find(" s"), std::string::npos) << text;
  }
  {
    // The next day offers another level, and no best yet.
    GameRun run(data, 3, false, Engine::HostMode::Headless, kDay + 1, std::nullopt);
    ASSERT_TRUE(run.status) << run.status.error;
    run.loop().RunFrames(2);
    const auto* daily = run.loop().FindSystem<Game::DailyRun>();
    ASSERT_TRUE(daily && daily->Level());
    // The directory still holds the record and the result of the day before; neither may pass for
    // this day's best.
    EXPECT_FALSE(daily->Best());
    EXPECT_NE(daily->Level()->seed, played_.seed);
    EXPECT_EQ(DailyText(run), "A new level every day");
  }
}

// Tells an absent counter from one that is there but still empty; the wait for the end screen
// below needs both cases.
std::string CounterText(const Engine::Ref<Toolkit::UI::UIIncrementableCounter>& counter) {
  return counter && counter->text ? counter->text->text() : std::string("no counter");
}

TEST(DailyScreens, TheScreensNameTheLevelOfTheDayInsteadOfAPlayersLevel) {
  TempDir data;
  GameRun run(data, 3, true, Engine::HostMode::Headless, kDay);
  ASSERT_TRUE(run.status) << run.status.error;
  // The test starts the runs itself, so the bot is left only the playing.
  run.bot->keepPlaying = false;
  run.bot->startsRuns = false;
  run.loop().RunFrames(2);
  Engine::Scene& scene = run.loop().scene();
  auto* hud = scene.FindFirst<Game::UICoreGame>(true);
  auto* victory = scene.FindFirst<Game::UIVictory>(true);
  auto* over = scene.FindFirst<Game::UIGameOver>(true);
  ASSERT_TRUE(hud && victory && over);
  scene.FindFirst<Game::UIMainMenu>(true)->StartDaily();
  run.loop().RunFrames(2);
  EXPECT_EQ(CounterText(hud->level), "Daily");
  ASSERT_TRUE(run.RunUntil(
      [&] { return run.In(run.core->GS_WON) || run.In(run.core->GS_GAME_OVER); }, 150));
  // The bot may win or lose, so either end screen will do. Each has its own text: the format
  // `LEVEL_CLEARED` turns into `DAILY_CLEARED`, any other into `DAILY`.
  const bool won = run.In(run.core->GS_WON);
  const auto& end = won ? victory->levelCounter : over->levelCounter;
  // The run can reach its end state before the end screen has filled its counter, hence a second
  // wait.
  EXPECT_TRUE(run.RunUntil(
      [&] { return CounterText(end) != "no counter" && !CounterText(end).empty(); }, 5));
  EXPECT_EQ(CounterText(end), won ? "Daily cleared!" : "Daily");
  // Back to the player's own level: its number again.
  run.app->Quit();
  run.core->Go();
  run.loop().RunFrames(2);
  // The authored format is back, and the number shows that the daily run, won or lost, did not
  // move the player on: the stored index 0 is displayed as 1.
  EXPECT_EQ(CounterText(hud->level), "Level 1");
}

TEST(DailyScreens, TheDaysLineIsDrawnWhenTheLanguageChangedBeforeTheMenuFirstShowed) {
  TempDir data;
  GameRun run(data, 3, false, Engine::HostMode::Headless, kDay);
  ASSERT_TRUE(run.status) << run.status.error;
  auto* localization = Toolkit::Localization::LocalizationManager::Instance();
  ASSERT_TRUE(localization);
  // Has to come before the first frames, because the case under test is a language change that
  // precedes the menu's first showing.
  localization->SetLanguage(Engine::SystemLanguage::French);
  run.loop().RunFrames(2);
  auto* menu = run.loop().scene().FindFirst<Game::UIMainMenu>(true);
  ASSERT_TRUE(menu && menu->dailyBest);
  // Reads the text component itself rather than the wrapper, whose own text could be right while
  // the drawn one is stale.
  const auto* drawn = menu->dailyBest->sceneObject().GetComponent<Engine::UI::Text>();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->text, "Un nouveau niveau chaque jour");
}

// The result with the first finger that went down after the start taken out: another run.
std::string WithoutItsFirstPress(const Game::Replay& recorded) {
  // Score and hash stay as recorded while the input changes. The result is encoded anew, so the
  // file itself is well formed and only replaying it can show the difference.
  Game::Replay changed = recorded;
  changed.frames.clear();
  Game::ReplayReader in(std::string_view(reinterpret_cast<const char*>(recorded.frames.data()),
                                         recorded.frames.size()));
  Game::ReplayWriter out(changed.frames);
  Game::ReplayFrame frame;
  float previous = 0;
  bool dropped = false;
  for (uint32_t i = 0; i < recorded.frameCount; ++i) {
    EXPECT_TRUE(frame.Read(in, previous));
    // A frame is read and written relative to the time of the one before. `last` keeps the value
    // this frame was read with, so that it is written back against the same one.
    const float last = previous;
    previous = frame.seconds;
    // Passes over frames 0 to 30, then takes the first frame in which a single finger goes down.
    // Only that frame loses its touch; it is still written, so the frame count stays true.
    if (!dropped && i > 30 && frame.touchCount == 1 &&
        frame.touches[0].phase == Engine::TouchPhase::Began) {
      frame.touchCount = 0;
      dropped = true;
    }
    frame.Write(out, last);
  }
  EXPECT_TRUE(dropped) << "the bot touched the screen during the run";
  return changed.Encode();
}

TEST_F(DailyPlayed, ATamperedResultIsRefusedSetAsideAndNotShown) {
  const auto sound = Game::Replay::Load(ResultOf(*source_, kDay).string());
  ASSERT_TRUE(sound) << sound.error;
  // `because` is a piece of the expected error. It makes sure that each file is refused for its
  // own fault and not by some other check that happens to fail first.
  struct Case {
    const char* what;
    std::string bytes;
    const char* because;
  };
  Game::Replay higher = sound.value;
  higher.score += 1000;
  Game::Replay otherHash = sound.value;
  otherHash.hash ^= 1;
  std::string flipped = sound.value.Encode();
  // Changed after encoding, unlike the other cases, so the file no longer fits its own contents.
  // Flipping one bit makes the byte differ whatever it was.
  flipped[flipped.size() / 2] ^= 0x40;
  const Case cases[] = {
      {"its score raised", higher.Encode(), "scored"},
      {"its replay edited", WithoutItsFirstPress(sound.value), "parted from the recording"},
      {"its hash edited", otherHash.Encode(), "recorded"},
      {"a byte flipped", flipped, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new copy, because a refused result is moved away from its name.
    TempDir data;
    CopyInto(data);
    std::ofstream(ResultOf(data, kDay), std::ios::binary | std::ios::trunc) << c.bytes;
    // Asked first, while the file is still in its place, for the reason; `Run` below tells only
    // that there is no valid result.
    const std::string check = DailyCheck::Verify(ResultOf(data, kDay).string(), Assets()).error;
    EXPECT_NE(check.find(c.because), std::string::npos) << check;
    EXPECT_FALSE(DailyCheck::Run(data.path(), Assets(), kDay));
    EXPECT_FALSE(std::filesystem::exists(ResultOf(data, kDay)));
    const auto aside = data.path() / "daily/2026-12-31.refused.atr";
    // Compares the whole contents, so a result that was cut short or encoded anew on its way aside
    // would fail.
    EXPECT_EQ(Slurp(aside), c.bytes) << "kept aside as it was";
    // The record still names the day's best; with its result refused, it is not shown.
    GameRun run(data, 3, false, Engine::HostMode::Headless, kDay, std::nullopt);
    ASSERT_TRUE(run.status) << run.status.error;
    run.loop().RunFrames(2);
    const auto* daily = run.loop().FindSystem<Game::DailyRun>();
    ASSERT_TRUE(daily);
    EXPECT_FALSE(daily->Best());
    EXPECT_EQ(DailyText(run), "A new level every day");
  }
}

}  // namespace daily_test
}  // namespace Airturn::Test
