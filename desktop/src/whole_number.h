// Numbers typed on the command line or kept in the program's own small text files.
#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace desktop {

// Whole decimal numbers only: "12x", "-3" for a count, or an overflow are errors, not zeros.
// `out` is left alone unless the whole text is a number within [min, max].
template <typename T>
bool parseWholeNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace desktop
