/*
 * Keeps the run's layer names and one collision mask per layer in a single table held by the run
 * context, and answers lookups from it. Applying settings fills a separate table first and
 * replaces the live one only once every entry has passed, so a failed load changes nothing. For a
 * layer number out of range, lookups give an empty, zero or false answer and setters do nothing.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/assets/Assets.h"
#include "engine/core/RunContext.h"
#include "engine/physics/PhysicsLayerSettings.h"

namespace Engine {
namespace {

struct LayerTable {
  std::array<std::string, PhysicsLayers::kCount> names;
  // Bit b of masks[a] is set while layers a and b collide.
  std::array<uint32_t, PhysicsLayers::kCount> masks;

  LayerTable() {
    names[0] = "Default";
    masks.fill(~uint32_t{0});
  }

  int Find(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < PhysicsLayers::kCount; ++i)
      if (names[i] == name) return i;
    return -1;
  }

  void Ignore(int a, int b, bool ignore) {
    // Writes both sides to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 in masks[2]
    // and bit 2 in masks[5].
    const uint32_t bitA = uint32_t{1} << a, bitB = uint32_t{1} << b;
    masks[a] = ignore ? masks[a] & ~bitB : masks[a] | bitB;
    masks[b] = ignore ? masks[b] & ~bitA : masks[b] | bitA;
  }
};

LayerTable& Table() { return RunContext::Current().Get<LayerTable>(); }

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

// Fills `out` from the settings; returns the member at fault, or empty.
std::string Fill(const PhysicsLayerSettings& settings, LayerTable& out) {
  // Clears the preset "Default" too, or an entry for layer 0 would be refused as a repeat.
  out.names = {};
  for (std::size_t i = 0; i < settings.layers.size(); ++i) {
    const LayerEntry& e = settings.layers[i];
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (!InRange(e.index)) return at + ".index must be 0..31";
    if (e.name.empty()) return at + ".name must not be empty";
    if (!out.names[e.index].empty()) return at + ".index repeats layer " + std::to_string(e.index);
    if (out.Find(e.name) >= 0) return at + ".name repeats \"" + e.name + "\"";
    out.names[e.index] = e.name;
  }
  if (out.names[0] != "Default") return "layer 0 must be \"Default\"";
  // Pairs refer to layers by name, so this runs after all the names are in.
  for (std::size_t i = 0; i < settings.ignoredPairs.size(); ++i) {
    const LayerPair& p = settings.ignoredPairs[i];
    const int a = out.Find(p.first), b = out.Find(p.second);
    if (a < 0 || b < 0) return "ignoredPairs[" + std::to_string(i) + "] names an unknown layer";
    out.Ignore(a, b, true);
  }
  return {};
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) { return Table().Find(name); }

const std::string& PhysicsLayers::LayerToName(int layer) {
  // Static, so that the reference returned for a layer out of range stays valid.
  static const std::string none;
  return InRange(layer) ? Table().names[layer] : none;
}

uint32_t PhysicsLayers::GetMask(std::string_view name) {
  const int layer = NameToLayer(name);
  // An unknown name gives 0, which selects no layer; layer 3 gives 8.
  return layer < 0 ? 0 : uint32_t{1} << layer;
}

bool PhysicsLayers::Collides(int a, int b) {
  return InRange(a) && InRange(b) && (Table().masks[a] >> b & 1u) != 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
  return InRange(layer) ? Table().masks[layer] : 0;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (InRange(a) && InRange(b)) Table().Ignore(a, b, ignore);
}

void PhysicsLayers::SetName(int layer, std::string name) {
  if (InRange(layer)) Table().names[layer] = std::move(name);
}

Status PhysicsLayers::Load(std::string_view asset) {
  const Result<Ref<PhysicsLayerSettings>> settings = Assets::Load<PhysicsLayerSettings>(asset);
  if (!settings) return Status::Fail(settings.error);
  return Apply(*settings);
}

Status PhysicsLayers::Apply(const PhysicsLayerSettings& settings) {
  LayerTable filled;
  if (std::string fault = Fill(settings, filled); !fault.empty())
    return Status::Fail(settings.name() + ": " + fault);
  Table() = filled;
  return Status::Ok();
}

void PhysicsLayers::Reset() { Table() = LayerTable(); }

}  // namespace Engine
