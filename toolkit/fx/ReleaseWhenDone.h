#pragma once
#include "engine/core/Behaviour.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Toolkit {

/// On an effect template's root, beside its `FX`: gives the instance back to its pool (or
/// destroys it) once its particles and its sound are done and at least `minimumTime` seconds of
/// game time have passed since it came out of the pool (for camera animations that outlast them).
class ReleaseWhenDone final : public Engine::Behaviour, public Pooling::PooledObjectListener {
  AIRTURN_OBJECT(ReleaseWhenDone, Engine::Behaviour)

 public:
  float minimumTime = 0;  ///< authored, seconds
  float elapsed = 0;      ///< run-time

  void LateUpdate() override;
  void OnReset() override { elapsed = 0; }
  void OnRelease() override {}

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "minimumTime", minimumTime);
  }
};

}  // namespace Toolkit
