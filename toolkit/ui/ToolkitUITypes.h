#pragma once

namespace Toolkit::UI {

/// Makes the toolkit's UI widgets nameable in asset files.
void RegisterToolkitUITypes();

}  // namespace Toolkit::UI
