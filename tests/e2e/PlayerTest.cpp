/*
 * Starts the player executable through a shell and checks its exit code, its captured output and
 * the files it leaves; the PlayerOptions tests instead call the parser inside this process. Runs
 * that store progress are given a temporary data directory, so a result depends on the flags and
 * on what the same test ran before. Tests that compare runs pull the hash out of the summary line
 * and compare it between processes. Tests that open a window skip when the player fails there,
 * unless AIRTURN_REQUIRE_DISPLAY is set, which turns the skip into a failure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PlayerOptions.h"
#include "tests/e2e/PlayerProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using Airturn::Test::Player;
using Airturn::Test::PlayerRun;
using Airturn::Test::SummaryHash;

TEST(Player, RunsTheGameSceneHeadless) {
  Airturn::Test::TempDir data;
  // A headless run has no window to close, and the parser refuses --headless without --frames, so
  // the frame count is what ends it.
  const PlayerRun run = Player("--headless --frames 120 --data-dir " + data.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Player, ABrokenSceneExitsNonZeroNamingFileAndMember) {
  Airturn::Test::TempDir assets;
  std::filesystem::create_directories(assets.path() / "physics");
  // The real layer file is copied in so that the scene's own mistake is what gets reported: its
  // position is a string.
  std::filesystem::copy_file(Airturn::Test::SourceDir() / "assets/physics/Layers.json",
                             assets.path() / "physics/Layers.json");
  assets.Write("scenes/Game.json",
               R"({"objects": [{"name": "A", "transform": {"position": "up"}}]})");
  const PlayerRun run = Player("--headless --frames 1 --assets " + assets.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("scenes/Game.json: /objects/0/transform/position"), std::string::npos)
      << run.output;
}

TEST(Player, AnEmptyAssetFolderExitsNonZeroWithAMessage) {
  Airturn::Test::TempDir data;
  const PlayerRun run =
      Player("--headless --frames 1 --assets '' --data-dir " + data.path().string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("airturn: the asset folder is an empty path"), std::string::npos)
      << run.output;
}

// Even from a working directory that was deleted, the player finds the assets beside itself.
TEST(Player, RunsFromAnotherWorkingDirectoryWithoutAssets) {
  Airturn::Test::TempDir data;
  const auto gone = data.path() / "gone";
  std::filesystem::create_directories(gone);
  // The first prefix starts the player in a folder without assets. The second removes the shell's
  // own working directory before the player starts, so the player has no existing directory to
  // resolve relative paths against.
  for (const std::string& before : {"cd " + data.path().string() + " &&",
                                    "cd " + gone.string() + " && rmdir " + gone.string() + " &&"}) {
    const PlayerRun run =
        Player("--headless --frames 30 --summary --data-dir " + data.path().string(), before);
    EXPECT_EQ(run.exitCode, 0) << before << ": " << run.output;
    EXPECT_NE(run.output.find("{\"frames\":30,\"hash\":\""), std::string::npos) << run.output;
  }
}

// The last line of standard output that holds a summary's hash.
TEST(PlayerDeterminism, SameSceneSameInputSameHashInSeparateProcesses) {
  Airturn::Test::TempDir dir;
  // The main menu's play control sits at (270, 280) of the 540x960 screen.
  const auto script = dir.Write("touches.txt",
                                "# tap play, hold to pedal, let go\n0.5 down 270 280\n"
                                "0.6 up\n1.0 down 270 480\n2.0 up\n");
  const std::string args = "--headless --frames 150 --summary --input " + script.string() +
                           " --data-dir " + dir.path().string() + " --seed 1";
  std::vector<std::string> hashes;
  // Separate processes show what repeats inside one process cannot: a dependence on addresses, on
  // uninitialised memory or on state left from an earlier run.
  for (int run = 0; run < 3; ++run) {
    const PlayerRun r = Player(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("{\"frames\":150,\"hash\":\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"state\":2"), std::string::npos) << "the run started: " << r.output;
    hashes.push_back(SummaryHash(r.output));
    // SummaryHash gives an empty string when there is no hash, and empty strings would compare
    // equal below, so the length is checked first.
    ASSERT_EQ(hashes.back().size(), 16u) << r.output;
  }
  EXPECT_EQ(hashes[1], hashes[0]);
  EXPECT_EQ(hashes[2], hashes[0]);

  // Another input on the same level: play is tapped, but nobody pedals.
  const auto other = dir.Write("other.txt", "0.5 down 270 280\n0.6 up\n");
  // Frames, seed and data directory stay as above; the touches are the only flag that changes.
  const PlayerRun ridden = Player("--headless --frames 150 --summary --input " + other.string() +
                                  " --data-dir " + dir.path().string() + " --seed 1");
  ASSERT_EQ(ridden.exitCode, 0) << ridden.output;
  EXPECT_NE(SummaryHash(ridden.output), hashes[0]) << ridden.output;

  // Another seed: another level is built, and the state differs once the rider has left the
  // run-up every level shares.
  const auto far = dir.Write("far.txt", "0.5 down 270 280\n0.6 up\n1.0 down 270 480\n");
  // The finger goes down at 1.0 and is never lifted, so the rider pedals on; 360 frames instead of
  // 150 give it time to get past the shared run-up.
  std::vector<std::string> seeds;
  for (const char* seed : {" --seed 1", " --seed 2"}) {
    const PlayerRun r = Player("--headless --frames 360 --summary --input " + far.string() +
                               " --data-dir " + dir.path().string() + seed);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    seeds.push_back(SummaryHash(r.output));
  }
  EXPECT_NE(seeds[1], seeds[0]);
}

TEST(PlayerDeterminism, ABrokenTouchScriptOrOneForTheWindowIsRefused) {
  Airturn::Test::TempDir dir;
  const auto script = dir.Write("touches.txt", "0.2 down 270 480\n0.5 hover 1 2\n");
  const PlayerRun broken = Player("--headless --frames 5 --input " + script.string());
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.output.find("touches.txt:2: expected down, move, up or cancel"),
            std::string::npos)
      << broken.output;
  // The same script without --headless. The exit code is 1 in both cases, so the message has to
  // tell the two refusals apart.
  const PlayerRun window = Player("--frames 5 --input " + script.string());
  EXPECT_EQ(window.exitCode, 1);
  EXPECT_NE(window.output.find("a touch script is for runs without a window"), std::string::npos)
      << window.output;
}

TEST(PlayerScreenshot, WritesAPngOfTheGameScene) {
  Airturn::Test::TempDir dir;
  const auto png = dir.path() / "game.png";
  // The GL driver keeps allocations until exit that are not ours (the renderer's own tests check
  // ours with the driver held loaded); a sanitized player would report them as leaks.
  const PlayerRun run = Player("--screenshot " + png.string() + " --frames 30 --size 270x480",
                               "ASAN_OPTIONS=detect_leaks=0");
  // Any failure here is taken to mean that there is no display. Where a display is certain, set
  // AIRTURN_REQUIRE_DISPLAY so that a real failure is not skipped.
  if (run.exitCode != 0) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << run.output;
    GTEST_SKIP() << run.output << "; run under xvfb-run";
  }
  std::ifstream file(png, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  // The eight bytes that open every PNG file. The file is read in binary mode so that its
  // line-ending bytes arrive unchanged.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(Player, HelpAndBadFlags) {
  const PlayerRun help = Player("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  const PlayerRun bad = Player("--frames");
  // Code 2 is for a command line that cannot be parsed; a run that starts from good flags and then
  // fails exits with 1.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("missing value: --frames"), std::string::npos) << bad.output;
}

// A screenshot that cannot be written whole is a failure, and leaves nothing half-written.
TEST(PlayerScreenshot, AFailedWriteExitsNonZero) {
  // On Linux /dev/full can be opened, but writing to it fails as if the disk were full, so this
  // reaches the write and not just the open.
  const PlayerRun full =
      Player("--screenshot /dev/full --frames 1 --size 64x64", "ASAN_OPTIONS=detect_leaks=0");
  // Both a missing display and the failed write give a non-zero code. Only the failed write names
  // /dev/full, so a failure without that name skips, while an exit code of 0 goes on to fail the
  // checks below.
  if (full.exitCode != 0 && full.output.find("/dev/full") == std::string::npos) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << full.output;
    GTEST_SKIP() << full.output << "; run under xvfb-run";
  }
  EXPECT_EQ(full.exitCode, 1) << full.output;
  EXPECT_NE(full.output.find("/dev/full"), std::string::npos) << full.output;

  Airturn::Test::TempDir dir;
  // The folder "missing" is never created, so here the file cannot even be opened.
  const auto png = dir.path() / "missing" / "shot.png";
  const PlayerRun missing = Player("--screenshot " + png.string() + " --frames 1 --size 64x64",
                                   "ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(missing.exitCode, 1) << missing.output;
  EXPECT_FALSE(std::filesystem::exists(png));
}

// What scripts/make-pars reads: one JSON line with a time for every section.
TEST(PlayerParSurvey, PrintsEverySectionsTimeAndEndsWhenDone) {
  Airturn::Test::TempDir data;
  // The million frames are only a ceiling, since the survey ends by itself when done. The parser
  // refuses --par-survey without --autoplay, and also with --autoplay alone, so the flags here
  // belong together.
  const PlayerRun run = Player(
      "--headless --autoplay --par-survey --seed 1 --frames 1000000 "
      "--no-audio --data-dir " +
      data.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto at = run.output.find("{\"pars\":");
  ASSERT_NE(at, std::string::npos) << run.output;
  // Cuts from the opening brace up to the newline: with the brace at 200 and the newline at 1200,
  // 1000 characters are parsed. With no newline the count is larger than what remains, and substr
  // stops at the end of the output.
  const auto line = nlohmann::json::parse(run.output.substr(at, run.output.find('\n', at) - at));
  EXPECT_TRUE(line["unwon"].empty()) << line.dump();
  EXPECT_GE(line["pars"].size(), 14u) << line.dump();
  // A section missing from the survey reads as 0.0 and so fails the comparison under its own name.
  for (const char* name : {"Start", "Finish", "FirstHops", "Gauntlet"})
    EXPECT_GT(line["pars"].value(name, 0.0), 0.5) << name;
}

TEST(PlayerOptions, ParsesFlagsAndRejectsBadValues) {
  // The list starts with the first flag, without a program name. --autoplay is left out on
  // purpose: the checks below expect --strategy to switch it on.
  const auto parsed = Airturn::PlayerOptions::Parse(
      {"--headless", "--frames", "30", "--size", "320x480", "--editor", "--summary", "--seed", "7",
       "--input", "t.txt", "--no-audio", "--log", "error", "--strategy", "air-hold"});
  ASSERT_TRUE(parsed) << parsed.error;
  const Airturn::PlayerOptions& o = parsed.value;
  EXPECT_TRUE(o.headless && o.editor && o.summary);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.input, "t.txt");
  EXPECT_FALSE(o.audio);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 480);
  // --summary would lower a headless run to warnings, so this also shows that an explicit --log
  // wins.
  EXPECT_EQ(o.LogLevelToUse(), Engine::LogLevel::Error);
  EXPECT_TRUE(o.autoplay) << "a strategy is the bot's";
  EXPECT_EQ(o.strategy, Game::Autoplay::Strategy::AirHold);
  // Rows fail for a missing companion flag, a value out of range or malformed, an empty path, a
  // missing value or an unknown word. --headless and --screenshot each need --frames, as the
  // accepted rows of the next test show. The size limit is 8192 on each side: 8193x100 fails on
  // its width and 100x16384 on its height.
  const std::vector<std::vector<std::string>> bad = {
      {"--headless"},
      {"--frames", "-1"},
      {"--frames", "x"},
      {"--size", "540"},
      {"--size", "0x10"},
      {"--size", "8193x100"},
      {"--size", "100x16384"},
      {"--screenshot", "a.png"},
      {"--screenshot", "", "--frames", "1"},
      {"--seed", "-3"},
      {"--input"},
      {"--input", ""},
      {"--data-dir", ""},
      {"--log", "loud"},
      {"--strategy", "farm"},
      {"--par-survey", "--headless", "--frames", "9"},
      {"--par-survey", "--autoplay"},
      {"--what"}};
  for (const auto& args : bad) {
    const auto refused = Airturn::PlayerOptions::Parse(args);
    // Some rows hold a single word, so the second is read only when it exists.
    EXPECT_FALSE(refused) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(refused.error.empty());
  }
  // The largest accepted size, just under the refused 8193.
  EXPECT_TRUE(Airturn::PlayerOptions::Parse({"--size", "8192x8192"}));
}

// The window logs warnings and above unless told: an information line comes every airborne frame.
TEST(PlayerOptions, TheLogLevelDefaultsToWarningsInTheWindow) {
  using Engine::LogLevel;
  // Without --log, a window run gets warnings, headless and screenshot runs get information lines,
  // and --summary takes a headless run back to warnings.
  const struct {
    std::vector<std::string> args;
    LogLevel level;
  } cases[] = {{{}, LogLevel::Warning},
               {{"--log", "info"}, LogLevel::Info},
               {{"--headless", "--frames", "1"}, LogLevel::Info},
               {{"--headless", "--frames", "1", "--summary"}, LogLevel::Warning},
               {{"--screenshot", "a.png", "--frames", "1"}, LogLevel::Info}};
  for (const auto& c : cases) {
    const auto parsed = Airturn::PlayerOptions::Parse(c.args);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.value.LogLevelToUse(), c.level) << c.args.size();
  }
}

}  // namespace

// The golden run: a fixed seed and the bot's touches give a fixed outcome. A change to physics,
// tuning, content or the bot that alters play changes this line; update it on purpose.
TEST(PlayerGolden, AFixedSeedAndTheBotGiveAFixedOutcome) {
  // The directory must be new: a stored level or coins would change where the run starts, and with
  // it the whole line.
  Airturn::Test::TempDir dir;
  const PlayerRun r = Player("--headless --frames 2400 --autoplay --summary --seed 3 --data-dir " +
                             dir.path().string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The expected text stops after landingsPaid, so fields that follow can change freely. The hash
  // is part of it, so a change in the simulated state fails here even when every count stays the
  // same.
  EXPECT_NE(r.output.find(R"({"frames":2400,"hash":"104968fd7e8f596a","bodies":11,"state":2,)"
                          R"("level":0,"coins":0,"best":0,"wins":0,"deaths":1,"landingsPaid":0,)"),
            std::string::npos)
      << r.output;
}

// Progress survives a restart: a second player process on the same data directory starts from
// the level, coins and best score the first one stored.
TEST(PlayerRecord, LevelCoinsAndBestSurviveARestart) {
  Airturn::Test::TempDir dir;
  // Starts with a space because it is appended directly to the other flags.
  const std::string data = " --summary --data-dir " + dir.path().string();
  const PlayerRun first = Player("--headless --frames 2400 --autoplay --seed 4" + data);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The first run must get past the values of a fresh start, or the second could match without
  // having read anything. The numbers depend on seed 4 and the bot, so a change in play moves
  // them, as it does the golden line.
  ASSERT_NE(first.output.find(R"("level":1,"coins":40,"best":250,)"), std::string::npos)
      << first.output;
  // One frame and no bot: nothing can be earned here, so level, coins and best can only come from
  // the stored record.
  const PlayerRun second = Player("--headless --frames 1" + data);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // The brace right after best closes the summary: without --autoplay the counts of wins and
  // deaths do not follow, whereas the first run's text goes on with a comma.
  EXPECT_NE(second.output.find(R"("state":1,"level":1,"coins":40,"best":250})"), std::string::npos)
      << second.output;
}
