// Breaking text into lines that fit a width, and the UTF-8 stepping that editing needs. Lines
// break after spaces; a word wider than the whole width breaks between its characters; "\n"
// always breaks. Main thread (measuring opens fonts).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Byte range [begin, end) of one wrapped line; `end` excludes a "\n" that ended it, but keeps
// the spaces after which it broke.
struct WrappedLine {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Width of a piece of text in design units.
using TextMeasure = std::function<float(std::string_view)>;

// The lines of `text` no wider than `width` (as far as single characters allow). Always at
// least one line, so an empty text has one empty line.
std::vector<WrappedLine> wrapText(std::string_view text, float width, const TextMeasure& measure);

// A measure with a TrueType font file at a design size (the label's rasterisation).
TextMeasure fontMeasure(const std::string& fontFile, float fontSize);

// `text` wrapped to `width` with the font, joined by "\n" (what a label shows).
std::string wrapToWidth(const std::string& text, float width, const std::string& fontFile,
                        float fontSize);

namespace utf8 {
// Bytes of the sequence starting with `lead` (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead);
// Start of the character before byte offset `at` (0 at the start).
std::size_t previous(std::string_view text, std::size_t at);
// Byte offset after the character at `at` (the size at the end).
std::size_t next(std::string_view text, std::size_t at);
// Characters (code points) of well-formed text.
std::size_t length(std::string_view text);
// Only well-formed characters of `text`; broken sequences and control characters other than
// "\n" are dropped, and a tab becomes a space.
std::string sanitized(std::string_view text);
}  // namespace utf8

}  // namespace engine
