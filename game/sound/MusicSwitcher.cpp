/*
 * Checks on every update which music is wanted and acts only when that differs from playing_, the
 * source last handed to the audio manager.
 */
#include "game/sound/MusicSwitcher.h"

#include "engine/audio/AudioSource.h"
#include "toolkit/audio/AudioManager.h"

namespace Game {

Engine::AudioSource* MusicSwitcher::Wanted() const {
  const Engine::SceneObject* m = menu.Get();
  return m && m->activeInHierarchy() ? menuMusic.Get() : runMusic.Get();
}

void MusicSwitcher::Update() {
  Engine::AudioSource* wanted = Wanted();
  if (!wanted || wanted == playing_.Get()) return;
  Toolkit::AudioManager* audio = Toolkit::AudioManager::Instance();
  // playing_ is left as it was, so the switch is tried again on the next update.
  if (!audio) return;
  // The first time there is nothing to fade from.
  if (playing_)
    audio->CrossFadeMusic(*wanted, fade);
  else
    audio->PlayMusic(*wanted);
  playing_ = *wanted;
}

void MusicSwitcher::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "menu", menu);
  Engine::Field(v, "menuMusic", menuMusic);
  Engine::Field(v, "runMusic", runMusic);
  Engine::Field(v, "fade", fade);
}

}  // namespace Game
