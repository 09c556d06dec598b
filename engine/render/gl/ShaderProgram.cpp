/*
 * Turns a pair of GLSL sources into a linked program, or into an error carrying the driver's log.
 * Build compiles each stage through Compile, which puts the shared version line in front, then
 * links. SetShaderVersion affects only programs built after it.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <vector>

namespace engine::gl {
namespace {

const char* gVersion = "#version 330 core\n";

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still yields a valid string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

Result<GLuint> Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants the version directive ahead of all other code, hence the order. The null lengths
    // below mean both parts are read up to their terminator.
    const char* parts[] = {gVersion, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        return Fail(std::move(log));
    }
    return shader;
}

}  // namespace

void SetShaderVersion(const char* line) {
    // Keeps the pointer, not a copy: the text must outlive every later Build, and needs its own
    // newline at the end.
    gVersion = line;
}

Result<ShaderProgram> ShaderProgram::Build(const std::string& label, const char* vertex,
                                           const char* fragment) {
    const Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertex);
    if (!vs) return Fail(label + ": shader does not compile: " + vs.error());
    const Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        // The result holds a bare id, so the vertex shader must be deleted by hand on this path.
        glDeleteShader(*vs);
        return Fail(label + ": shader does not compile: " + fs.error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; the driver frees them when the program goes.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Fail(label + ": program does not link: " + log);
    }
    ShaderProgram out;
    out.program_ = GlProgram(program);
    return out;
}

}  // namespace engine::gl
