// Paying at the cash counter, the completion 4 s later, and the cash machine.
#include "ShopFixture.h"

namespace game::test {
namespace {

class CheckoutTest : public ShopFixture {
protected:
    /// The five products in the cart, then into the counter's zone with `cash` saved (Race held).
    void ShopAndCheckOut(int cash) {
        TakeCart();
        for (int k = 0; k < 5; ++k) Collect(k);
        store->SetInt(key::cash, cash);
        cart->Race(true);
        Steps(0.1f);
        ArriveAtCounter();
    }
    glm::vec3 At() const { return cartObject->transform().position(); }
};

struct CashCase {
    int cash;
    bool priceList;
};

class CheckoutCashTest : public CheckoutTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CheckoutCashTest, TheCashHasToBeMoreThanTheTotal) {
    const CashCase c = GetParam();
    ShopAndCheckOut(c.cash);
    EXPECT_EQ(play->checkListCounter_Dialog_UI->activeSelf(), c.priceList);
    EXPECT_EQ(play->cashWarningDailog_UI->activeSelf(), !c.priceList);
    EXPECT_EQ(registry->cartController_UI->activeSelf(), !c.priceList);
    EXPECT_EQ(store->GetInt(key::cash), c.cash);  // nothing is paid yet
}

INSTANTIATE_TEST_SUITE_P(Cash, CheckoutCashTest,
                         ::testing::Values(CashCase{99, false}, CashCase{100, false}, CashCase{101, true}));

TEST_F(CheckoutTest, ThePriceListShowsTheDaysFiveLinesInOrderWithTheTotalAndBuyingPaysIt) {
    ShopAndCheckOut(kTotal + 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cart->CheckListName[i]->text, "Thing" + std::to_string(i + 1)) << i;
        EXPECT_EQ(cart->CheckListPrice[i]->text, std::to_string(kPrices[i])) << i;
    }
    EXPECT_EQ(cart->totalItemPrice_text->text, "100");
    // Race was held on the way in: the cart stands still at the counter.
    const glm::vec3 before = At();
    Steps(0.5f);
    EXPECT_NEAR(glm::distance(At(), before), 0.0f, 0.01f);

    play->BuyItemButton_OnClick();
    EXPECT_EQ(store->GetInt(key::cash), 1);
    EXPECT_EQ(play->TotalMissionReward_Text->text, "1");
    EXPECT_FALSE(play->checkListCounter_Dialog_UI->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Calling Level Complete"));
    Steps(3.9f);
    EXPECT_FALSE(result->gameOver_Dialog->activeSelf());
    Steps(0.2f);
    EXPECT_TRUE(result->gameOver_Dialog->activeSelf());
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_EQ(store->GetInt(key::cash), 1 + 500);
}

TEST_F(CheckoutTest, ARefusedCheckoutLeavesTheCartDrivableAndEveryNewEntryTriesAgain) {
    ShopAndCheckOut(kTotal);
    ASSERT_TRUE(play->cashWarningDailog_UI->activeSelf());
    play->CashWarningDailog_OkButton();
    EXPECT_FALSE(play->cashWarningDailog_UI->activeSelf());
    const glm::vec3 before = At();
    Steps(0.5f);  // the held Race still pushes: the cart kept its controls and its flags
    cart->Race(false);
    EXPECT_GT(glm::distance(At(), before), 0.9f);

    store->SetInt(key::cash, kTotal + 50);
    registry->cashCounter->transform().SetPosition({0.0f, 1.0f, 40.0f});  // out of the zone
    Steps(0.04f);
    ArriveAtCounter();
    EXPECT_TRUE(play->checkListCounter_Dialog_UI->activeSelf());
}

TEST_F(CheckoutTest, APauseStretchesTheFourSeconds) {
    ShopAndCheckOut(kTotal + 1);
    play->BuyItemButton_OnClick();
    Steps(2.0f);
    play->PauseButton_OnClick();
    Steps(10.0f);  // paused: no time passes for the completion
    EXPECT_FALSE(result->gameOver_Dialog->activeSelf());
    play->ResumeButton_OnClick();
    Steps(1.9f);
    EXPECT_FALSE(result->gameOver_Dialog->activeSelf());
    Steps(0.2f);
    EXPECT_TRUE(result->gameOver_Dialog->activeSelf());
}

TEST_F(CheckoutTest, LeavingThroughThePauseMenuEndsTheWaitingCompletion) {
    ShopAndCheckOut(kTotal + 1);
    play->BuyItemButton_OnClick();
    Steps(1.0f);
    play->PauseButton_OnClick();
    play->RestartButton_OnClick();
    Steps(5.0f);  // still under the loading overlay
    EXPECT_FALSE(result->gameOver_Dialog->activeSelf());
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_EQ(GameConstants::levelNo, 1);
    EXPECT_EQ(store->GetInt(key::cash), 1);
    EXPECT_EQ(store->GetInt(key::unlocklevel), 1);
}

class CashMachineTest : public ShopFixture {
protected:
    void WalkInto(engine::SceneObject& zone) {
        registry->player[0]->transform().SetPosition(zone.transform().position());
        Steps(0.06f);
    }
    void WalkOut() {
        registry->player[0]->transform().SetPosition({20.0f, 0.9f, 20.0f});
        Steps(0.06f);
    }
    /// A finger on the stick, dragged to the right.
    void HoldStickRight() {
        engine::Input& input = *world.Get<engine::Input>();
        input.QueuePointer(engine::PointerEvent::Type::Down, 3, {640, 360});
        input.QueuePointer(engine::PointerEvent::Type::Move, 3, {720, 360});
        world.Frame(0.02f);
    }
};

TEST_F(CashMachineTest, ItsDialogOpensOnceInNineSecondsWhateverThePlayerDoes) {
    WalkInto(*atm);
    EXPECT_TRUE(play->atmDialog_UI->activeSelf());
    EXPECT_FALSE(registry->player_UI->activeSelf());
    play->CashATMButton_OnClick(100);
    WalkOut();
    WalkInto(*atm);  // 3 steps after opening: still quiet, although the player withdrew
    EXPECT_FALSE(play->atmDialog_UI->activeSelf());
    WalkOut();
    Steps(9.0f);
    WalkInto(*atm);  // more than 9 s after the opening
    EXPECT_TRUE(play->atmDialog_UI->activeSelf());
}

TEST_F(CashMachineTest, AWithdrawalAddsToTheCashAndLeavesTheStickAtRest) {
    HoldStickRight();
    ASSERT_GT(joystick->Horizontal(), 0.5f);
    WalkInto(*atm);
    play->CashATMButton_OnClick(500);
    EXPECT_EQ(store->GetInt(key::cash), 1500);
    EXPECT_EQ(play->TotalMissionReward_Text->text, "1500");
    EXPECT_FALSE(play->atmDialog_UI->activeSelf());
    EXPECT_TRUE(registry->player_UI->activeSelf());
    // The finger that held the stick is still down, and moves: the stick stays at rest.
    world.Get<engine::Input>()->QueuePointer(engine::PointerEvent::Type::Move, 3, {740, 360});
    world.Frame(0.02f);
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_EQ(joystick->Vertical(), 0.0f);
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(CashMachineTest, AWithdrawalAtTheTopOfTheCashStaysAtTheTop) {
    store->SetInt(key::cash, 2147483000);
    WalkInto(*atm);
    play->CashATMButton_OnClick(1000);
    EXPECT_EQ(store->GetInt(key::cash), 2147483647);
    EXPECT_EQ(play->TotalMissionReward_Text->text, "2147483647");
}

TEST_F(CashMachineTest, NoCashMachineWhilePushingTheCart) {
    TakeCart();
    WalkInto(*atm);  // the walker is switched off: it meets nothing
    EXPECT_FALSE(play->atmDialog_UI->activeSelf());
}

}  // namespace
}  // namespace game::test
