#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so they get slope 0. Using the slope for both tangents makes
  // the cubic a straight line: from (0, 1) to (2, 5) the slope is 2, and time 1 gives 0.5 + 0.5 +
  // 2.5 - 0.5 = 3.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN compares false with every key: the search below would run off the end.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the one before it starts the segment.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Infinite tangents make a step, as authored stepped keys expect.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Sort();
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
  // Goes after any keys with the same time, as the stable sort would place it.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  // Insert first: it may reallocate, so begin() is only read after it.
  const auto inserted = keys_.insert(it, key);
  return static_cast<std::size_t>(inserted - keys_.begin());
}

std::size_t AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
  // Removing first means the returned index no longer counts the old key.
  RemoveKey(index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(std::size_t index) {
  if (index < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::Reflect(FieldVisitor& v) {
  Field(v, "keys", keys_);
  // Authored keys may come in any order.
  Sort();
}

}  // namespace Engine
