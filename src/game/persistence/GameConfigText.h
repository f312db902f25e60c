#pragma once

#include <optional>
#include <string>
#include <string_view>

// The configuration document's value texts, the same on every machine whatever its locale.
namespace GameConfigText {

std::string FormatInt(int value);
// The shortest text that reads back to the same 32-bit float: 1.5, -0.25, 1E-05, 3.4028235E+38,
// -0 for negative zero, INF, -INF and NaN for the special values.
std::string FormatFloat(float value);
// "true" or "false".
std::string FormatBool(bool value);

// Each reader ignores surrounding white space and returns none when the text is not a value of its
// type. Integers: decimal digits with an optional sign. Floats: an optional sign, digits with an
// optional point and exponent, or INF, -INF, NaN. Booleans: true, false, 1 or 0.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

std::string_view Trim(std::string_view text);

} // namespace GameConfigText
