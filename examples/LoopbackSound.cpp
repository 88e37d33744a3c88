// A synthesised tone played through OpenAL's loopback device, as the headless runs and tests hear
// sound: the frames are rendered at the run's pace and handed back instead of to a speaker.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/physics/PhysicsTypes.h"

int main() {
  Engine::RegisterPhysicsTypes();  // the host loads the physics layers, an asset of theirs
  // A clip made by code: half a second of 440 Hz.
  Engine::SynthRecipe recipe;
  Engine::SynthVoice tone;
  tone.frequency = 440;
  tone.length = 0.5f;
  recipe.voices.push_back(tone);
  Engine::Pcm pcm;
  if (const Engine::Status made = Engine::RenderRecipe(recipe, pcm); !made) return 1;
  Engine::AudioClip clip;
  clip.SetPcm(std::move(pcm));

  std::size_t samples = 0;
  float peak = 0;
  Engine::HostOptions options;
  options.mode = Engine::HostMode::Headless;  // sound goes to the loopback device
  options.frames = 60;
  options.assets = AIRTURN_EXAMPLE_ASSETS;
  options.prepare = [&](Engine::Host&) {
    Engine::AudioSystem::Find()->SetCapture([&](std::span<const float> rendered) {
      samples += rendered.size();
      for (float s : rendered) peak = std::max(peak, std::abs(s));
    });
    Engine::SceneObject::Create("Listener").AddComponent<Engine::AudioListener>();
    Engine::SceneObject& speaker = Engine::SceneObject::Create("Speaker");
    speaker.SetActive(false);  // it plays on awake: the clip goes in first
    speaker.AddComponent<Engine::AudioSource>().clip = Engine::Ref<Engine::AudioClip>(&clip);
    speaker.SetActive(true);
    return Engine::Status::Ok();
  };
  if (const Engine::Status run = Engine::Host::Run(options); !run) {
    std::fprintf(stderr, "loopback-sound: %s\n", run.error.c_str());
    return 1;
  }
  std::printf("%zu samples rendered, peak %.2f\n", samples, peak);
  return peak > 0 ? 0 : 1;
}
