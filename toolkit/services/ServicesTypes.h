#pragma once

namespace Toolkit {

/// Registers the device and application services' types with the type registry.
void RegisterServicesTypes();

}  // namespace Toolkit
