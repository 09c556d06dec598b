/*
 * Runs the splash as one coroutine, with a per-frame turn beside it. The coroutine raises
 * startRotating once the logo is shown, and OnFrame turns the logo from then until the scene goes.
 */
#include "game/frontend/SplashScript.h"

#include <bit>

#include "engine/core/ConfigFault.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/foundation/Scenes.h"

namespace game {
namespace {

constexpr float kIconWait = 1.0f;
// The icon's colour before the menu loads: orange, its green exactly these single-precision bits.
constexpr glm::vec4 kIconColour{1.0f, std::bit_cast<float>(0x3F3D8398u), 0.0f, 1.0f};

}  // namespace

void SplashScript::OnStart() {
    StartSequence(Intro());
}

engine::Sequence SplashScript::Intro() {
    // The length is read once, from the state playing at start, so a later change of state doesn't
    // alter the wait.
    co_await engine::Wait{_Animator->CurrentStateLength()};
    logo->SetActive(true);
    pizzaIcon->SetActive(true);
    startRotating = true;
    co_await engine::Wait{kIconWait};
    engine::Image* icon = pizzaIcon->GetComponent<engine::Image>();
    if (!icon) engine::ThrowMissingFault("pizzaIcon/Image");
    icon->color = kIconColour;
    world().scenes().LoadScene(scene::kMainMenu);
}

void SplashScript::OnFrame() {
    // The step ignores frame time: at the default 2 degrees, 60 frames a second turn the logo 120
    // degrees a second and 30 frames only 60.
    if (startRotating) logo->transform().Rotate({0.0f, 0.0f, -speed}, engine::Space::Self);
}

}  // namespace game
