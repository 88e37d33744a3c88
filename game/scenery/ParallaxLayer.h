#pragma once
#include "engine/core/Behaviour.h"
#include "game/scenery/SceneryPart.h"

namespace Game {

/// A band of scenery behind the track that slides along with the main camera by `follow` of its
/// travel (0: fixed in the world, 1: fixed on screen), so nearer bands pass faster than farther
/// ones. With `tileLength` set, its children are taken to repeat every that many metres along Z
/// and the band jumps whole tiles to stay centred on the camera, so a level of any length is
/// covered by a few tiles.
class ParallaxLayer final : public Engine::Behaviour {
  AIRTURN_OBJECT(ParallaxLayer, Engine::Behaviour)

 public:
  float follow = 0;      ///< 0..1
  float tileLength = 0;  ///< metres along Z; 0: the band never jumps
  SceneryPart part = SceneryPart::FarHills;

  /// Where a band authored at `homeZ` stands along Z when the camera is at `cameraZ`.
  static float PlaceZ(float homeZ, float cameraZ, float follow, float tileLength);

  void Awake() override;
  void LateUpdate() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  float homeZ_ = 0;
};

}  // namespace Game
