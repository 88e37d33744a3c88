#pragma once

namespace Toolkit::Pooling {

/// Implemented by components of a pooled object that must know when it changes hands. Called on
/// the pooled object itself and on its active descendants, in hierarchy order.
class PooledObjectListener {
 public:
  virtual ~PooledObjectListener() = default;
  /// The object was put back into its pool (it is already inactive).
  virtual void OnRelease() = 0;
  /// The object was taken out of its pool for a new use (it already has its requested state).
  virtual void OnReset() = 0;
};

}  // namespace Toolkit::Pooling
