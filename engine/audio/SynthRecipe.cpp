/*
 * Checks a recipe of synthesised voices and renders it to one mono 16-bit clip. Rendering starts
 * with the same check, so the code below it relies on the ranges kept there. Voices are added one
 * after another into a shared buffer of doubles, each as a single note or a sequence, and a sample
 * passes from oscillator through low-pass filter, envelope and voice gain into the mix. The
 * recipe's gain and the peak test come last, before the output is touched.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool Within(double x, double lo, double hi) { return x >= lo && x <= hi; }  // false for NaN

std::string Range(double lo, double hi) {
  auto text = [](double x) {
    std::string s = std::to_string(x);
    // std::to_string writes six decimals, so 0.05 arrives as "0.050000" and 20000 as
    // "20000.000000". The point stops the trimming before it reaches the zeros of the whole part,
    // and is then dropped itself.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "expected a number from " + text(lo) + " to " + text(hi);
}

// Calls fn(token) for each whitespace-separated token of `notes`; stops when fn returns false.
template <class Fn>
void ForEachNote(std::string_view notes, Fn&& fn) {
  std::size_t i = 0;
  while (i < notes.size()) {
    while (i < notes.size() && std::isspace(static_cast<unsigned char>(notes[i]))) ++i;
    std::size_t end = i;
    while (end < notes.size() && !std::isspace(static_cast<unsigned char>(notes[end]))) ++end;
    if (end > i && !fn(notes.substr(i, end - i))) return;
    i = end;
  }
}

std::size_t NoteCount(const SynthVoice& v) {
  std::size_t n = 0;
  ForEachNote(v.notes, [&](std::string_view) { return ++n, true; });
  return n;
}

// Seconds from the clip's start to the end of the voice.
double VoiceEnd(const SynthVoice& v) {
  // Rests take up a note's length too: three tokens of 0.2 s from 0.5 s end at 1.1 s. Notes made
  // of blanks alone count as zero, so such a voice ends where it starts.
  const std::size_t notes = v.notes.empty() ? 1 : NoteCount(v);
  return double(v.start) + double(v.length) * double(notes);
}

Status CheckVoice(const SynthVoice& v, const std::string& at) {
  auto fault = [&](const char* member, std::string message) {
    return Status::FailAt(at + "/" + member, std::move(message));
  };
  const bool pitched = v.waveform != Waveform::Noise && v.notes.empty();
  if (pitched && !Within(v.frequency, 1, 20000)) return fault("frequency", Range(1, 20000));
  if (v.frequencyEnd != 0 && !Within(v.frequencyEnd, 1, 20000))
    return fault("frequencyEnd", Range(1, 20000) + ", or 0 for no sweep");
  if (!v.notes.empty()) {
    if (v.frequencyEnd != 0) return fault("frequencyEnd", "a sweep does not apply to notes");
    std::size_t count = 0;
    std::string bad;
    ForEachNote(v.notes, [&](std::string_view token) {
      ++count;
      if (token == "-" || NoteFrequency(token)) return true;
      bad = std::string(token);
      return false;
    });
    if (!bad.empty())
      return fault("notes",
                   "\"" + bad + "\" is not a note name (\"C4\", \"F#5\", \"Bb3\") or \"-\"");
    // The count is complete here, because a bad token, which stops the walk early, has already
    // returned.
    if (count > SynthLimits::kMaxNotes)
      return fault("notes", "more than " + std::to_string(SynthLimits::kMaxNotes) + " notes");
  }
  if (!Within(v.start, 0, SynthLimits::kMaxSeconds))
    return fault("start", Range(0, SynthLimits::kMaxSeconds));
  if (!Within(v.length, 1e-3, SynthLimits::kMaxSeconds))
    return fault("length", Range(0.001, SynthLimits::kMaxSeconds));
  // Each value can be in range and their sum not: a start of 20 s with a length of 15 s ends at 35
  // s.
  if (!(VoiceEnd(v) <= SynthLimits::kMaxSeconds))
    return fault("length", "the voice would end after " +
                               std::to_string(int(SynthLimits::kMaxSeconds)) + " s");
  if (!Within(v.gain, 0, 1)) return fault("gain", Range(0, 1));
  if (!Within(v.attack, 0, SynthLimits::kMaxSeconds))
    return fault("attack", Range(0, SynthLimits::kMaxSeconds));
  if (!Within(v.decay, 0, SynthLimits::kMaxSeconds))
    return fault("decay", Range(0, SynthLimits::kMaxSeconds));
  if (!Within(v.sustain, 0, 1)) return fault("sustain", Range(0, 1));
  if (!Within(v.release, 0, SynthLimits::kMaxSeconds))
    return fault("release", Range(0, SynthLimits::kMaxSeconds));
  if (!Within(v.duty, 0.05, 0.95)) return fault("duty", Range(0.05, 0.95));
  if (v.cutoff != 0 && !Within(v.cutoff, 1, 20000))
    return fault("cutoff", Range(1, 20000) + ", or 0 for none");
  if (!Within(v.vibratoRate, 0, 50)) return fault("vibratoRate", Range(0, 50));
  if (!Within(v.vibratoDepth, 0, 12)) return fault("vibratoDepth", Range(0, 12));
  return Status::Ok();
}

// Level of the envelope `t` seconds into a note of `length` seconds.
double Envelope(const SynthVoice& v, double t, double length) {
  double level;
  // An attack or decay of 0 fails its comparison, so neither is divided by when it is 0. With
  // attack 0.1, decay 0.1 and sustain 0.5, the level at 0.15 s is 0.75.
  if (t < v.attack) {
    level = t / v.attack;
  } else if (t < double(v.attack) + v.decay) {
    level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  } else {
    level = v.sustain;
  }
  const double left = length - t;
  // The release scales the level instead of replacing it, so it may overlap the attack or decay in
  // a short note.
  if (left < v.release) level *= std::max(0.0, left / v.release);
  return level;
}

// Smooths the jump of a saw or square at phase 0 (band-limits the edge).
double PolyBlep(double phase, double step) {
  // The correction climbs from -1 at phase 0 to 0 one step later, and from 0 one step before the
  // wrap to 1 at it. Subtracted from a saw, which drops from 1 to -1 there, it brings both sides
  // of the jump to 0.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    const double x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

// A xorshift generator. A state of 0 would stay 0 for good, so whoever seeds it must avoid that
// value.
struct Noise {
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 2147483647.5 - 1.0;
  }
};

double Oscillator(const SynthVoice& v, double phase, double step, Noise& noise) {
  switch (v.waveform) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Triangle: return 4 * std::abs(phase - 0.5) - 1;
    case Waveform::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
    case Waveform::Square: {
      // A narrow pulse sits off centre by 2 duty - 1: taken away, it would push every mix it
      // plays in off zero; then scaled back so that its peak stays at 1.
      const double d = v.duty;
      // fmod(x, 1) for x in [0, 2), exactly, without the library call of every sample.
      const double x = phase + 1 - d;
      const double fall = x >= 1 ? x - 1 : x;
      const double pulse = (phase < d ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(fall, step);
      // With a duty of 0.25 the mean is -0.5 and the divisor 1.5: the high part becomes 1 and the
      // low part -1/3, which average to 0 over the cycle.
      return (pulse - (2 * d - 1)) / (2 * std::max(d, 1 - d));
    }
    case Waveform::Noise: return noise.Next();
  }
  return 0;
}

// Adds one note (or the whole voice) starting at sample `first` to `mix`.
void RenderNote(const SynthVoice& v, double f0, double f1, std::size_t first, int rate, bool wrap,
                Noise& noise, std::vector<double>& mix) {
  const double length = v.length;
  const std::size_t count = std::size_t(std::llround(length * rate));
  // Without a cutoff the factor is 1, and the filter step below passes the oscillator through
  // unchanged.
  const double alpha = v.cutoff > 0 ? 1 - std::exp(-kTwoPi * v.cutoff / rate) : 1.0;
  double phase = 0, filtered = 0;
  for (std::size_t s = 0; s < count; ++s) {
    const double t = double(s) / rate;
    // Equal times cover equal musical intervals: a sweep from 440 to 880 Hz is at about 622 Hz
    // halfway.
    double f = f1 > 0 ? f0 * std::pow(f1 / f0, t / length) : f0;
    if (v.vibratoRate > 0)
      f *= std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12);
    // At 8000 samples per second a 20000 Hz voice would advance 2.5 cycles a sample; the cap holds
    // it at half the sample rate.
    const double step = std::min(f / rate, 0.5);
    filtered += alpha * (Oscillator(v, phase, step, noise) - filtered);
    phase += step;
    // The floor taken away, without its library call: step <= 0.5 keeps the phase below 2 (only
    // noise, which reads no phase, can have it fall below 0).
    if (phase >= 1) phase -= 1;
    std::size_t at = first + s;
    if (at >= mix.size()) {
      if (!wrap) break;
      // A remainder, not one subtraction, since a voice may run past a short loop several times:
      // sample 2300 of a 1000-sample mix lands on 300.
      at %= mix.size();
    }
    mix[at] += filtered * Envelope(v, t, length) * v.gain;
  }
}

void RenderVoice(const SynthVoice& v, int rate, bool wrap, Noise& noise, std::vector<double>& mix) {
  if (v.notes.empty()) {
    RenderNote(v, v.frequency, v.frequencyEnd, std::size_t(std::llround(double(v.start) * rate)),
               rate, wrap, noise, mix);
    return;
  }
  std::size_t index = 0;
  ForEachNote(v.notes, [&](std::string_view token) {
    if (const auto f = NoteFrequency(token)) {
      // Computed from the index, so that rounding to whole samples does not add up along the
      // sequence.
      const double start = double(v.start) + double(v.length) * double(index);
      RenderNote(v, *f, 0, std::size_t(std::llround(start * rate)), rate, wrap, noise, mix);
    }
    ++index;
    return true;
  });
}

}  // namespace

std::optional<float> NoteFrequency(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must remain. The length test comes first, so "C#" is refused before
  // its missing third character is read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. An accidental may cross the octave: Cb4 gives 59, the
  // same as B3.
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  return float(440.0 * std::exp2((midi - 69) / 12.0));
}

Status CheckRecipe(const SynthRecipe& r) {
  if (!Within(r.sampleRate, 8000, 96000)) return Status::FailAt("/sampleRate", Range(8000, 96000));
  if (!Within(r.length, 0, SynthLimits::kMaxSeconds))
    return Status::FailAt("/length",
                          Range(0, SynthLimits::kMaxSeconds) + " (0: until the last voice ends)");
  if (!Within(r.gain, 0, 1)) return Status::FailAt("/gain", Range(0, 1));
  if (r.voices.empty()) return Status::FailAt("/voices", "a recipe needs at least one voice");
  if (r.voices.size() > SynthLimits::kMaxVoices)
    return Status::FailAt("/voices",
                          "more than " + std::to_string(SynthLimits::kMaxVoices) + " voices");
  for (std::size_t i = 0; i < r.voices.size(); ++i)
    if (Status f = CheckVoice(r.voices[i], "/voices/" + std::to_string(i)); !f) return f;
  return Status::Ok();
}

Status RenderRecipe(const SynthRecipe& r, Pcm& out) {
  if (Status f = CheckRecipe(r); !f) return f;
  double seconds = r.length;
  if (seconds == 0)
    for (const SynthVoice& v : r.voices) seconds = std::max(seconds, VoiceEnd(v));
  std::vector<double> mix(std::size_t(std::llround(seconds * r.sampleRate)), 0.0);
  // Reached when the length rounds to no samples. RenderNote takes a remainder by the mix size
  // when looping, so the size must not be 0.
  if (mix.empty()) return Status::FailAt("/length", "the recipe renders no samples");
  for (std::size_t i = 0; i < r.voices.size(); ++i) {
    // The voice's index enters the seed, so that noise voices in one recipe start from different
    // states. The unsigned sum may wrap to 0, which the next line replaces.
    Noise noise{uint32_t(r.seed) * 2654435761u + uint32_t(i) * 40503u + 1u};
    if (noise.state == 0) noise.state = 1;
    RenderVoice(r.voices[i], r.sampleRate, r.loop, noise, mix);
  }
  double peak = 0;
  // The gain is applied in place while the peak is measured, so the test and the conversion see
  // the same values.
  for (double& s : mix) peak = std::max(peak, std::abs(s *= r.gain));
  if (peak > 1.0) {
    return Status::FailAt("/gain", "the mix peaks at " + std::to_string(peak) +
                                       " of full scale: lower the gains so that it stays within 1");
  }
  out.sampleRate = r.sampleRate;
  out.channels = 1;
  out.samples.resize(mix.size());
  // The peak is at most 1 by now, so the products stay within -32767..32767 and fit the sample
  // type.
  for (std::size_t i = 0; i < mix.size(); ++i)
    out.samples[i] = int16_t(std::lround(mix[i] * 32767.0));
  return Status::Ok();
}

}  // namespace Engine
