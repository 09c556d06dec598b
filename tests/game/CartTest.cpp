// The cart: driving on its four buttons, taking it, and stopping at a shelf.
#include <cmath>

#include "ShopFixture.h"
#include "engine/core/Transform.h"
#include "engine/kit/tween/Tween.h"

namespace game::test {
namespace {

class CartTest : public ShopFixture {
protected:
    glm::vec3 At() const { return cartObject->transform().position(); }
    /// Heading of the cart's forward axis, degrees clockwise from +z seen from above.
    float Yaw() const {
        const glm::vec3 f = cartObject->transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

TEST_F(CartTest, RaceAndBackPushAlongTheNegativeAndThePositiveForwardAxisAndStopAtOnce) {
    // Facing +z: one second of Race goes 2 units towards -z, one of Back brings it back.
    cart->Race(true);
    Steps(1.0f);
    cart->Race(false);
    EXPECT_NEAR(At().z, -2.0f, 0.05f);
    EXPECT_NEAR(At().x, 0.0f, 0.01f);
    Steps(0.5f);  // no coasting: released, it stands
    EXPECT_NEAR(At().z, -2.0f, 0.05f);

    cart->Back(true);
    Steps(1.0f);
    cart->Back(false);
    EXPECT_NEAR(At().z, 0.0f, 0.05f);
}

TEST_F(CartTest, LeftTurnsAnticlockwiseOnTheSpotAndLeftWithRightCancel) {
    cart->Left(true);
    Steps(1.0f);
    cart->Left(false);
    EXPECT_NEAR(Yaw(), -30.0f, 0.5f);  // 30 degrees anticlockwise, seen from above
    EXPECT_NEAR(At().x, 0.0f, 0.01f);
    EXPECT_NEAR(At().z, 0.0f, 0.01f);

    cart->Left(true);
    cart->Right(true);
    Steps(1.0f);
    EXPECT_NEAR(Yaw(), -30.0f, 0.01f);
    cart->Left(false);
    cart->Right(false);

    // Turned, Race pushes along the turned cart's negative forward axis.
    cart->Race(true);
    Steps(1.0f);
    cart->Race(false);
    EXPECT_NEAR(At().x, 2.0f * std::sin(glm::radians(30.0f)), 0.05f);
    EXPECT_NEAR(At().z, -2.0f * std::cos(glm::radians(30.0f)), 0.05f);
}

TEST_F(CartTest, WalkingIntoTheCartHandsControlToItAndShowsTheFirstProduct) {
    engine::SceneObject& player = *registry->player[0];
    TakeCart();
    EXPECT_TRUE(engine::Log::Contains("Cart"));  // every collision of the walker names the other object
    EXPECT_FALSE(player.activeSelf());
    EXPECT_TRUE(registry->cartController_UI->activeSelf());
    EXPECT_FALSE(registry->player_UI->activeSelf());
    EXPECT_TRUE(cart->cartCamera->activeSelf());
    EXPECT_FALSE(registry->player_Camers->GetComponent<engine::Camera>()->enabled());
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_TRUE(play->checkList_Dialog_UI->activeSelf());
    EXPECT_EQ(guidance->targetDestination.get(), items[0]);
    EXPECT_EQ(guidance->playerCamera.get(), cart->cartCamera.get());
}

TEST_F(CartTest, OnlyTheCartTakesOverFromTheWalker) {
    engine::SceneObject& crate = Make("Crate");
    crate.AddComponent<engine::RigidBody>();
    Box(crate, {1.0f, 1.0f, 1.0f}, {20.0f, 0.5f, 20.6f});  // touching the walker
    Steps(0.3f);
    EXPECT_TRUE(engine::Log::Contains("Crate"));
    EXPECT_TRUE(registry->player[0]->activeSelf());
    EXPECT_FALSE(registry->cartController_UI->activeSelf());
}

TEST_F(CartTest, EnteringTheShelfZoneWithRaceHeldStopsTheCartAtTheCloseUp) {
    TakeCart();
    cart->Race(true);
    Steps(0.2f);
    ArriveAtShelf(0);
    const glm::vec3 stopped = At();
    Steps(1.0f);
    EXPECT_NEAR(glm::distance(At(), stopped), 0.0f, 0.01f);  // Race still "held", the cart stands
    EXPECT_FALSE(cart->cartCamera->activeSelf());
    EXPECT_TRUE(cart->ProductCamera->activeSelf());
    EXPECT_FALSE(registry->cartController_UI->activeSelf());
    EXPECT_FALSE(items[0]->ChildAt(1).activeSelf());  // the zone, hidden on arrival
    const glm::vec3 aim = items[0]->ChildAt(0).transform().position();
    const engine::Transform& close = cart->ProductCamera->transform();
    EXPECT_GT(glm::dot(close.forward(), glm::normalize(aim - close.position())), 0.9999f);
}

}  // namespace
}  // namespace game::test
