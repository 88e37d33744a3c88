#pragma once
#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/reflect/Color.h"

namespace Game {

/// A piece of track made from its measures instead of vertices: on creation it lays `segments`
/// boxes whose top faces follow `profile` (height share over length share, both 0..1) from this
/// object's origin to (0, `height`, `length`), each one solid on the "Ground" layer and drawn in
/// `color`. A negative height makes a drop; a profile rising then falling makes a roller.
class TrackRamp final : public Engine::Component {
  AIRTURN_OBJECT(TrackRamp, Engine::Component)

 public:
  float length = 4;  ///< along +Z
  float height = 1;  ///< rise over the length
  Engine::AnimationCurve profile = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  int32_t segments = 8;
  static constexpr int32_t kMostSegments = 256;  ///< each one an object with a collider
  float width = 3;  ///< across X
  float thickness = 0.5f;
  Engine::Color color;

  /// The top of the piece at `z` (local, 0..length).
  float HeightAt(float z) const;

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
