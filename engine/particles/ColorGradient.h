#pragma once
#include <vector>

#include "engine/reflect/Color.h"
#include "engine/reflect/Field.h"

namespace Engine {

/// `a` to `b` by `w`, component by component.
inline Color Lerp(const Color& a, const Color& b, float w) {
  return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w,
          a.a + (b.a - a.a) * w};
}

/// A colour at a normalised time.
struct GradientKey {
  float time = 0;
  Color color;

  void Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "color", color);
  }
};

/// Colour over 0..1, linear between keys, end colours held; no keys gives white.
struct ColorGradient {
  std::vector<GradientKey> keys;  ///< in time order

  Color Evaluate(float t) const;
  void Reflect(FieldVisitor& v) { Field(v, "keys", keys); }
};

}  // namespace Engine
