/*
 * Draws particle batches as instanced quads that turn to face the camera. Create builds the
 * program, the quad's corners and a vertex array. Draw sets the state shared by the whole list,
 * then for each batch has Bind pick or refresh the texture and Upload refill the one instance
 * buffer before the draw call. Upload stores its attribute pointers in whichever vertex array is
 * bound, so it relies on Draw having bound vao_. A GL context has to be current throughout, the
 * destructor included.
 */
#include "engine/render/gl/GlParticles.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/particles/ParticleTexture.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {
namespace {

// The model matrix moves only the particle's centre; the quad is then spread along the camera's
// axes, so a scale in the model spaces particles apart without enlarging them. The mat2 is filled
// by columns and turns counter-clockwise: at 90 degrees the point (0.5, 0) goes to (0, 0.5).
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
// One stream each, as the simulation keeps them.
layout(location = 1) in float aX;
layout(location = 2) in float aY;
layout(location = 3) in float aZ;
layout(location = 4) in float aSize;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aRotation;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
  float r = radians(aRotation);
  vec2 c = mat2(cos(r), sin(r), -sin(r), cos(r)) * aCorner * aSize;
  vec3 center = (uModel * vec4(aX, aY, aZ, 1.0)).xyz;
  gl_Position = uViewProjection * vec4(center + uRight * c.x + uUp * c.y, 1.0);
  vOffset = aCorner * 2.0;
  vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);  // the picture's top row up on screen
  vColor = aColor;
}
)";

// The emitter's texture times the particle's colour; without one, a soft round sprite: full in
// the middle, fading to nothing at the rim.
constexpr const char* kFragmentShader = R"(
in vec2 vOffset;
in vec2 vUv;
in vec4 vColor;
uniform bool uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (uTextured) {
    fragColor = vColor * texture(uTexture, vUv);
    return;
  }
  float d = length(vOffset);
  if (d >= 1.0) discard;
  float a = 1.0 - smoothstep(0.2, 1.0, d);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

constexpr GLuint kFirstStream = 1;  // the attribute of the first drawn stream

}  // namespace

Result<std::unique_ptr<GlParticles>> GlParticles::Create() {
  auto program = GlProgram::Build(kVertexShader, kFragmentShader);
  if (!program) return Result<std::unique_ptr<GlParticles>>::Fail(program.error);
  std::unique_ptr<GlParticles> p(new GlParticles());
  p->program_ = std::move(program.value);
  const GlProgram& g = *p->program_;
  // The order here must follow the fields of Uniforms, since all of them are plain ints and a swap
  // would still compile.
  p->u_ = {g.Uniform("uModel"), g.Uniform("uViewProjection"), g.Uniform("uRight"),
           g.Uniform("uUp"),    g.Uniform("uTextured"),       g.Uniform("uTexture")};

  glGenVertexArrays(1, &p->vao_);
  glBindVertexArray(p->vao_);
  // Triangle strip order: the two lower corners, then the two upper. The square has edge 1 around
  // the origin, so aSize is the full edge length and vOffset runs from -1 to 1.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &p->corners_);
  glBindBuffer(GL_ARRAY_BUFFER, p->corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &p->instances_);
  // Divisor 1 advances these attributes once per particle instead of once per corner. Their
  // pointers are left to Upload, because the offsets depend on the particle count.
  for (GLuint s = 0; s < kDrawnStreams; ++s) {
    glEnableVertexAttribArray(kFirstStream + s);
    glVertexAttribDivisor(kFirstStream + s, 1);
  }
  glBindVertexArray(0);
  return p;
}

GlParticles::~GlParticles() {
  for (const auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &corners_);
  glDeleteVertexArrays(1, &vao_);
}

void GlParticles::Upload(const ParticleBuffer& particles) {
  // The drawn streams go up as the simulation keeps them, one after another: no packing on the
  // CPU, and each attribute reads its own stretch of the buffer.
  std::size_t total = 0;
  // Relies on the drawn streams being the first kDrawnStreams values of ParticleStream, in the
  // order of the shader's locations from 1 up. With the shader's widths, 1+1+1+1+4+1 = 9 floats,
  // 100 particles take 3600 bytes.
  for (std::size_t s = 0; s < kDrawnStreams; ++s)
    total += StreamWidth(static_cast<ParticleStream>(s));
  total *= particles.size() * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The store grows and never shrinks, so smaller batches reuse it. Batches may overwrite each
  // other's data within a frame because GL keeps command order: a draw already issued still reads
  // what was there before.
  if (total > capacity_) {
    capacity_ = total;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  std::size_t at = 0;
  for (GLuint s = 0; s < kDrawnStreams; ++s) {
    const auto stream = static_cast<ParticleStream>(s);
    const std::size_t width = StreamWidth(stream);
    const std::size_t bytes = particles.size() * width * sizeof(float);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                    particles.stream(stream));
    // The pointer argument is a byte offset into the bound GL_ARRAY_BUFFER and must be set again
    // for each batch: after a first stream one float wide, the second starts at 400 for 100
    // particles but at 200 for 50.
    glVertexAttribPointer(kFirstStream + s, static_cast<GLint>(width), GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(at));
    at += bytes;
  }
}

bool GlParticles::Bind(const ParticleTexture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return false;
  // An unknown id inserts an entry with GL name 0 and a version of all ones, so the first visit
  // both creates the texture and, unless the real version has that very value, uploads it. Entries
  // stay until the destructor.
  Texture& t = textures_[texture.Id()];
  if (t.id == 0) {
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, t.id);
  }
  if (t.version != texture.version()) {
    t.version = texture.version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.rgba().data());
    // Small particles far away read the smaller levels instead of shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  return true;
}

void GlParticles::Draw(const DrawList& list) {
  if (list.particles.empty() || !list.hasCamera) return;
  glUseProgram(program_->id());
  glBindVertexArray(vao_);
  glEnable(GL_DEPTH_TEST);
  // Particles are still tested against the scene's depth, but do not hide one another.
  glDepthMask(GL_FALSE);
  // The corners run counter-clockwise on screen under a projection that does not mirror, while
  // GlRenderer makes clockwise the front, so culling would drop the quads.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  const glm::mat4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The camera's right and up axes in the world: the rows of the view's rotation.
  const glm::vec3 right(list.view[0][0], list.view[1][0], list.view[2][0]);
  // glm indexes the column first, so a fixed second index reads across one row.
  const glm::vec3 up(list.view[0][1], list.view[1][1], list.view[2][1]);
  glUniform3fv(u_.right, 1, glm::value_ptr(right));
  glUniform3fv(u_.up, 1, glm::value_ptr(up));
  glUniform1i(u_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  for (const ParticleBatch& b : list.particles) {
    // With source 1 at alpha 0.25 over 0.8, additive gives 0.25 + 0.8 = 1.05, the other mode 0.25
    // + 0.6 = 0.85.
    glBlendFunc(GL_SRC_ALPHA, b.blend == ParticleBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(b.model));
    // A batch with no texture, or one without pixels, falls back to the round sprite. Bind works
    // on unit 0, made active above, which is the unit the sampler reads.
    glUniform1i(u_.textured, b.texture && Bind(*b.texture) ? 1 : 0);
    Upload(*b.particles);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.particles->size()));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace Engine
