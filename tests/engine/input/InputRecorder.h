#pragma once
// A component that writes down, every frame, what a game component would read from Input.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

namespace Airturn::Test {

inline const char* PhaseName(Engine::TouchPhase phase) {
  switch (phase) {
    case Engine::TouchPhase::Began: return "Began";
    case Engine::TouchPhase::Moved: return "Moved";
    case Engine::TouchPhase::Stationary: return "Stationary";
    case Engine::TouchPhase::Ended: return "Ended";
    case Engine::TouchPhase::Cancelled: return "Cancelled";
  }
  return "?";
}

/// One line per frame: the phases of the listed touches ("-" when there is none), e.g.
/// "Began" or "Stationary,Began".
class InputRecorder final : public Engine::Behaviour {
  AIRTURN_OBJECT(InputRecorder, Engine::Behaviour)

 public:
  std::vector<std::string> frames;

  void Update() override {
    std::string line;
    for (int i = 0; i < Engine::Input::touchCount(); ++i) {
      if (i) line += ",";
      line += PhaseName(Engine::Input::GetTouch(i).phase);
    }
    frames.push_back(line.empty() ? "-" : line);
  }
};

}  // namespace Airturn::Test
