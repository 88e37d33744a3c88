#pragma once
#include <vector>

#include "engine/reflect/Field.h"

namespace Engine {

/// One key of a curve: the value at a time, with the slopes arriving (in) and leaving (out).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  void Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "value", value);
    Field(v, "inTangent", inTangent);
    Field(v, "outTangent", outTangent);
  }
  bool operator==(const Keyframe&) const = default;
};

/// A curve of keyframes, evaluated by cubic Hermite interpolation between neighbouring keys. Before
/// the first key and after the last the end values are held; an empty curve gives 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// A constant value.
  static AnimationCurve Constant(float value);

  /// The value at `time`; the end values hold outside the keys, and NaN gives the first value.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  /// Replaces every key (kept sorted by time).
  void SetKeys(std::vector<Keyframe> keys);
  /// Inserts a key in time order; returns its index.
  std::size_t AddKey(const Keyframe& key);
  /// Replaces key `index` (re-sorted if its time moved); returns its new index.
  std::size_t MoveKey(std::size_t index, const Keyframe& key);
  void RemoveKey(std::size_t index);

  void Reflect(FieldVisitor& v);
  bool operator==(const AnimationCurve&) const = default;

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
