#pragma once
#include <cstdint>

#include "engine/reflect/Field.h"
#include "engine/reflect/FieldBounds.h"

namespace Game {

/// One landing reward: a landing of at least `minRotation` degrees pays `coins`.
struct RotationStep {
  /// The most one landing pays, checked at load.
  static constexpr int32_t kMostCoins = 10'000;

  float minRotation = 0;
  int32_t coins = 0;

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "minRotation", minRotation);
    Engine::Field(v, "coins", coins);
    Engine::RejectOutside(v, "coins", coins, 0, kMostCoins);
  }
  bool operator==(const RotationStep&) const = default;
};

}  // namespace Game
