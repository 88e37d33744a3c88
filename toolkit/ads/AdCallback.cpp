/*
 * Tests a show request's callback before use: calling an empty std::function throws
 * std::bad_function_call, so a caller must stop when this returns false.
 */
#include "toolkit/ads/AdCallback.h"

#include <string>

#include "engine/core/Log.h"

namespace Toolkit::Ads {

bool AcceptsCallback(const AdCallback& callback, std::string_view operation,
                     const Engine::Object* context) {
  if (callback) return true;
  Engine::Log::Error(std::string(operation) + " needs a callback: the request is refused", context);
  return false;
}

}  // namespace Toolkit::Ads
