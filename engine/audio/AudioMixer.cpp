/*
 * Resolves exposed parameter names to groups and forwards their volumes to the current loop's
 * audio system, leaving the asset itself unchanged. The authoring check establishes what the
 * look-up relies on: parameter names are unique, and each parameter's group is in the mixer's
 * list.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AuthoringCheck.h"

namespace Engine {

// The first match wins. The pointer leads into `exposedParameters`, so it is valid only until that
// vector changes.
const ExposedParameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const ExposedParameter& p : exposedParameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) const {
  const ExposedParameter* p = FindParameter(name);
  AudioSystem* system = AudioSystem::Find();
  // Infinities are refused as well as NaN; finite values pass through without a range limit.
  if (!p || !p->group || !system || !std::isfinite(decibels)) return false;
  system->SetGroupVolume(*p->group, decibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const ExposedParameter* p = FindParameter(name);
  AudioSystem* system = AudioSystem::Find();
  // On failure `decibels` is left untouched.
  if (!p || !p->group || !system) return false;
  decibels = system->GroupVolume(*p->group);
  return true;
}

void AudioMixer::CheckAuthored(AuthoringCheck& check) const {
  auto listed = [&](const Ref<AudioMixerGroup>& g) {
    return std::find(groups.begin(), groups.end(), g) != groups.end();
  };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string at = "/groups/" + std::to_string(i);
    // Must come before the parent test, which dereferences the group. Each failure returns, so
    // only the first fault is reported.
    if (!groups[i]) return check.Fail(at, "expected a mixer group, not null");
    if (groups[i]->parent && !listed(groups[i]->parent))
      return check.Fail(at,
                        "the parent of " + groups[i]->name() + " is not among the mixer's groups");
  }
  for (std::size_t i = 0; i < exposedParameters.size(); ++i) {
    const ExposedParameter& p = exposedParameters[i];
    const std::string at = "/exposedParameters/" + std::to_string(i);
    if (p.name.empty()) return check.Fail(at + "/name", "a parameter needs a name");
    // The look-up returns the first entry of a name, so a later duplicate finds another address
    // than its own: with "music", "sfx", "music" the fault is at index 2.
    if (FindParameter(p.name) != &p)
      return check.Fail(at + "/name", "\"" + p.name + "\" is exposed twice");
    if (!p.group || !listed(p.group))
      return check.Fail(at + "/group", "expected one of the mixer's groups");
  }
}

}  // namespace Engine
