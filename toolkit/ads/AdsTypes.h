#pragma once

namespace Toolkit::Ads {

/// Registers the advert components that asset files may name.
void RegisterAdsTypes();

}  // namespace Toolkit::Ads
