#pragma once
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace Engine {

/// One named layer.
struct LayerEntry {
  int32_t index = 0;
  std::string name;

  void Reflect(FieldVisitor& v) {
    Field(v, "index", index);
    Field(v, "name", name);
  }
};

/// Two layers whose colliders pass through each other.
struct LayerPair {
  std::string first;
  std::string second;

  void Reflect(FieldVisitor& v) {
    Field(v, "first", first);
    Field(v, "second", second);
  }
};

/// The authored layer names and collision matrix (assets/physics/Layers.json), applied with
/// `PhysicsLayers::Apply`.
class PhysicsLayerSettings final : public DataAsset {
  AIRTURN_OBJECT(PhysicsLayerSettings, DataAsset)

 public:
  std::vector<LayerEntry> layers;
  std::vector<LayerPair> ignoredPairs;

  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "layers", layers);
    Field(v, "ignoredPairs", ignoredPairs);
  }
};

}  // namespace Engine
