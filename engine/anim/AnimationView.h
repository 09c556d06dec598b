#pragma once

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"

namespace engine {

/// What the picture was last seen from, so an animator can leave a figure nobody sees unposed. Whoever
/// knows the camera fills it in once a frame; while it is not known (no camera, nothing drawn) every
/// animator poses.
class AnimationView : public Subsystem {
public:
    /// The view's six planes (normalised, facing inward) and the eye.
    void See(const glm::vec4 (&planes)[6], const glm::vec3& eye);
    void Forget() { known_ = false; }
    bool known() const { return known_; }

    /// False only when the view is known and a sphere at `centre` of `radius` lies wholly outside it or
    /// farther than `range` from the eye: what it says is unseen is really not on the screen.
    bool MaySee(const glm::vec3& centre, float radius) const;

    /// Every how many frames a figure at `centre` of `radius` is worth posing: 0 when MaySee says it is
    /// unseen, 1 near the eye (or with no view known), 2 beyond `halfRate`, 4 beyond `quarterRate`,
    /// where it is a few dozen pixels tall and a limb moves a pixel or two between frames.
    int PoseInterval(const glm::vec3& centre, float radius) const;
    /// A phase for the next figure posed at a reduced rate, so the figures share out the frames.
    unsigned NextPhase() { return nextPhase_++; }

    /// Beyond this a figure is a few pixels tall; its pose is not worth sampling.
    float range = 80.0f;
    float halfRate = 12.0f;
    float quarterRate = 30.0f;

private:
    bool known_ = false;
    glm::vec4 planes_[6];
    glm::vec3 eye_{0.0f};
    unsigned nextPhase_ = 0;
};

}  // namespace engine
