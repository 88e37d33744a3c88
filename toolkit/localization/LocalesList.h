#pragma once
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "toolkit/localization/LocaleDef.h"

namespace Toolkit::Localization {

/// The available locales; the first is the default.
class LocalesList final : public Engine::DataAsset {
  AIRTURN_OBJECT(LocalesList, Engine::DataAsset)

 public:
  std::vector<Engine::Ref<LocaleDef>> locales;

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "locales", locales);
  }
};

}  // namespace Toolkit::Localization
