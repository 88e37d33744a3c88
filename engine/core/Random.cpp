#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <utility>

namespace Engine {
namespace {

uint64_t drawn = 0;

std::mt19937& Generator() {
  static std::mt19937 e(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return e;
}

// Every use that may change the state goes through here and is counted.
std::mt19937& Engine() {
  ++drawn;
  return Generator();
}

}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (min > max) std::swap(min, max);
  return std::uniform_int_distribution<int>(min, max)(Engine());
}

glm::quat Random::Rotation() {
  // Shoemake's method: uniform on the unit 3-sphere.
  const float u1 = Value(), u2 = Value(), u3 = Value();
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  const float t2 = 2.0f * std::numbers::pi_v<float> * u2,
              t3 = 2.0f * std::numbers::pi_v<float> * u3;
  return glm::quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3));
}

std::vector<uint32_t> Random::SaveState() {
  // The standard gives the engine's state only as text: its words, separated by spaces.
  std::ostringstream text;
  text << Generator();
  std::istringstream in(text.str());
  std::vector<uint32_t> words;
  for (uint32_t w = 0; in >> w;) words.push_back(w);
  return words;
}

bool Random::LoadState(const std::vector<uint32_t>& words) {
  std::ostringstream text;
  for (uint32_t w : words) text << w << ' ';
  std::istringstream in(text.str());
  std::mt19937 loaded;
  if (words.size() != std::mt19937::state_size + 1 || !(in >> loaded)) return false;
  Engine() = loaded;
  return true;
}

uint64_t Random::draws() { return drawn; }

}  // namespace Engine
