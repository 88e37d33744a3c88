/*
 * Owns the off-screen target a frame is drawn into. Create allocates it, Bind directs drawing to
 * it, and Resolve then flattens the samples before BlitToWindow or Read takes the picture. Without
 * multisampling there is no second framebuffer, and those two read the drawing one directly.
 */
#include "engine/render/gl/GlFramebuffer.h"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "engine/render/Image.h"

namespace Engine {
namespace {

// Zero samples gives ordinary single-sampled storage, so one path serves both kinds.
GLuint Storage(GLenum format, int samples, glm::ivec2 size) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  return rb;
}

bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

Status GlFramebuffer::Create(glm::ivec2 size, int maxSamples) {
  size_ = glm::max(size, glm::ivec2(1));
  GLint driverMax = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &driverMax);
  // Starting from 8 the tries are 8, 4, 2, 0; from 3 they are 3, 0. Failing at 0 ends the loop.
  for (int s = std::max(0, std::min(maxSamples, static_cast<int>(driverMax)));;
       s = s >= 4 ? s / 2 : 0) {
    if (Make(s)) return Status::Ok();
    if (s == 0) return Status::Fail("cannot make a complete framebuffer");
  }
}

bool GlFramebuffer::Make(int samples) {
  // Frees the previous attempt or size first, so retries don't leak GL objects.
  Release();
  samples_ = samples;
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  colour_ = Storage(GL_RGBA8, samples, size_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  depth_ = Storage(GL_DEPTH24_STENCIL8, samples, size_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = Complete();
  // glReadPixels can't read a multisampled framebuffer, hence the single-sampled copy. It needs no
  // depth, as only colour is resolved.
  if (ok && samples > 0) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    resolveColour_ = Storage(GL_RGBA8, 0, size_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolveColour_);
    ok = Complete();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Release();
  return ok;
}

// GL ignores the name 0 when deleting, so this works on a half-made target and when repeated. The
// context that made the objects must be current, also at destruction.
void GlFramebuffer::Release() {
  const GLuint fbos[] = {drawFbo_, resolveFbo_};
  const GLuint rbs[] = {colour_, depth_, resolveColour_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(3, rbs);
  drawFbo_ = colour_ = depth_ = resolveFbo_ = resolveColour_ = 0;
}

void GlFramebuffer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void GlFramebuffer::Resolve() const {
  if (!resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Source and destination rectangles are the same because GL doesn't allow scaling while
  // resolving samples.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

void GlFramebuffer::BlitToWindow(glm::ivec2 windowSize) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Scales when the window's size differs from the target's, with linear filtering.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
}

Image GlFramebuffer::Read() const {
  Image image{size_.x, size_.y,
              std::vector<uint8_t>(static_cast<std::size_t>(size_.x) * size_.y * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : drawFbo_);
  // Keeps rows unpadded whatever was set before: at an alignment of 8, a 3-pixel row of 12 bytes
  // would take 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run from the bottom up.
  const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows in place from the outside in; with height 5, rows 0 and 4, then 1 and 3, while row
  // 2 stays.
  for (int y = 0; y < size_.y / 2; ++y) {
    uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
    uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(size_.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

}  // namespace Engine
