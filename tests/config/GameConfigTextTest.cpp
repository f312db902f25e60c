/*
 * Checks the conversions between configuration values and their text. Formatting a float and
 * parsing it again must give the same value bit for bit, while the parsers return an empty
 * optional for text outside the accepted forms. The tests share no state: tables list exact texts,
 * and a seeded random run covers floats the tables do not name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/core/BitCast.h"
#include "persistence/GameConfigText.h"

namespace {

using namespace GameConfigText;

TEST(GameConfigTextTest, FloatsAreWrittenAsTheShortestTextWithAnExponentOnlyWhereNeeded) {
    // The plain form holds down to 0.0001 and the exponent form takes over at 1E-05 and at 1E+09.
    // 123456792 is written as 123456790 because those digits already identify the float.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5"},
        {-0.25f, "-0.25"},
        {1e-05f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100.0f, "100"},
        {-2.0f, "-2"},
        {123456792.0f, "123456790"},
        {1e9f, "1E+09"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.17549435e-38f, "1.1754944E-38"},
        {1.0e-45f, "1E-45"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
    }
}

TEST(GameConfigTextTest, EveryWrittenFloatReadsBackToTheSameBits) {
    // The fixed seed repeats the same 20000 bit patterns on every run. Taking raw bits as floats
    // reaches subnormals, infinities and NaNs as well as ordinary numbers.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        float value = engine::BitCast<float>(static_cast<std::uint32_t>(random()));
        std::string text = FormatFloat(value);
        auto back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The text NaN carries no payload bits, so a NaN only has to come back as some NaN.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(*back)) << text;
        } else {
            // Comparing bits catches a lost sign on zero, since -0 equals 0 as a float.
            EXPECT_EQ(engine::BitCast<std::uint32_t>(*back), engine::BitCast<std::uint32_t>(value)) << text;
        }
    }
}

TEST(GameConfigTextTest, FloatsAreReadInEveryDecimalFormAndNothingElse) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {" 1.5\n", 1.5f},
        {"+2", 2.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e-5", 1e-5f},
        {"1E+09", 1e9f},
        {"-0", -0.0f},
        {"INF", std::numeric_limits<float>::infinity()},
        {"-INF", -std::numeric_limits<float>::infinity()},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"1.5f", std::nullopt},
        {"1e60", std::nullopt},
    };
    for (const auto& c : cases) {
        auto value = ParseFloat(c.text);
        // Stopping here on a mismatch keeps the code below from dereferencing an empty expected
        // value.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(engine::BitCast<std::uint32_t>(*value), engine::BitCast<std::uint32_t>(*c.value))
                << c.text;
        }
    }
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
}

TEST(GameConfigTextTest, IntegersAndBooleansAcceptOnlyTheirPlainForms) {
    EXPECT_EQ(ParseInt("12"), 12);
    EXPECT_EQ(ParseInt(" -3 "), -3);
    EXPECT_EQ(ParseInt("+4"), 4);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    // 2147483648 is one above the largest int and must be refused, not wrapped.
    for (const char* bad : {"", "-", "3.0", "Sawmill", "2147483648", "1 2", "0x3"}) {
        EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
    }
    EXPECT_EQ(FormatInt(-3), "-3");

    EXPECT_EQ(ParseBool("true"), true);
    EXPECT_EQ(ParseBool(" 1 "), true);
    // An empty optional does not equal false, so this also demands that the text was accepted.
    EXPECT_EQ(ParseBool("false"), false);
    EXPECT_EQ(ParseBool("0"), false);
    for (const char* bad : {"True", "yes", "2", ""}) {
        EXPECT_FALSE(ParseBool(bad).has_value()) << bad;
    }
    EXPECT_EQ(FormatBool(true), "true");
    EXPECT_EQ(FormatBool(false), "false");
}

} // namespace
