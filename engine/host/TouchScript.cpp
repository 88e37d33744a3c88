/*
 * Reads a touch script in two stages: each line is parsed and checked into a list of events, and
 * once the whole text has passed, the list is sorted by time and played into the scripted input.
 * Errors return during the first stage, before the input has been touched.
 */
#include "engine/host/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Storage.h"

namespace Engine {
namespace {

// One parsed line; the position stays zero for up and cancel, which take none.
struct Event {
  double time;
  std::string kind;
  glm::vec2 position{0.0f};
  int finger = 0;
};

// One line's words after the time: "down X Y [F]", "move X Y [F]", "up [F]", "cancel [F]".
std::string ParseEvent(std::istringstream& words, Event& e) {
  if (!(words >> e.kind)) return "expected an event after the time";
  const bool positioned = e.kind == "down" || e.kind == "move";
  if (!positioned && e.kind != "up" && e.kind != "cancel")
    return "expected down, move, up or cancel, not \"" + e.kind + "\"";
  if (positioned && !(words >> e.position.x >> e.position.y))
    return e.kind + " wants a position: X Y in pixels";
  // Skipping blanks first tells a missing finger from a bad one: "up" reaches the end of the line
  // and keeps finger 0, while "up x" and "up 16" fail.
  if (words >> std::ws;
      !words.eof() && (!(words >> e.finger) || e.finger < 0 || e.finger >= kMaxTouchFingers))
    return "expected a finger number from 0 to " + std::to_string(kMaxTouchFingers - 1) +
           " after the event";
  // Also catches what a number leaves behind: "up 1.5" reads finger 1 and stops here at ".5".
  if (std::string rest; words >> rest) return "unexpected \"" + rest + "\" after the finger";
  return {};
}

}  // namespace

Status ReadTouchScript(std::string_view text, const std::string& name, ScriptedInput& input) {
  std::vector<Event> events;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    Event e;
    std::string error;
    std::istringstream time(first);
    // The word must be used up by the number, so "0.5s" is refused rather than read as 0.5.
    if (!(time >> e.time) || !time.eof() || !std::isfinite(e.time) || e.time < 0)
      error = "expected a time in seconds >= 0, not \"" + first + "\"";
    else
      error = ParseEvent(words, e);
    // Tested before the event is stored, so a script with exactly the maximum still loads.
    if (error.empty() && events.size() == kMaxTouchEvents)
      error = "more than " + std::to_string(kMaxTouchEvents) + " events";
    if (!error.empty()) return Status::Fail(name + ":" + std::to_string(number) + ": " + error);
    events.push_back(e);
  }
  // In time order, the input appends each event at its end instead of searching where it goes.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  // The last branch can only be a cancel, since ParseEvent has refused every other word.
  for (const Event& e : events) {
    if (e.kind == "down")
      input.Down(e.time, e.position, e.finger);
    else if (e.kind == "move")
      input.Move(e.time, e.position, e.finger);
    else if (e.kind == "up")
      input.Up(e.time, e.finger);
    else
      input.Cancel(e.time, e.finger);
  }
  return Status::Ok();
}

Status LoadTouchScript(const std::string& path, ScriptedInput& input) {
  std::string text;
  if (const Status read = Storage::ReadText(path, kMaxTouchScriptBytes, text); !read)
    return Status::Fail("cannot read the touch script: " + read.error);
  // The path serves as the name, so errors point to the file and line.
  return ReadTouchScript(text, path, input);
}

}  // namespace Engine
