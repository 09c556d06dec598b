#include "engine/kit/tween/TweenMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine::tween {

void TweenMover::Start(Kind kind, glm::vec3 target, float seconds, TweenOptions options) {
    Motion m{kind,
             target,
             std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f,
             std::isfinite(options.delay) ? std::max(0.0f, options.delay) : 0.0f,
             options.ease,
             std::move(options.onComplete),
             ObjectRef(options.onCompleteTarget ? options.onCompleteTarget : &object())};
    // The frame that starts a move does not advance it: the first step is the next frame's whole length.
    m.startFrame = world().frame();
    motion_ = std::move(m);
}

void TweenMover::Place(const Motion& m, float eased) {
    Transform& t = transform();
    if (m.kind == Kind::WorldPosition) {
        t.SetPosition(m.from + (m.target - m.from) * eased);
    } else {
        glm::vec3 p = t.localPosition();
        p.x = m.from.x + (m.target.x - m.from.x) * eased;
        t.SetLocalPosition(p);
    }
}

void TweenMover::OnFrame() {
    if (!motion_ || motion_->startFrame == world().frame()) return;
    Motion& m = *motion_;
    float dt = world().time().deltaTime;
    if (m.delayLeft > 0.0f) {
        m.delayLeft -= dt;
        if (m.delayLeft > 0.0f) return;
        dt = -m.delayLeft;
        m.delayLeft = 0.0f;
    }
    if (!m.begun) {
        m.begun = true;
        m.from = m.kind == Kind::WorldPosition ? transform().position() : transform().localPosition();
    }
    m.elapsed += dt;
    if (m.duration > 0.0f && m.elapsed < m.duration) {
        Place(m, Evaluate(m.ease, m.elapsed / m.duration));
        return;
    }
    // The exact target, not the curve's last value (exponential ease-out ends just short of 1).
    Place(m, 1.0f);
    Motion done = std::move(m);
    motion_.reset();
    Finish(std::move(done));
}

void TweenMover::Finish(Motion m) {
    if (m.onComplete.empty()) return;
    SceneObject* target = m.callbackTarget.get();
    if (!target) {
        Log::Warning("Tween on '" + object().Path() + "': the object for '" + m.onComplete + "' is gone");
        return;
    }
    // The handler may start the next move on this object; motion_ is already clear for it.
    if (!world().registry().Invoke(*target, m.onComplete)) {
        Log::Warning("Tween on '" + object().Path() + "': no handler '" + m.onComplete + "' on '" +
                     target->Path() + "'");
    }
}

}  // namespace engine::tween
