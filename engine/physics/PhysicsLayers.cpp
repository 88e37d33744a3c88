#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

struct LayerTable {
  std::array<std::string, PhysicsLayers::kCount> names;
  std::array<uint32_t, PhysicsLayers::kCount> masks;

  LayerTable() {
    names[0] = "Default";
    masks.fill(~uint32_t{0});
  }

  int Find(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < PhysicsLayers::kCount; ++i)
      if (names[i] == name) return i;
    return -1;
  }

  void Ignore(int a, int b, bool ignore) {
    const uint32_t bitA = uint32_t{1} << a, bitB = uint32_t{1} << b;
    masks[a] = ignore ? masks[a] & ~bitB : masks[a] | bitB;
    masks[b] = ignore ? masks[b] & ~bitA : masks[b] | bitA;
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

using Json = nlohmann::json;

// Fills `out` from the parsed file; returns the member at fault, or empty.
std::string Parse(const Json& root, LayerTable& out) {
  if (!root.is_object()) return "the file must hold an object";
  for (const auto& [key, _] : root.items())
    if (key != "layers" && key != "ignoredPairs") return "unknown member \"" + key + "\"";
  const Json* layers = root.contains("layers") ? &root["layers"] : nullptr;
  if (!layers || !layers->is_array()) return "\"layers\" must be a list";
  out.names = {};
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Json& e = (*layers)[i];
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (!e.is_object() || e.size() != 2 || !e.contains("index") || !e.contains("name"))
      return at + " must be {\"index\", \"name\"}";
    if (!e["index"].is_number_integer() || !InRange(e["index"].get<int>()))
      return at + ".index must be an integer 0..31";
    if (!e["name"].is_string() || e["name"].get<std::string>().empty())
      return at + ".name must be a non-empty text";
    const int index = e["index"].get<int>();
    const std::string name = e["name"].get<std::string>();
    if (!out.names[index].empty()) return at + ".index repeats layer " + std::to_string(index);
    if (out.Find(name) >= 0) return at + ".name repeats \"" + name + "\"";
    out.names[index] = name;
  }
  if (out.names[0] != "Default") return "layer 0 must be \"Default\"";
  if (!root.contains("ignoredPairs")) return {};
  const Json& pairs = root["ignoredPairs"];
  if (!pairs.is_array()) return "\"ignoredPairs\" must be a list";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Json& p = pairs[i];
    const std::string at = "ignoredPairs[" + std::to_string(i) + "]";
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
      return at + " must be two layer names";
    const int a = out.Find(p[0].get<std::string>()), b = out.Find(p[1].get<std::string>());
    if (a < 0 || b < 0) return at + " names an unknown layer";
    out.Ignore(a, b, true);
  }
  return {};
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) { return Table().Find(name); }

const std::string& PhysicsLayers::LayerToName(int layer) {
  static const std::string none;
  return InRange(layer) ? Table().names[layer] : none;
}

uint32_t PhysicsLayers::GetMask(std::string_view name) {
  const int layer = NameToLayer(name);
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

LayersLoadResult PhysicsLayers::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {file.string() + ": cannot be read"};
  const Json root = Json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return {file.string() + ": not valid JSON"};
  LayerTable parsed;
  if (std::string fault = Parse(root, parsed); !fault.empty())
    return {file.string() + ": " + fault};
  Table() = parsed;
  return {};
}

void PhysicsLayers::Reset() { Table() = LayerTable(); }

}  // namespace Engine
