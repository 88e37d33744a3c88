/*
 * Fetches the version record through the asset system on each request, while the save call ignores
 * its argument and only logs an error.
 */
#include "toolkit/services/VersionUtils.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Toolkit {

const VersionData* VersionUtils::GetVersionData() {
  return Engine::Assets::Load<VersionData>(VersionDataPath).value.Get();
}

void VersionUtils::SaveVersionData(const VersionData& /*version*/) {
  Engine::Log::Error(
      "SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace Toolkit
