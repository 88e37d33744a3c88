#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/Renderer.h"

namespace Engine {

/// Draws nothing (headless runs, tests); it only counts what it was given. Without `counts`
/// (a headless run, where nothing looks) it is given nothing: no draw list is built.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 size = PortraitSize(), bool counts = true)
      : size_(size), counts_(counts) {}

  /// The size it takes by default: the player's portrait window.
  static glm::ivec2 PortraitSize() { return {540, 960}; }

  glm::ivec2 targetSize() const override { return size_; }
  bool readsDrawList() const override { return counts_; }
  void DrawScene(const DrawList& list) override;
  void EndFrame() override { ++frames_; }

  uint64_t frames() const { return frames_; }                   ///< frames ended
  std::size_t lastItemCount() const { return items_; }          ///< meshes of the last list
  std::size_t lastParticleCount() const { return particles_; }  ///< particles of the last list

 private:
  glm::ivec2 size_;
  bool counts_;
  uint64_t frames_ = 0;
  std::size_t items_ = 0;
  std::size_t particles_ = 0;
};

}  // namespace Engine
