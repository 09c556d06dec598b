/*
 * Draws the 3D pass into offscreen renderbuffers and blits the colour to framebuffer 0. A frame
 * calls Begin, draws, then calls End, which relies on the buffers and size Begin left behind. With
 * samples above zero a second, single-sampled buffer sits between the two. One refusal by the
 * driver sets a flag that makes later Begin calls return false at once.
 */
#include "engine/render/gl/SceneTarget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::gl {

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    Free(drawn_);
    Free(resolved_);
    width_ = height_ = 0;
    // Zero is a valid sample count, so -1 marks that nothing is allocated.
    samples_ = -1;
}

void SceneTarget::Free(Buffers& b) {
    if (b.framebuffer) glDeleteFramebuffers(1, &b.framebuffer);
    if (b.color) glDeleteRenderbuffers(1, &b.color);
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    b = {};
}

// Leaves the new framebuffer bound, complete or not, and frees nothing on failure; Begin does both
// clean-ups. Colour and depth take the same sample count, which completeness requires.
bool SceneTarget::Make(Buffers& b, int width, int height, int samples, bool withDepth) {
    glGenFramebuffers(1, &b.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    glGenRenderbuffers(1, &b.color);
    glBindRenderbuffer(GL_RENDERBUFFER, b.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
    if (withDepth) {
        glGenRenderbuffers(1, &b.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool SceneTarget::Begin(int width, int height, int samples) {
    if (failed_) return false;
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_ || samples != samples_) {
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples = std::clamp(samples, 0, static_cast<int>(most));
        const bool ok = Make(drawn_, width, height, samples, true) &&
                        (samples == 0 || Make(resolved_, width, height, 0, false));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            // Said once: the game goes on drawing at the screen's own resolution.
            Log::Warning("Renderer: no offscreen framebuffer for the quality level; drawing at full size");
            Release();
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    // Make bound other framebuffers on the way, so the one to draw into is bound last. The
    // viewport is left to the caller.
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
    return true;
}

void SceneTarget::End(int screenWidth, int screenHeight) {
    GLuint source = drawn_.framebuffer;
    if (resolved_.framebuffer) {
        // A multisampled picture resolves at its own size; only then may it be scaled.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolved_.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal sizes texels map one to one; 960x540 onto 1920x1080 is stretched with linear
    // filtering instead.
    const bool same = width_ == screenWidth && height_ == screenHeight;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
