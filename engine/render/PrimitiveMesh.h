#pragma once
#include "engine/reflect/Enum.h"

namespace Engine {

/// The built-in shapes, centred on their object's origin and sized by its scale:
/// Box 1×1×1; Sphere 1 across; Cylinder and Capsule 1 across and 2 tall along Y; Plane 1×1 in
/// XZ facing +Y (one-sided); Wedge a 1×1×1 ramp rising toward +Z (its slope faces up and -Z).
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Wedge };
AIRTURN_ENUM(PrimitiveMesh, Box, Sphere, Cylinder, Capsule, Plane, Wedge)

inline constexpr int kPrimitiveMeshCount = 6;

}  // namespace Engine
