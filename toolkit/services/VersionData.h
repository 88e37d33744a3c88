#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DataAsset.h"

namespace Toolkit {

/// The build's version numbers and source identification (the data asset "Version"), formatted
/// for analytics, the main menu and the debug panel.
class VersionData final : public Engine::DataAsset {
  AIRTURN_OBJECT(VersionData, Engine::DataAsset)

 public:
  int32_t VersionMajor = 0;
  int32_t VersionMinor = 1;
  int32_t VersionBuild = 1;
  int32_t CloudBuildNumber = 0;  ///< number of the automated build that made the package
  std::string Branch = "local";
  std::string CommitId = "unknown";

  /// Major × 1000000 + minor × 1000 + build, in 32-bit arithmetic (minor and build stay < 1000).
  int32_t GetVersionCode() const;
  std::string GetVersionName() const;       ///< "1.4"
  std::string GetVersionLongName() const;   ///< "1.4.2"
  std::string GetSourceVersion() const;     ///< "main-a1b2"
  std::string GetFullDebugVersion() const;  ///< "1.4.2-37-main-a1b2"

  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Toolkit
