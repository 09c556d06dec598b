/*
 * Checks how a profile receives its first values and how its integers change. The first-run step
 * fills the fixture's store once and leaves "initialvalue" at 1; after that a repeated call writes
 * nothing, even if a key has gone missing. Changes go through AddToProfileInt, which adds a signed
 * 64-bit delta to the stored number, stops at the limits of int, stores the result and returns it.
 */
#include <limits>
#include "GameFixture.h"

#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"

namespace game::test {
namespace {

class ProfileKeysTest : public GameFixture {};

TEST_F(ProfileKeysTest, AFreshProfileGetsTheFirstRunValuesAndNothingElse) {
    ApplyFirstRunDefaults(*store);
    EXPECT_EQ(store->GetInt(key::cash), 1000);
    EXPECT_EQ(store->GetInt(key::gold), 5);
    EXPECT_EQ(store->GetInt(key::unlocklevel), 1);
    // The fallback of 7 tells a stored 0 from an absent key, which a plain read would also give as
    // 0.
    EXPECT_EQ(store->GetInt(key::showProfilefirsttime, 7), 0);
    EXPECT_EQ(store->GetString(key::quality), "low");
    EXPECT_EQ(store->GetInt(key::music), 1);
    EXPECT_EQ(store->GetInt(key::sound), 1);
    EXPECT_EQ(store->GetInt(key::initialvalue), 1);
    for (std::string absent : {std::string(key::rateus), std::string(key::selectedcar), key::car(1),
                               key::car(13), key::color(1), key::color(4)}) {
        EXPECT_FALSE(store->HasKey(absent)) << absent;
    }
    EXPECT_EQ(key::car(13), "car13");
}

TEST_F(ProfileKeysTest, AnInitialisedProfileIsNeverWrittenAgain) {
    ApplyFirstRunDefaults(*store);
    // 0 differs from the first-run 1000, so a second write of the defaults would show.
    store->SetInt(key::cash, 0);
    ApplyFirstRunDefaults(*store);
    EXPECT_EQ(store->GetInt(key::cash), 0);

    store->DeleteKey(key::cash);  // "initialvalue" 1 without cash reads 0 and stays so
    ApplyFirstRunDefaults(*store);
    EXPECT_FALSE(store->HasKey(key::cash));
    EXPECT_EQ(store->GetInt(key::cash), 0);
}

TEST_F(ProfileKeysTest, ChangesOfAProfileIntegerStopAtTheLimitsInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int stored;
        long long delta;
        int expected;
    } cases[] = {
        {1000, 500, 1500},             // an ordinary credit
        {700, -300, 400},              // an ordinary payment
        {2147483000, 1000, kMax},      // a withdrawal past the top
        {2147483547, 500, kMax},       // a day's reward past the top
        {kMax, 1, kMax},               // the rate-us counter at the top
        {-2147483000, -1000, kMin},    // past the bottom
        {kMin, -1, kMin},              //
        {kMax, kMin, -1},              // exact at both ends
        {0, 10'000'000'000LL, kMax},   // a delta outside 32 bits
        {0, -10'000'000'000LL, kMin},  //
        {5, std::numeric_limits<long long>::min(), kMin},
    };
    // The returned and the stored value are both checked, since they must agree. 2147483000 +
    // 1000, for example, would be 2147484000, above the largest int, so both become 2147483647.
    for (const auto& c : cases) {
        store->SetInt(key::cash, c.stored);
        EXPECT_EQ(AddToProfileInt(*store, key::cash, c.delta), c.expected) << c.stored << " + " << c.delta;
        EXPECT_EQ(store->GetInt(key::cash), c.expected) << c.stored << " + " << c.delta;
    }
    // An absent key counts from 0.
    EXPECT_EQ(AddToProfileInt(*store, key::rateus, 1), 1);
}

}  // namespace
}  // namespace game::test
