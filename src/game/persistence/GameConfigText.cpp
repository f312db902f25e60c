/*
 * Turns int, float and bool values into text and text back into values. The number readers trim
 * the text, test its characters against a strict grammar and only then convert it, so a mismatch
 * comes back as an empty optional instead of an exception. FormatFloat settles NaN, the infinities
 * and zero by hand, then chooses between plain and exponent notation from the shortest decimal
 * digits. No state is kept between calls.
 */
#include "persistence/GameConfigText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/FloatChars.h"
#include "engine/core/FloatDecimal.h"

namespace GameConfigText {

namespace {

// Only these four characters count; a vertical tab or form feed stays in the text and makes it
// unreadable as a value.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Compares the characters directly because std::isdigit is undefined for negative char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional sign, digits with an optional point (at least one digit), optional exponent.
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and a
    // lone sign fail.
    int mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i, ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i, ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        int exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i, ++exponentDigits;
        }
        // An exponent mark needs a digit after it: "1e" and "1e+" are refused.
        if (exponentDigits == 0) {
            return false;
        }
    }
    // Anything left over fails the text: "1.5f" stops at index 3 of 4.
    return i == text.size();
}

// std::from_chars accepts a leading minus but not a plus, so the plus is dropped before
// conversion.
std::string_view WithoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

// The result points into the caller's characters and must not outlive them. Text of white space
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string FormatInt(int value) {
    return std::to_string(value);
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    // Both zeros compare equal to 0.0f, so only signbit can keep the minus of negative zero.
    if (value == 0.0f) {
        return std::signbit(value) ? "-0" : "0";
    }
    engine::FloatDecimal decimal = engine::ShortestFloatDecimal(value);
    // Plain digits while the number has no more than nine places before the point (a float's
    // round-trip precision) and no more than three zeros after it; an exponent beyond that.
    int scale = decimal.exponent + 1;
    int maxDigits = std::max(static_cast<int>(decimal.digits.size()), 9);
    // 100000000 has scale 9 and stays plain, while 1000000000 has scale 10 and gets an exponent.
    // At the small end 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and does
    // not.
    if (scale > maxDigits || scale < -3) {
        return engine::ScientificText(decimal, 'E');
    }
    return engine::FixedText(decimal);
}

std::string FormatBool(bool value) {
    return value ? "true" : "false";
}

std::optional<int> ParseInt(std::string_view text) {
    text = WithoutPlus(Trim(text));
    std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    // Refuses empty text, a lone minus and inner spaces; the range is left to from_chars.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // With a 32-bit int, 2147483648 passes the digit test but is out of range, so the result is
    // none rather than a wrapped number.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // The special names must match exactly: "inf" and "+INF" fall through to the grammar check,
    // which finds no digits and refuses them.
    if (text == "INF") {
        return INFINITY;
    }
    if (text == "-INF") {
        return -INFINITY;
    }
    if (text == "NaN") {
        return NAN;
    }
    if (!IsDecimalNumber(text)) {
        return std::nullopt;
    }
    text = WithoutPlus(text);
    float value = 0.0f;
    auto result = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

} // namespace GameConfigText
