#pragma once

namespace Toolkit::ABTests {

/// Registers the feature-flag components and definitions that asset files may name.
void RegisterABTestsTypes();

}  // namespace Toolkit::ABTests
