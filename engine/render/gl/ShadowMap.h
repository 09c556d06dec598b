#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "engine/render/gl/GlObject.h"

namespace engine::gl {

/// The sun's depth map: a depth texture with its framebuffer, remade when the quality level asks for
/// another size. The lit shader samples it with a depth compare.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Binds the map's framebuffer at `size` texels a side and clears it. False when the driver refuses
    /// the framebuffer (said once); the view is then drawn without shadows.
    bool Begin(int size);
    /// Binds the map's framebuffer at `size` and fills it with `from`'s depth, which must be as large.
    bool BeginFrom(const ShadowMap& from);
    /// The same, copying only the texels of `rect` (x0, y0, x1, y1, ends excluded) and keeping the rest
    /// as they are: for a map that already holds `from` but where the rectangle was drawn over.
    bool BeginFrom(const ShadowMap& from, const glm::ivec4& rect);
    GLuint texture() const { return texture_.id(); }
    int size() const { return size_; }
    void Release();

private:
    bool Bind(int size);

    GlTexture texture_;
    GLuint framebuffer_ = 0;
    int size_ = 0;
    bool failed_ = false;
};

}  // namespace engine::gl
