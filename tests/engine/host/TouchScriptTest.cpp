/*
 * Feeds touch scripts as text into a ScriptedInput and checks both ends of the path: what Input
 * reports frame by frame once an InputSystem plays the script, and the error text when a line
 * cannot be read. Parsing only queues events; they take effect when the loop's time reaches them.
 */
#include "engine/host/TouchScript.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace {

TEST(TouchScript, EventsReachTheInputAtTheirTimes) {
  Engine::Loop loop;  // frames of 1/60 s: frame k runs at k/60
  auto script = std::make_unique<Engine::ScriptedInput>();
  // Taken before the unique_ptr is moved into the input system; the object itself stays where it
  // is, so pending() can still be asked while the loop owns it.
  Engine::ScriptedInput& input = *script;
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
  EXPECT_EQ(input.pending(), 5u);
  loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(script)));

  std::vector<std::string> seen;
  // An event arrives in the first frame whose time has reached it: 0.01 in frame 1 (0.0167 s),
  // 0.03 in frame 2 (0.0333 s), 0.05 in frame 3 (0.05 s).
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
      {"0.5 up -1", "t.txt:2: expected a finger number >= 0 after the event"},
      {"0.5 up 1 2", "t.txt:2: unexpected \"2\" after the finger"},
  };
  for (const Case& c : cases) {
    Engine::ScriptedInput input;
    const Engine::Status read =
        Engine::ReadTouchScript(std::string("0.1 down 1 1\n") + c.line + "\n", "t.txt", input);
    EXPECT_EQ(read.error, c.message) << c.line;
    EXPECT_EQ(input.pending(), 0u) << c.line;
  }
  Engine::ScriptedInput input;
  EXPECT_EQ(Engine::LoadTouchScript("/nonexistent/t.txt", input).error,
            "cannot read the touch script /nonexistent/t.txt");
}

}  // namespace
