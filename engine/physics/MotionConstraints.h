#pragma once
#include <glm/vec3.hpp>

#include "engine/reflect/Field.h"

namespace Engine {

/// Axes along which a rigid body may not move or about which it may not turn, in world axes.
struct MotionConstraints {
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezePositionZ = false;
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  /// 0 on a frozen position axis, 1 on a free one.
  glm::vec3 LinearFactor() const {
    return {freezePositionX ? 0.0f : 1.0f, freezePositionY ? 0.0f : 1.0f,
            freezePositionZ ? 0.0f : 1.0f};
  }
  /// 0 on a frozen rotation axis, 1 on a free one.
  glm::vec3 AngularFactor() const {
    return {freezeRotationX ? 0.0f : 1.0f, freezeRotationY ? 0.0f : 1.0f,
            freezeRotationZ ? 0.0f : 1.0f};
  }

  void Reflect(FieldVisitor& v) {
    Field(v, "freezePositionX", freezePositionX);
    Field(v, "freezePositionY", freezePositionY);
    Field(v, "freezePositionZ", freezePositionZ);
    Field(v, "freezeRotationX", freezeRotationX);
    Field(v, "freezeRotationY", freezeRotationY);
    Field(v, "freezeRotationZ", freezeRotationZ);
  }
  bool operator==(const MotionConstraints&) const = default;
};

}  // namespace Engine
