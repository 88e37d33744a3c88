#pragma once
#include <cstdint>

#include "engine/core/DataAsset.h"

namespace Game {

/// The paid level skip.
class MetaDef final : public Engine::DataAsset {
  AIRTURN_OBJECT(MetaDef, Engine::DataAsset)

 public:
  int32_t failBeforeSkip = 0;  ///< retries after which the skip is offered
  int32_t skipCost = 0;        ///< its price in the currency

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "failBeforeSkip", failBeforeSkip);
    Engine::Field(v, "skipCost", skipCost);
  }
};

}  // namespace Game
