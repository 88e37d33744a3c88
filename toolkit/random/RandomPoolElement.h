#pragma once
#include <cstdint>

#include "engine/reflect/Field.h"

namespace Toolkit::Random {

/// An authored weighted entry of a pool: `element` is drawn with chances set by `weight`.
template <class T>
struct RandomPoolElement {
  T element{};
  int32_t weight = 0;

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "element", element);
    Engine::Field(v, "weight", weight);
  }
};

}  // namespace Toolkit::Random
