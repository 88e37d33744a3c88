#pragma once

namespace Toolkit {

/// Makes the toolkit's top-level components (text wrapper, UI helpers) nameable in asset files.
void RegisterToolkitTypes();

}  // namespace Toolkit
