#pragma once
#include <vector>

#include "engine/core/DataAsset.h"
#include "toolkit/abtests/ABFeature.h"

namespace Toolkit::ABTests {

/// The authored feature flags. When two features share an id, the first one counts.
class ABFeaturesDef final : public Engine::DataAsset {
  AIRTURN_OBJECT(ABFeaturesDef, Engine::DataAsset)

 public:
  std::vector<ABFeature> features;

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "features", features);
  }
};

}  // namespace Toolkit::ABTests
