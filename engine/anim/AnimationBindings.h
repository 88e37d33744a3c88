#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Status.h"

namespace Engine {

class Component;
class SceneObject;
class Transform;
struct PropertyPath;

/// The properties a controller animates, each once however many clips animate it (a channel).
/// Targets are held by handle: a channel whose object is gone writes nothing.
class AnimationBindings {
 public:
  /// The channel for the property `path` names below `root`, or why it does not resolve. The
  /// channel starts from the property's present value.
  Result<int> Bind(const SceneObject& root, std::string_view path);
  /// The component an event's target path ("objects:Type") names below `root`.
  static Result<Component*> FindComponent(const SceneObject& root, const PropertyPath& path);

  std::size_t size() const { return channels_.size(); }
  /// Last value written to (or read from) a channel.
  float value(int channel) const { return channels_[channel].value; }
  /// Whether a channel's values are steps (flags, integers) rather than amounts to blend.
  bool discrete(int channel) const;
  /// Writes `value` to the channel's property; rotations wait for `Flush`.
  void Write(int channel, float value);
  /// Applies the rotations written since the last flush.
  void Flush();
  void Clear();

 private:
  enum class Kind : uint8_t { Float, Double, Bool, Int32, Int64, Active, Enabled, Euler };
  struct Channel {
    Kind kind;
    Ref<Object> target;
    uint32_t offset;  // byte offset of the field in the target; the axis for Euler
    int euler;        // index in eulers_ for Euler
    float value;
  };
  struct Euler {
    Ref<Transform> transform;
    glm::vec3 degrees;
    bool dirty;
  };

  int Add(const Channel& c);
  Result<int> BindTransform(Transform& t, std::string_view property);
  Result<int> BindField(Component& c, std::string_view property);
  float Read(const Channel& c) const;

  std::vector<Channel> channels_;
  std::vector<Euler> eulers_;
};

}  // namespace Engine
