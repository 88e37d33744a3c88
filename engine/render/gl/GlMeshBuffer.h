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

  /// Makes this mesh the one `Draw` draws; a run of draws of one mesh binds it once.
  void Bind() const;
  /// Draws every triangle of the bound mesh with the program in use.
  void Draw() const;

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei count_ = 0;
};

}  // namespace Engine
