#pragma once

namespace Toolkit::Pooling {

/// Registers the pooling components that asset files may name.
void RegisterPoolingTypes();

}  // namespace Toolkit::Pooling
