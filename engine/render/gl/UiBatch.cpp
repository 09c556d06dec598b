#include "engine/render/gl/UiBatch.h"

#include <cstddef>

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

Result<std::unique_ptr<UiBatch>> UiBatch::Create() {
    Result<ShaderProgram> program = ShaderProgram::Build("widget shader", kVertex, kFragment);
    if (!program) return Fail(program.error());
    std::unique_ptr<UiBatch> b(new UiBatch());
    b->program_ = std::move(program).value();
    b->uScreen_ = b->program_.Uniform("uScreen");
    b->uTexture_ = b->program_.Uniform("uTexture");
    b->vao_ = MakeVertexArray();
    b->buffer_ = MakeBuffer();
    glBindVertexArray(b->vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, b->buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return b;
}

void UiBatch::Begin(int width, int height) {
    drawCalls_ = 0;
    pending_.clear();
    texture_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(uScreen_, static_cast<float>(width > 0 ? width : 1),
                static_cast<float>(height > 0 ? height : 1));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.id());
}

void UiBatch::Use(GLuint texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

void UiBatch::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color) {
    Use(texture);
    const Vertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, c{max, uvMax, color},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    pending_.insert(pending_.end(), {a, b, c, a, c, d});
}

void UiBatch::Triangles(GLuint texture, const std::vector<Vertex>& vertices) {
    Use(texture);
    pending_.insert(pending_.end(), vertices.begin(), vertices.end());
}

void UiBatch::Flush() {
    if (pending_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)), pending_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
    ++drawCalls_;
    pending_.clear();
}

void UiBatch::End() {
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
