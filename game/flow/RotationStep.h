#pragma once
#include <cstdint>

#include "engine/reflect/Field.h"

namespace Game {

/// One landing reward: a landing of at least `minRotation` degrees pays `coins`.
struct RotationStep {
  float minRotation = 0;
  int32_t coins = 0;

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "minRotation", minRotation);
    Engine::Field(v, "coins", coins);
  }
  bool operator==(const RotationStep&) const = default;
};

}  // namespace Game
