#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Pcm.h"
#include "engine/core/Status.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Field.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
AIRTURN_ENUM(Waveform, Sine, Square, Triangle, Saw, Noise)

/// One layer of a synthesised clip: an oscillator (or noise) with a frequency sweep or a sequence
/// of notes, shaped by an attack-decay-sustain-release envelope and an optional low-pass filter.
struct SynthVoice {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;   ///< Hz at the start (ignored by noise and when `notes` is set)
  float frequencyEnd = 0;  ///< Hz at the end of the voice, swept exponentially; 0: no sweep
  std::string notes;       ///< "C5 E5 G5 - C6": note names (A4 = 440 Hz) or "-" rests
  float start = 0;         ///< seconds into the clip
  float length = 0.2f;     ///< seconds the voice sounds, or each note of `notes` sounds
  float gain = 0.5f;       ///< peak level, 0..1
  float attack = 0.005f;   ///< seconds from silence to the peak
  float decay = 0.05f;     ///< seconds from the peak down to `sustain`
  float sustain = 1;       ///< level held after the decay, 0..1 of the peak
  float release = 0.05f;   ///< seconds of fade to silence at the end of the voice (or note)
  float duty = 0.5f;       ///< share of a square's cycle spent high, 0.05..0.95
  float cutoff = 0;        ///< Hz of a one-pole low-pass on the voice; 0: none
  float vibratoRate = 0;   ///< Hz of a pitch wobble; 0: none
  float vibratoDepth = 0;  ///< semitones of that wobble

  void Reflect(FieldVisitor& v) {
    Field(v, "waveform", waveform);
    Field(v, "frequency", frequency);
    Field(v, "frequencyEnd", frequencyEnd);
    Field(v, "notes", notes);
    Field(v, "start", start);
    Field(v, "length", length);
    Field(v, "gain", gain);
    Field(v, "attack", attack);
    Field(v, "decay", decay);
    Field(v, "sustain", sustain);
    Field(v, "release", release);
    Field(v, "duty", duty);
    Field(v, "cutoff", cutoff);
    Field(v, "vibratoRate", vibratoRate);
    Field(v, "vibratoDepth", vibratoDepth);
  }
};

/// A clip written as text: voices mixed into one mono clip at load, so that the game's sounds
/// need no binary files. Format in engine/assets/FORMAT.md.
struct SynthRecipe {
  int32_t sampleRate = 44100;
  float length = 0;   ///< seconds; 0: until the last voice ends
  bool loop = false;  ///< made to loop: what sounds past the end is added back at the start
  float gain = 1;     ///< applied to the mix
  int32_t seed = 1;   ///< of the noise voices
  std::vector<SynthVoice> voices;

  void Reflect(FieldVisitor& v) {
    Field(v, "sampleRate", sampleRate);
    Field(v, "length", length);
    Field(v, "loop", loop);
    Field(v, "gain", gain);
    Field(v, "seed", seed);
    Field(v, "voices", voices);
  }
};

/// Limits a recipe must keep.
struct SynthLimits {
  static constexpr float kMaxSeconds = 30;
  static constexpr std::size_t kMaxVoices = 64;
  static constexpr std::size_t kMaxNotes = 512;
};

/// The first fault of a recipe (its member relative to the recipe: "/voices/1/gain"), or success.
Status CheckRecipe(const SynthRecipe& recipe);
/// Renders a recipe that `CheckRecipe` accepts. A mix whose peak passes full scale is refused
/// (the fault names the peak), so an authored sound never clips on its own.
Status RenderRecipe(const SynthRecipe& recipe, Pcm& out);

/// The frequency of a note name ("A4" 440 Hz, "C#5", "Bb3"; octaves 0..8), or none.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace Engine
