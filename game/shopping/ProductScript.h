#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class CartController;

/// A product on its shelf: a tap sends it flying towards the cart; the first body it meets that is
/// not a shelf zone sends it on into its slot in the basket, where it is collected.
class ProductScript : public engine::Component {
    EC_COMPONENT(ProductScript)
public:
    /// Each flight takes this long, easing out.
    static constexpr float kFlightSeconds = 5.0f;

    void OnStart() override;
    void OnTouchReleased() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// The end of the second flight: the product becomes part of the cart.
    void ComplateAnimation();

    template <class B>
    static void Describe(B& b) {
        b.Handler("ComplateAnimation", &ProductScript::ComplateAnimation);
    }

private:
    engine::Ref<CartController> cartController;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Collider> collider;  ///< its trigger volume, and what a tap hits
};

}  // namespace game
