#pragma once

namespace Airturn {

/// Registers every type the asset files may name, module by module.
void RegisterGameTypes();

}  // namespace Airturn
