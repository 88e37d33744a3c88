/*
 * Gives touch scripts to the reader, as text and as files, and checks what gets queued and what
 * Input then reports. The reader fills a ScriptedInput, whose pending() counts the events not yet
 * delivered. To play a script, that object is handed to an InputSystem in a Loop, and each
 * RunFrame delivers the events that have come due. A refused script has to leave the queue empty,
 * so the failure tests check pending() as well as the message.
 */
#include "engine/host/TouchScript.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TouchScript, EventsReachTheInputAtTheirTimes) {
  Engine::Loop loop;  // frames of 1/60 s: frame k runs at k/60
  auto script = std::make_unique<Engine::ScriptedInput>();
  // Taken before the pointer is moved into the input system. Moving a unique_ptr leaves the object
  // where it is, so the reference stays good while the loop lives.
  Engine::ScriptedInput& input = *script;
  // With frames at k/60 s, 0.01 is due in frame 1 (0.0167), 0.03 in frame 2 (0.0333) and 0.05 in
  // frame 3. A line without a finger number means finger 0.
  const Engine::Status read = Engine::ReadTouchScript(
      "# a drag with finger 0 while finger 2 taps\n"
      "\n"
      "0.01  down 10 20\n"
      "0.03  move 30 40\n"
      "0.03  down 5 5 2\n"
      "  0.05 up\n"
      "0.05  cancel 2\n",
      "drag.txt", input);
  ASSERT_TRUE(read) << read.error;
  // Seven lines, less the comment and the blank one.
  EXPECT_EQ(input.pending(), 5u);
  loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(script)));

  std::vector<std::string> seen;
  for (int frame = 1; frame <= 3; ++frame) {
    loop.RunFrame();
    std::string line;
    for (int i = 0; i < Engine::Input::touchCount(); ++i) {
      const Engine::Touch t = Engine::Input::GetTouch(i);
      line += std::to_string(t.fingerId) + "@" + std::to_string(static_cast<int>(t.position.x)) +
              "," + std::to_string(static_cast<int>(t.position.y)) + " ";
    }
    seen.push_back(line);
  }
  // The script's finger 2 is the second finger down: touch id 1. Touches that end stay listed for
  // the frame they end in.
  EXPECT_EQ(seen, (std::vector<std::string>{"0@10,20 ", "0@30,40 1@5,5 ", "0@30,40 1@5,5 "}));
  // One frame after both touches ended, they are no longer listed.
  loop.RunFrame();
  EXPECT_EQ(Engine::Input::touchCount(), 0);
  EXPECT_EQ(input.pending(), 0u);
}

TEST(TouchScript, TheFirstBadLineIsNamedAndNothingIsAdded) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"soon down 1 2", "t.txt:2: expected a time in seconds >= 0, not \"soon\""},
      {"-1 down 1 2", "t.txt:2: expected a time in seconds >= 0, not \"-1\""},
      {"0.5", "t.txt:2: expected an event after the time"},
      {"0.5 hover 1 2", "t.txt:2: expected down, move, up or cancel, not \"hover\""},
      {"0.5 down 1", "t.txt:2: down wants a position: X Y in pixels"},
      {"0.5 up -1", "t.txt:2: expected a finger number from 0 to 15 after the event"},
      {"0.5 up 16", "t.txt:2: expected a finger number from 0 to 15 after the event"},
      {"0.5 up 1 2", "t.txt:2: unexpected \"2\" after the finger"},
  };
  for (const Case& c : cases) {
    Engine::ScriptedInput input;
    const Engine::Status read =
        Engine::ReadTouchScript(std::string("0.1 down 1 1\n") + c.line + "\n", "t.txt", input);
    EXPECT_EQ(read.error, c.message) << c.line;
    EXPECT_EQ(input.pending(), 0u) << c.line;
  }
}

TEST(TouchScript, OnlyARegularFileOfBoundedSizeIsRead) {
  Airturn::Test::TempDir dir;
  const std::string fifo = (dir.path() / "fifo.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit, and all of it a comment, so its size is the only ground for refusing
  // it.
  std::string big(Engine::kMaxTouchScriptBytes + 1, '#');
  // The file type has to be checked as well as the size: /dev/zero never ends, so reading it to
  // the end would not return.
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {(dir.path() / "none.txt").string(), "No such file"},
      {dir.path().string(), "not a regular file"},
      {fifo, "not a regular file"},  // would block a plain read until a writer came
      {"/dev/zero", "not a regular file"},
      {dir.Write("big.txt", big).string(), "larger than the limit"},
  };
  for (const auto& c : cases) {
    Engine::ScriptedInput input;
    const Engine::Status read = Engine::LoadTouchScript(c.path, input);
    EXPECT_NE(read.error.find("cannot read the touch script"), std::string::npos) << c.path;
    EXPECT_NE(read.error.find(c.why), std::string::npos) << read.error;
    EXPECT_EQ(input.pending(), 0u);
  }
}

// The loop runs to the limit inclusive, which makes one event too many. With one event per line,
// the line number in the message is the limit plus 1.
TEST(TouchScript, TooManyEventsAreRefusedAtTheFirstOneOver) {
  std::string text;
  for (std::size_t i = 0; i <= Engine::kMaxTouchEvents; ++i) text += "1 move 5 5\n";
  Engine::ScriptedInput input;
  EXPECT_EQ(Engine::ReadTouchScript(text, "t.txt", input).error,
            "t.txt:" + std::to_string(Engine::kMaxTouchEvents + 1) + ": more than " +
                std::to_string(Engine::kMaxTouchEvents) + " events");
  EXPECT_EQ(input.pending(), 0u);
}

// Sorting by time has to keep the file order of equal times: if the move came before its down, the
// touch would be at (3, 4) instead of (5, 6). The up at 0.02 s is past 1/60 s, so it waits for
// frame 2 (0.0333).
TEST(TouchScript, LinesOutOfTimeOrderAreDeliveredInTimeOrder) {
  Engine::Loop loop;
  auto owned = std::make_unique<Engine::ScriptedInput>();
  Engine::ScriptedInput& script = *owned;
  ASSERT_TRUE(Engine::ReadTouchScript("0.02 up\n0.01 down 3 4\n0.01 move 5 6\n", "t.txt", script));
  loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(owned)));
  loop.RunFrame();  // at 1/60 s the down and the move are due, in their file order
  ASSERT_EQ(Engine::Input::touchCount(), 1);
  EXPECT_EQ(Engine::Input::GetTouch(0).position, glm::vec2(5, 6));
  EXPECT_EQ(script.pending(), 1u);
  loop.RunFrame();
  EXPECT_EQ(script.pending(), 0u);
}

}  // namespace
