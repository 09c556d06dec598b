// Products: the tap, the two flights, the contact that starts the second and collecting them.
#include "ShopFixture.h"
#include "engine/kit/tween/Tween.h"

namespace game::test {
namespace {

class ProductTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        TakeCart();
        ArriveAtShelf(0);
    }
    engine::SceneObject& Product(int k) { return products[static_cast<size_t>(k)]->object(); }
    /// A moving body that touches product k, tagged as asked.
    engine::SceneObject& Toucher(const char* name, const char* tag, int k) {
        engine::SceneObject& o = Make(name);
        o.SetTag(tag);
        engine::RigidBody& rb = o.AddComponent<engine::RigidBody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        Box(o, {0.5f, 0.5f, 0.5f}, Product(k).transform().position(), true);  // pushes nothing aside
        return o;
    }
    bool Near(const engine::SceneObject& a, const engine::SceneObject& b) const {
        return glm::distance(a.transform().position(), b.transform().position()) < 1e-3f;
    }
};

TEST_F(ProductTest, ATappedProductMeetsTheCartAndFliesOnIntoItsSlot) {
    TapOnScreen(Product(0));
    EXPECT_TRUE(engine::tween::IsMoving(Product(0)));
    EXPECT_FALSE(Product(0).GetComponent<engine::Animation>()->enabled());
    for (int i = 0; i < 200 && cart->ProductCamera->activeSelf(); ++i) world.Frame(0.02f);
    // At the cart's body the second flight begins: the cart's view, no controls, no more contacts.
    EXPECT_TRUE(cart->cartCamera->activeSelf());
    EXPECT_FALSE(cart->ProductCamera->activeSelf());
    EXPECT_FALSE(registry->cartController_UI->activeSelf());
    EXPECT_FALSE(Product(0).GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(engine::Log::Contains("Cart"));
    EXPECT_EQ(cart->itemCollected, 0);

    Steps(ProductScript::kFlightSeconds + 0.1f);
    EXPECT_TRUE(Near(Product(0), *cart->endPostion[0]));
    EXPECT_EQ(Product(0).parent(), cartObject);  // rides in the cart from now on
    EXPECT_TRUE(registry->cartController_UI->activeSelf());
    EXPECT_EQ(cart->itemCollected, 1);
    EXPECT_EQ(cart->totalItemPrice, kPrices[0]);
    EXPECT_TRUE(play->checkList[0]->isOn());
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_TRUE(items[1]->activeSelf());
    EXPECT_EQ(guidance->targetDestination.get(), items[1]);

    // It went with its item object's place; the cart carries it along.
    cart->Race(true);
    Steps(0.5f);
    cart->Race(false);
    EXPECT_TRUE(Near(Product(0), *cart->endPostion[0]));
}

TEST_F(ProductTest, AnyBodyButAShelfZoneStartsTheSecondFlightEvenUntapped) {
    struct Case {
        const char* tag;
        bool flies;
    };
    for (const Case c : {Case{"cartpoint", false}, Case{"Untagged", true}, Case{"cashCounter", true}}) {
        SCOPED_TRACE(c.tag);
        engine::SceneObject& toucher = Toucher("Toucher", c.tag, 0);
        Steps(0.06f);
        EXPECT_EQ(engine::tween::IsMoving(Product(0)), c.flies);
        EXPECT_EQ(Product(0).GetComponent<engine::Collider>()->enabled(), !c.flies);
        world.Destroy(toucher);
        Steps(0.04f);
    }
    Steps(ProductScript::kFlightSeconds);
    EXPECT_TRUE(Near(Product(0), *cart->endPostion[0]));
    EXPECT_EQ(cart->itemCollected, 1);
}

TEST_F(ProductTest, ATapDuringTheFirstFlightKeepsItGoingToTheStartPointAndAfterTheContactTapsDoNothing) {
    TapOnScreen(Product(0));
    Steps(0.04f);
    TapOnScreen(Product(0));  // again, mid-flight
    EXPECT_TRUE(engine::tween::IsMoving(Product(0)));
    for (int i = 0; i < 200 && cart->ProductCamera->activeSelf(); ++i) world.Frame(0.02f);
    ASSERT_TRUE(cart->cartCamera->activeSelf());

    TapOnScreen(Product(0));         // a tap now would send it back to the start point
    Toucher("Late", "Untagged", 0);  // and a second contact would restart the second flight
    Steps(ProductScript::kFlightSeconds + 0.1f);
    EXPECT_TRUE(Near(Product(0), *cart->endPostion[0]));
    EXPECT_EQ(cart->itemCollected, 1);
    EXPECT_EQ(cart->totalItemPrice, kPrices[0]);
}

TEST_F(ProductTest, AfterTheFifthProductTheCashCounterOpens) {
    for (int k = 0; k < 5; ++k) Collect(k);
    EXPECT_EQ(cart->itemCollected, 5);
    EXPECT_EQ(cart->totalItemPrice, kTotal);
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(play->checkList[k]->isOn()) << k;
        EXPECT_FALSE(items[static_cast<size_t>(k)]->activeSelf()) << k;
        EXPECT_EQ(Product(k).parent(), cartObject) << k;
    }
    EXPECT_TRUE(registry->cashCounter->activeSelf());
    EXPECT_EQ(guidance->targetDestination.get(), registry->cashCounter.get());
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

}  // namespace
}  // namespace game::test
