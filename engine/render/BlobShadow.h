#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {

/// A soft round shadow straight below its object: surfaces facing up within `radius` of the
/// point under it, and lower than it by up to `height`, darken by up to `strength`, fading out
/// toward the rim and with the drop, so a jump's shadow shrinks into the track as it rises. A
/// scene draws one: the first enabled one in hierarchy order (each more would cost every pixel
/// of a CPU rasteriser its own share).
class BlobShadow final : public Behaviour {
  AIRTURN_OBJECT(BlobShadow, Behaviour)

 public:
  float radius = 1.0f;    ///< metres across the ground, at no drop
  float strength = 0.5f;  ///< share of the light taken at the middle, 0..1
  float height = 6.0f;    ///< drop below the object at which the shadow has faded out

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
