#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <utility>

#include "engine/core/RunContext.h"

namespace Engine {
namespace {

// The run's source, seeded from the clock when the run first draws unless seeded before.
struct Source {
  std::mt19937 engine{
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  uint64_t drawn = 0;
};

Source& Run() { return RunContext::Current().Get<Source>(); }

std::mt19937& Generator() { return Run().engine; }

// Every use that may change the state goes through here and is counted.
std::mt19937& Engine() {
  Source& s = Run();
  ++s.drawn;
  return s.engine;
}

// The draws are written out rather than left to <random>'s distributions, whose algorithms each
// standard library chooses for itself: these are libstdc++'s, so the desktop build draws what it
// always drew and the browser build (libc++) draws the same.

// A float in [0, 1) from one 32-bit draw, never rounded up to 1.
float Canonical(std::mt19937& e) {
  const float r = static_cast<float>(e()) / 4294967296.0f;
  return r >= 1.0f ? std::nextafter(1.0f, 0.0f) : r;
}

// An integer in [0, range) by Lemire's multiply-and-reject over a 32-bit draw.
uint32_t Below(std::mt19937& e, uint32_t range) {
  uint64_t product = static_cast<uint64_t>(e()) * range;
  auto low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(e()) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

float Random::Value() { return Canonical(Engine()); }

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  // Range(5, 1) is swapped to 1 and 5, so a Value of 0.25 gives 2.
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (min > max) std::swap(min, max);
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // The whole range of int takes a draw as it is.
  const uint32_t offset =
      span == UINT32_MAX ? static_cast<uint32_t>(Engine()()) : Below(Engine(), span + 1);
  return static_cast<int>(static_cast<int64_t>(min) + offset);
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

uint64_t Random::draws() { return Run().drawn; }

}  // namespace Engine
