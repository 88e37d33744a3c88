// The replay file: what is written reads back the same, and a file that is not one of ours, is
// of a later version or is damaged is refused, naming the file and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayWriter.h"

namespace {

using Game::Replay;

// A run of `count` frames with a finger down in the second.
Replay ARun(int count) {
  // The figures differ from one another, so two fields swapped between writing and reading cannot
  // pass unseen.
  Replay r;
  r.build = "1.2.3-4-main-abcd";
  r.level = 7;
  r.seed = -123456;
  r.leftOut = {"Rollers", "Tabletops"};
  r.start = Replay::Start::BeforeTheSteps;
  r.startedAtOnce = true;
  r.commandedStart = 3;
  r.stepRemainder = 0.0123;
  r.screen = {540, 960};
  r.random = std::vector<uint32_t>(625, 9);
  r.recordedAt = 1800000000;
  r.outcome = Replay::Outcome::Won;
  r.hash = 0x0123456789abcdefull;
  r.score = 250;
  r.coins = 20;
  Engine::InputState state;
  Game::ReplayWriter out(r.frames);
  float previous = 0;
  for (int i = 0; i < count; ++i) {
    state.BeginFrame();
    if (i == 1) state.TouchDown(0, {270, 480});
    Game::ReplayFrame frame;
    // The first two frames last 1/60 and the rest 1/59, so the run holds both repeated lengths and
    // a change at the third frame. EXPECT is used because ASSERT needs a function that returns
    // void.
    EXPECT_TRUE(frame.Capture(state, {0, 0}, i < 2 ? 1.0f / 60 : 1.0f / 59));
    frame.Write(out, previous);
    previous = frame.seconds;
    // The total and the count are built from the captured frames because Decode checks both
    // against the frame data and refuses a run where they disagree.
    r.seconds += frame.seconds;
    ++r.frameCount;
  }
  return r;
}

TEST(Replay, WhatIsWrittenReadsBackTheSame) {
  const Replay written = ARun(120);
  const std::string bytes = written.Encode();
  // The bound is 2500 bytes for everything else, 2500 for the 625 random words of four bytes and
  // 360 for 120 frames at three bytes each, 5360 in all.
  EXPECT_LT(bytes.size(), 2500u + 4 * 625 + 120 * 3) << "one or a few bytes a frame";
  const auto read = Replay::Decode(bytes, "run.atr");
  ASSERT_TRUE(read) << read.error;
  const Replay& r = read.value;
  EXPECT_EQ(r.build, written.build);
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.seed, -123456);
  EXPECT_EQ(r.leftOut, written.leftOut);
  EXPECT_EQ(r.start, Replay::Start::BeforeTheSteps);
  EXPECT_TRUE(r.startedAtOnce);
  EXPECT_EQ(r.commandedStart, 3u);
  // Compared exactly: 0.0123 has no exact binary form, so storing it with less than double
  // precision would fail here.
  EXPECT_EQ(r.stepRemainder, 0.0123);
  EXPECT_EQ(r.screen, glm::ivec2(540, 960));
  EXPECT_EQ(r.random, written.random);
  EXPECT_EQ(r.recordedAt, 1800000000u);
  EXPECT_EQ(r.outcome, Replay::Outcome::Won);
  EXPECT_EQ(r.hash, written.hash);
  EXPECT_EQ(r.score, 250);
  EXPECT_EQ(r.coins, 20);
  EXPECT_EQ(r.seconds, written.seconds);
  EXPECT_EQ(r.frameCount, 120u);
  EXPECT_EQ(r.frames, written.frames);
}

TEST(Replay, AForeignLaterOrDamagedFileIsRefusedSayingWhy) {
  const std::string good = ARun(30).Encode();
  // The same run with its frames or figures spoilt, but a checksum that matches.
  Replay shortOfFrames = ARun(30);
  // Only 30 frames were written, so the decoder runs out of data when it looks for the 31st.
  shortOfFrames.frameCount = 31;
  Replay badSum = ARun(30);
  badSum.seconds += 1;
  Replay reserved = ARun(30);
  // Spoilt before Encode, so the checksum covers the bad byte and the refusal has to come from
  // reading the frame.
  reserved.frames[0] |= 0x80;
  std::string later = good;
  // Changed after Encode, so the checksum no longer fits either. The expected message names the
  // version, which holds only if the version is checked before the checksum.
  later[4] = 2;
  std::string flipped = good;
  // A single flipped bit in the middle of the file has to be enough for the checksum to notice.
  flipped[flipped.size() / 2] ^= 0x10;
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"json", R"({"frames": 3})", "not an Airturn replay"},
      {"empty", "", "not an Airturn replay"},
      {"later", later, "replay format version 2, this build reads up to 1"},
      {"flipped", flipped, "damaged (checksum does not match)"},
      {"cut", good.substr(0, good.size() - 40), "damaged (checksum does not match)"},
      {"header only", good.substr(0, 7), "damaged (cut short)"},
      {"a frame too many", shortOfFrames.Encode(), "damaged (a frame is malformed)"},
      {"lengths", badSum.Encode(), "damaged (frame lengths do not add up)"},
      {"reserved flag", reserved.Encode(), "damaged (a frame is malformed)"},
  };
  for (const Case& c : cases) {
    const auto read = Replay::Decode(c.bytes, "runs/x.atr");
    ASSERT_FALSE(read) << c.what;
    // The whole message is compared, including the name passed to Decode, so rewording an error
    // means changing the table too.
    EXPECT_EQ(read.error, "runs/x.atr: " + c.message) << c.what;
  }
}

}  // namespace
