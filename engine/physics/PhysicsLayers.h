#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

class PhysicsLayerSettings;

/// The 32 physics layers: their names and which pairs of layers collide. Layer 0 is "Default";
/// every pair collides until the layers file says otherwise. Shared by every physics world.
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  /// The layer with that name, or -1.
  static int NameToLayer(std::string_view name);
  /// The layer's name; empty for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  /// The mask of the single named layer; 0 when no layer has that name.
  static uint32_t GetMask(std::string_view name);

  /// Whether colliders on layers `a` and `b` touch each other (symmetric).
  static bool Collides(int a, int b);
  /// Every layer that `layer` touches, as a mask.
  static uint32_t CollisionMask(int layer);
  /// Makes the pair (a, b) pass through each other, or touch again.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// Names a layer (an empty name clears it).
  static void SetName(int layer, std::string name);

  /// Loads the layers asset through the asset database and applies it.
  static Status Load(std::string_view asset = "physics/Layers");
  /// Replaces names and matrix with the settings'; on a fault nothing changes.
  static Status Apply(const PhysicsLayerSettings& settings);
  /// Back to "Default" alone with every pair colliding.
  static void Reset();
};

}  // namespace Engine
