#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/particles/Particle.h"

namespace Engine {

/// The quantities of a particle, each kept in an array of its own. The first `kDrawnStreams` are
/// what a renderer draws, in the emitter's simulation space.
enum class ParticleStream : uint8_t {
  X,
  Y,
  Z,
  Size,
  Color,
  Rotation,  // drawn
  VelocityX,
  VelocityY,
  VelocityZ,
  Age,
  Lifetime,
  AngularVelocity,
  StartSize,
  StartColor,
  LifeAt,  // scratch of a step: where in the life tables the particle is
  Count
};
inline constexpr std::size_t kDrawnStreams = 6;
inline constexpr std::size_t kParticleStreams = static_cast<std::size_t>(ParticleStream::Count);

/// Floats a particle has in a stream: a colour's four channels sit together, so that one vector
/// operation handles a particle's colour; every other stream has one.
constexpr std::size_t StreamWidth(ParticleStream s) {
  return s == ParticleStream::Color || s == ParticleStream::StartColor ? 4 : 1;
}

/// Size and colour over a particle's life, sampled at even steps (linear between) so that a
/// step reads tables instead of evaluating curves per particle.
struct ParticleLifeTables {
  static constexpr std::size_t kSteps = 33;
  std::array<float, kSteps> size{};
  std::array<float, 4 * kSteps> color{};  ///< RGBA of each step
  bool sizeVaries = false;                ///< false: the size stays the start size
  bool colorVaries = false;               ///< false: the colour stays the start colour
};

/// Live particles as a structure of arrays, storage taken once: the step is a few straight loops
/// over plain floats that the compiler turns into vector code, with no branch per particle.
/// Order among particles is not kept (a dead one's place goes to the last one).
class ParticleBuffer {
 public:
  /// Takes storage for `capacity` particles, dropping any live ones.
  void Reserve(std::size_t capacity);
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == capacity_; }
  void Clear() { size_ = 0; }

  /// The first `size()` values of one quantity.
  const float* stream(ParticleStream s) const { return data_.data() + Offset(s); }

  /// Appends `p` (its size and colour as given); nothing when full.
  void Add(const Particle& p);
  /// One particle gathered from the arrays (tests, tools: not for every frame).
  Particle operator[](std::size_t i) const;

  /// Ages, accelerates by `gravity`, moves and turns every particle by `dt`, sets its size and
  /// colour from `tables`, then removes those whose lifetime is over.
  void Step(float dt, const glm::vec3& gravity, const ParticleLifeTables& tables);

 private:
  std::size_t Offset(ParticleStream s) const;
  float* stream(ParticleStream s) { return data_.data() + Offset(s); }
  void Move(std::size_t from, std::size_t to);
  void RemoveDead();

  std::vector<float> data_;     // the streams one after another, each capacity_ × its width
  std::vector<uint32_t> dead_;  // scratch for RemoveDead, capacity_ long
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace Engine
