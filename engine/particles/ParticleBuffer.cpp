#include "engine/particles/ParticleBuffer.h"

#include <algorithm>
#include <type_traits>

namespace Engine {
namespace {

using S = ParticleStream;

// Eight floats a block: two SSE vectors, or one AVX one. The block's fixed count is what lets
// the compiler vectorise without a runtime alias check; the remainder runs one by one through
// the same kernel.
constexpr std::size_t kBlock = 8;
constexpr auto kLast = static_cast<float>(ParticleLifeTables::kSteps - 1);

template <class Kernel>
void ForEachBlock(std::size_t n, Kernel&& kernel) {
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) kernel(i, std::integral_constant<std::size_t, kBlock>{});
  for (; i < n; ++i) kernel(i, std::integral_constant<std::size_t, 1>{});
}

// One pass over a block, so that each stream goes through the cache once a step: velocity gains
// `gain` (gravity × dt), position and rotation move, age grows, and `at` notes where the life is
// in the tables, 0 to kLast.
template <std::size_t N>
void Advance(float* __restrict x, float* __restrict y, float* __restrict z, float* __restrict vx,
             float* __restrict vy, float* __restrict vz, float* __restrict rotation,
             const float* __restrict spin, float* __restrict age, const float* __restrict lifetime,
             float* __restrict at, glm::vec3 gain, float dt) {
  for (std::size_t j = 0; j < N; ++j) {
    vx[j] += gain.x, vy[j] += gain.y, vz[j] += gain.z;
    x[j] += vx[j] * dt, y[j] += vy[j] * dt, z[j] += vz[j] * dt;
    rotation[j] += spin[j] * dt;
    age[j] += dt;
    const float t = age[j] / lifetime[j] * kLast;
    at[j] = t < kLast ? t : kLast;
  }
}

// out = start × the table at `at`, linear between its steps; `Width` floats a particle and a step.
// Table reads cannot go wide across particles (no gathers to count on), so a colour goes wide
// across its channels instead.
template <std::size_t Width>
void Sample(float* __restrict out, const float* __restrict start, const float* __restrict at,
            const float* __restrict table, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float t = at[i];
    const auto k =
        static_cast<int>(t < kLast - 1 ? t : kLast - 1);  // int: a size_t conversion branches
    const float w = t - static_cast<float>(k);
    const float* a = table + Width * static_cast<std::size_t>(k);
    float* o = out + Width * i;
    const float* s = start + Width * i;
    for (std::size_t c = 0; c < Width; ++c) o[c] = s[c] * (a[c] + (a[Width + c] - a[c]) * w);
  }
}

// Where each stream starts, in floats per particle of capacity.
constexpr auto kStreamStarts = [] {
  std::array<std::size_t, kParticleStreams + 1> starts{};
  for (std::size_t s = 0; s < kParticleStreams; ++s)
    starts[s + 1] = starts[s] + StreamWidth(static_cast<ParticleStream>(s));
  return starts;
}();

}  // namespace

std::size_t ParticleBuffer::Offset(ParticleStream s) const {
  return kStreamStarts[static_cast<std::size_t>(s)] * capacity_;
}

void ParticleBuffer::Reserve(std::size_t capacity) {
  capacity_ = capacity;
  size_ = 0;
  data_.assign(kStreamStarts.back() * capacity, 0.0f);
  dead_.assign(capacity, 0);
}

void ParticleBuffer::Add(const Particle& p) {
  if (full()) return;
  const std::size_t i = size_++;
  const auto set = [&](S s, float v) { stream(s)[i] = v; };
  const auto setColor = [&](S s, const Color& c) {
    float* to = stream(s) + 4 * i;
    to[0] = c.r, to[1] = c.g, to[2] = c.b, to[3] = c.a;
  };
  set(S::X, p.position.x), set(S::Y, p.position.y), set(S::Z, p.position.z);
  set(S::Size, p.size);
  setColor(S::Color, p.color);
  set(S::Rotation, p.rotation);
  set(S::VelocityX, p.velocity.x), set(S::VelocityY, p.velocity.y), set(S::VelocityZ, p.velocity.z);
  set(S::Age, p.age);
  set(S::Lifetime, std::max(p.lifetime, 1e-4f));
  set(S::AngularVelocity, p.angularVelocity);
  set(S::StartSize, p.startSize);
  setColor(S::StartColor, p.startColor);
}

Particle ParticleBuffer::operator[](std::size_t i) const {
  const auto get = [&](S s) { return stream(s)[i]; };
  const auto getColor = [&](S s) {
    const float* c = stream(s) + 4 * i;
    return Color{c[0], c[1], c[2], c[3]};
  };
  Particle p{};
  p.position = {get(S::X), get(S::Y), get(S::Z)};
  p.size = get(S::Size);
  p.color = getColor(S::Color);
  p.rotation = get(S::Rotation);
  p.age = get(S::Age);
  p.lifetime = get(S::Lifetime);
  p.angularVelocity = get(S::AngularVelocity);
  p.velocity = {get(S::VelocityX), get(S::VelocityY), get(S::VelocityZ)};
  p.startSize = get(S::StartSize);
  p.startColor = getColor(S::StartColor);
  return p;
}

void ParticleBuffer::Step(float dt, const glm::vec3& gravity, const ParticleLifeTables& tables) {
  const std::size_t n = size_;
  float* at = stream(S::LifeAt);
  float *x = stream(S::X), *y = stream(S::Y), *z = stream(S::Z);
  float *vx = stream(S::VelocityX), *vy = stream(S::VelocityY), *vz = stream(S::VelocityZ);
  float *rotation = stream(S::Rotation), *spin = stream(S::AngularVelocity), *age = stream(S::Age);
  const float* lifetime = stream(S::Lifetime);
  const glm::vec3 gain = gravity * dt;
  ForEachBlock(n, [&](std::size_t i, auto block) {
    Advance<block()>(x + i, y + i, z + i, vx + i, vy + i, vz + i, rotation + i, spin + i, age + i,
                     lifetime + i, at + i, gain, dt);
  });

  // Constant curves cost nothing: size and colour stay as they were set when emitted.
  if (tables.sizeVaries)
    Sample<1>(stream(S::Size), stream(S::StartSize), at, tables.size.data(), n);
  if (tables.colorVaries)
    Sample<4>(stream(S::Color), stream(S::StartColor), at, tables.color.data(), n);
  RemoveDead();
}

void ParticleBuffer::Move(std::size_t from, std::size_t to) {
  for (std::size_t s = 0; s < kParticleStreams; ++s) {
    const std::size_t width = kStreamStarts[s + 1] - kStreamStarts[s];
    float* base = data_.data() + kStreamStarts[s] * capacity_;
    for (std::size_t c = 0; c < width; ++c) base[width * to + c] = base[width * from + c];
  }
}

void ParticleBuffer::RemoveDead() {
  // Only blocks holding a dead particle are looked into; the dead are listed without a branch,
  // then each takes the last particle, highest index first, so that what moves in is always
  // alive (every dead one above it was already removed).
  const float* age = stream(S::Age);
  const float* lifetime = stream(S::Lifetime);
  std::size_t dead = 0;
  const auto list = [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
      dead_[dead] = static_cast<uint32_t>(i);
      dead += age[i] >= lifetime[i] ? 1 : 0;
    }
  };
  ForEachBlock(size_, [&](std::size_t i, auto block) {
    bool any = false;
    for (std::size_t j = i; j < i + block(); ++j) any |= age[j] >= lifetime[j];
    if (any) list(i, block());
  });
  while (dead > 0) Move(--size_, dead_[--dead]);
}

}  // namespace Engine
