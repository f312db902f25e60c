#pragma once

#include <string>

namespace engine {

// A finite float as the digits of its shortest text that reads back as the same float, and the
// power of ten of the first digit: 12.5f is {"125", 1}, 0.02f is {"2", -2}.
struct FloatDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

FloatDecimal ShortestFloatDecimal(float value);

// "1.25e+01", with at least two exponent digits; `exponentLetter` 'E' gives "1.25E+01".
std::string ScientificText(const FloatDecimal& decimal, char exponentLetter = 'e');
// "12.5", "0.02", "1900" (the digits padded with zeros up to the point).
std::string FixedText(const FloatDecimal& decimal);

namespace portable {
// The same digits, found with printf and strtof, for a standard library without float to_chars.
FloatDecimal ShortestFloatDecimal(float value);
} // namespace portable

} // namespace engine
