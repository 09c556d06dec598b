#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// Keeps its object behind and above a target, looking at it: the third-person camera of the walking
/// player. It eases towards the place behind the target, so turns sweep round smoothly. While the
/// camera on its object is off it waits, and when that camera is switched on again (or the follower
/// itself is) it starts at its place behind the target: the target may have been put far away
/// meanwhile, and a sweep across the city would show it.
class FollowCamera : public Component {
    EC_COMPONENT(FollowCamera)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("target", &FollowCamera::target)
            .Field("distance", &FollowCamera::distance)
            .Field("height", &FollowCamera::height)
            .Field("lookHeight", &FollowCamera::lookHeight)
            .Field("followRate", &FollowCamera::followRate);
    }

    ObjectRef target;
    float distance = 4.5f;    ///< behind the target, metres
    float height = 2.2f;      ///< above the target's origin
    float lookHeight = 1.4f;  ///< the point looked at, above the target's origin
    float followRate = 6.0f;  ///< 1/s; 0 snaps straight to the place

    /// Jumps to the place behind the target at once (after a teleport or on start).
    void Snap();

    void OnStart() override { Snap(); }
    void OnEnable() override { live_ = false; }
    void OnLateFrame() override;

private:
    glm::vec3 Wanted() const;
    /// True when no camera of its object is switched off: what this follower places is being seen.
    bool Seen() const;

    bool live_ = false;  ///< was seen at the last late frame
};

}  // namespace engine
