/*
 * Builds the object a sound plays on and starts it. Play gets an instance from Instanciate, which
 * takes it from a pool, copies the template or builds a default object. Play then overrides the
 * clip and mixer group where they are set, and starts the source last so that it sounds with them.
 */
#include "toolkit/audio/SFX.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit {

SFXInstance* SFX::Play(Engine::SceneObject* parent) const {
  if (!customPrefab && !clip) return nullptr;
  SFXInstance* instance = Instanciate(parent);
  Engine::AudioSource* source = instance->audioSource.Get();
  if (source) {
    if (clip) source->clip = clip;
    if (group) source->outputAudioMixerGroup = group;
  }
  // Read back from the source, so the name shows the template's own clip when none is set here.
  const Engine::AudioClip* played = source ? source->clip.Get() : nullptr;
  instance->sceneObject().SetName(played ? "SFX_" + played->name() : "SFX_noclip");
  if (source) source->Play();
  return instance;
}

SFXInstance* SFX::Instanciate(Engine::SceneObject* parent) const {
  SFXInstance* instance = nullptr;
  if (SFXInstance* prefab = customPrefab.Get();
      prefab && prefab->GetComponent<Pooling::PooledObject>()) {
    // Played often (a coin's arrival): taken from its pool, at the parent's origin.
    return &Pooling::PoolsManager::InstantiatePrefab(*prefab, parent, glm::vec3(0.0f),
                                                     glm::quat(0, 0, 0, 0), true);
  } else if (prefab) {
    instance = &Engine::Instantiate(*prefab);
  } else {
    instance = createDefaultInstance();
  }
  // Pooled instances have already returned; only copies and default objects are parented and moved
  // to the origin here.
  Engine::SceneObject& object = instance->sceneObject();
  object.SetParent(parent, true);
  object.transform().SetLocalPosition({0, 0, 0});
  return instance;
}

SFXInstance* SFX::createDefaultInstance() {
  Engine::SceneObject& object = Engine::SceneObject::Create("SFX");
  auto& source = object.AddComponent<Engine::AudioSource>();
  source.spatialBlend = 0;
  source.playOnAwake = true;
  auto& instance = object.AddComponent<SFXInstance>();
  // Lets SFXInstance::Update remove the object once its source stops playing.
  instance.autoDestroyOnEnd = true;
  instance.audioSource = source;
  return &instance;
}

}  // namespace Toolkit
