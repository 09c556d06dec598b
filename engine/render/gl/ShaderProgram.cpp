#include "engine/render/gl/ShaderProgram.h"

#include <vector>

namespace engine::gl {
namespace {

const char* gVersion = "#version 330 core\n";

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {gVersion, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void SetShaderVersion(const char* line) {
    gVersion = line;
}

ShaderProgram ShaderProgram::Build(const std::string& label, const char* vertex, const char* fragment,
                                   std::string& error) {
    ShaderProgram out;
    std::string detail;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, detail);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, detail) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = label + ": shader does not compile: " + detail;
        return out;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = label + ": program does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return out;
    }
    out.program_ = GlProgram(program);
    return out;
}

}  // namespace engine::gl
