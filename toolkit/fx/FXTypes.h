#pragma once

namespace Toolkit {

/// Registers the effect components for asset files.
void RegisterFXTypes();

}  // namespace Toolkit
