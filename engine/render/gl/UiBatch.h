#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

/// Screen-space triangles in pixels (origin bottom-left), drawn over the scene in the order given.
/// Consecutive pieces with the same texture go out as one draw call. The frame's vertices go to the GPU
/// at End in one upload, into a buffer that grows as needed and is kept from frame to frame.
class UiBatch {
public:
    /// A rounded rectangle the quad is cut to, in pixels: the fragment shader keeps what lies inside
    /// (smoothed over a pixel, so a turned one has smooth edges too), paints the border band and shades
    /// top to bottom. The whole turns by `turn` radians counter-clockwise about `pivot`.
    struct Shape {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        float radius = 0.0f;
        float border = 0.0f;
        glm::vec4 borderColor{0.0f};
        float shade = 0.0f;
        float turn = 0.0f;
        glm::vec2 pivot{0.0f};
    };
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local{0.0f};                      ///< position from the shape's centre
        glm::vec4 shape{-1.0f, -1.0f, 0.0f, 0.0f};  ///< half size, radius, border; x < 0: no shape
        glm::vec4 borderColor{0.0f};
    };

    /// Needs a current GL context; fails when the shader does not build.
    static Result<std::unique_ptr<UiBatch>> Create();

    void Begin(int width, int height);
    /// An axis-aligned quad; `uvMin` is the texture coordinate of the bottom-left corner.
    void Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              glm::vec4 color);
    /// The same, cut to a rounded rectangle (which may be larger than the quad, as for a filled bar).
    void Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
              const Shape& shape);
    /// Loose triangles (three vertices each), e.g. a radial fill.
    void Triangles(GLuint texture, const std::vector<Vertex>& vertices);
    void End();
    int lastDrawCalls() const { return drawCalls_; }
    /// The plain white texture: quads with it are drawn in their colour alone, sampling nothing.
    void SetPlainTexture(GLuint texture) { plainTexture_ = texture; }

private:
    UiBatch() = default;
    /// Starts a run of the texture and shader unless the last one has them; `vertices` more are then
    /// added to the run. `shaped`: cut to its rounded rectangle.
    void Use(GLuint texture, bool shaped, size_t vertices);

    // The widget shader's variants, by what a piece needs: its sprite sampled, its shape cut.
    static constexpr uint8_t kTextured = 1, kShaped = 2;
    struct Program {
        ShaderProgram program;
        GLint screen = -1, texture = -1;
        bool tried = false;  ///< built (or failed, which was said once) at the variant's first use
    };
    /// The variant, built at its first draw rather than at start: a first frame with no widgets (the
    /// splash's) compiles none. Null when it does not build.
    const Program* ProgramFor(uint8_t variant);
    /// One draw call: vertices `first` to `first + count` of the frame, with one texture and shader.
    struct Run {
        GLuint texture = 0;
        uint8_t program = 0;
        size_t first = 0;
        size_t count = 0;
    };
    std::array<Program, 4> programs_;
    GLuint plainTexture_ = 0;
    int width_ = 1, height_ = 1;
    GlVertexArray vao_;
    GlBuffer buffer_;
    size_t bufferVertices_ = 0;  ///< what buffer_ holds room for
    std::vector<Vertex> pending_;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
