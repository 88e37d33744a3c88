#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshBuffer.h"
#include "engine/render/gl/GlParticles.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {
namespace {

constexpr int kGpuSamples = 4;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Each copy's own, from the instance buffer.
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = iNormal * aNormal;
  vColor = iColor;
  gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool SoftwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (renderer.find(cpu) != std::string::npos) return true;
  return false;
}

}  // namespace

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(std::unique_ptr<GlSurface> surface,
                                                       std::optional<glm::ivec2> offscreenSize,
                                                       int samples) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->surface_ = std::move(surface);
  if (Status init = r->Init(offscreenSize, samples); !init)
    return Result<std::unique_ptr<GlRenderer>>::Fail(std::move(init.error));
  return r;
}

Status GlRenderer::Init(std::optional<glm::ivec2> offscreenSize, int samples) {
  if (epoxy_gl_version() < 33) return Status::Fail("OpenGL 3.3 is not available");
  software_ = SoftwareRasteriser();
  wantedSamples_ = samples >= 0 ? samples : (software_ ? 0 : kGpuSamples);
  auto program = GlProgram::Build(kVertexShader, kFragmentShader);
  if (!program) return Status::Fail("mesh shader: " + program.error);
  program_ = std::move(program.value);
  const GlProgram& p = *program_;
  u_ = {p.Uniform("uViewProjection"), p.Uniform("uToLight"), p.Uniform("uLightColor"),
        p.Uniform("uAmbient")};
  auto particles = GlParticles::Create();
  if (!particles) return Status::Fail("particle shader: " + particles.error);
  particles_ = std::move(particles.value);
  glGenBuffers(1, &instanceBuffer_);
  for (int i = 0; i < kPrimitiveMeshCount; ++i)
    meshes_[i] = std::make_unique<GlMeshBuffer>(PrimitiveMeshData(static_cast<PrimitiveMesh>(i)),
                                                instanceBuffer_);
  offscreen_ = offscreenSize;
  target_ = std::make_unique<GlFramebuffer>();
  if (Status made = target_->Create(targetSize(), wantedSamples_); !made) return made;
  if (glGetError() != GL_NO_ERROR) return Status::Fail("OpenGL reported an error while setting up");
  return Status::Ok();
}

GlRenderer::~GlRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

glm::ivec2 GlRenderer::targetSize() const {
  return offscreen_ ? *offscreen_ : surface_->drawableSize();
}

int GlRenderer::samples() const { return target_->samples(); }

void GlRenderer::FitTarget() {
  const glm::ivec2 size = glm::max(targetSize(), glm::ivec2(1));
  if (size == target_->size()) return;
  if (Status made = target_->Create(size, wantedSamples_); !made)
    Log::Error("renderer: " + made.error);
}

void GlRenderer::UploadInstances(const DrawList& list) {
  instances_.clear();
  for (const DrawItem& item : list.items) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    instances_.push_back({item.model, {normal[0], normal[1], normal[2]}, item.color});
  }
  const std::size_t bytes = instances_.size() * sizeof(GlMeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceBytes_) {
    instanceBytes_ = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void GlRenderer::DrawScene(const DrawList& list) {
  drawCalls_ = 0;
  FitTarget();
  target_->Bind();
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!list.hasCamera) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the meshes' front faces run clockwise in this left-handed view
  glDisable(GL_BLEND);
  glUseProgram(program_->id());
  const glm::mat4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 toLight = -glm::normalize(list.light.direction);
  glUniform3fv(u_.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(Rgb(list.light.color)));
  glUniform3fv(u_.ambient, 1, glm::value_ptr(Rgb(list.light.ambient)));

  UploadInstances(list);
  // One draw per run of one mesh; a run stops where blending starts. Copies within a draw are
  // drawn in order, so the blended ones still go far to near.
  const std::size_t n = list.items.size();
  for (std::size_t first = 0; first < n;) {
    if (first == list.firstBlended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const PrimitiveMesh mesh = list.items[first].mesh;
    std::size_t end = first + 1;
    while (end < n && end != list.firstBlended && list.items[end].mesh == mesh) ++end;
    meshes_[static_cast<std::size_t>(mesh)]->Draw(first, end - first);
    ++drawCalls_;
    first = end;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  particles_->Draw(list);
  drawCalls_ += list.particles.size();
  glBindVertexArray(0);
}

void GlRenderer::EndFrame() {
  target_->Resolve();
  if (offscreen_) return;
  target_->BlitToWindow(surface_->drawableSize());
  surface_->Swap();
}

Image GlRenderer::ReadPixels() const { return target_->Read(); }

void GlRenderer::Finish() const { glFinish(); }

}  // namespace Engine
