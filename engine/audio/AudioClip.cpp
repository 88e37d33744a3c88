#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/Assets.h"
#include "engine/core/AuthoringCheck.h"

namespace Engine {

void AudioClip::CheckAuthored(AuthoringCheck& check) const {
  Status checked;
  if (file.empty()) {
    if (!(checked = CheckRecipe(synth))) checked.member = "/synth" + checked.member;
  } else if (!synth.voices.empty()) {
    checked = Status::FailAt("/synth", "a clip has either a file or a synthesis recipe, not both");
  } else if (!AssetPath::IsValid(file)) {
    checked = Status::FailAt("/file",
                             "expected a path below the asset root, such as \"sounds/theme.ogg\"");
  }
  if (!checked) check.Fail(checked.member, checked.error);
}

void AudioClip::LoadFiles(AuthoringCheck& check) {
  if (file.empty()) {
    // Synthesis is most of a start-up's work: the clips of a load render side by side, each
    // into its own sound, while the rest of the load goes on.
    auto rendered = std::make_shared<Pcm>();
    pcm_ = rendered;
    check.Later([recipe = synth, rendered] {
      Status made = RenderRecipe(recipe, *rendered);
      if (!made) made.member = "/synth" + made.member;
      return made;
    });
    return;
  }
  Result<std::shared_ptr<const Pcm>> sound = Assets::LoadSound(file);
  if (!sound) {
    check.Fail("/file", sound.error);
    return;
  }
  pcm_ = std::move(sound.value);
}

}  // namespace Engine
