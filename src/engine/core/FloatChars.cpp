/*
 * Converts floats to and from text, through the standard library where it supports float and
 * through the portable versions otherwise. The portable code is compiled in both cases. Writing
 * takes the shortest digits from ShortestFloatDecimal, lays them out as text and copies that into
 * the caller's range; reading first scans how much of the input is a number and then lets strtof
 * convert exactly that part. Failures are reported through the result's error code.
 */
#include "engine/core/FloatChars.h"

#include "engine/core/FloatDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars)
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result FloatToCharsScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
#else
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return portable::FloatToChars(first, last, value);
}
std::to_chars_result FloatToCharsScientific(char* first, char* last, float value) {
    return portable::FloatToCharsScientific(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return portable::FloatFromChars(first, last, value, format);
}
#endif

namespace portable {
namespace {

// Of the whole-number texts as long as the shortest digits padded with zeros, the nearest to the
// float is its own value rounded to a whole number ("123456792", not "123456790").
std::string Fixed(const FloatDecimal& decimal, float value) {
    // True when the digits reach at least to the units place: 12.5 has exponent 1 and three
    // digits, so 2 <= 3. For 123456792 the shortest digits are "12345679" with exponent 8, and 9 >
    // 8 sends it to printf for the exact last digit.
    if (decimal.exponent + 1 <= static_cast<int>(decimal.digits.size())) {
        return FixedText(decimal);
    }
    // The largest float has 39 whole digits, so with sign and terminator it fits.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

// The sign of a NaN has to come from signbit, because every ordering comparison with NaN is false.
std::string NonFinite(float value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    return value < 0 ? "-inf" : "inf";
}

// Writes all of the text or nothing, and adds no terminator. When the range is too short the
// result points at `last`, as std::to_chars does.
std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Folds only `text`, so `word` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The length of "inf", "infinity", "nan" or "nan(chars)" at the start of text, or 0.
std::size_t NonFiniteLength(std::string_view text) {
    // The longer word is tested first; otherwise "infinity" would match as "inf" and leave "inity"
    // unread.
    if (StartsWithNoCase(text, "infinity")) {
        return 8;
    }
    if (StartsWithNoCase(text, "inf")) {
        return 3;
    }
    if (!StartsWithNoCase(text, "nan")) {
        return 0;
    }
    // The parenthesised part counts only when it is closed: "nan(ab)" gives 7, but "nan(ab" gives
    // 3.
    std::size_t end = 3;
    if (end < text.size() && text[end] == '(') {
        std::size_t close = end + 1;
        while (close < text.size() &&
               (IsDigit(text[close]) || text[close] == '_' || (text[close] >= 'a' && text[close] <= 'z') ||
                (text[close] >= 'A' && text[close] <= 'Z'))) {
            ++close;
        }
        if (close < text.size() && text[close] == ')') {
            end = close + 1;
        }
    }
    return end;
}

// What Scan learned beyond the length lets FloatFromChars tell a written infinity from an
// overflow, and a written zero from an underflow.
struct Scanned {
    std::size_t length = 0; // 0: no number at all
    bool nonFinite = false;
    bool nonZeroDigit = false;
};

// The longest prefix of text that is a number in the format, as std::from_chars reads it: an
// optional minus (no plus), digits with an optional point, and an exponent where the format
// allows or needs one.
Scanned Scan(std::string_view text, std::chars_format format) {
    Scanned scanned;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    if (std::size_t word = NonFiniteLength(text.substr(at))) {
        scanned.length = at + word;
        scanned.nonFinite = true;
        return scanned;
    }
    std::size_t digits = 0;
    // Counts digits on both sides of the point together, so ".5" and "5." are numbers but "."
    // alone is not. Exponent digits are not taken here, so "0e5" still counts as zero.
    auto takeDigits = [&] {
        for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) {
            scanned.nonZeroDigit = scanned.nonZeroDigit || text[at] != '0';
        }
    };
    takeDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        takeDigits();
    }
    if (digits == 0) {
        return {};
    }
    std::size_t mantissaEnd = at;
    // In fixed format the scan stops at the letter, so "1e5" is read as "1".
    bool allowsExponent = format != std::chars_format::fixed;
    if (allowsExponent && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        std::size_t exponentDigits = exponent;
        while (exponentDigits < text.size() && IsDigit(text[exponentDigits])) {
            ++exponentDigits;
        }
        // An exponent without digits is not part of the number: "1e+" falls through and gives
        // length 1 in general format, and no number in scientific format, which requires an
        // exponent.
        if (exponentDigits > exponent) {
            scanned.length = exponentDigits;
            return scanned;
        }
    }
    if (format == std::chars_format::scientific) {
        return {};
    }
    scanned.length = mantissaEnd;
    return scanned;
}

} // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    if (!std::isfinite(value)) {
        return Copy(first, last, NonFinite(value));
    }
    FloatDecimal decimal = ShortestFloatDecimal(value);
    std::string fixed = Fixed(decimal, value);
    std::string scientific = ScientificText(decimal);
    // Fixed wins a tie: 10000 is five characters either way and stays "10000", while 100000
    // becomes "1e+05".
    return Copy(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

std::to_chars_result FloatToCharsScientific(char* first, char* last, float value) {
    if (!std::isfinite(value)) {
        return Copy(first, last, NonFinite(value));
    }
    return Copy(first, last, ScientificText(ShortestFloatDecimal(value)));
}

// `value` is written only on success. Without a number the result points at `first`; out of range
// it points past the number, so a caller can still skip it.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    if (format == std::chars_format::hex) {
        return {first, std::errc::invalid_argument};
    }
    std::string_view text(first, static_cast<std::size_t>(last - first));
    Scanned scanned = Scan(text, format);
    if (scanned.length == 0) {
        return {first, std::errc::invalid_argument};
    }
    // strtof needs a terminated copy, and reads nothing beyond what the scan took.
    std::string number(text.substr(0, scanned.length));
    // Cutting the copy at the scanned length also keeps strtof from reading forms the scan
    // refuses: for "0x10" it sees just "0".
    float parsed = std::strtof(number.c_str(), nullptr);
    const char* end = first + scanned.length;
    // strtof signals range errors through its value: "1e50" becomes infinity though no infinity
    // was written, and "1e-60" becomes zero though its mantissa has a nonzero digit.
    bool overflow = std::isinf(parsed) && !scanned.nonFinite;
    bool underflow = parsed == 0.0f && scanned.nonZeroDigit;
    if (overflow || underflow) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc{}};
}

} // namespace portable
} // namespace engine
