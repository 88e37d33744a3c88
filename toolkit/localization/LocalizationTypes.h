#pragma once

namespace Toolkit::Localization {

/// Makes the localisation assets and components nameable in asset files.
void RegisterLocalizationTypes();

}  // namespace Toolkit::Localization
