#include "toolkit/audio/SFXInstance.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit {

void SFXInstance::Awake() { ComponentsUtils::GetRequiredComponent(*this, audioSource); }

void SFXInstance::Update() {
  if (!autoDestroyOnEnd) return;
  const Engine::AudioSource* source = audioSource.Get();
  if (!source || !source->IsPlaying()) Engine::Destroy(sceneObject());
}

void SFXInstance::OnDisable() {
  if (autoDestroyOnEnd) Engine::Destroy(sceneObject());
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
