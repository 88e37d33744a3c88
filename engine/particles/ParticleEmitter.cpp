/*
 * Emits particles by rate and by bursts, then moves and ages them. Simulate is the step: it
 * advances the emitter's clock, emits what came due in that span, and then lets Integrate run the
 * whole particle buffer. Emission goes through Emit, which fixes the space the particles live in,
 * and EmitOne, which draws each one's start values from the emitter's own random sequence. Awake
 * must come first, since it takes the storage and seeds that sequence.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/AuthoringCheck.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSimulation.h"

namespace Engine {
namespace {

constexpr int32_t kMostParticles = 100000;

}  // namespace

// --- Control -------------------------------------------------------------------------------------

void ParticleEmitter::Play() {
  // Calling this while emitting changes nothing. Otherwise the clock and the fractional rate start
  // over, and particles still alive are kept.
  if (emitting_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  firstStep_ = true;
}

// Live particles stay in the buffer, and Simulate goes on integrating them; Clear is what drops
// them.
void ParticleEmitter::Stop() { playing_ = emitting_ = false; }

void ParticleEmitter::Clear() { particles_.Clear(); }

void ParticleEmitter::Emit(int count) {
  // In world space the emitter's transform is applied once, at birth, so later moves of the
  // emitter leave the particle behind. In local space particles are stored untransformed and
  // simulationToWorld supplies the matrix.
  const glm::mat4 spawn =
      simulationSpace == ParticleSpace::World ? transform().LocalToWorldMatrix() : glm::mat4(1.0f);
  // Rotation alone, so that the emitter's scale does not change the start speed.
  const glm::mat3 turn = simulationSpace == ParticleSpace::World
                             ? glm::mat3_cast(transform().rotation())
                             : glm::mat3(1.0f);
  // When the buffer is full the rest of the count is dropped, not held for later.
  for (int i = 0; i < count && !particles_.full(); ++i) EmitOne(spawn, turn);
}

glm::mat4 ParticleEmitter::simulationToWorld() const {
  return simulationSpace == ParticleSpace::Local ? transform().LocalToWorldMatrix()
                                                 : glm::mat4(1.0f);
}

// --- Simulation ----------------------------------------------------------------------------------

float ParticleEmitter::Random01() {
  // xorshift32: the emitter's own sequence, so that emitters do not disturb the game's draws.
  random_ ^= random_ << 13;
  // The state must not be 0: shifts and xors of 0 give 0 for ever.
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The top 24 bits fit a float exactly, and 16777216 is 2^24, so the result runs from 0 to just
  // below 1 and never reaches 1.
  return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::EmitOne(const glm::mat4& spawn, const glm::mat3& turn) {
  // A direction drawn uniformly over the sphere.
  const auto anyDirection = [this] {
    // Equal slices of height cover equal areas of a sphere, so an even z and an even angle give an
    // even direction.
    const float z = 2 * Random01() - 1, a = glm::two_pi<float>() * Random01();
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return glm::vec3(r * std::cos(a), r * std::sin(a), z);
  };
  glm::vec3 at(0.0f), dir(0, 0, 1);
  switch (shape) {
    case ParticleShape::Point: dir = anyDirection(); break;
    case ParticleShape::Sphere:
      dir = anyDirection();
      // Volume grows with the cube of the distance, so the cube root spreads the points evenly: a
      // draw of 0.125 lands at half the radius, which encloses an eighth of the volume.
      at = dir * radius * std::cbrt(Random01());
      break;
    case ParticleShape::Cone: {
      const float a = glm::two_pi<float>() * Random01();
      // The same idea on the cone's base disc, where area grows with the square: a draw of 0.25
      // lands at half the radius.
      const float r = radius * std::sqrt(Random01());
      at = {r * std::cos(a), r * std::sin(a), 0};
      // Uniform over the cap of directions within the half-angle.
      const float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
      // z runs from 1 down towards cosMax. A half-angle of 60 degrees gives cosMax 0.5 and z
      // between 0.5 and 1; an angle of 0 leaves z at 1, straight along the axis.
      const float z = 1 - Random01() * (1 - cosMax), b = glm::two_pi<float>() * Random01();
      const float s = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {s * std::cos(b), s * std::sin(b), z};
      break;
    }
    case ParticleShape::Box:
      // Centred on the emitter, half of boxSize to each side; the direction stays the default +z.
      at = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
      break;
  }
  Particle p{};
  p.position = glm::vec3(spawn * glm::vec4(at, 1.0f));
  p.velocity = turn * dir * Draw(startSpeed);
  p.lifetime = Draw(startLifetime);
  p.startSize = p.size = Draw(startSize);
  p.rotation = Draw(startRotation);
  p.angularVelocity = Draw(rotationSpeed);
  // One draw blends all four channels, so the colour lies on the line between min and max.
  p.startColor = p.color = Lerp(startColor.min, startColor.max, Random01());
  particles_.Add(p);
}

// Fires the bursts in the span after t0 up to and including t1. Leaving t0 out keeps a burst on
// the border of two steps from firing twice; firstStep_ lets it in once, for a burst at time 0.
// The duration must be above 0, as it is the divisor.
void ParticleEmitter::EmitBursts(double t0, double t1) {
  if (bursts.empty()) return;
  // Cycle by cycle, so that a long frame fires every burst it passes, once.
  const double d = duration;
  // With duration 2, looping and a burst at 0.5, a step from 0.4 to 2.6 visits cycles 0 and 1 and
  // fires at 0.5 and 2.5.
  for (auto cycle = static_cast<int64_t>(std::floor(t0 / d)); cycle * d <= t1; ++cycle) {
    for (const ParticleBurst& b : bursts) {
      const double at = static_cast<double>(cycle) * d + b.time;
      if (at > t1 || at < t0 || (at == t0 && !firstStep_)) continue;
      Emit(b.count);
    }
    if (!looping) break;
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (emitting_) {
    const double t0 = time_;
    time_ += dt;
    // A one-shot emitter emits nothing for the part of the step past its duration.
    const double end = looping ? time_ : std::min<double>(time_, duration);
    EmitBursts(t0, end);
    firstStep_ = false;
    // The fraction is carried between steps: 25 a second at 0.1 s is 2.5 a step, which emits 2,
    // then 3.
    rateCarry_ += rateOverTime * std::max(0.0, end - t0);
    // A hair of tolerance: ten frames of 0.1 s at 10 a second make 10, not 9 and a rounding error.
    const auto due = static_cast<int>(rateCarry_ + 1e-6);
    rateCarry_ -= due;
    Emit(due);
    if (!looping && time_ >= duration) emitting_ = false;
  }
  // Runs whether or not anything is emitted, so the remaining particles live out their time.
  // Particles born in this step also get the full dt.
  Integrate(dt);
  // Checked after Integrate has removed the dead, so a finished one-shot counts as playing until
  // its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::BuildLifeTables() {
  ParticleLifeTables& t = lifeTables_;
  // A size curve of length 0 fills the table with 1, and the flag makes Step skip the size pass.
  t.sizeVaries = sizeOverLifetime.length() > 0;
  t.colorVaries = !colorOverLifetime.keys.empty();
  for (std::size_t i = 0; i < ParticleLifeTables::kSteps; ++i) {
    // The divisor is one less than the number of steps, so the last entry falls exactly on life 1:
    // with 33 steps, entry 16 is 0.5 and entry 32 is 1.
    const float life = static_cast<float>(i) / static_cast<float>(ParticleLifeTables::kSteps - 1);
    const Color c = colorOverLifetime.Evaluate(life);
    float* to = &t.color[4 * i];
    to[0] = c.r, to[1] = c.g, to[2] = c.b, to[3] = c.a;
    t.size[i] = t.sizeVaries ? sizeOverLifetime.Evaluate(life) : 1.0f;
  }
}

void ParticleEmitter::Integrate(float dt) {
  glm::vec3 g = gravity;
  // Gravity is given in world axes, while local particles move in the emitter's, so it is turned
  // back by the emitter's rotation to keep pulling the same way.
  if (simulationSpace == ParticleSpace::Local) g = glm::inverse(transform().rotation()) * g;
  // The curves once per frame, into tables read per particle: 10,000 curve look-ups a frame
  // would cost more than the rest of the step.
  BuildLifeTables();
  particles_.Step(dt, g, lifeTables_);
}

// --- Hooks ---------------------------------------------------------------------------------------

void ParticleEmitter::Awake() {
  // The clamp comes before the conversion because a negative count would turn into a huge size_t.
  particles_.Reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, kMostParticles)));
  // A seed other than 0 makes the emitter repeat the same sequence each run.
  if (randomSeed != 0)
    random_ = static_cast<uint32_t>(randomSeed);
  else if (Loop* loop = Loop::Current())
    random_ = ParticleSimulation::Of(*loop).NextSeed();
  else
    random_ = 1;
  if (playOnAwake) Play();
}

void ParticleEmitter::OnEnable() { ParticleSimulation::Join(*this); }

void ParticleEmitter::OnDisable() { ParticleSimulation::Leave(*this); }

// CheckAuthored builds its paths from these same names, so a renamed field has to change in both.
void ParticleEmitter::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "duration", duration);
  Field(v, "looping", looping);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "maxParticles", maxParticles);
  Field(v, "startLifetime", startLifetime);
  Field(v, "startSpeed", startSpeed);
  Field(v, "startSize", startSize);
  Field(v, "startRotation", startRotation);
  Field(v, "rotationSpeed", rotationSpeed);
  Field(v, "startColor", startColor);
  Field(v, "gravity", gravity);
  Field(v, "simulationSpace", simulationSpace);
  Field(v, "rateOverTime", rateOverTime);
  Field(v, "bursts", bursts);
  Field(v, "shape", shape);
  Field(v, "radius", radius);
  Field(v, "angle", angle);
  Field(v, "boxSize", boxSize);
  Field(v, "colorOverLifetime", colorOverLifetime);
  Field(v, "sizeOverLifetime", sizeOverLifetime);
  Field(v, "blend", blend);
  Field(v, "texture", texture);
  Field(v, "sortingLayerName", sortingLayerName);
  Field(v, "sortingOrder", sortingOrder);
  Field(v, "unscaledTime", unscaledTime);
  Field(v, "randomSeed", randomSeed);
}

void ParticleEmitter::CheckAuthored(AuthoringCheck& check) const {
  // Written as a negated comparison so that NaN fails too.
  if (!(duration > 0)) check.Fail("/duration", "must be a positive number of seconds");
  if (maxParticles < 1 || maxParticles > kMostParticles)
    check.Fail("/maxParticles", "must be 1 to " + std::to_string(kMostParticles));
  // The smaller end is tested, so the two may be given in either order.
  if (!(std::min(startLifetime.min, startLifetime.max) > 0))
    check.Fail("/startLifetime", "must be positive seconds");
  if (!(rateOverTime >= 0)) check.Fail("/rateOverTime", "must be 0 or more");
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const std::string at = "/bursts/" + std::to_string(i);
    if (!(bursts[i].time >= 0 && bursts[i].time <= duration))
      check.Fail(at + "/time", "must lie within the duration");
    if (bursts[i].count < 0) check.Fail(at + "/count", "must be 0 or more");
  }
  // Keys with equal times pass; a key earlier than the one before it is reported.
  for (std::size_t i = 1; i < colorOverLifetime.keys.size(); ++i)
    if (colorOverLifetime.keys[i].time < colorOverLifetime.keys[i - 1].time)
      check.Fail("/colorOverLifetime/keys/" + std::to_string(i) + "/time",
                 "keys must be in time order");
}

}  // namespace Engine
