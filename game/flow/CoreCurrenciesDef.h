#pragma once
#include <cstdint>

#include "engine/reflect/Field.h"

namespace Game {

/// Run-coin tuning.
struct CoreCurrenciesDef {
  int32_t currencyMultiplier = 0;  ///< factor of the run's coin multiplication

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "currencyMultiplier", currencyMultiplier);
  }
};

}  // namespace Game
