#pragma once
#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/reflect/FieldBounds.h"

namespace Game {

/// The paid level skip.
class MetaDef final : public Engine::DataAsset {
  AIRTURN_OBJECT(MetaDef, Engine::DataAsset)

 public:
  /// Bounds checked at load.
  static constexpr int32_t kMostFails = 1'000;
  static constexpr int32_t kMostCost = 1'000'000;

  int32_t failBeforeSkip = 0;  ///< retries after which the skip is offered
  int32_t skipCost = 0;        ///< its price in the currency

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "failBeforeSkip", failBeforeSkip);
    Engine::Field(v, "skipCost", skipCost);
    Engine::RejectOutside(v, "failBeforeSkip", failBeforeSkip, 0, kMostFails);
    Engine::RejectOutside(v, "skipCost", skipCost, 0, kMostCost);
  }
};

}  // namespace Game
