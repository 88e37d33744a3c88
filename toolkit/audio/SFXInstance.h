#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace Toolkit {

/// A playing sound effect's object: it removes itself when its sound has finished (or when it is
/// deactivated) unless `autoDestroyOnEnd` is off, and shifts its pitch by semitones or along a
/// scale. An instance of a poolable template goes back to its pool instead of being destroyed.
class SFXInstance final : public Engine::Behaviour {
  AIRTURN_OBJECT(SFXInstance, Engine::Behaviour)

 public:
  // Semitone steps.
  static constexpr std::array<int32_t, 7> majorScale{2, 2, 1, 2, 2, 2, 1};
  static constexpr std::array<int32_t, 14> majorScaleMirrored{2,  2,  1,  2,  2,  2,  1,
                                                              -1, -2, -2, -2, -1, -2, -2};
  static constexpr std::array<int32_t, 7> majorScaleLoop{2, 2, 1, 2, 2, 2, -13};
  static constexpr std::array<int32_t, 10> test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

  bool autoDestroyOnEnd = true;
  Engine::Ref<Engine::AudioSource> audioSource;  ///< found on its own object on creation

  /// Pitch = 1.06 (a 32-bit float, near the equal-tempered semitone) to the power `semitoneCount`.
  void RisingPitchShiftingSemiTone(int32_t semitoneCount);
  /// Shifts by the sum of the first `count` steps of `scale`, repeating it (0 when count <= 0),
  /// so the k-th call of a rising sequence passes k and walks the scale from its root.
  void RisingPitchShiftingScale(std::span<const int32_t> scale, int32_t count);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  /// Gives the object back to its pool when it came from one, else destroys it.
  void Finish();

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "autoDestroyOnEnd", autoDestroyOnEnd);
    Field(v, "audioSource", audioSource);
  }
};

}  // namespace Toolkit
