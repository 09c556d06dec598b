/*
 * Shows how Result carries either a value or an error text. Functions return a plain value or
 * Fail(...), and the caller tests the result before reading the value or error().
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

Result<int> Parse(const std::string& text) {
    if (text.empty()) return Fail("empty text");
    // Text that is not a number would make std::stoi throw, so this helper is for numbers and
    // empty text.
    return std::stoi(text);
}

TEST(Result, CarriesAValueOrAnErrorLine) {
    Result<int> good = Parse("42");
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 42);

    Result<int> bad = Parse("");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "empty text");
}

TEST(Result, HoldsMoveOnlyValuesAndVoid) {
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    // The result is moved from, because a unique_ptr cannot be copied out of it.
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);

    Result<> done;
    EXPECT_TRUE(done.ok());
    Result<> failed = Fail("disk full");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "disk full");
}

TEST(Result, AStringValueIsNotTakenForAnError) {
    // A plain string is a value here, as an error has to be made with Fail.
    Result<std::string> text = std::string("hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "hello");
}

}  // namespace
}  // namespace engine
