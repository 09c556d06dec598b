#pragma once

#include <string>

#include "engine/core/Result.h"
#include "engine/render/gl/GlObject.h"

namespace engine::gl {

/// A linked vertex + fragment program. Sources are given without a version line: the one for the
/// context is prepended, and they keep to what GLSL ES 3.00 also has.
class ShaderProgram {
public:
    /// Compiles and links; a failure carries the label and the driver's log.
    static Result<ShaderProgram> Build(const std::string& label, const char* vertex, const char* fragment);

    explicit operator bool() const { return static_cast<bool>(program_); }
    GLuint id() const { return program_.id(); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }

private:
    GlProgram program_;
};

/// The version line put before every shader; the display sets it to match its context.
void SetShaderVersion(const char* line);

}  // namespace engine::gl
