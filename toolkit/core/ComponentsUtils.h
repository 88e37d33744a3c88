#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Toolkit {

/// Component look-ups that fill a reference once and reuse it afterwards. Nothing is logged on
/// a miss; the caller decides what a missing component means.
class ComponentsUtils {
 public:
  /// The T on `parent`'s own scene object, or null.
  template <class T>
  static T* GetRequiredComponent(const Engine::Component& parent) {
    return parent.GetComponent<T>();
  }

  /// True at once when `found` names a live T; otherwise looks on `parent`'s own object (so a
  /// destroyed component is looked up again) and reports whether one is there.
  template <class T>
  static bool GetRequiredComponent(const Engine::Component& parent, Engine::Ref<T>& found) {
    if (found) return true;
    found = parent.GetComponent<T>();
    return static_cast<bool>(found);
  }

  /// True at once when `found` is set, even to a destroyed component (read it with `Get()`);
  /// otherwise the first T on `parent`'s object or its active descendants, depth first.
  template <class T>
  static bool GetRequiredComponentInChildren(const Engine::Component& parent,
                                             Engine::Ref<T>& found) {
    if (IsSet(found)) return true;
    found = parent.GetComponentInChildren<T>();
    return static_cast<bool>(found);
  }

  /// True at once when `found` is set, even to a destroyed component (read it with `Get()`);
  /// otherwise the first T on `parent`'s object or its nearest ancestor that has one.
  template <class T>
  static bool GetRequiredComponentInParent(const Engine::Component& parent, Engine::Ref<T>& found) {
    if (IsSet(found)) return true;
    found = parent.GetComponentInParent<T>();
    return static_cast<bool>(found);
  }

 private:
  // Set means "was given a target", whether or not that target still lives.
  template <class T>
  static bool IsSet(const Engine::Ref<T>& ref) {
    return static_cast<const Engine::HandleBase&>(ref) != Engine::HandleBase{};
  }
};

}  // namespace Toolkit
