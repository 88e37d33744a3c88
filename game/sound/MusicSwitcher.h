#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class AudioSource;
}

namespace Game {

/// Plays `menuMusic` while the main menu is shown and `runMusic` from the moment it goes (the
/// runs, their end screens and the warm-ups between levels), crossfading over `fade` seconds
/// through the audio manager.
class MusicSwitcher final : public Engine::Behaviour {
  AIRTURN_OBJECT(MusicSwitcher, Engine::Behaviour)

 public:
  Engine::Ref<Engine::SceneObject> menu;  ///< the main menu's screen
  Engine::Ref<Engine::AudioSource> menuMusic;
  Engine::Ref<Engine::AudioSource> runMusic;
  float fade = 1.0f;

  /// The source that should be playing now.
  Engine::AudioSource* Wanted() const;

  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  Engine::Ref<Engine::AudioSource> playing_;
};

}  // namespace Game
