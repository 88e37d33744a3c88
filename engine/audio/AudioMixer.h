#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/DataAsset.h"

namespace Engine {

/// A float parameter of a mixer that code sets and reads by name: the volume of one group in dB.
struct ExposedParameter {
  std::string name;
  Ref<AudioMixerGroup> group;

  void Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "group", group);
  }
};

/// The mixer: its groups and the exposed parameters bound to their volumes. The asset is
/// read-only; the values set at run time belong to the loop's `AudioSystem`, so that a new loop
/// starts from the authored volumes.
class AudioMixer final : public DataAsset {
  AIRTURN_OBJECT(AudioMixer, DataAsset)

 public:
  std::vector<Ref<AudioMixerGroup>> groups;
  std::vector<ExposedParameter> exposedParameters;

  /// The exposed parameter of that name, or null.
  const ExposedParameter* FindParameter(std::string_view name) const;
  /// Sets an exposed parameter (dB; -80 and below is silence) in the current loop's audio system;
  /// false when the mixer has no such parameter, the value is not a number or there is no system.
  bool SetFloat(std::string_view name, float decibels) const;
  /// The parameter's value (the group's authored volume until set); false as for `SetFloat`.
  bool GetFloat(std::string_view name, float& decibels) const;

  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "groups", groups);
    Field(v, "exposedParameters", exposedParameters);
  }
  void CheckAuthored(AuthoringCheck& check) const override;
};

}  // namespace Engine
