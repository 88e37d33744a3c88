/*
 * Compiles a vertex and a fragment source and links them into a GlProgram that owns the GL name.
 * Build runs Compile per stage, and on failure the driver's message is copied out through InfoLog
 * before the object holding it is deleted. Each failure path also releases what was made before
 * it.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating null. At least one zeroed char is kept, so an
  // absent log reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Sources carry no version line: one source serves desktop GL and WebGL2, each with its header.
Result<GLuint> Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  // The version goes first because GLSL allows only comments and white space ahead of it.
  const char* parts[] = {kGlslVersion, kGlslPreamble, source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    return Result<GLuint>::Fail(
        (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log);
  }
  return shader;
}

}  // namespace

Result<std::unique_ptr<GlProgram>> GlProgram::Build(const char* vertex, const char* fragment) {
  using Built = Result<std::unique_ptr<GlProgram>>;
  const Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertex);
  if (!vs) return Built::Fail(vs.error);
  const Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!fs) {
    glDeleteShader(vs.value);
    return Built::Fail(fs.error);
  }
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs.value);
  glAttachShader(id, fs.value);
  glLinkProgram(id);
  // Deleting an attached shader only marks it; GL frees it once the program goes, so this fits
  // both outcomes of the link.
  glDeleteShader(vs.value);
  glDeleteShader(fs.value);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(id, true);
    glDeleteProgram(id);
    return Built::Fail("link: " + log);
  }
  return std::unique_ptr<GlProgram>(new GlProgram(id));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace Engine
