#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"

namespace Airturn::Test {

/// A loop with a loopback audio system whose rendered frames are kept, and a listener.
struct AudioScene {
  explicit AudioScene(Engine::AudioSettings settings = {}) {
    audio = static_cast<Engine::AudioSystem*>(
        &loop.AddSystem(std::make_unique<Engine::AudioSystem>(settings)));
    audio->SetCapture(
        [this](std::span<const float> s) { rendered.insert(rendered.end(), s.begin(), s.end()); });
    listener = &Engine::SceneObject::Create("Listener").AddComponent<Engine::AudioListener>();
  }

  /// A clip made by code: a sine of `hz` for `seconds` at peak `gain`.
  std::unique_ptr<Engine::AudioClip> Sine(float hz, float seconds, float gain = 0.5f) {
    Engine::SynthRecipe r;
    r.sampleRate = 48000;
    Engine::SynthVoice v;
    v.frequency = hz;
    v.length = seconds;
    v.gain = gain;
    v.attack = v.release = 0.002f;
    r.voices.push_back(v);
    Engine::Pcm pcm;
    if (!Engine::RenderRecipe(r, pcm)) return nullptr;
    auto clip = std::unique_ptr<Engine::AudioClip>(new Engine::AudioClip());
    clip->SetPcm(std::move(pcm));
    return clip;
  }

  /// A source on a new object, not playing.
  Engine::AudioSource& Source(const Engine::AudioClip& clip) {
    auto& o = Engine::SceneObject::Create("Source");
    o.SetActive(false);
    auto& s = o.AddComponent<Engine::AudioSource>();
    s.clip = Engine::Ref<Engine::AudioClip>(&clip);
    s.playOnAwake = false;
    o.SetActive(true);
    return s;
  }

  /// Runs frames and returns what they rendered (stereo frames interleaved).
  std::vector<float> Run(int frames) {
    rendered.clear();
    loop.RunFrames(frames);
    return rendered;
  }

  Engine::Loop loop;
  Engine::AudioSystem* audio;
  Engine::AudioListener* listener;
  std::vector<float> rendered;
};

inline float Peak(std::span<const float> s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

/// Frequency of the left channel from its rising zero crossings, between the first and the last.
inline double MeasuredFrequency(std::span<const float> stereo, int sampleRate) {
  long first = -1, last = -1, count = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2) {
    if (stereo[i - 2] < 0 && stereo[i] >= 0) {
      if (first < 0) first = long(i / 2);
      last = long(i / 2);
      ++count;
    }
  }
  return count < 2 ? 0.0 : double(count - 1) * sampleRate / double(last - first);
}

}  // namespace Airturn::Test
