#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace Game {

/// Something in the scene that can play one section template alone as the next level (the
/// application shell). Declared here so that sections reach it without knowing the game's flow.
class ISectionTester {
 public:
  virtual ~ISectionTester() = default;
  /// Makes the next level `section` alone and restarts into it on the next frame.
  virtual void TestSection(const Engine::Ref<Engine::Template>& section) = 0;
};

}  // namespace Game
