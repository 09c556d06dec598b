#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

/// Where the 3D pass draws when the quality preset asks for fewer pixels or for multisampling: an
/// offscreen framebuffer, copied (resolved, then scaled) onto the screen before the widgets go on top.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds a framebuffer of that size and sample count, remade when either changes. False when the
    /// driver refuses it; the pass then draws straight onto the screen.
    bool Begin(int width, int height, int samples);
    /// Copies the picture onto the screen's framebuffer at its full size and binds that again.
    void End(int screenWidth, int screenHeight);
    void Release();

private:
    struct Buffers {
        GLuint framebuffer = 0, color = 0, depth = 0;
    };
    static bool Make(Buffers& b, int width, int height, int samples, bool withDepth);
    static void Free(Buffers& b);

    Buffers drawn_;     // the 3D pass, multisampled or not
    Buffers resolved_;  // single-sampled copy of a multisampled pass, for the scaled copy
    int width_ = 0, height_ = 0, samples_ = -1;
    bool failed_ = false;
};

}  // namespace engine::gl
