/*
 * Turns the quads a UI source builds into OpenGL draws. Each draw refills one vertex and one index
 * buffer, then walks the batches, binding a texture and drawing that batch's range of indices. The
 * GL objects are made by the first draw that has something to show, so the context must be current
 * then, at later draws and when the pass is destroyed. One shader pair serves masks, pictures and
 * shapes, choosing by a number carried in the vertices.
 */
#include "engine/render/gl/GlUIPass.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/UIGeometry.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderer.h"

namespace Engine {
namespace {

// Positions are pixels counted from the bottom-left, mapped to clip space: on a screen 1080 wide,
// x = 270 gives 270 / 1080 * 2 - 1 = -0.5. Shape and parameters are flat, so a triangle takes them
// from one vertex without interpolation; the vertices of a quad should carry equal values.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vParams = aParams;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are distance fields evaluated per pixel, so their edges stay one pixel soft at any
// scale; the radial fill cuts by the angle around the centre.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float ellipse(vec2 p, vec2 halfSize) {
  vec2 n = p / max(halfSize, vec2(1e-4));
  float k = length(n);
  vec2 g = n / (max(halfSize, vec2(1e-4)) * max(k, 1e-4));
  return (k - 1.0) / max(length(g), 1e-4);
}
void main() {
  int shade = int(vParams.x + 0.5);
  vec4 tex = texture(uTexture, vUv);
  vec4 colour = vColor;
  float coverage = 1.0;
  if (shade == 1) {
    colour.a *= tex.r;
  } else {
    colour *= tex;
    float d = 0.0;
    if (shade == 2) d = roundedBox(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
    if (shade == 3 || shade == 4) d = ellipse(vLocal, vShape.xy);
    if (shade == 4) {
      float inner = ellipse(vLocal, max(vShape.xy - vec2(vShape.w), vec2(0.0)));
      d = max(d, -inner);
    }
    if (shade >= 2) coverage = clamp(0.5 - d, 0.0, 1.0);
  }
  if (vParams.y < 1.0) {
    float a = atan(vLocal.y, vLocal.x) - vParams.z;
    a = mod(vParams.w > 0.0 ? -a : a, 6.28318531);
    if (a > vParams.y * 6.28318531) discard;
  }
  colour.a *= coverage;
  if (colour.a <= 0.0) discard;
  fragColor = colour;
}
)";

}  // namespace

GlUIPass::GlUIPass(UIGeometrySource& source) : source_(source) {}

// A pass that never reached Init makes no GL call here. After an Init that failed at the shader
// the names are still 0, which the delete calls ignore.
GlUIPass::~GlUIPass() {
  if (!initialised_) return;
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Runs once, from the first Draw with geometry. The flag is set before anything can fail, so it
// means "was tried"; failed_ tells whether it worked.
Status GlUIPass::Init() {
  initialised_ = true;
  auto program = GlProgram::Build(kVertexShader, kFragmentShader);
  if (!program) return Status::Fail("shader: " + program.error);
  program_ = std::move(program.value);
  screenUniform_ = program_->Uniform("uScreen");
  glGenVertexArrays(1, &vao_);
  // The vertex array must be bound first: it records the index buffer binding and the attribute
  // layout set below, so Draw restores them all with one bind.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // Each glVertexAttribPointer call captures the buffer bound here, so this has to come before
  // them.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UIVertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  // Four colour bytes are normalised to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UIVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UIVertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UIVertex, shape)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UIVertex, params)));
  // Unbound so that an index buffer bound elsewhere later does not replace the one recorded in
  // this vertex array.
  glBindVertexArray(0);
  return Status::Ok();
}

// Leaves the texture bound on the active unit and uploads its pixels only when the version differs
// from the one last sent. An unknown key gets a fresh entry with id 0, size 0 x 0 and a version of
// all ones, so any ordinary version triggers the first upload.
GLuint GlUIPass::Bind(const UITexture& texture) {
  Texture& t = textures_[texture.key];
  if (t.id == 0) {
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (t.version == texture.version) return t.id;
  static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
  // A texture without pixels becomes one white texel. Multiplying by it leaves the vertex colour
  // unchanged, so plain quads need no shader of their own.
  const bool white = texture.pixels == nullptr;
  const int w = white ? 1 : texture.width, h = white ? 1 : texture.height;
  const GLenum format = !white && texture.channels == 1 ? GL_RED : GL_RGBA;
  // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
  // would be read as 8 bytes and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An unchanged size rewrites the existing storage; a new entry is 0 x 0, so its first upload
  // allocates.
  if (w == t.width && h == t.height)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE,
                    white ? kWhite : texture.pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format,
                 GL_UNSIGNED_BYTE, white ? kWhite : texture.pixels);
  t.width = w;
  t.height = h;
  t.version = texture.version;
  return t.id;
}

void GlUIPass::Draw(Renderer& renderer) {
  // Tested before the geometry is built, so another renderer or a failed setup costs no UI work;
  // failed_ also keeps the error from being logged every frame.
  if (!dynamic_cast<GlRenderer*>(&renderer) || failed_) return;
  const UIGeometry& g = source_.BuildGeometry();
  if (g.indices.empty()) return;
  if (!initialised_) {
    if (Status init = Init(); !init) {
      Log::Error("UI pass: " + init.error);
      failed_ = true;
      return;
    }
  }
  // Order alone decides what is on top, so the depth test must not reject later quads.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha adds up as coverage: 0.5 drawn over 1.0
  // gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->id());
  glUniform2f(screenUniform_, static_cast<float>(g.screen.x), static_cast<float>(g.screen.y));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t vbytes = g.vertices.size() * sizeof(UIVertex);
  // Storage only grows, to twice the need: 1000 bytes allocate 2000, and the next allocation waits
  // for a frame above 2000.
  if (vbytes > vboBytes_) {
    vboBytes_ = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), g.vertices.data());
  const std::size_t ibytes = g.indices.size() * sizeof(uint32_t);
  if (ibytes > iboBytes_) {
    iboBytes_ = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr,
                 GL_STREAM_DRAW);
  }
  // This reaches ibo_ only because vao_ is bound; the index binding belongs to the vertex array,
  // unlike the GL_ARRAY_BUFFER one, which is bound by hand above.
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), g.indices.data());
  // uTexture is not set in this pass and GL starts uniforms at 0, so the sampler reads unit 0.
  glActiveTexture(GL_TEXTURE0);
  for (const UIBatch& b : g.batches) {
    Bind(b.texture);
    // GL wants a byte offset into the index buffer: firstIndex 6 becomes 6 * 4 = 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  // Blending is switched off again, but the depth test and face culling stay disabled after the
  // call.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace Engine
