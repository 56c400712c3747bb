#pragma once
// Numbers from text as std::from_chars reads them. Whole numbers go to the library; decimals are read here,
// because the browser build's C++ library has no from_chars for floating point.
#include <charconv>
#include <concepts>

namespace orris {

template <std::integral T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
// A decimal number ("12", "-3.5", "1E3") at the start of [first, last), as from_chars reads it in its general
// form: no blanks or '+' before it, no hexadecimal. Programs keep the C locale, so the point is a point.
std::from_chars_result fromChars(const char* first, const char* last, double& value);

}  // namespace orris
