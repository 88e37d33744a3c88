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

// Corners (-1,-1), (3,-1), (-1,3): one triangle covering the view. Depth 1 puts it on the far
// plane, behind everything drawn.
constexpr const char* kVertexShader = R"(#version 330 core
precision highp float;
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient climbs fast off the horizon, as a clear sky does; the sun is a disk with a wide
// faint glow and a tighter bright one.
constexpr const char* kFragmentShader = R"(#version 330 core
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSun;
uniform vec3 uToSun;
uniform float uSunCos;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  vec3 sky = mix(uHorizon, uZenith, sqrt(max(d.y, 0.0)));
  float c = max(dot(d, uToSun), 0.0);
  float glow = 0.25 * pow(c, 8.0) + 0.45 * pow(c, 64.0);
  float disk = smoothstep(uSunCos - 0.0008, uSunCos + 0.0004, c);
  sky = mix(sky, uSun, clamp(max(glow, disk), 0.0, 1.0));
  fragColor = vec4(sky, 1.0);
}
)";

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

Result<std::unique_ptr<GlSky>> GlSky::Create() {
  auto program = GlProgram::Build(kVertexShader, kFragmentShader);
  if (!program) return Result<std::unique_ptr<GlSky>>::Fail(program.error);
  std::unique_ptr<GlSky> s(new GlSky());
  s->program_ = std::move(program.value);
  const GlProgram& g = *s->program_;
  s->u_ = {g.Uniform("uInverseViewProjection"),
           g.Uniform("uZenith"),
           g.Uniform("uHorizon"),
           g.Uniform("uSun"),
           g.Uniform("uToSun"),
           g.Uniform("uSunCos")};
  glGenVertexArrays(1, &s->vao_);
  return {std::move(s), {}};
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
  const glm::mat4 inverse = glm::inverse(list.projection * list.view);
  glUniformMatrix4fv(u_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(u_.zenith, 1, glm::value_ptr(Rgb(sky.zenith)));
  glUniform3fv(u_.horizon, 1, glm::value_ptr(Rgb(sky.horizon)));
  glUniform3fv(u_.sun, 1, glm::value_ptr(Rgb(sky.sun)));
  const glm::vec3 toSun =
      glm::length(sky.sunDirection) > 0 ? glm::normalize(sky.sunDirection) : glm::vec3(0, 1, 0);
  glUniform3fv(u_.toSun, 1, glm::value_ptr(toSun));
  glUniform1f(u_.sunCos, std::cos(glm::radians(sky.sunSize)));
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace Engine
