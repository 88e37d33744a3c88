#pragma once
#include <cstdint>

#include "engine/reflect/Field.h"
#include "engine/reflect/FieldBounds.h"

namespace Game {

/// Run-coin tuning.
struct CoreCurrenciesDef {
  static constexpr int32_t kMostMultiplier = 100;  ///< checked at load

  int32_t currencyMultiplier = 0;  ///< factor of the run's coin multiplication

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "currencyMultiplier", currencyMultiplier);
    Engine::RejectOutside(v, "currencyMultiplier", currencyMultiplier, 0, kMostMultiplier);
  }
};

}  // namespace Game
