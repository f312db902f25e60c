#pragma once

#include <charconv>

// std::to_chars and std::from_chars for float, also with a standard library that converts only
// integers (the browser build's libc++). Where the library has them these forward to it; the
// portable versions give the same text and the same results, built on printf and strtof.
namespace engine {

// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter.
std::to_chars_result FloatToChars(char* first, char* last, float value);
// The shortest scientific text that reads back as `value` ("1.25e+01").
std::to_chars_result FloatToCharsScientific(char* first, char* last, float value);
// Reads a decimal float in the given format (general, fixed or scientific; not hex).
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);

namespace portable {
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToCharsScientific(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
} // namespace portable

} // namespace engine
