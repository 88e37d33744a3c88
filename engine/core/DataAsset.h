#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

/// What a data asset may use once its fields have been read: the asset root (for files it names)
/// and fault reporting against its own file.
class AssetLoadContext {
 public:
  virtual ~AssetLoadContext() = default;
  virtual const std::filesystem::path& root() const = 0;
  /// Records a fault at the member `pointer` (a JSON pointer) of the asset's file: the load fails.
  virtual void Fail(const std::string& pointer, const std::string& message) = 0;
};

/// Authored read-only data (definitions, locales, the version record), loaded from a JSON file
/// of assets/ and found by its name with `Assets::Load<T>(name)`.
class DataAsset : public Object {
  AIRTURN_OBJECT(DataAsset, Object)

 public:
  void Reflect(FieldVisitor& v) override { Field(v, "name", nameField()); }
  /// Called once the fields are read without fault: checks what field types cannot express and
  /// builds what the asset derives from them (a clip decodes its file here).
  virtual void OnLoaded(AssetLoadContext& /*load*/) {}

 protected:
  DataAsset() = default;
};

}  // namespace Engine
