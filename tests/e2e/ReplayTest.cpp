// Runs recorded by the player, headless and in the window, replayed by another player process to
// the hash recorded when they ended; a changed touch parts a replay from its recording.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PlayerOptions.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"
#include "tests/e2e/PlayerProcess.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

// The order of the files is unspecified, so callers must not rely on it. The iterator throws when
// the replays folder does not exist.
std::vector<std::filesystem::path> Replays(const TempDir& data) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(data.path() / "replays"))
    files.push_back(e.path());
  return files;
}

// Finds the last "name":" in the output and takes the 16 characters after it, the length of a
// hash. For "recorded" the key is 12 characters long, so the value starts 12 past the match. Gives
// an empty string when the field is absent.
std::string Field(const std::string& output, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const auto at = output.rfind(key);
  return at == std::string::npos ? "" : output.substr(at + key.size(), 16);
}

// Every kept replay checks headless: its summary's hash is the recorded one.
void ExpectEachReplaysToItsHash(const TempDir& data, std::size_t atLeast) {
  const auto files = Replays(data);
  EXPECT_GE(files.size(), atLeast);
  for (const auto& file : files) {
    const PlayerRun r = Player("--replay " + file.string() + " --headless --summary");
    EXPECT_EQ(r.exitCode, 0) << file.filename() << ": " << r.output;
    // Two missing hashes would both be empty and compare equal, so the length is checked before
    // the comparison.
    EXPECT_EQ(SummaryHash(r.output).size(), 16u) << r.output;
    EXPECT_EQ(SummaryHash(r.output), Field(r.output, "recorded")) << file.filename();
  }
}

TEST(PlayerReplay, HeadlessRunsReplayToTheirRecordedHashes) {
  // The bot's runs: the first warmed up as the game starts, the next after an end screen.
  TempDir bot;
  const PlayerRun played =
      Player("--headless --frames 2400 --autoplay --seed 4 --data-dir " + bot.path().string());
  ASSERT_EQ(played.exitCode, 0) << played.output;
  ExpectEachReplaysToItsHash(bot, 2);  // the last run and level 0

  // A finger: the main menu's play control, then pedalling until the rider crashes.
  TempDir finger;
  // The second touch is never lifted, so the rider pedals until the crash ends the run.
  const auto script = finger.Write("touches.txt", "0.5 down 270 280\n0.6 up\n1.0 down 270 600\n");
  const PlayerRun crashed = Player("--headless --frames 1200 --seed 5 --input " + script.string() +
                                   " --data-dir " + finger.path().string());
  ASSERT_EQ(crashed.exitCode, 0) << crashed.output;
  // Stops the test here if nothing was recorded, since listing a missing replays folder would
  // throw.
  ASSERT_TRUE(std::filesystem::exists(finger.path() / "replays/last.atr")) << crashed.output;
  ExpectEachReplaysToItsHash(finger, 1);
}

// Window frames last as long as the machine takes, so the headless replay can reach the same hash
// only by stepping with the recorded frame times.
TEST(ReplayWindow, AWindowRunOfVariableFrameTimesReplaysHeadlessToItsHash) {
  TempDir data;
  const PlayerRun played =
      Player("--autoplay --frames 2100 --no-audio --data-dir " + data.path().string(),
             "ASAN_OPTIONS=detect_leaks=0");
  // As with the screenshots, a failure is taken as a missing display unless
  // AIRTURN_REQUIRE_DISPLAY is set.
  if (played.exitCode != 0) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << played.output;
    GTEST_SKIP() << played.output << "; run under xvfb-run";
  }
  ExpectEachReplaysToItsHash(data, 1);
  // And it can be watched: the window replays it.
  const PlayerRun watched =
      Player("--replay " + (data.path() / "replays/last.atr").string() + " --frames 120 --no-audio",
             "ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(watched.exitCode, 0) << watched.output;
}

// The replay with the first touch that began after the run started taken out.
std::string WithoutAFingerDown(const Game::Replay& recorded) {
  // The copy keeps everything but the frames, including frameCount. This stays right because the
  // loop writes exactly one frame for each one it reads.
  Game::Replay changed = recorded;
  changed.frames.clear();
  // Reads from the original's bytes, not the copy's, because the writer is filling the copy's
  // buffer at the same time.
  Game::ReplayReader in(std::string_view(reinterpret_cast<const char*>(recorded.frames.data()),
                                         recorded.frames.size()));
  Game::ReplayWriter out(changed.frames);
  Game::ReplayFrame frame;
  float previous = 0;
  bool dropped = false;
  for (uint32_t i = 0; i < recorded.frameCount; ++i) {
    EXPECT_TRUE(frame.Read(in, previous));
    // Reading and writing a frame both take the time of the frame before it, 0 for the first. The
    // old value is kept so that the writer gets the same one the reader had, after previous has
    // moved on.
    const float last = previous;
    previous = frame.seconds;
    // Frames 0 to 60 are left alone, so the earliest candidate is frame 61. Only the one frame
    // where the touch begins is emptied; its time and all later frames are written back as they
    // were.
    if (!dropped && i > 60 && frame.touchCount == 1 &&
        frame.touches[0].phase == Engine::TouchPhase::Began) {
      frame.touchCount = 0;
      dropped = true;
    }
    frame.Write(out, last);
  }
  EXPECT_TRUE(dropped) << "the bot touched the screen during the run";
  // Encoding anew gives the file a checksum that fits the changed frames. Without that the player
  // would refuse it as damaged and never get to play it.
  return changed.Encode();
}

TEST(PlayerReplay, AChangedTouchPartsTheReplayFromItsRecording) {
  TempDir data;
  const PlayerRun played =
      Player("--headless --frames 2400 --autoplay --seed 4 --data-dir " + data.path().string());
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const auto recorded = Game::Replay::Load((data.path() / "replays/level-0.atr").string());
  ASSERT_TRUE(recorded) << recorded.error;
  const auto changed = data.path() / "changed.atr";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the player opens it.
  std::ofstream(changed, std::ios::binary) << WithoutAFingerDown(recorded.value);
  const PlayerRun r = Player("--replay " + changed.string() + " --headless --summary");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // A refused file also exits with 1; this message shows that the replay was played and ended
  // differently.
  EXPECT_NE(r.output.find("the run parted from the recording"), std::string::npos) << r.output;
  EXPECT_NE(SummaryHash(r.output), Field(r.output, "recorded")) << r.output;
}

TEST(PlayerReplay, ADamagedOrForeignFileIsRefusedWithItsName) {
  TempDir data;
  const PlayerRun played =
      Player("--headless --frames 2400 --autoplay --seed 4 --data-dir " + data.path().string());
  ASSERT_EQ(played.exitCode, 0) << played.output;
  std::ifstream in(data.path() / "replays/level-0.atr", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Flips a single bit in the middle and keeps the length, so it is the checksum that has to
  // notice.
  bytes[bytes.size() / 2] ^= 0x01;
  const auto damaged = data.Write("damaged.atr", bytes);
  // A valid touch script, but not a replay: it must be turned away for its kind and not reported
  // as damaged.
  const auto foreign = data.Write("foreign.atr", "# a touch script\n0.5 down 270 280\n");
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  // none.atr is never created, and for it only the file name is required in the message.
  const std::vector<Case> cases = {
      {damaged, "damaged.atr: damaged (checksum does not match)"},
      {foreign, "foreign.atr: not an Airturn replay"},
      {data.path() / "none.atr", "none.atr"},
  };
  for (const Case& c : cases) {
    const PlayerRun r = Player("--replay " + c.file.string() + " --headless --summary");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("airturn: replay refused: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  // A replay cannot be combined with the bot or a seed, and its path cannot be empty. Only the
  // parser runs here, so r.atr need not exist.
  const std::vector<std::vector<std::string>> refused = {
      {"--replay", "r.atr", "--autoplay"}, {"--replay", "r.atr", "--seed", "2"}, {"--replay", ""}};
  for (const auto& args : refused) EXPECT_FALSE(PlayerOptions::Parse(args)) << args.back();
  // Unlike other headless runs, a replay needs no --frames.
  EXPECT_TRUE(PlayerOptions::Parse({"--replay", "r.atr", "--headless"}));
}

}  // namespace
}  // namespace Airturn::Test
