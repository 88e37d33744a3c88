#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace Engine {

/// Input from a timed list (tests, the bot). Each event is delivered in the first frame whose
/// unscaled time has reached its time; events of one time keep the order they were added in.
/// Finger 0 also drives the primary pointer, as on a touch screen.
class ScriptedInput final : public InputSource {
 public:
  /// Finger `finger` touches down at `position` (pixels, bottom-left origin) at `time` (unscaled
  /// seconds since the loop began).
  ScriptedInput& Down(double time, glm::vec2 position, int finger = 0);
  ScriptedInput& Move(double time, glm::vec2 position, int finger = 0);
  /// The finger lifts where it last was.
  ScriptedInput& Up(double time, int finger = 0);
  ScriptedInput& Cancel(double time, int finger = 0);
  ScriptedInput& KeyDown(double time, KeyCode key);
  ScriptedInput& KeyUp(double time, KeyCode key);
  /// Text typed from the keyboard (UTF-8), as a text field receives it.
  ScriptedInput& Type(double time, std::string text);

  /// Events not delivered yet.
  std::size_t pending() const { return events_.size() - next_; }
  void Poll(InputState& state) override;

 private:
  enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Type };
  struct Event {
    double time;
    Kind kind;
    int finger = 0;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    std::string text{};
  };
  ScriptedInput& Add(Event event);
  void Deliver(const Event& e, InputState& state);

  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::map<int, glm::vec2> lastPosition_;
};

}  // namespace Engine
