#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

/// A small panel that shows a score at a point of the world.
class UIBestScorePanel final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIBestScorePanel, Engine::Behaviour)

 public:
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> scoreCounter;

  /// Moves the panel to the world `position` and shows `score` at once, with no trigger.
  void Setup(const glm::vec3& position, int32_t score);

  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
