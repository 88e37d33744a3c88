#pragma once
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Scene;

/// A 64-bit FNV-1a hash of a run's state, bit for bit: floats go in as their bit patterns, so two
/// runs hash alike only when every figure is identical (-0 and +0 differ, as they may diverge).
class StateHash {
 public:
  void Add(uint64_t value);
  void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
  void Add(float value);
  void Add(double value);
  void Add(const glm::vec3& v);
  void Add(const glm::quat& q);
  void Add(const std::string& text);

  uint64_t value() const { return hash_; }
  /// Sixteen hexadecimal digits.
  std::string Hex() const;

  /// Every rigid body of `scene`, active or not, in hierarchy order: position, rotation, velocity
  /// and angular velocity. Returns how many there were.
  std::size_t AddRigidBodies(const Scene& scene);

 private:
  void AddBytes(const void* data, std::size_t size);

  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace Engine
