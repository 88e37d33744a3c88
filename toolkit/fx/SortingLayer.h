#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace Toolkit {

/// Sets the draw ordering of the mesh renderer on its own object when it is created. An object
/// without a mesh renderer is an authoring error, logged with the object.
class SortingLayer final : public Engine::Behaviour {
  AIRTURN_OBJECT(SortingLayer, Engine::Behaviour)

 public:
  std::string SortingLayerName = "Default";
  int32_t SortingOrder = 0;

  void Awake() override;

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "SortingLayerName", SortingLayerName);
    Field(v, "SortingOrder", SortingOrder);
  }
};

}  // namespace Toolkit
