#pragma once
#include <memory>
#include <string>

#include "engine/assets/Pcm.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/DataAsset.h"

namespace Engine {

/// A sound as played by `AudioSource`: PCM decoded at load from a WAV or Ogg Vorbis file, or
/// rendered at load from a synthesis recipe written in the asset itself. Exactly one of `file`
/// and `synth` is authored.
class AudioClip final : public DataAsset {
  AIRTURN_OBJECT(AudioClip, DataAsset)

 public:
  std::string file;   ///< path from the asset root, with its extension ("sounds/theme.ogg")
  SynthRecipe synth;  ///< used when `file` is empty

  const Pcm& pcm() const { return *pcm_; }
  /// Seconds at the clip's own rate.
  float length() const { return float(pcm_->seconds()); }
  /// Replaces the sound (clips made by code: tests, tools).
  void SetPcm(Pcm pcm) { pcm_ = std::make_shared<const Pcm>(std::move(pcm)); }

  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "file", file);
    Field(v, "synth", synth);
  }
  /// Checks that one of `file` and `synth` is authored, and the recipe.
  void CheckAuthored(AuthoringCheck& check) const override;
  /// Decodes the file (a sound shared with every other clip that names it) or renders the recipe
  /// (on a worker thread, done when the load returns), reporting a fault at `/file` or in
  /// `/synth`.
  void LoadFiles(AuthoringCheck& check) override;

 private:
  std::shared_ptr<const Pcm> pcm_ = std::make_shared<const Pcm>();
};

}  // namespace Engine
