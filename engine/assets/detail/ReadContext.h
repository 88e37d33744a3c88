#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

class Object;
struct TypeInfo;

/// What a field reader needs from the file it reads: reference look-up and fault reporting.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  /// The object a reference string names ("#id", "#id:Type", "@path", "@path:Type"), checked
  /// against the field's `target` type; fails when it names nothing fitting.
  virtual Result<Object*> Resolve(std::string_view reference, const TypeInfo& target) = 0;
  /// Records a fault at the member `pointer` (a JSON pointer; empty for the whole file).
  virtual void Fail(const std::string& pointer, const std::string& message) = 0;
  /// Faults recorded so far.
  virtual std::size_t FaultCount() const = 0;
};

}  // namespace Engine
