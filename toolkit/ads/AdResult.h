#pragma once
#include <cstdint>

#include "engine/reflect/Enum.h"

namespace Toolkit::Ads {

/// How a show request ended, as its callback hears it.
enum class AdResult : int32_t {
  Finished,  ///< 0: watched to the end
  Skipped,   ///< 1: the viewer skipped it
  Failed,    ///< 2: no advert could be shown
};
AIRTURN_ENUM(AdResult, Finished, Skipped, Failed)

static_assert(static_cast<int32_t>(AdResult::Failed) == 2, "providers pass these values on");

}  // namespace Toolkit::Ads
