#pragma once
#include "engine/render/MeshData.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

/// The geometry of a built-in shape, built on first use and kept for the process.
const MeshData& PrimitiveMeshData(PrimitiveMesh mesh);

}  // namespace Engine
