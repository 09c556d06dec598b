/*
 * Keeps a depth texture and its framebuffer for drawing shadows and sampling them afterwards.
 * Begin starts from a cleared map, BeginFrom from texels of another map; both go through Bind,
 * which allocates when the size changes. After success the map is bound with the viewport covering
 * it, so the caller must set its own again for the next pass.
 */
#include "engine/render/gl/ShadowMap.h"

#include "engine/core/Log.h"

namespace engine::gl {

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    texture_.Reset();
    size_ = 0;
}

bool ShadowMap::Bind(int size) {
    if (failed_ || size <= 0) return false;
    if (size != size_) {
        Release();
        texture_ = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, texture_.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of a comparison instead of a depth: 1 where the reference is
        // at most the stored value. Linear filtering then blends neighbouring results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.id(), 0);
        // There is no colour attachment, so drawing and reading colour are both switched off for
        // this framebuffer.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: no framebuffer for the shadow map; drawing without shadows");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            failed_ = true;
            return false;
        }
        // Set only once the framebuffer is complete, so a non-zero size means a usable map.
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    return true;
}

bool ShadowMap::Begin(int size) {
    if (!Bind(size)) return false;
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

bool ShadowMap::BeginFrom(const ShadowMap& from) {
    return BeginFrom(from, {0, 0, from.size_, from.size_});
}

// The rectangle holds two corners, not a corner and a size. On a 1024 map {-8, 10, 40, 30} is
// clamped to {0, 10, 40, 30}, copying 40 by 20 texels; those outside keep what they held.
bool ShadowMap::BeginFrom(const ShadowMap& from, const glm::ivec4& rect) {
    if (from.size_ <= 0 || !Bind(from.size_)) return false;
    const glm::ivec4 r = glm::clamp(rect, glm::ivec4(0), glm::ivec4(size_));
    // Nothing to copy still counts as success, with this map bound and ready.
    if (r.z <= r.x || r.w <= r.y) return true;
    // Same size and format: the driver copies the texels as they are.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer_);
    glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Binds this map for reading as well, so the source does not stay the read framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

}  // namespace engine::gl
