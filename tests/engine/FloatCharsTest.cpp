/*
 * Tests the portable conversions between float and text. Two helpers turn a value into its
 * shortest or its scientific text, and fixed tables give the expected results for writing and for
 * reading. Random bit patterns then check that written text reads back to the same bits. Where the
 * standard library can convert floats itself, its results are compared with the portable ones for
 * many values and for the same table of reading cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BitCast.h"
#include "engine/core/FloatChars.h"

namespace {

using engine::portable::FloatFromChars;
using engine::portable::FloatToChars;
using engine::portable::FloatToCharsScientific;

std::string Shortest(float value) {
    char buffer[64];
    auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
    // The writer returns the end of the text and the string is built from that range, so no
    // terminating zero is needed.
    return std::string(buffer, result.ptr);
}

std::string Scientific(float value) {
    char buffer[64];
    auto result = FloatToCharsScientific(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TEST(FloatCharsTest, WritesTheShortestTextInTheShorterForm) {
    struct Case {
        float value;
        const char* shortest;
        const char* scientific;
    };
    // The shortest text is the shorter of the fixed and scientific forms: 1e10 takes 11 characters
    // in fixed form and 5 as "1e+10", while 12.5 takes 4 against the 8 of "1.25e+01".
    const Case cases[] = {
        {0.0f, "0", "0e+00"},
        {-0.0f, "-0", "-0e+00"},
        {12.5f, "12.5", "1.25e+01"},
        {190.0f, "190", "1.9e+02"},
        {0.02f, "0.02", "2e-02"},
        {0.1f, "0.1", "1e-01"},
        {0.0001f, "1e-04", "1e-04"}, // shorter than 0.0001
        {0.001f, "0.001", "1e-03"},  // a tie goes to the fixed form
        {1e10f, "1e+10", "1e+10"},
        {123456792.0f, "123456792", "1.2345679e+08"}, // a whole number keeps its own digits
        {-3.4028235e38f, "-3.4028235e+38", "-3.4028235e+38"},
        {1e-45f, "1e-45", "1e-45"}, // the smallest subnormal
        {16777216.0f, "16777216", "1.6777216e+07"},
        {INFINITY, "inf", "inf"},
        {-INFINITY, "-inf", "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shortest(c.value), c.shortest) << c.shortest;
        EXPECT_EQ(Scientific(c.value), c.scientific) << c.scientific;
    }
    EXPECT_EQ(Shortest(NAN), "nan");
}

TEST(FloatCharsTest, ReportsABufferTooSmallAndWritesNothingPastIt) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // "12.25" needs five characters and only three are offered. The fourth element lies outside
    // the range given and keeps its 'x' only if the writer respects the end.
    auto result = FloatToChars(buffer, buffer + 3, 12.25f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + 3);
    EXPECT_EQ(buffer[3], 'x');
}

TEST(FloatCharsTest, EveryWrittenFloatReadsBackAsItself) {
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, rather than random numbers in a range, spread the values over all exponents
        // and both signs, subnormals included.
        float value = engine::BitCast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs are skipped: they have no digits to round-trip, and the text "nan"
        // does not carry the bits of a particular NaN.
        if (!std::isfinite(value)) {
            continue;
        }
        for (const std::string& text : {Shortest(value), Scientific(value)}) {
            float back = 0.0f;
            auto result = FloatFromChars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(result.ec, std::errc{}) << text;
            ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
            // Compares bits because 0.0f == -0.0f, so a lost minus sign on zero would otherwise
            // pass.
            ASSERT_EQ(engine::BitCast<std::uint32_t>(back), engine::BitCast<std::uint32_t>(value)) << text;
        }
    }
}

// One reading case, used both against fixed expectations and against the standard library.
struct ReadCase {
    const char* text;
    std::chars_format format;
    std::errc error;
    std::size_t taken; // characters read, when there is no error or the value is out of range
    float value;       // the value read, when there is no error
};

constexpr auto General = std::chars_format::general;
constexpr auto Fixed = std::chars_format::fixed;
constexpr auto Sci = std::chars_format::scientific;
// A value-initialized errc is zero, which is how the conversion functions report success.
constexpr std::errc Ok{};
constexpr auto Invalid = std::errc::invalid_argument;
constexpr auto Range = std::errc::result_out_of_range;

// Reading takes the longest valid prefix and leaves the rest: "INFINITE" yields the 3 characters
// of "inf" because it never completes "infinity". A number out of range is still consumed whole,
// so "1e50" takes 4 characters although no value is stored.
const ReadCase readCases[] = {
    {"12.5", General, Ok, 4, 12.5f},
    {"-0.25", General, Ok, 5, -0.25f},
    {".5", General, Ok, 2, 0.5f},
    {"5.", General, Ok, 2, 5.0f},
    {"1e3", General, Ok, 3, 1000.0f},
    {"1E+3x", General, Ok, 4, 1000.0f},
    {"2.5e-1 ", General, Ok, 6, 0.25f},
    {"1e", General, Ok, 1, 1.0f}, // an exponent without digits is not read
    {"1e+", General, Ok, 1, 1.0f},
    {"0x10", General, Ok, 1, 0.0f}, // no hex prefix in decimal formats
    {"7,5", General, Ok, 1, 7.0f},
    {"1e3", Fixed, Ok, 1, 1.0f}, // fixed reads no exponent
    {"1e3", Sci, Ok, 3, 1000.0f},
    {"1.5", Sci, Invalid, 0, 0.0f},    // scientific needs one
    {"+1", General, Invalid, 0, 0.0f}, // no plus in front
    {" 1", General, Invalid, 0, 0.0f}, // nor white space
    {"", General, Invalid, 0, 0.0f},
    {".", General, Invalid, 0, 0.0f},
    {"-", General, Invalid, 0, 0.0f},
    {"e5", General, Invalid, 0, 0.0f},
    {"inf", General, Ok, 3, INFINITY},
    {"-Infinity", General, Ok, 9, -INFINITY},
    {"INFINITE", General, Ok, 3, INFINITY},
    {"1e50", General, Range, 4, 0.0f},
    {"-1e50", General, Range, 5, 0.0f},
    {"1e-50", General, Range, 5, 0.0f},
    {"0e-50", General, Ok, 5, 0.0f},   // zero itself is in range
    {"1e-40", General, Ok, 5, 1e-40f}, // subnormal but representable
    {"3.4028235e38", General, Ok, 12, 3.4028235e38f},
};

TEST(FloatCharsTest, ReadsAsTheStandardLibraryDoes) {
    for (const ReadCase& c : readCases) {
        // No row expects -42, so finding it afterwards proves that the reader did not write to the
        // value.
        float value = -42.0f;
        std::string_view text = c.text;
        auto result = FloatFromChars(text.data(), text.data() + text.size(), value, c.format);
        EXPECT_EQ(result.ec, c.error) << c.text;
        // Invalid input leaves the pointer at the start, while a number out of range moves it past
        // the text that was read.
        if (c.error == Invalid) {
            EXPECT_EQ(result.ptr, text.data()) << c.text;
        } else {
            EXPECT_EQ(result.ptr, text.data() + c.taken) << c.text;
        }
        EXPECT_EQ(value, c.error == Ok ? c.value : -42.0f) << c.text; // an error leaves it as it was
    }
    // These stand apart from the table because a NaN is unequal even to itself and needs isnan.
    // Letter case, a minus sign and a parenthesized suffix must all be accepted and consumed.
    for (const char* nan : {"nan", "-NaN", "nan(1_x)"}) {
        float value = 0.0f;
        auto result = FloatFromChars(nan, nan + std::strlen(nan), value);
        EXPECT_EQ(result.ptr, nan + std::strlen(nan)) << nan;
        EXPECT_TRUE(std::isnan(value)) << nan;
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library converts floats, the portable versions must agree with it on every
// value: powers of two (where the gap below is half the gap above) and random bit patterns.
TEST(FloatCharsTest, AgreesWithTheStandardLibrary) {
    std::vector<float> values;
    // Covers every power of two a float can hold, from the smallest subnormal, 2^-149, to 2^127.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        values.push_back(std::ldexp(1.0f, exponent));
    }
    std::mt19937 random(11);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(engine::BitCast<float>(static_cast<std::uint32_t>(random())));
    }
    for (float value : values) {
        // The text for a NaN can differ between standard libraries, so there is nothing fixed to
        // agree on. Infinities stay in.
        if (std::isnan(value)) {
            continue;
        }
        char expected[64];
        // Without a format argument, to_chars picks the shorter form itself, which is what
        // Shortest has to match.
        auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
        ASSERT_EQ(Shortest(value), std::string(expected, end));
        end = std::to_chars(expected, expected + sizeof expected, value, std::chars_format::scientific).ptr;
        ASSERT_EQ(Scientific(value), std::string(expected, end));
    }
    for (const ReadCase& c : readCases) {
        std::string_view text = c.text;
        // Both start from the same value, so the comparison of bits also holds for rows with an
        // error, where neither side should write.
        float ours = -42.0f;
        float theirs = -42.0f;
        auto our = FloatFromChars(text.data(), text.data() + text.size(), ours, c.format);
        auto their = std::from_chars(text.data(), text.data() + text.size(), theirs, c.format);
        EXPECT_EQ(our.ec, their.ec) << c.text;
        EXPECT_EQ(our.ptr, their.ptr) << c.text;
        EXPECT_EQ(engine::BitCast<std::uint32_t>(ours), engine::BitCast<std::uint32_t>(theirs)) << c.text;
    }
}
#endif

} // namespace
