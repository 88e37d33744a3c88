#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Game {

class CoreController;

/// Plays `menuMusic` while the menus are up (the core controller warming up, before a run) and
/// `runMusic` through a run and its end screens, crossfading over `fade` seconds through the
/// audio manager.
class MusicSwitcher final : public Engine::Behaviour {
  AIRTURN_OBJECT(MusicSwitcher, Engine::Behaviour)

 public:
  Engine::Ref<CoreController> core;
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
