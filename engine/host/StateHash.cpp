/*
 * Folds a run's values into one running 64-bit number: the Add overloads break a value down to
 * bytes, which AddBytes mixes into the state. Order counts, so runs can be compared only if they
 * add the same values in the same sequence.
 */
#include "engine/host/StateHash.h"

#include <cstdio>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StdCompat.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

void StateHash::AddBytes(const void* data, std::size_t size) {
  constexpr uint64_t kPrime = 1099511628211ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
}

void StateHash::Add(uint64_t value) {
  // Byte by byte from the lowest, so the hash does not depend on the machine's byte order.
  unsigned char bytes[8];
  // 258, for example, goes in as 2, 1 and then six zeros.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  AddBytes(bytes, sizeof bytes);
}

// Widened to 64 bits, so a float feeds eight bytes: 1.0f goes in as 0x3f800000, unlike the double
// 1.0.
void StateHash::Add(float value) { Add(static_cast<uint64_t>(BitCast<uint32_t>(value))); }

void StateHash::Add(double value) { Add(BitCast<uint64_t>(value)); }

void StateHash::Add(const glm::vec3& v) {
  for (int i = 0; i < 3; ++i) Add(v[i]);
}

void StateHash::Add(const glm::quat& q) {
  for (int i = 0; i < 4; ++i) Add(q[i]);
}

void StateHash::Add(const std::string& text) {
  // The length goes first to mark where a text ends: without it "ab" then "c" would feed the same
  // bytes as "a" then "bc".
  Add(static_cast<uint64_t>(text.size()));
  AddBytes(text.data(), text.size());
}

std::string StateHash::Hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

std::size_t StateHash::AddRigidBodies(const Scene& scene) {
  std::vector<RigidBody*> bodies;
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    scene.root(i).GetComponentsInChildren<RigidBody>(bodies, /*includeInactive=*/true);
  for (const RigidBody* b : bodies) {
    Add(b->position());
    Add(b->rotation());
    Add(b->velocity());
    Add(b->angularVelocity());
  }
  return bodies.size();
}

}  // namespace Engine
