#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/SceneObject.h"
#include "toolkit/audio/SFXInstance.h"

namespace Toolkit {

/// An authored sound effect: a clip, an optional mixer group and an optional template of the
/// instance to play it on. Written inside other components' fields.
struct SFX {
  Engine::Ref<SFXInstance> customPrefab;  ///< a template's instance component; may be absent
  Engine::Ref<Engine::AudioClip> clip;    ///< may be absent (the template's own clip plays)
  Engine::Ref<Engine::AudioMixerGroup> group;

  /// A playing instance at `parent`'s origin, named "SFX_<clip>" ("SFX_noclip" without one); none
  /// when there is neither clip nor template.
  SFXInstance* Play(Engine::SceneObject* parent) const;
  /// An instance of the template (or a default one) under `parent`, at its origin.
  SFXInstance* Instanciate(Engine::SceneObject* parent) const;
  /// A new object with a flat audio source that plays on creation and an auto-destroying instance.
  static SFXInstance* createDefaultInstance();

  void Reflect(Engine::FieldVisitor& v) {
    Field(v, "customPrefab", customPrefab);
    Field(v, "clip", clip);
    Field(v, "group", group);
  }
};

}  // namespace Toolkit
