/*
 * Finds the running platform's entry in the configured list, checks the address's scheme, then has
 * the device open it. The static entry point looks up the scene's instance and forwards to the
 * member call. Failures found before the device call are logged here, while the device's own
 * result is simply returned.
 */
#include "toolkit/services/RatingManager.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Toolkit {
namespace {

// A rating page is a secure web page or a store application's address, nothing else.
bool IsRatingAddress(std::string_view url) {
  for (std::string_view scheme : {"https://", "market://", "itms-apps://"})
    if (url.starts_with(scheme)) return Engine::Device::IsOpenableAddress(url);
  return false;
}

}  // namespace

const RatingPlatformConf* RatingManager::PlatformConf() const {
  // An unassigned conf gives null just as an unlisted platform does, so OpenRating reports both
  // with the same error.
  const RatingConf* c = conf.Get();
  if (!c) return nullptr;
  const Engine::RuntimePlatform running = Engine::Device::platform();
  for (const RatingPlatformConf& entry : c->platformsConf)
    if (entry.platform == running) return &entry;
  return nullptr;
}

bool RatingManager::OpenRating() {
  const RatingPlatformConf* entry = PlatformConf();
  if (!entry) {
    Engine::Log::Error("OpenRating called but no conf defined for current platform.",
                       &sceneObject());
    return false;
  }
  if (!IsRatingAddress(entry->ratingUrl)) {
    Engine::Log::Error("OpenRating: the rating page is not an https or store address.",
                       &sceneObject());
    return false;
  }
  return Engine::Device::OpenAddress(entry->ratingUrl);
}

void RatingManager::TryOpenRating() {
  RatingManager* manager = Instance();
  if (!manager) {
    Engine::Log::Error("TryOpenRating but there is not RatingManager instance in the scene.");
    return;
  }
  // The result is dropped, so callers of this static form cannot tell whether the page opened.
  manager->OpenRating();
}

void RatingManager::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "conf", conf);
}

void RatingManager::DeclareMethods(Engine::MethodList& m) {
  m.Add("OpenRating", &RatingManager::OpenRating);
}

}  // namespace Toolkit
