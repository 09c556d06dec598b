#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

/// The splash: waits for its intro, shows the turning logo and the icon, recolours the icon and loads
/// the menu scene.
class SplashScript : public engine::Component {
    EC_COMPONENT(SplashScript)
public:
    engine::Ref<engine::Animator> _Animator;
    engine::ObjectRef logo;
    engine::ObjectRef pizzaIcon;
    float speed = 2.0f;  ///< degrees of turn per frame, whatever the frame's length
    bool startRotating = false;

    void OnStart() override;
    void OnFrame() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("_Animator", &SplashScript::_Animator)
            .Field("logo", &SplashScript::logo)
            .Field("pizzaIcon", &SplashScript::pizzaIcon)
            .Field("speed", &SplashScript::speed)
            .Field("startRotating", &SplashScript::startRotating);
    }

private:
    engine::Sequence Intro();
};

}  // namespace game
