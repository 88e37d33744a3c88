/*
 * Finds the theme's colour for a kind of scenery, handing back a reference into the theme itself,
 * and lists the theme's fields for reflection.
 */
#include "game/scenery/WorldTheme.h"

namespace Game {

const Engine::Color& WorldTheme::ColorOf(SceneryPart part) const {
  switch (part) {
    case SceneryPart::Ground: return ground;
    case SceneryPart::NearHills: return nearHills;
    case SceneryPart::FarHills: return farHills;
    case SceneryPart::Clouds: return clouds;
  }
  // Reached only by a value that has no case above, which then takes the ground's colour.
  return ground;
}

void WorldTheme::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "sky", sky);
  Engine::Field(v, "light", light);
  Engine::Field(v, "track", track);
  Engine::Field(v, "trackFill", trackFill);
  Engine::Field(v, "ground", ground);
  Engine::Field(v, "nearHills", nearHills);
  Engine::Field(v, "farHills", farHills);
  Engine::Field(v, "clouds", clouds);
}

}  // namespace Game
