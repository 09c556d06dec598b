#include "GameFixture.h"
#include "game/foundation/ProfileKeys.h"

namespace game::test {
namespace {

class ProfileKeysTest : public GameFixture {};

TEST_F(ProfileKeysTest, AFreshProfileGetsTheFirstRunValuesAndNothingElse) {
    ApplyFirstRunDefaults(*store);
    EXPECT_EQ(store->GetInt(key::cash), 1000);
    EXPECT_EQ(store->GetInt(key::gold), 5);
    EXPECT_EQ(store->GetInt(key::unlocklevel), 1);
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
    store->SetInt(key::cash, 0);
    ApplyFirstRunDefaults(*store);
    EXPECT_EQ(store->GetInt(key::cash), 0);

    store->DeleteKey(key::cash);  // "initialvalue" 1 without cash reads 0 and stays so
    ApplyFirstRunDefaults(*store);
    EXPECT_FALSE(store->HasKey(key::cash));
    EXPECT_EQ(store->GetInt(key::cash), 0);
}

}  // namespace
}  // namespace game::test
