#pragma once
#include "engine/reflect/Enum.h"

namespace Engine {

/// Where the game runs. Authored data (rating pages, advert ids) names these values.
enum class RuntimePlatform : int32_t {
  Android,
  IPhonePlayer,
  LinuxPlayer,
  WindowsPlayer,
  OSXPlayer
};
AIRTURN_ENUM(RuntimePlatform, Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer)

}  // namespace Engine
