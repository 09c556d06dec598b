#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

/// Keeps its object behind and above a target, looking at it: the third-person camera of the walking
/// player. It eases towards the place behind the target, so turns sweep round smoothly, and never
/// stands inside a collider: a wall or a body between the target and that place draws it in. While the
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
            .Field("followRate", &FollowCamera::followRate)
            .Field("keepViewWhenFaced", &FollowCamera::keepViewWhenFaced)
            .Field("clearance", &FollowCamera::clearance);
    }

    ObjectRef target;
    float distance = 4.5f;    ///< behind the target, metres
    float height = 2.2f;      ///< above the target's origin
    float lookHeight = 1.4f;  ///< the point looked at, above the target's origin
    float followRate = 6.0f;  ///< 1/s; 0 snaps straight to the place
    /// The camera swings round behind the target only as it moves away from the camera; a target that
    /// stands, or walks across or towards the camera, leaves the view as it is and the camera backs away
    /// ahead of it, so walking back walks towards the camera. Off for a vehicle, which the camera always
    /// swings round behind.
    bool keepViewWhenFaced = true;
    /// How far the camera keeps from any collider, metres (its near plane must not cut into a wall).
    float clearance = 0.4f;

    /// Jumps to the place behind the target at once (after a teleport or on start).
    void Snap();

    void OnStart() override { Snap(); }
    void OnEnable() override { live_ = false; }
    void OnLateFrame() override;

private:
    /// The place at `distance` from the target along the horizontal direction `back`, `height` above it.
    glm::vec3 Wanted(const glm::vec3& back) const;
    /// Straight behind the target's heading.
    glm::vec3 Behind() const;
    glm::vec3 Focus() const;
    /// `place`, or nearer the focus where a collider stands between them.
    glm::vec3 Unblocked(const glm::vec3& place) const;
    /// Unblocked, cast again only when the place asked for or the target's focus has moved since the last
    /// cast, or anything in the physics world has (`layout`, as of now): a camera settled behind a standing
    /// target sweeps no sphere.
    glm::vec3 Placed(const glm::vec3& place, uint64_t layout);
    /// The physics world brought up to date with what came or moved since the step; its layout version.
    uint64_t SyncedLayout() const;
    /// The horizontal direction to stand in from the target, seen from where the camera stands now.
    glm::vec3 Back(float dt);
    void Look();

    /// Nearer than this (or half the distance) the target fills the view: a wall that draws the camera
    /// in this far lifts it.
    static constexpr float kSeeingDistance = 1.5f;

    glm::vec3 targetWas_{0.0f};  ///< the target's position at the last late frame
    bool cast_ = false;          ///< castPlace_/castFocus_/castResult_ hold the last cast
    glm::vec3 castPlace_{0.0f}, castFocus_{0.0f}, castResult_{0.0f};
    uint64_t castLayout_ = 0;               ///< the physics world's layout version at the last cast
    glm::vec3 bearing_{0.0f, 0.0f, -1.0f};  ///< the direction the camera last stood in from the target
    /// True when no camera of its object is switched off: what this follower places is being seen.
    bool Seen();

    /// Everything a late frame works from. A frame that left the camera as it was, from the same as the
    /// frame before it, leaves it so as long as this stays the same: it is not worked out again.
    struct Inputs {
        const SceneObject* target = nullptr;
        uint64_t targetVersion = 0, ownVersion = 0, layout = 0;
        float dt = 0.0f, distance = 0.0f, height = 0.0f, lookHeight = 0.0f, followRate = 0.0f;
        float clearance = 0.0f;
        bool keepViewWhenFaced = false;
        bool operator==(const Inputs&) const = default;
    };
    Inputs lastInputs_;
    bool still_ = false;  ///< the last frame left the camera as it was, from the same as the one before

    ComponentLookup<Camera> camera_;

    bool live_ = false;  ///< was seen at the last late frame
    /// What the last late frame placed and looked at, and the transform's version after it.
    bool settled_ = false;
    uint64_t settledVersion_ = 0;
    glm::vec3 settledPlace_{0.0f}, settledFocus_{0.0f}, settledBearing_{0.0f};
};

}  // namespace engine
