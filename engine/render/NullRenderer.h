#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/Renderer.h"

namespace Engine {

/// Draws nothing (headless runs, tests); it only counts what it was given.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 size = {540, 960}) : size_(size) {}

  glm::ivec2 targetSize() const override { return size_; }
  void DrawScene(const DrawList& list) override;
  void EndFrame() override { ++frames_; }

  uint64_t frames() const { return frames_; }          ///< frames ended
  std::size_t lastItemCount() const { return items_; }  ///< meshes of the last list
  std::size_t lastParticleCount() const { return particles_; }  ///< particles of the last list

 private:
  glm::ivec2 size_;
  uint64_t frames_ = 0;
  std::size_t items_ = 0;
  std::size_t particles_ = 0;
};

}  // namespace Engine
