// A frame's input recorded from the input state, written, read back and told to another state
// leaves that state as the first one was, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "game/replay/ReplayFrame.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"

namespace {

using Engine::InputState;
using Engine::KeyCode;
using Game::ReplayFrame;

// Flattens a state into one string, so that a single comparison covers all of it and a failure
// prints both sides. Positions are compared to the six decimals std::to_string gives. Of the keys
// only the three listed below are looked at, so a script that uses another key must add it there
// or a difference in it goes unnoticed.
std::string Describe(const InputState& s) {
  std::string out = "pointer " + std::to_string(s.pointerHeld()) +
                    std::to_string(s.pointerPressed()) + std::to_string(s.pointerReleased()) +
                    " at " + std::to_string(s.pointerPosition().x) + "," +
                    std::to_string(s.pointerPosition().y) + ";";
  // Touches are written in index order, so a replay that holds the same fingers in a different
  // order also counts as a difference.
  for (int i = 0; i < s.touchCount(); ++i) {
    const Engine::Touch t = s.touch(i);
    out += " touch " + std::to_string(t.fingerId) + " phase " +
           std::to_string(static_cast<int>(t.phase)) + " at " + std::to_string(t.position.x) + "," +
           std::to_string(t.position.y) + ";";
  }
  for (const KeyCode k : {KeyCode::Escape, KeyCode::Space, KeyCode::R})
    out += " key " + std::to_string(s.keyHeld(k)) + std::to_string(s.keyPressed(k)) +
           std::to_string(s.keyReleased(k));
  return out;
}

// Runs the script twice. The first pass captures and writes every frame; the second runs the same
// script on the live state beside a state fed only from the bytes, and compares the two after each
// frame. A mistake in one frame therefore shows in that frame, not just at the end.
TEST(ReplayFrame, WhatAFrameWasToldIsToldAgainFrameByFrame) {
  // What a back-end reports in each frame, the hard orders included.
  const std::vector<std::function<void(InputState&)>> frames = {
      [](InputState&) {},
      // A tap within one frame: the touch keeps Began, and ends in the next.
      [](InputState& s) {
        s.TouchDown(7, {10, 20});
        s.PointerDown({10, 20});
        s.TouchUp(7, {12, 22});
        s.PointerUp({12, 22});
      },
      [](InputState&) {},
      // Two fingers; the first moves, then lifts while the second stays.
      [](InputState& s) {
        s.TouchDown(1, {100, 100});
        s.PointerDown({100, 100});
      },
      [](InputState& s) {
        s.TouchDown(2, {300, 400});
      },
      [](InputState& s) {
        s.TouchMove(1, {110, 105});
        s.PointerMove({110, 105});
      },
      [](InputState& s) {
        s.TouchUp(1, {110, 105});
        s.PointerUp({110, 105});
      },
      // The pointer lifted and pressed again within a frame; a key pressed and released.
      [](InputState& s) {
        // The pointer ends this frame held even though it was also released in it, so its final
        // state alone would not tell the whole frame.
        s.PointerDown({50, 60});
        s.PointerUp({50, 60});
        s.PointerDown({55, 60});
        s.KeyDown(KeyCode::Space);
        s.KeyUp(KeyCode::Space);
        s.KeyDown(KeyCode::Escape);
      },
      [](InputState& s) {
        // Finger 2 has been down since the fifth frame and ends here by a cancel, the other way
        // for a touch to end.
        s.TouchCancel(2);
        s.PointerUp({55, 60});
        s.KeyUp(KeyCode::Escape);
      },
      [](InputState&) {},
  };
  InputState live, replayed;
  std::vector<uint8_t> bytes;
  Game::ReplayWriter out(bytes);
  glm::vec2 lastPointer{0.0f};
  float previous = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // BeginFrame comes before the events so that they belong to this frame; the second pass must
    // keep the same order for its states to match.
    live.BeginFrame();
    frames[i](live);
    ReplayFrame captured;
    // Lengths alternate between 1/60 and 1/60 + 0.001, so each frame differs in length from the
    // one before and the reader must recover every change.
    ASSERT_TRUE(
        captured.Capture(live, lastPointer, 1.0f / 60 + 0.001f * static_cast<float>(i % 2)));
    lastPointer = live.pointerPosition();
    // Each frame is written against the length of the one before, starting from 0. Reading has to
    // pass the same sequence, which is why previous goes back to 0 before the second pass.
    captured.Write(out, previous);
    previous = captured.seconds;
  }
  // The view is taken after the last Write, since a growing vector may move its storage and leave
  // the view dangling.
  Game::ReplayReader in(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  previous = 0;
  // Without the reset the second pass would start from what the last frame of the first one left
  // behind.
  live.Reset();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    live.BeginFrame();
    frames[i](live);
    ReplayFrame read;
    ASSERT_TRUE(read.Read(in, previous)) << "frame " << i;
    EXPECT_FLOAT_EQ(read.seconds, 1.0f / 60 + 0.001f * static_cast<float>(i % 2));
    previous = read.seconds;
    replayed.BeginFrame();
    read.Apply(replayed, {1, 1});
    EXPECT_EQ(Describe(replayed), Describe(live)) << "frame " << i;
  }
  // Catches a Read that takes fewer bytes than Write produced for the last frame, which no later
  // frame would reveal.
  EXPECT_EQ(in.left(), 0u);
}

TEST(ReplayFrame, AFrameOfMoreChangesThanItKeepsIsRefusedAndBadBytesAreMalformed) {
  InputState crowded;
  crowded.BeginFrame();
  // The bound is inclusive, so kMaxTouches + 1 fingers go down, one more than a frame can keep.
  for (int f = 0; f <= ReplayFrame::kMaxTouches; ++f)
    crowded.TouchDown(f, {static_cast<float>(f), 0});
  ReplayFrame frame;
  EXPECT_FALSE(frame.Capture(crowded, {0, 0}, 0.016f));

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // An entry should be well formed up to the fault its label names. One that breaks earlier would
  // still be refused, but for another reason, and would no longer test its label.
  const std::vector<Case> cases = {
      {"a reserved flag", {0x80}},
      {"a length cut short", {0x01, 0x00, 0x00}},
      {"no touches after the flag", {0x20, 0x00}},
      {"a stationary touch", {0x20, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a key code out of range", {0x40, 0x01, 0x7f, 0x01}},
      {"a key without an edge", {0x40, 0x01, 0x02, 0x04}},
      {"a negative length", {0x01, 0x00, 0x00, 0x80, 0xbf}},
  };
  for (const Case& c : cases) {
    Game::ReplayReader in(
        std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
    EXPECT_FALSE(frame.Read(in, 0.016f)) << c.what;
  }
}

}  // namespace
