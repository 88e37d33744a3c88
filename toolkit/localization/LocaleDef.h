#pragma once
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/platform/SystemLanguage.h"
#include "toolkit/localization/CompositeFormat.h"
#include "toolkit/persistence/SerializableDictionary.h"

namespace Toolkit::Localization {

/// Key to localised text, stored as the lists `keys` and `values`.
using KeysDic = Persistence::SerializableDictionary<std::string, std::string>;

/// One language's texts.
class LocaleDef final : public Engine::DataAsset {
  AIRTURN_OBJECT(LocaleDef, Engine::DataAsset)

 public:
  Engine::SystemLanguage language = Engine::SystemLanguage::English;
  std::string languageCode;  ///< shown in the debug selector
  KeysDic keys;
  std::string groupSeparator = ",";    ///< between groups of thousands: "1,250"
  std::string decimalSeparator = ".";  ///< before the decimals: "3.50"

  NumberStyle numberStyle() const { return {groupSeparator, decimalSeparator}; }

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "language", language);
    Engine::Field(v, "languageCode", languageCode);
    Engine::Field(v, "keys", keys);
    Engine::Field(v, "groupSeparator", groupSeparator);
    Engine::Field(v, "decimalSeparator", decimalSeparator);
  }
};

}  // namespace Toolkit::Localization
