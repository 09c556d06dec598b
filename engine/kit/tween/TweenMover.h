#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/kit/tween/Ease.h"

namespace engine::tween {

/// How a move runs. The completion handler is called by name (through the registry) on
/// `onCompleteTarget`, or on the moved object when that is null.
struct TweenOptions {
    Ease ease = Ease::OutExpo;
    float delay = 0.0f;  ///< seconds of scaled game time before the move starts
    std::string onComplete;
    SceneObject* onCompleteTarget = nullptr;
};

/// Runs the one move of its object, in scaled game time; added by MoveTo / MoveLocalX on first use.
/// A new move replaces the running one and starts from wherever the object is then.
class TweenMover : public Component {
    EC_COMPONENT(TweenMover)
public:
    enum class Kind { WorldPosition, LocalX };

    void Start(Kind kind, glm::vec3 target, float seconds, TweenOptions options);
    /// Ends the running move where it is, without the completion handler.
    void Cancel() { motion_.reset(); }
    bool moving() const { return motion_.has_value(); }

    void OnFrame() override;

private:
    struct Motion {
        Kind kind;
        glm::vec3 target;
        float duration;
        float delayLeft;
        Ease ease;
        std::string onComplete;
        ObjectRef callbackTarget;
        bool begun = false;
        glm::vec3 from{0.0f};
        float elapsed = 0.0f;
        uint64_t startFrame = 0;
    };
    void Place(const Motion& m, float eased);
    void Finish(Motion m);

    std::optional<Motion> motion_;
};

}  // namespace engine::tween
