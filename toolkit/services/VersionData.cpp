/*
 * Derives one number and several display strings from the version fields. The longer strings are
 * built from the shorter ones, so a change to GetVersionName also alters the long name and the
 * debug version.
 */
#include "toolkit/services/VersionData.h"

namespace Toolkit {

int32_t VersionData::GetVersionCode() const {
  // Unsigned arithmetic wraps like the 32-bit sum it stands for, without overflow being undefined.
  const uint32_t code = static_cast<uint32_t>(VersionMajor) * 1000000u +
                        static_cast<uint32_t>(VersionMinor) * 1000u +
                        static_cast<uint32_t>(VersionBuild);
  return static_cast<int32_t>(code);
}

std::string VersionData::GetVersionName() const {
  return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const {
  return GetVersionName() + "." + std::to_string(VersionBuild);
}

std::string VersionData::GetSourceVersion() const { return Branch + "-" + CommitId; }

std::string VersionData::GetFullDebugVersion() const {
  return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + GetSourceVersion();
}

void VersionData::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "VersionMajor", VersionMajor);
  Field(v, "VersionMinor", VersionMinor);
  Field(v, "VersionBuild", VersionBuild);
  Field(v, "CloudBuildNumber", CloudBuildNumber);
  Field(v, "Branch", Branch);
  Field(v, "CommitId", CommitId);
}

}  // namespace Toolkit
