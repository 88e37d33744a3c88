/*
 * Plays an effect by taking an instance of its template from the pools, activating it, starting
 * its parts together and then placing it on the spawner. TryPlayInstance and PlayNow both lead to
 * PlayInstance, which is called on the template, while PlayInternal runs on the instance.
 * IsPlaying reads the emitters and the sound stored by the last play.
 */
#include "toolkit/fx/FX.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "toolkit/fx/FXCamAnimator.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit {

void FX::TryPlayInstance(FX* fxTemplate, Engine::SceneObject* spawnerObj,
                         Engine::SceneObject* otherParent) {
  if (fxTemplate) fxTemplate->PlayInstance(spawnerObj, otherParent);
}

FX& FX::PlayInstance(Engine::SceneObject* spawnerObj, Engine::SceneObject* otherParent) {
  // A missing spawner falls back to the authored one, and a missing parent to the spawner. With
  // none of them the parent is null and the placement below is skipped.
  Engine::SceneObject* spawner = spawnerObj ? spawnerObj : defaultSpawningCont.Get();
  Engine::SceneObject* parent = otherParent ? otherParent : spawner;
  // The all-zero rotation normalises to none.
  FX& instance = Pooling::PoolsManager::InstantiatePrefab(*this, parent, glm::vec3(0.0f),
                                                          glm::quat(0, 0, 0, 0), false);
  instance.sceneObject().SetActive(true);
  instance.PlayInternal();
  // With another parent the effect still starts where the spawner is.
  if (parent && spawner) {
    instance.transform().SetPosition(spawner->transform().position());
    instance.transform().SetRotation(spawner->transform().rotation());
  }
  return instance;
}

void FX::PlayNow() { PlayInstance(nullptr, nullptr); }

void FX::PlayInternal() {
  if (Engine::AnimationController* a = animator.Get()) a->SetTrigger("Play");
  PlayParticles();
  // The sound is parented to this effect and remembered for IsPlaying; it is null when soundFx has
  // neither clip nor template.
  SfxInstance = soundFx.Play(&sceneObject());
  // The camera step comes last, so its early returns skip none of the effect's own parts.
  if (cameraTrigger.empty()) return;
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  if (FXCamAnimator* cam = camera->GetComponent<FXCamAnimator>()) cam->Trigger(cameraTrigger);
}

void FX::PlayParticles() {
  if (Engine::ParticleEmitter* p = particles.Get()) p->Play();
  for (const auto& e : particlesArray)
    if (Engine::ParticleEmitter* p = e.Get()) p->Play();
}

void FX::StopParticles() {
  if (Engine::ParticleEmitter* p = particles.Get()) p->Stop();
  for (const auto& e : particlesArray)
    if (Engine::ParticleEmitter* p = e.Get()) p->Stop();
}

bool FX::IsPlaying() const {
  // An emitter that has stopped still counts while particles remain, so the effect is not reported
  // over before the last one is gone.
  auto live = [](const Engine::ParticleEmitter* p) {
    return p && (p->IsPlaying() || p->particleCount() > 0);
  };
  if (live(particles.Get())) return true;
  for (const auto& e : particlesArray)
    if (live(e.Get())) return true;
  // A sound instance that has been destroyed reads as null and no longer counts as playing.
  const SFXInstance* sound = SfxInstance.Get();
  const Engine::AudioSource* source = sound ? sound->audioSource.Get() : nullptr;
  return source && source->IsPlaying();
}

void FX::DeclareMethods(Engine::MethodList& m) {
  m.Add("PlayNow", &FX::PlayNow);
  m.Add("PlayParticles", &FX::PlayParticles);
  m.Add("StopParticles", &FX::StopParticles);
}

}  // namespace Toolkit
