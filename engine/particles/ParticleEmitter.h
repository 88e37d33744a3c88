#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleBuffer.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/reflect/Enum.h"

namespace Engine {

/// A value drawn uniformly between `min` and `max` for each new particle (equal: a constant).
struct FloatRange {
  float min = 0;
  float max = 0;

  void Reflect(FieldVisitor& v) {
    Field(v, "min", min);
    Field(v, "max", max);
  }
};

/// A colour drawn between two for each new particle, component by component along one line.
struct ColorRange {
  Color min;
  Color max;

  void Reflect(FieldVisitor& v) {
    Field(v, "min", min);
    Field(v, "max", max);
  }
};

/// `count` particles at once, `time` seconds into each cycle of the emitter's duration.
struct ParticleBurst {
  float time = 0;
  int32_t count = 1;

  void Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "count", count);
  }
};

/// Where new particles start, in the emitter's space, and which way they go:
/// Point: at the origin, in any direction. Sphere: inside `radius`, outward.
/// Cone: on a disc of `radius` across +Z, within `angle` degrees of +Z. Box: inside `boxSize`,
/// along +Z.
enum class ParticleShape { Point, Sphere, Cone, Box };
AIRTURN_ENUM(ParticleShape, Point, Sphere, Cone, Box)

/// Local: particles move with the emitter's object. World: once emitted they stay in the world.
enum class ParticleSpace { Local, World };
AIRTURN_ENUM(ParticleSpace, Local, World)

/// Alpha: drawn over what is behind. Additive: adds light (sparks, glows), order-independent.
enum class ParticleBlend { Alpha, Additive };
AIRTURN_ENUM(ParticleBlend, Alpha, Additive)

/// Emits and simulates particles, drawn by the renderer as camera-facing quads (its texture, or a
/// soft round sprite), one draw per emitter after the opaque geometry. Storage for `maxParticles`
/// is taken when it wakes: a steady frame allocates nothing. Simulated after Update by the loop's
/// `ParticleSimulation` (the null renderer simulates too); an inactive object pauses it.
class ParticleEmitter final : public Component {
  AIRTURN_OBJECT(ParticleEmitter, Component)

 public:
  // --- Authored ------------------------------------------------------------------------------
  float duration = 5;  ///< seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  ///< starts playing when its object first becomes active
  int32_t maxParticles = 1000;
  FloatRange startLifetime{5, 5};  ///< seconds
  FloatRange startSpeed{5, 5};     ///< units per second
  FloatRange startSize{1, 1};      ///< units across
  FloatRange startRotation;        ///< degrees
  FloatRange rotationSpeed;        ///< degrees per second
  ColorRange startColor;
  glm::vec3 gravity{0.0f};  ///< acceleration, units per second², in world space
  ParticleSpace simulationSpace = ParticleSpace::Local;
  float rateOverTime = 10;  ///< particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float angle = 25;  ///< cone half-angle, degrees
  glm::vec3 boxSize{1.0f};
  ColorGradient colorOverLifetime;  ///< multiplies the start colour; no keys: white
  AnimationCurve sizeOverLifetime;  ///< multiplies the start size over 0..1; no keys: 1
  ParticleBlend blend = ParticleBlend::Alpha;
  Ref<ParticleTexture> texture;  ///< none: a soft round sprite
  std::string sortingLayerName = "Default";
  int32_t sortingOrder = 0;
  bool unscaledTime = false;
  int32_t randomSeed = 0;  ///< 0: one of the loop's own when it wakes

  // --- Control -------------------------------------------------------------------------------
  /// Starts a cycle of emission (again, if one ended); nothing while it is already emitting.
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Removes every live particle at once (emission goes on as it was).
  void Clear();
  /// Emits `count` particles now (up to the free room).
  void Emit(int count);
  /// From Play until Stop, or until a non-looping cycle has ended and its last particle died.
  bool IsPlaying() const { return playing_; }
  /// While new particles are being made.
  bool IsEmitting() const { return emitting_; }

  std::size_t particleCount() const { return particles_.size(); }
  /// The live particles, in simulation space (see `simulationToWorld`).
  const ParticleBuffer& particles() const { return particles_; }
  /// Simulation space to world: the object's matrix in local space, identity in world space.
  glm::mat4 simulationToWorld() const;

  /// Advances `dt` seconds: emission, then every particle. The simulation system calls it.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;

 private:
  float Random01();
  float Draw(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }
  void EmitOne(const glm::mat4& toSimulation, const glm::mat3& turn);
  void EmitBursts(double t0, double t1);
  void Integrate(float dt);
  void BuildLifeTables();

  ParticleBuffer particles_;  // capacity maxParticles from Awake on
  ParticleLifeTables lifeTables_;
  uint32_t random_ = 0;
  double time_ = 0;         // seconds into the emission
  double rateCarry_ = 0;    // the fraction of a particle owed to the next frame
  bool firstStep_ = false;  // the step after Play includes time 0 (bursts there)
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace Engine
