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
    Pcm rendered;
    if (const Status made = RenderRecipe(synth, rendered); !made) {
      check.Fail("/synth" + made.member, made.error);
      return;
    }
    SetPcm(std::move(rendered));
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
