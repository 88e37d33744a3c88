#pragma once
#include <epoxy/gl.h>

namespace Engine {

struct MeshData;

/// A mesh uploaded once: vertex array, vertices (position, normal) and triangle indices.
class GlMeshBuffer {
 public:
  explicit GlMeshBuffer(const MeshData& mesh);
  ~GlMeshBuffer();
  GlMeshBuffer(const GlMeshBuffer&) = delete;
  GlMeshBuffer& operator=(const GlMeshBuffer&) = delete;

  /// Draws every triangle with the program in use.
  void Draw() const;

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei count_ = 0;
};

}  // namespace Engine
