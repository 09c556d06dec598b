#include "engine/render/gl/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aBorderColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vBorderColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vBorderColor = aBorderColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The rounded rectangle is a signed distance (negative inside), so corners stay smooth at any size. Each
// pixel of a software renderer pays for what its shader does: a quad with no sprite samples nothing, and
// only the pieces along a shape's edge work out the distance.
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vBorderColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 color = texture(uTexture, vUv) * vColor;
#else
    vec4 color = vColor;
#endif
#ifdef SHAPED
    float r = vShape.z;
    vec2 q = abs(vLocal) - vShape.xy + vec2(r);
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
    if (vShape.w > 0.0) color = mix(vBorderColor, color, clamp(0.5 - (d + vShape.w), 0.0, 1.0));
    color.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
    fragColor = color;
}
)";

}  // namespace

Result<std::unique_ptr<UiBatch>> UiBatch::Create() {
    std::unique_ptr<UiBatch> b(new UiBatch());
    // Room for a busy screen from the start, so the lists seldom grow mid-game.
    b->pending_.reserve(6 * 1024);
    b->runs_.reserve(256);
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
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, borderColor)));
    glBindVertexArray(0);
    return b;
}

const UiBatch::Program* UiBatch::ProgramFor(uint8_t variant) {
    Program& p = programs_[variant];
    if (!p.tried) {
        p.tried = true;
        const bool textured = (variant & kTextured) != 0, shaped = (variant & kShaped) != 0;
        const std::string defines =
            std::string(textured ? "#define TEXTURED\n" : "") + (shaped ? "#define SHAPED\n" : "");
        const std::string fragment = defines + kFragment;
        Result<ShaderProgram> program = ShaderProgram::Build("widget shader", kVertex, fragment.c_str());
        if (!program) {
            Log::Error(program.error());
        } else {
            p.program = std::move(program).value();
            p.screen = p.program.Uniform("uScreen");
            p.texture = p.program.Uniform("uTexture");
        }
    }
    return p.program.id() != 0 ? &p : nullptr;
}

void UiBatch::Begin(int width, int height) {
    drawCalls_ = 0;
    pending_.clear();
    runs_.clear();
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    glViewport(0, 0, width, height);
}

void UiBatch::Use(GLuint texture, bool shaped, size_t vertices) {
    const uint8_t program =
        static_cast<uint8_t>((texture != plainTexture_ ? kTextured : 0) | (shaped ? kShaped : 0));
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().program != program)
        runs_.push_back({texture, program, pending_.size(), 0});
    runs_.back().count += vertices;
}

void UiBatch::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color) {
    Use(texture, false, 6);
    auto vertex = [&](glm::vec2 p, glm::vec2 uv) {
        Vertex v;
        v.position = p;
        v.uv = uv;
        v.color = color;
        return v;
    };
    const Vertex a = vertex(min, uvMin), b = vertex({max.x, min.y}, {uvMax.x, uvMin.y}),
                 c = vertex(max, uvMax), d = vertex({min.x, max.y}, {uvMin.x, uvMax.y});
    pending_.insert(pending_.end(), {a, b, c, a, c, d});
}

void UiBatch::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color, const Shape& shape) {
    const glm::vec2 centre = (shape.min + shape.max) * 0.5f;
    const glm::vec2 half = glm::max((shape.max - shape.min) * 0.5f, glm::vec2(0.0f));
    const glm::vec4 form{half, std::clamp(shape.radius, 0.0f, std::min(half.x, half.y)), shape.border};
    const float height = shape.max.y - shape.min.y;
    const float cosTurn = std::cos(shape.turn), sinTurn = std::sin(shape.turn);
    // Lighter towards white at the top, darker at the bottom; the quad's corners carry it, so a filled
    // share shades as the whole shape does, and a piece of the quad takes what lies between them.
    auto shadeAt = [&](float y) {
        const float up = height > 0.0f ? (y - shape.min.y) / height * 2.0f - 1.0f : 0.0f;
        const float amount = 0.5f * std::clamp(shape.shade, 0.0f, 1.0f) * up;
        const glm::vec3 rgb(color);
        const glm::vec3 shaded =
            amount > 0.0f ? glm::mix(rgb, glm::vec3(1.0f), amount) : rgb * (1.0f + amount);
        return glm::vec4(shaded, color.a);
    };
    const glm::vec4 bottom = shadeAt(min.y), top = shadeAt(max.y);
    auto vertex = [&](glm::vec2 p, bool shaped) {
        // Texture coordinates and shading run linearly across the quad, wherever it is cut.
        const glm::vec2 size = max - min;
        const glm::vec2 t((size.x != 0.0f ? (p.x - min.x) / size.x : 0.0f),
                          (size.y != 0.0f ? (p.y - min.y) / size.y : 0.0f));
        const glm::vec2 uv = uvMin + (uvMax - uvMin) * t;
        const glm::vec4 tinted = glm::mix(bottom, top, t.y);
        // The shape is measured upright; only where the corner lands on the screen turns.
        const glm::vec2 d = p - shape.pivot;
        const glm::vec2 turned =
            shape.pivot + glm::vec2(d.x * cosTurn - d.y * sinTurn, d.x * sinTurn + d.y * cosTurn);
        Vertex v{turned, uv, tinted, p - centre, form, shape.borderColor};
        if (!shaped) v.shape = Vertex{}.shape;
        return v;
    };
    auto piece = [&](glm::vec2 lo, glm::vec2 hi, bool shaped) {
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        Use(texture, shaped, 6);
        const Vertex a = vertex(lo, shaped), b = vertex({hi.x, lo.y}, shaped), c = vertex(hi, shaped),
                     e = vertex({lo.x, hi.y}, shaped);
        pending_.insert(pending_.end(), {a, b, c, a, c, e});
    };
    // Farther than this inside every edge, the shape's corners, border and smoothed edge leave the
    // colour as it is: that middle is drawn as a plain quad, and only the band around it as the shape.
    const float margin = std::max(form.z, form.w + 0.5f) + 1.0f;
    const glm::vec2 innerMin = glm::max(min, shape.min + margin),
                    innerMax = glm::min(max, shape.max - margin);
    if (shape.turn != 0.0f || innerMax.x <= innerMin.x || innerMax.y <= innerMin.y) {
        piece(min, max, true);
        return;
    }
    piece(min, {max.x, innerMin.y}, true);                       // below the middle
    piece({min.x, innerMax.y}, max, true);                       // above it
    piece({min.x, innerMin.y}, {innerMin.x, innerMax.y}, true);  // left of it
    piece({innerMax.x, innerMin.y}, {max.x, innerMax.y}, true);  // right of it
    piece(innerMin, innerMax, false);
}

void UiBatch::Triangles(GLuint texture, const std::vector<Vertex>& vertices) {
    const bool shaped =
        std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.shape.x >= 0.0f; });
    Use(texture, shaped, vertices.size());
    pending_.insert(pending_.end(), vertices.begin(), vertices.end());
}

void UiBatch::End() {
    if (!pending_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
        if (pending_.size() > bufferVertices_)
            bufferVertices_ = std::max(pending_.size(), 2 * bufferVertices_);
        // Orphaned each frame: the driver gives the buffer fresh storage while the GPU may still be drawing
        // the last frame from the old, so the upload never waits for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferVertices_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)),
                        pending_.data());
        int current = -1;
        const Program* p = nullptr;
        for (const Run& run : runs_) {
            if (run.program != current) {
                current = run.program;
                p = ProgramFor(run.program);
                if (!p) continue;
                glUseProgram(p->program.id());
                glUniform2f(p->screen, static_cast<float>(width_), static_cast<float>(height_));
                if (p->texture >= 0) glUniform1i(p->texture, 0);
            }
            if (!p) continue;  // its shader does not build: said once, and its widgets are not drawn
            if (run.program & kTextured) glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++drawCalls_;
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
}

}  // namespace engine::gl
