#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "toolkit/audio/SFX.h"

namespace Toolkit {

/// A one-shot effect, on the root of its template: an optional animation (trigger "Play"),
/// particle emitters, a sound and an optional trigger for the main camera's `FXCamAnimator`.
/// Instances come from the object pools and start everything at once.
class FX final : public Engine::Behaviour {
  AIRTURN_OBJECT(FX, Engine::Behaviour)

 public:
  Engine::Ref<Engine::AnimationController> animator;
  std::vector<Engine::Ref<Engine::ParticleEmitter>> particlesArray;
  SFX soundFx;
  std::string cameraTrigger;
  Engine::Ref<Engine::SceneObject> defaultSpawningCont;
  Engine::Ref<Engine::ParticleEmitter> particles;
  Engine::Ref<SFXInstance> SfxInstance;  ///< run-time: the sound of the last play

  /// Plays an instance of `fxTemplate` when it is set; otherwise does nothing.
  static void TryPlayInstance(FX* fxTemplate, Engine::SceneObject* spawnerObj,
                              Engine::SceneObject* otherParent);
  /// On the template: an instance from the pools, parented to `otherParent` (or the spawner),
  /// started, and placed on the spawner when it has a parent.
  FX& PlayInstance(Engine::SceneObject* spawnerObj, Engine::SceneObject* otherParent);
  void PlayNow();
  void PlayParticles();
  void StopParticles();
  /// True while an emitter still has particles or the sound still plays.
  bool IsPlaying() const;

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "animator", animator);
    Field(v, "particlesArray", particlesArray);
    Field(v, "soundFx", soundFx);
    Field(v, "cameraTrigger", cameraTrigger);
    Field(v, "defaultSpawningCont", defaultSpawningCont);
    Field(v, "particles", particles);
  }
  static void DeclareMethods(Engine::MethodList& m);

 private:
  void PlayInternal();
};

}  // namespace Toolkit
