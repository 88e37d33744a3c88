#pragma once
#include <optional>

namespace Engine {

/// The bounds an inspector or debug panel offers for a numeric field.
struct FieldRange {
  double min = 0;
  double max = 1;
};

/// Optional facts about one declared field, given as its last argument:
///   Field(v, "coins", coins_, {.formerName = "gold"});
///   Field(v, "volume", volume_, {.range = FieldRange{0, 1}});
///   Field(v, "runs", runs_, {.readOnly = true});
struct FieldOptions {
  /// The name the field had before a rename: readers take the member of that name when the
  /// current one is absent, so that old files still load. Writers use the current name.
  const char* formerName = nullptr;
  /// For editing tools; loading does not clamp.
  std::optional<FieldRange> range = std::nullopt;
  /// Shown but not editable in the inspector and debug panel; loading and copying still write it.
  bool readOnly = false;
};

}  // namespace Engine
