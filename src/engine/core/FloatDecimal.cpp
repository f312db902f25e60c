#include "engine/core/FloatDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// "-1.25e+01" as printf and std::to_chars write it.
FloatDecimal ParseScientific(const char* text, const char* end) {
    FloatDecimal decimal;
    if (text < end && *text == '-') {
        decimal.negative = true;
        ++text;
    }
    for (; text < end && *text != 'e'; ++text) {
        if (*text != '.') {
            decimal.digits.push_back(*text);
        }
    }
    if (text < end) { // at the 'e'
        ++text;
        if (text < end && *text == '+') {
            ++text;
        }
        std::from_chars(text, end, decimal.exponent);
    }
    return decimal;
}

bool ReadsBackAs(const FloatDecimal& decimal, float value) {
    return std::strtof(ScientificText(decimal).c_str(), nullptr) == value;
}

// The decimal one unit of its last digit away, up or down in magnitude, with as many digits.
FloatDecimal Neighbour(FloatDecimal decimal, bool up) {
    std::string& digits = decimal.digits;
    // Counted down past the first digit, so signed; every read is at a digit.
    auto digit = [&digits](int i) -> char& {
        return digits[static_cast<std::size_t>(i)];
    };
    int at = static_cast<int>(digits.size()) - 1;
    if (up) {
        for (; at >= 0 && digit(at) == '9'; --at) {
            digit(at) = '0';
        }
        if (at < 0) { // 9.99 -> 10.0: one place up
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimal.exponent;
        } else {
            ++digit(at);
        }
        return decimal;
    }
    for (; at >= 0 && digit(at) == '0'; --at) {
        digit(at) = '9';
    }
    --digit(at);                                      // the digits are not all zeros: the value is not zero
    if (digits.front() == '0' && digits.size() > 1) { // 1.00 -> 0.999: one place down
        digits.erase(digits.begin());
        digits.push_back('9');
        --decimal.exponent;
    }
    return decimal;
}

} // namespace

#if defined(__cpp_lib_to_chars)
FloatDecimal ShortestFloatDecimal(float value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return ParseScientific(text, result.ptr);
}
#else
FloatDecimal ShortestFloatDecimal(float value) {
    return portable::ShortestFloatDecimal(value);
}
#endif

// printf rounds correctly, so at each length its text is the nearest decimal of that length. Where
// the gap below the float is narrower than the gap above (at powers of two) the nearest can miss
// while its neighbour on the other side of the float reads back; that one is the answer then.
FloatDecimal portable::ShortestFloatDecimal(float value) {
    char text[32];
    FloatDecimal decimal;
    for (int precision = 0; precision < 9; ++precision) {
        int length = std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        decimal = ParseScientific(text, text + length);
        float back = std::strtof(text, nullptr);
        if (back == value) {
            break;
        }
        FloatDecimal other = Neighbour(decimal, std::fabs(back) < std::fabs(value));
        if (ReadsBackAs(other, value)) {
            decimal = other;
            break;
        }
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

std::string ScientificText(const FloatDecimal& decimal, char exponentLetter) {
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.front();
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    text += exponentLetter;
    text += decimal.exponent < 0 ? '-' : '+';
    std::string magnitude = std::to_string(std::abs(decimal.exponent));
    if (magnitude.size() < 2) {
        text += '0';
    }
    return text + magnitude;
}

std::string FixedText(const FloatDecimal& decimal) {
    std::string text = decimal.negative ? "-" : "";
    int whole = decimal.exponent + 1; // digits before the decimal point
    int count = static_cast<int>(decimal.digits.size());
    if (whole <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-whole), '0');
        text += decimal.digits;
    } else if (whole >= count) {
        text += decimal.digits;
        text.append(static_cast<std::size_t>(whole - count), '0');
    } else {
        text.append(decimal.digits, 0, static_cast<std::size_t>(whole));
        text += '.';
        text.append(decimal.digits, static_cast<std::size_t>(whole));
    }
    return text;
}

} // namespace engine
