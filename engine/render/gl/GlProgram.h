#pragma once
#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

/// A linked vertex and fragment shader pair.
class GlProgram {
 public:
  /// Compiles and links sources written without a "#version" line: the back-end's version and
  /// precision lines go first. The driver's message, naming the stage, when that fails.
  static Result<std::unique_ptr<GlProgram>> Build(const char* vertex, const char* fragment);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  /// The location of a uniform (-1 when the shader does not use it).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_;
};

}  // namespace Engine
