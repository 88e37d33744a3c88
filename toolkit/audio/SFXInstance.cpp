#include "toolkit/audio/SFXInstance.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/core/ComponentsUtils.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit {

void SFXInstance::Awake() { ComponentsUtils::GetRequiredComponent(*this, audioSource); }

void SFXInstance::Update() {
  if (!autoDestroyOnEnd) return;
  const Engine::AudioSource* source = audioSource.Get();
  if (!source || !source->IsPlaying()) Finish();
}

void SFXInstance::OnDisable() {
  if (!autoDestroyOnEnd) return;
  // A pooled instance is deactivated by its own release, and must not be moved while its parent
  // is being deactivated: it stays, and goes back on the first frame it runs again.
  if (const auto* pooled = GetComponent<Pooling::PooledObject>(); pooled && pooled->PoolId() != -1)
    return;
  Engine::Destroy(sceneObject());
}

void SFXInstance::Finish() {
  const auto* pooled = GetComponent<Pooling::PooledObject>();
  if (pooled && pooled->PoolId() != -1) {
    if (pooled->Used()) Pooling::PoolsManager::ReleaseObject(sceneObject());
    return;
  }
  Engine::Destroy(sceneObject());
}

void SFXInstance::RisingPitchShiftingSemiTone(int32_t semitoneCount) {
  // The power is taken in double precision and rounded to a float, from the float 1.06.
  constexpr float kSemitone = 1.06f;
  if (Engine::AudioSource* source = audioSource.Get())
    source->pitch = float(std::pow(double(kSemitone), double(semitoneCount)));
}

void SFXInstance::RisingPitchShiftingScale(std::span<const int32_t> scale, int32_t count) {
  if (scale.empty() && count > 0) {
    Engine::Log::Error("RisingPitchShiftingScale: an empty scale has no step to take",
                       &sceneObject());
    return;
  }
  int32_t semitones = 0;
  for (int32_t i = 0; i < count; ++i) semitones += scale[std::size_t(i) % scale.size()];
  RisingPitchShiftingSemiTone(semitones);
}

}  // namespace Toolkit
