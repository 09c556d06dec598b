#include "engine/kit/character/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

glm::vec3 FollowCamera::Behind() const {
    glm::vec3 back = -target->transform().forward();
    back.y = 0.0f;
    // A target looking straight up or down has no heading; keep behind it along world -z then.
    return glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
}

glm::vec3 FollowCamera::Wanted(const glm::vec3& back) const {
    return target->transform().position() + back * distance + glm::vec3(0.0f, height, 0.0f);
}

glm::vec3 FollowCamera::Focus() const {
    return target->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f);
}

glm::vec3 FollowCamera::Unblocked(const glm::vec3& place) const {
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    const glm::vec3 focus = Focus();
    const glm::vec3 toPlace = place - focus;
    const float length = glm::length(toPlace);
    if (!physics || length < 1e-3f || clearance <= 0.0f) return place;
    // A sphere the size of the near plane, swept out from the target, stops where the view would cut
    // into a wall or a body. The target's own colliders do not count.
    auto reach = [&](const glm::vec3& dir) {
        const std::optional<RaycastHit> hit =
            physics->SphereCast(focus, clearance, dir, length, target.get());
        return hit ? hit->distance : length;
    };
    const glm::vec3 dir = toPlace / length;
    const float room = reach(dir);
    if (room >= length) return place;
    // Backed against a wall, a camera drawn in that close would look at the target from inside it: it
    // rises over the target instead, the less room the higher, up to straight above it.
    // Half the follow distance keeps a camera pushed back by a wall out of a long target like a car.
    const float enough = std::min(length, std::max(kSeeingDistance, 0.5f * distance));
    glm::vec3 best = focus + dir * room;
    if (room < enough) {
        const glm::vec3 up{0.0f, 1.0f, 0.0f};
        for (const glm::vec3& rise :
             {glm::normalize(dir * room + up * std::sqrt(enough * enough - room * room)), up}) {
            const float got = reach(rise);
            if (got > glm::length(best - focus)) best = focus + rise * got;
            if (got >= enough) break;
        }
    }
    return best;
}

uint64_t FollowCamera::SyncedLayout() const {
    PhysicsWorld* physics = world().Get<PhysicsWorld>();
    if (!physics) return 0;
    physics->Sync();  // what came or moved since the step counts now
    return physics->layoutVersion();
}

glm::vec3 FollowCamera::Placed(const glm::vec3& place, uint64_t layout) {
    const glm::vec3 focus = Focus();
    if (cast_ && place == castPlace_ && focus == castFocus_ && layout == castLayout_) return castResult_;
    castPlace_ = place;
    castFocus_ = focus;
    castLayout_ = layout;
    castResult_ = Unblocked(place);
    cast_ = true;
    return castResult_;
}

void FollowCamera::Snap() {
    if (!target) return;
    targetWas_ = target->transform().position();
    bearing_ = Behind();
    cast_ = false;  // a snap is a fresh look: whatever stood in the way before, look again
    settled_ = false;
    still_ = false;
    transform().SetPosition(Placed(Wanted(bearing_), SyncedLayout()));
    Look();
}

glm::vec3 FollowCamera::Back(float dt) {
    const glm::vec3 behind = Behind();
    const glm::vec3 now = target->transform().position();
    glm::vec3 moved = now - targetWas_;
    targetWas_ = now;
    if (!keepViewWhenFaced) return behind;
    glm::vec3 bearing = transform().position() - now;
    bearing.y = 0.0f;
    moved.y = 0.0f;
    // Right over the target (drawn in by a wall) the bearing is the one it had.
    if (glm::length(bearing) < 0.1f) return bearing_;
    bearing = glm::normalize(bearing);
    // Only moving away swings the view round, behind where the target goes. Facing is no guide: a
    // player told to walk back walks back at once and turns round on the way, and a view swinging with
    // that turn would turn "back" round with it, and the player in circles.
    const float speed = dt > 0.0f ? glm::length(moved) / dt : 0.0f;
    if (speed < 0.2f) return bearing;
    const glm::vec3 heading = moved / glm::length(moved);
    const float away = std::clamp(glm::dot(heading, -bearing), 0.0f, 1.0f);
    const glm::vec3 mixed = glm::mix(bearing, -heading, away);
    return glm::length(mixed) > 1e-4f ? glm::normalize(mixed) : bearing;
}

bool FollowCamera::Seen() {
    const Camera* camera = camera_.Find(object());
    return !camera || camera->enabled();
}

void FollowCamera::OnLateFrame() {
    if (!target) return;
    const bool seen = Seen();
    const bool switchedOn = seen && !live_;
    live_ = seen;
    if (!seen) {
        still_ = false;
        return;
    }
    if (switchedOn) {
        // Late, so a target placed in the same frame (the player put out of the car) is where it stands.
        Snap();
        return;
    }
    const float dt = world().time().deltaTime;
    Transform& t = transform();
    const Inputs inputs{target.get(),
                        target->transform().version(),
                        t.version(),
                        SyncedLayout(),
                        dt,
                        distance,
                        height,
                        lookHeight,
                        followRate,
                        clearance,
                        keepViewWhenFaced};
    const bool same = inputs == lastInputs_;
    lastInputs_ = inputs;
    if (same && still_) return;
    still_ = false;
    const glm::vec3 back = Back(dt);
    bearing_ = back;
    const float k = followRate > 0.0f ? 1.0f - std::exp(-followRate * dt) : 1.0f;
    const glm::vec3 place = Placed(glm::mix(t.position(), Wanted(back), k), inputs.layout);
    // Settled behind a standing target, and nothing else has moved it: it stays as it is, unmarked.
    const glm::vec3 focus = Focus();
    if (settled_ && t.version() == settledVersion_ && place == settledPlace_ && focus == settledFocus_ &&
        bearing_ == settledBearing_) {
        still_ = same;
        return;
    }
    t.SetPosition(place);
    Look();
    settled_ = true;
    settledVersion_ = t.version();
    settledPlace_ = place;
    settledFocus_ = focus;
    settledBearing_ = bearing_;
}

void FollowCamera::Look() {
    const glm::vec3 view = Focus() - transform().position();
    // Looking straight down over the target, the top of the picture stays where the view went before.
    const bool steep = glm::length(view) > 1e-4f && glm::normalize(view).y < -0.98f;
    transform().LookAt(Focus(), steep ? -bearing_ : glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace engine
