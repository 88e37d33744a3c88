/*
 * Gives each run one bridge, using the desktop device when constructed with null, and finds it
 * again through the current loop's systems.
 */
#include "engine/platform/AndroidPlatform.h"

#include "engine/platform/DesktopAndroidDevice.h"

namespace Engine {

AndroidPlatform::AndroidPlatform(std::unique_ptr<AndroidBridge> bridge)
    : bridge_(bridge ? std::move(bridge) : std::make_unique<DesktopAndroidDevice>()) {}

AndroidBridge* AndroidPlatform::Current() {
  Loop* loop = Loop::Current();
  AndroidPlatform* platform = loop ? loop->FindSystem<AndroidPlatform>() : nullptr;
  return platform ? &platform->bridge() : nullptr;
}

}  // namespace Engine
