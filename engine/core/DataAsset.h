#pragma once
#include "engine/core/Object.h"

namespace Engine {

/// Authored read-only data (definitions, locales, the version record), loaded from a JSON file
/// of assets/ and found by its name with `Assets::Load<T>(name)`.
class DataAsset : public Object {
  AIRTURN_OBJECT(DataAsset, Object)

 public:
  void Reflect(FieldVisitor& v) override { Field(v, "name", nameField()); }
  /// Reads the files the asset names (pictures, sounds) through the asset database; the loader
  /// calls it once `CheckAuthored` has passed, and faults fail the load like a check's do.
  virtual void LoadFiles(AuthoringCheck& /*check*/) {}

 protected:
  DataAsset() = default;
};

}  // namespace Engine
