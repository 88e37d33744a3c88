#pragma once
#include "engine/core/Object.h"

namespace Engine {

/// Authored read-only data (definitions, locales, the version record), loaded from a JSON file
/// of assets/ and found by its name with `Assets::Load<T>(name)`.
class DataAsset : public Object {
  AIRTURN_OBJECT(DataAsset, Object)

 public:
  void Reflect(FieldVisitor& v) override { Field(v, "name", nameField()); }

 protected:
  DataAsset() = default;
};

}  // namespace Engine
