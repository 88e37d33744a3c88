#include "engine/render/gl/GlSky.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {
namespace {

// Two passes of one program. The gradient: a strip of kRows bands across the view on the far
// plane, coloured per vertex, so a pixel costs no more than a clear; a vertical gradient seen
// through a camera that does not roll barely bends between rows. The sun: a square around its
// direction, shaded per pixel over that small patch only, blended over the gradient.
constexpr int kRows = 24;

constexpr const char* kVertexShader = R"(
precision highp float;
uniform mat4 uViewProjection;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunRight;
uniform vec3 uSunUp;
uniform int uRows;
uniform bool uSunPass;
out vec3 vColor;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float(gl_VertexID % 2), float(gl_VertexID / 2));
  if (uSunPass) {
    vRay = uToSun + (corner.x * 2.0 - 1.0) * uSunRight + (corner.y * 2.0 - 1.0) * uSunUp;
    vec4 clip = uViewProjection * vec4(uCamera + vRay, 1.0);
    vColor = vec3(0.0);
    gl_Position = clip.xyww;
    return;
  }
  vec2 p = vec2(corner.x * 2.0 - 1.0, corner.y / float(uRows) * 2.0 - 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  vColor = mix(uHorizon, uZenith, sqrt(max(normalize(vRay).y, 0.0)));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sun: a disk with a glow that fades to nothing at the square's rim.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec3 vColor;
in vec3 vRay;
uniform vec3 uSun;
uniform vec3 uToSun;
uniform float uSunCos;
uniform float uGlowCos;
uniform bool uSunPass;
out vec4 fragColor;
void main() {
  if (!uSunPass) {
    fragColor = vec4(vColor, 1.0);
    return;
  }
  float c = dot(normalize(vRay), uToSun);
  float rim = clamp((c - uGlowCos) / (1.0 - uGlowCos), 0.0, 1.0);
  float disk = smoothstep(uSunCos - 0.0008, uSunCos + 0.0004, c);
  fragColor = vec4(uSun, clamp(max(0.6 * rim * rim * rim, disk), 0.0, 1.0));
}
)";

// How far round the glow reaches, degrees from the sun's middle.
constexpr float kGlowDegrees = 9.0f;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

Result<std::unique_ptr<GlSky>> GlSky::Create() {
  auto program = GlProgram::Build(kVertexShader, kFragmentShader);
  if (!program) return Result<std::unique_ptr<GlSky>>::Fail(program.error);
  std::unique_ptr<GlSky> s(new GlSky());
  s->program_ = std::move(program.value);
  const GlProgram& g = *s->program_;
  s->u_ = {g.Uniform("uViewProjection"), g.Uniform("uInverseViewProjection"),
           g.Uniform("uCamera"),         g.Uniform("uZenith"),
           g.Uniform("uHorizon"),        g.Uniform("uSun"),
           g.Uniform("uToSun"),          g.Uniform("uSunRight"),
           g.Uniform("uSunUp"),          g.Uniform("uSunCos"),
           g.Uniform("uGlowCos"),        g.Uniform("uRows"),
           g.Uniform("uSunPass")};
  glGenVertexArrays(1, &s->vao_);
  return s;
}

GlSky::~GlSky() { glDeleteVertexArrays(1, &vao_); }

void GlSky::Draw(const DrawList& list) {
  if (!list.hasCamera || !list.sky.enabled) return;
  const SceneSky& sky = list.sky;
  glUseProgram(program_->id());
  glBindVertexArray(vao_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const glm::mat4 viewProjection = list.projection * list.view;
  const glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(u_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(u_.camera, 1, glm::value_ptr(list.cameraPosition));
  glUniform3fv(u_.zenith, 1, glm::value_ptr(Rgb(sky.zenith)));
  glUniform3fv(u_.horizon, 1, glm::value_ptr(Rgb(sky.horizon)));
  glUniform3fv(u_.sun, 1, glm::value_ptr(Rgb(sky.sun)));
  glUniform1i(u_.rows, kRows);
  glUniform1i(u_.sunPass, 0);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kRows + 1));

  // The sun's square: its direction scaled to a unit distance, spanned by two axes across it.
  const glm::vec3 toSun =
      glm::length(sky.sunDirection) > 0 ? glm::normalize(sky.sunDirection) : glm::vec3(0, 1, 0);
  const glm::vec3 side = std::abs(toSun.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const float reach = std::tan(glm::radians(kGlowDegrees));
  const glm::vec3 right = glm::normalize(glm::cross(side, toSun)) * reach;
  const glm::vec3 up = glm::normalize(glm::cross(toSun, right)) * reach;
  glUniform3fv(u_.toSun, 1, glm::value_ptr(toSun));
  glUniform3fv(u_.sunRight, 1, glm::value_ptr(right));
  glUniform3fv(u_.sunUp, 1, glm::value_ptr(up));
  glUniform1f(u_.sunCos, std::cos(glm::radians(sky.sunSize)));
  glUniform1f(u_.glowCos, std::cos(glm::radians(kGlowDegrees)));
  glUniform1i(u_.sunPass, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_BLEND);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace Engine
