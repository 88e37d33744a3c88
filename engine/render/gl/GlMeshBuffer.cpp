/*
 * Uploads a mesh's vertices and indices once and draws runs of copies of it. The vertex array
 * remembers the mesh's own layout from construction, while the per-copy attributes are pointed
 * into the shared instance buffer again at each draw. That buffer belongs to the caller, who must
 * have filled it before Draw and keep it alive as long as the mesh is drawn.
 */
#include "engine/render/gl/GlMeshBuffer.h"

#include <cstddef>

#include "engine/render/MeshData.h"

namespace Engine {

namespace {

// The attributes of a copy: the model matrix's columns, the normal matrix's, the colour.
constexpr GLuint kModel = 2, kNormal = 6, kColor = 9;

}  // namespace

GlMeshBuffer::GlMeshBuffer(const MeshData& mesh, GLuint instances)
    : instances_(instances), count_(static_cast<GLsizei>(mesh.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indices_);
  // The element buffer binding is stored in the bound vertex array, so Draw gets the indices back
  // by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Locations 2 to 9 advance once per copy instead of once per vertex. Their pointers are left
  // unset here, since they depend on the run being drawn.
  for (GLuint a = kModel; a <= kColor; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

GlMeshBuffer::~GlMeshBuffer() {
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vao_);
}

// Needs vao_ bound, because the pointers are recorded in whichever vertex array is current.
void GlMeshBuffer::PointInstances(std::size_t first) const {
  // OpenGL 3.3 has no base instance: the attributes are pointed at the run's first copy instead.
  constexpr auto stride = static_cast<GLsizei>(sizeof(GlMeshInstance));
  const std::size_t base = first * sizeof(GlMeshInstance);
  const auto at = [base](std::size_t offset) {
    return reinterpret_cast<const void*>(base + offset);
  };
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind has to
  // come before the pointers.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A mat4 input takes four consecutive locations, one per column: column 2 goes to location 4 and
  // is read 32 bytes into the model matrix.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(GlMeshInstance, model) + c * sizeof(glm::vec4)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kNormal + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(GlMeshInstance, normal) + c * sizeof(glm::vec3)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlMeshInstance, color)));
}

void GlMeshBuffer::Draw(std::size_t first, std::size_t count) const {
  glBindVertexArray(vao_);
  PointInstances(first);
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
}

}  // namespace Engine
