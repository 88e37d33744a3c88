#pragma once
#include <functional>
#include <string_view>

#include "toolkit/ads/AdResult.h"

namespace Engine {
class Object;
}

namespace Toolkit::Ads {

/// Hears how one show request ended. Every request carries one and is answered exactly once.
using AdCallback = std::function<void(AdResult)>;

/// True when `callback` can be called; a null one is the caller's mistake: logged as an error
/// naming `operation`, and the request is refused.
bool AcceptsCallback(const AdCallback& callback, std::string_view operation,
                     const Engine::Object* context);

}  // namespace Toolkit::Ads
