/*
 * Keeps the look of the world in step with the current level by polling in LateUpdate. Each frame
 * picks the level's theme, applies its world-wide part if it changed, then walks the core
 * controller's container: a section not yet in dressed_ gets earth, arches and colours once, and
 * one last dressed in another theme is only recoloured. dressed_ has to remember the theme each
 * section wears, because Recolor finds what a part is by matching its present colour against that
 * theme's track list.
 */
#include "game/scenery/WorldDresser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/levelgen/Section.h"
#include "game/levelgen/TrackRamp.h"
#include "game/rider/WinZone.h"
#include "game/run/CoreController.h"
#include "game/scenery/ParallaxLayer.h"
#include "game/scenery/TrackFill.h"
#include "game/scenery/WorldTheme.h"

namespace Game {
namespace {

// The name is also the mark Recolor looks for, so that earth takes trackFill instead of being
// matched by colour.
constexpr const char* kEarth = "earth";

// Compares red, green and blue to within 0.01 each and leaves alpha out.
bool Near(const Engine::Color& a, const Engine::Color& b) {
  constexpr float e = 0.01f;
  return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e;
}

void AddEarth(TrackRamp& ramp, float bottom, const Engine::Color& color) {
  const Engine::Ref<Engine::SceneObject> parent(ramp.sceneObject());
  for (const TrackFill::Piece& p : TrackFill::PiecesFor(ramp, bottom)) {
    Engine::SceneObject& o = Engine::SceneObject::Create(kEarth, parent);
    o.transform().SetLocalPosition(p.position);
    o.transform().SetLocalScale(p.scale);
    if (p.facesBack)
      o.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    Engine::MeshRenderer& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = p.mesh;
    r.color = color;
  }
}

// The earth under a win zone's floor (the child the sections name "floor"), down to `bottom`
// (zone-local).
void AddEarthUnderFloor(WinZone& zone, float bottom, const Engine::Color& color) {
  Engine::SceneObject& z = zone.sceneObject();
  for (std::size_t i = 0; i < z.childCount(); ++i) {
    const Engine::SceneObject& floor = z.child(i);
    if (floor.name() != "floor" || !floor.GetComponent<Engine::MeshRenderer>()) continue;
    const glm::vec3 p = floor.transform().localPosition(), s = floor.transform().localScale();
    const float top = p.y - s.y * 0.5f + 0.05f;  // inside the slab, so no seam shows
    if (top <= bottom) continue;
    Engine::SceneObject& o = Engine::SceneObject::Create(kEarth, z);
    o.transform().SetLocalPosition({p.x, (top + bottom) * 0.5f, p.z});
    o.transform().SetLocalScale({s.x - 0.1f, top - bottom, s.z});
    Engine::MeshRenderer& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = Engine::PrimitiveMesh::Box;
    r.color = color;
    // The first floor that reaches above `bottom` is enough, and leaving here also keeps the loop
    // from running on over the child just added to the zone.
    return;
  }
}

}  // namespace

std::size_t WorldDresser::ThemeIndex(const CoreDef& def, int64_t levelIdx, std::size_t count) {
  if (count == 0 || def.levels.empty()) return 0;
  // The subtraction needs GetLevel to return an element of def.levels itself, not a copy; the
  // distance from the first element is then the band's index. With 3 themes, band 4 wears entry 4
  // % 3 = 1.
  const auto band = static_cast<std::size_t>(&def.GetLevel(levelIdx) - def.levels.data());
  return band % count;
}

const WorldTheme* WorldDresser::appliedTheme() const { return applied_.Get(); }

const WorldTheme* WorldDresser::ThemeForCurrentLevel() const {
  const CoreController* c = core.Get();
  const CoreDef* def = c ? c->CoreDef() : nullptr;
  if (!def || bandThemes.empty()) return nullptr;
  return bandThemes[ThemeIndex(*def, c->CurrentLevelIdx(), bandThemes.size())].Get();
}

void WorldDresser::Awake() {
  if (const Engine::Template* t = scenery.Get()) Engine::Instantiate(*t, sceneObject());
}

void WorldDresser::Start() {
  // Recolor pairs the two lists by index, so entries beyond the shorter one are never mapped. A
  // mismatch is logged once here and play goes on.
  for (const Engine::Ref<WorldTheme>& t : bandThemes)
    if (t && t->track.size() != sectionPalette.size())
      Engine::Log::Error("WorldTheme " + t->name() + ": track lists " +
                             std::to_string(t->track.size()) + " colours, the section palette " +
                             std::to_string(sectionPalette.size()),
                         this);
}

void WorldDresser::Apply(const WorldTheme& theme) {
  applied_ = theme;
  if (Engine::RenderSettings* s = renderSettings.Get()) {
    s->light = theme.light;
    s->sky = theme.sky;
  }
  if (Engine::Camera* c = camera.Get()) c->clearColor = theme.sky.horizon;
  std::vector<Engine::MeshRenderer*> renderers;
  std::vector<ParallaxLayer*> layers;
  // Awake put the scenery below this object, so the search finds its layers; a renderer under no
  // ParallaxLayer keeps its own colour.
  sceneObject().GetComponentsInChildren(layers, true);
  for (const ParallaxLayer* layer : layers) {
    renderers.clear();
    layer->sceneObject().GetComponentsInChildren(renderers, true);
    for (Engine::MeshRenderer* r : renderers) r->color = theme.ColorOf(layer->part);
  }
}

void WorldDresser::Recolor(Engine::SceneObject& section, const std::vector<Engine::Color>& from,
                           const WorldTheme& to) const {
  std::vector<Engine::MeshRenderer*> renderers;
  section.GetComponentsInChildren(renderers, true);
  for (Engine::MeshRenderer* r : renderers) {
    if (r->sceneObject().name() == kEarth) {
      r->color = to.trackFill;
      continue;
    }
    for (std::size_t i = 0; i < from.size() && i < to.track.size(); ++i)
      if (Near(r->color, from[i])) {
        r->color = to.track[i];
        // Stop at the first match: the new colour may itself be near a later entry of `from`, and
        // would then be changed a second time.
        break;
      }
  }
}

void WorldDresser::Dress(Engine::SceneObject& section, const WorldTheme& theme, bool fresh) const {
  if (fresh) {
    std::vector<TrackRamp*> ramps;
    section.GetComponentsInChildren(ramps, true);
    // The ground's world height less the ramp's gives the bottom in the ramp's own space: a ramp
    // at 2 over ground at -4.5 gets -6.5.
    for (TrackRamp* ramp : ramps)
      AddEarth(*ramp, groundHeight - ramp->transform().position().y, theme.trackFill);
    std::vector<WinZone*> zones;
    section.GetComponentsInChildren(zones, true);
    for (WinZone* zone : zones) {
      AddEarthUnderFloor(*zone, groundHeight - zone->transform().position().y, theme.trackFill);
      if (const Engine::Template* arch = finishArch.Get())
        Engine::Instantiate(*arch, zone->sceneObject());
    }
  }
  // Runs for the whole section after the new pieces are in, and starts from the authored palette,
  // since a fresh section has worn no theme yet.
  Recolor(section, sectionPalette, theme);
}

void WorldDresser::LateUpdate() {
  const WorldTheme* theme = ThemeForCurrentLevel();
  // With no theme for the level nothing is touched: the last look stays, and new sections wait
  // undressed until there is one.
  if (!theme) return;
  const bool changed = theme != applied_.Get();
  if (changed) Apply(*theme);
  CoreController* c = core.Get();
  const Engine::SceneObject* container = c ? c->dynamicCont.Get() : nullptr;
  if (!container) return;
  // Entries of destroyed sections go first, so the list does not grow from level to level.
  std::erase_if(dressed_, [](const Dressed& d) { return !d.section; });
  for (std::size_t i = 0; i < container->childCount(); ++i) {
    Engine::SceneObject& child = container->child(i);
    if (!child.GetComponent<Section>()) continue;
    auto it = std::find_if(dressed_.begin(), dressed_.end(),
                           [&](const Dressed& d) { return d.section.Get() == &child; });
    if (it == dressed_.end()) {
      Dress(child, *theme, true);
      // applied_ is this frame's theme by now: either it matched already or Apply has just set it.
      dressed_.push_back({child, applied_});
    } else if (it->theme.Get() != theme) {
      // A section kept from a level of another band: from that theme's colours to this one's.
      if (const WorldTheme* was = it->theme.Get()) Recolor(child, was->track, *theme);
      // Noted even when the old theme is gone and no colour could be mapped, so the section is not
      // taken up again every frame.
      it->theme = applied_;
    }
  }
}

void WorldDresser::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "core", core);
  Engine::Field(v, "renderSettings", renderSettings);
  Engine::Field(v, "camera", camera);
  Engine::Field(v, "bandThemes", bandThemes);
  Engine::Field(v, "sectionPalette", sectionPalette);
  Engine::Field(v, "scenery", scenery);
  Engine::Field(v, "finishArch", finishArch);
  Engine::Field(v, "groundHeight", groundHeight);
}

}  // namespace Game
