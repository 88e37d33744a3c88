#pragma once
#include <string_view>

#include "toolkit/services/VersionData.h"

namespace Toolkit {

/// Finds the version record among the application's resources.
class VersionUtils {
 public:
  /// The name the record is found under.
  static constexpr std::string_view VersionDataPath = "Version";

  /// The version record, loaded on each call; null when there is none (the fault is logged).
  static const VersionData* GetVersionData();
  /// Belongs to the build tooling: in the running game it only logs an error.
  static void SaveVersionData(const VersionData& version);
};

}  // namespace Toolkit
