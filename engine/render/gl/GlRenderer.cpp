/*
 * Renders a draw list into a framebuffer of its own, then shows the result or keeps it for
 * reading. Create takes the surface and runs Init, which builds every GL object. DrawScene fits
 * and clears the target, sets the lighting, uploads all instances once, then draws opaque meshes,
 * sky, blended meshes and particles in that order; EndFrame follows it. Items must arrive sorted,
 * opaque ones before firstBlended, since they are drawn here as they come. The sky and particle
 * passes change shared GL state, so DrawScene sets what it needs at the start of each frame.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshBuffer.h"
#include "engine/render/gl/GlParticles.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlSky.h"

namespace Engine {
namespace {

constexpr int kGpuSamples = 4;

// A matrix attribute takes one location per column: iModel fills 2 to 5 and iNormal 6 to 8, which
// puts iColor at 9. The sequence is that of the fields in GlMeshInstance.
constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Each copy's own, from the instance buffer.
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vNormal = iNormal * aNormal;
  vWorld = world.xyz;
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";

// Hemisphere ambient plus one directional light; the blob shadow takes light from faces looking
// up below its caster; fog grows with the squared distance, which spares a square root per pixel
// on a CPU rasteriser (and measured per vertex it would be wrong across the scenery's large
// faces). uShadow: the caster's position and 1 / radius squared (0: none); uShadowShape:
// strength and 1 / the drop at which it has faded. uFog: start squared and 1 / (end squared -
// start squared), the second 0 for none.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCamera;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec4 uShadow;
uniform vec2 uShadowShape;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
  vec3 d = uShadow.xyz - vWorld;
  float rise = clamp(d.y * uShadowShape.y, 0.0, 1.0);
  float shrink = 1.0 - 0.5 * rise;
  float r2 = dot(d.xz, d.xz) * uShadow.w / (shrink * shrink);
  float below = step(0.0, d.y) * step(0.5, n.y);
  float f = max(1.0 - r2, 0.0);
  float shade = uShadowShape.x * below * (1.0 - rise) * f * f * (3.0 - 2.0 * f);
  vec3 color = vColor.rgb * (ambient + uLightColor * diffuse) * (1.0 - shade);
  vec3 away = vWorld - uCamera;
  float fog = clamp((dot(away, away) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Looks for known names inside the driver's renderer string, case-sensitively. When GL returns no
// string the answer is false, and the driver is treated as a GPU.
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
  // The surface is handed over before Init, which asks it for the target size. If Init fails, the
  // surface is destroyed along with the renderer.
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->surface_ = std::move(surface);
  if (Status init = r->Init(offscreenSize, samples); !init)
    return Result<std::unique_ptr<GlRenderer>>::Fail(std::move(init.error));
  return r;
}

Status GlRenderer::Init(std::optional<glm::ivec2> offscreenSize, int samples) {
  if (!GlContextSufficient()) return Status::Fail("OpenGL 3.3 is not available");
  software_ = SoftwareRasteriser();
  // Any negative request means automatic: 0 on a software rasteriser, 4 otherwise. Zero and above
  // are passed on as they are.
  wantedSamples_ = samples >= 0 ? samples : (software_ ? 0 : kGpuSamples);
  auto program = GlProgram::Build(kVertexShader, kFragmentShader);
  if (!program) return Status::Fail("mesh shader: " + program.error);
  program_ = std::move(program.value);
  const GlProgram& p = *program_;
  // Must follow the field order of Uniforms; all are ints, so the compiler would not notice a
  // swap.
  u_ = {p.Uniform("uViewProjection"), p.Uniform("uToLight"),       p.Uniform("uLightColor"),
        p.Uniform("uAmbient"),        p.Uniform("uGroundAmbient"), p.Uniform("uCamera"),
        p.Uniform("uFogColor"),       p.Uniform("uFog"),           p.Uniform("uShadow"),
        p.Uniform("uShadowShape")};
  auto particles = GlParticles::Create();
  if (!particles) return Status::Fail("particle shader: " + particles.error);
  particles_ = std::move(particles.value);
  auto sky = GlSky::Create();
  if (!sky) return Status::Fail("sky shader: " + sky.error);
  sky_ = std::move(sky.value);
  // The buffer name has to exist before the meshes, as each one is given it at construction.
  glGenBuffers(1, &instanceBuffer_);
  for (int i = 0; i < kPrimitiveMeshCount; ++i)
    meshes_[i] = std::make_unique<GlMeshBuffer>(PrimitiveMeshData(static_cast<PrimitiveMesh>(i)),
                                                instanceBuffer_);
  offscreen_ = offscreenSize;
  target_ = std::make_unique<GlFramebuffer>();
  if (Status made = target_->Create(targetSize(), wantedSamples_); !made) return made;
  // Catches errors left by the steps above that return no status of their own, such as the mesh
  // uploads.
  if (glGetError() != GL_NO_ERROR) return Status::Fail("OpenGL reported an error while setting up");
  return Status::Ok();
}

// This body runs before the members are destroyed, so the surface still exists when the buffer is
// deleted.
GlRenderer::~GlRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

glm::ivec2 GlRenderer::targetSize() const {
  return offscreen_ ? *offscreen_ : surface_->drawableSize();
}

int GlRenderer::samples() const { return target_->samples(); }

void GlRenderer::FitTarget() {
  // A window with no drawable area, as when minimised, still gets a target of 1 by 1.
  const glm::ivec2 size = glm::max(targetSize(), glm::ivec2(1));
  if (size == target_->size()) return;
  if (Status made = target_->Create(size, wantedSamples_); !made)
    Log::Error("renderer: " + made.error);
}

void GlRenderer::UploadInstances(const DrawList& list) {
  // Instances are stored in list order, so an item's index is also its instance index; DrawMeshes
  // depends on that.
  instances_.clear();
  for (const DrawItem& item : list.items) {
    // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 takes
    // the surface direction (1, -1, 0) to (2, -1, 0) and the normal (1, 1, 0) to (0.5, 1, 0),
    // whose dot product is still 0. The model has to be invertible.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    instances_.push_back({item.model, {normal[0], normal[1], normal[2]}, item.color});
  }
  const std::size_t bytes = instances_.size() * sizeof(GlMeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Reallocates only when the frame needs more than any before it.
  if (bytes > instanceBytes_) {
    instanceBytes_ = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void GlRenderer::SetLighting(const DrawList& list) {
  const glm::mat4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The shader wants the direction towards the light, hence the sign. A zero direction cannot be
  // normalised.
  const glm::vec3 toLight = -glm::normalize(list.light.direction);
  glUniform3fv(u_.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(Rgb(list.light.color)));
  glUniform3fv(u_.ambient, 1, glm::value_ptr(Rgb(list.light.ambient)));
  glUniform3fv(u_.groundAmbient, 1, glm::value_ptr(Rgb(list.light.groundAmbient)));
  glUniform3fv(u_.camera, 1, glm::value_ptr(list.cameraPosition));
  const SceneSky& sky = list.sky;
  const float start = std::max(sky.fogStart, 0.0f);
  // Fog from 10 to 20 gives a span of 400 - 100 = 300; a point 15 away gets (225 - 100) / 300,
  // about 0.42.
  const float span = sky.fogEnd * sky.fogEnd - start * start;
  // With start at least 0, this test also makes span positive before the division. Otherwise the
  // factor is 0 and the shader's fog is 0 at every distance.
  const bool fog = sky.enabled && sky.fogEnd > start;
  glUniform3fv(u_.fogColor, 1, glm::value_ptr(Rgb(sky.horizon)));
  glUniform2f(u_.fog, start * start, fog ? 1.0f / span : 0.0f);
  glm::vec4 shadow(0.0f);  // radius term 0: nothing is shaded
  glm::vec2 shape(0.0f, 1.0f);
  if (list.shadow) {
    const ShadowBlob& b = *list.shadow;
    // The floor avoids dividing by zero. Radius 2 gives 0.25; a point level with the caster and 1
    // to the side has f = 0.75 and is darkened by about 0.84 of the strength.
    const float radius = std::max(b.radius, 0.01f);
    shadow = {b.position, 1.0f / (radius * radius)};
    // With height 4, a surface 2 below the caster has rise 0.5: the shadow shrinks to 0.75 of its
    // radius and half its strength.
    shape = {b.strength, 1.0f / std::max(b.height, 0.01f)};
  }
  glUniform4fv(u_.shadow, 1, glm::value_ptr(shadow));
  glUniform2fv(u_.shadowShape, 1, glm::value_ptr(shape));
}

void GlRenderer::DrawMeshes(const DrawList& list, std::size_t first, std::size_t end) {
  // One draw per run of one mesh; a run stops where blending starts. Copies within a draw are
  // drawn in order, so the blended ones still go far to near.
  glUseProgram(program_->id());
  // Meshes A A B A make three draws, (0, 2), (2, 1) and (3, 1): equal meshes that are not
  // neighbours are not merged, as that would change the order. An empty range draws nothing.
  while (first < end) {
    const PrimitiveMesh mesh = list.items[first].mesh;
    std::size_t last = first + 1;
    while (last < end && list.items[last].mesh == mesh) ++last;
    meshes_[static_cast<std::size_t>(mesh)]->Draw(first, last - first);
    ++drawCalls_;
    first = last;
  }
}

void GlRenderer::DrawScene(const DrawList& list) {
  drawCalls_ = 0;
  FitTarget();
  target_->Bind();
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
  // The depth mask also governs glClear, so it must be on for the depth buffer to be cleared.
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
  // glUniform calls write to the program in use, so this must follow glUseProgram. The values stay
  // with the program, so the blended pass still has them after the sky has used its own.
  SetLighting(list);
  UploadInstances(list);
  DrawMeshes(list, 0, list.firstBlended);
  // After the opaque meshes, so that only the pixels they left are shaded as sky.
  sky_->Draw(list);
  if (list.sky.enabled) ++drawCalls_;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended meshes are tested against the opaque depth but leave none, so they cannot block the
  // particles drawn after them.
  glDepthMask(GL_FALSE);
  DrawMeshes(list, list.firstBlended, list.items.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  particles_->Draw(list);
  drawCalls_ += list.particles.size();
  glBindVertexArray(0);
}

void GlRenderer::EndFrame() {
  // Resolving comes before both outcomes: the copy to the window, and an offscreen picture kept
  // for ReadPixels, which is neither blitted nor swapped.
  target_->Resolve();
  if (offscreen_) return;
  target_->BlitToWindow(surface_->drawableSize());
  surface_->Swap();
}

Image GlRenderer::ReadPixels() const { return target_->Read(); }

void GlRenderer::Finish() const { glFinish(); }

}  // namespace Engine
