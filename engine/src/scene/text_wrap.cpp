/*
 * Wraps UTF-8 text into lines that fit a width, and cleans raw bytes into valid UTF-8. wrapText
 * splits the text at newlines and gives each paragraph to wrapParagraph, which appends byte ranges
 * to one shared vector; wrapToWidth turns those ranges back into a string. The ranges index the
 * text that was passed in, so they hold only for that same text. Widths come through a
 * TextMeasure, so the breaking logic itself knows nothing of fonts.
 */
#include "engine/text_wrap.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "sdl/fonts.h"

namespace engine {

namespace utf8 {

// Bytes that cannot start a sequence (0x80 to 0xC1, 0xF5 and up) count as 1, so a caller stepping
// by the result moves forward even through broken text.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// Steps back over continuation bytes to a lead byte: in "a€" (1 + 3 bytes) offset 4 gives 1, and 1
// gives 0.
std::size_t previous(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    std::size_t i = std::min(at, text.size()) - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

std::size_t next(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    return std::min(text.size(), at + sequenceLength(static_cast<unsigned char>(text[at])));
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Drops control characters except newline, so CRLF becomes LF. A bad sequence loses one byte at a
// time: 0xE2 followed by 'A' still keeps the 'A'.
std::string sanitized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead == '\t')
                out += ' ';
            else if (lead == '\n' || (lead >= 0x20 && lead != 0x7F))
                out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t n = sequenceLength(lead);
        // A length of 1 here means a byte that cannot lead. The size check must come first, as it
        // keeps the loop below inside the text.
        bool ok = n > 1 && i + n <= text.size();
        for (std::size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok && n == 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // No overlong forms and no surrogate halves.
            ok = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
        }
        if (ok && n == 4) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // After 0xF0 a low second byte is an overlong form; after 0xF4 a high one lies beyond
            // U+10FFFF.
            ok = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
        }
        if (ok) out.append(text.substr(i, n));
        i += ok ? n : 1;
    }
    return out;
}

}  // namespace utf8

namespace {

// Width of [begin, end) without the spaces at its end, which may hang past the edge.
float visibleWidth(std::string_view text, std::size_t begin, std::size_t end,
                   const TextMeasure& measure) {
    while (end > begin && text[end - 1] == ' ') --end;
    return end > begin ? measure(text.substr(begin, end - begin)) : 0.0f;
}

// Greedy: with a width of 5 and one unit per character, "one two" overflows at 'w', so it breaks
// after the space into [0,4) and [4,7). The space stays in the first range.
void wrapParagraph(std::string_view text, std::size_t begin, std::size_t end, float width,
                   const TextMeasure& measure, std::vector<WrappedLine>& lines) {
    std::size_t start = begin;
    std::size_t lastBreak = std::string_view::npos;  // just after the last space of the line
    for (std::size_t at = begin; at < end;) {
        const std::size_t after = utf8::next(text, at);
        if (text[at] == ' ') {
            lastBreak = after;
            at = after;
            continue;
        }
        // Requiring at > start puts at least one character on a line, even one wider than the
        // width; without it the loop would never advance.
        if (at > start && visibleWidth(text, start, after, measure) > width) {
            if (lastBreak != std::string_view::npos && lastBreak > start) {
                lines.push_back({start, lastBreak});
                start = lastBreak;
            } else {
                lines.push_back({start, at});  // a word wider than the line
                start = at;
            }
            // The old break belongs to the finished line. No space lies between the new start and
            // at, so nothing needs scanning again.
            lastBreak = std::string_view::npos;
            continue;  // measure this character again on its new line
        }
        at = after;
    }
    // Also runs for an empty paragraph, so a blank line yields an empty range.
    lines.push_back({start, end});
}

}  // namespace

std::vector<WrappedLine> wrapText(std::string_view text, float width, const TextMeasure& measure) {
    std::vector<WrappedLine> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t nl = text.find('\n', begin);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        wrapParagraph(text, begin, end, width, measure, lines);
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
    return lines;
}

// Measures at the real pixel size and divides back: size 12 at scale 2 uses a 24 px font, and 50
// px counts as 25. The scale is captured here, so a later change needs a new measure.
TextMeasure fontMeasure(const std::string& fontFile, float fontSize) {
    const float scale = director().contentScaleFactor();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    return [fontFile, px, scale](std::string_view piece) {
        return static_cast<float>(sdl::textWidth(fontFile, px, std::string(piece))) / scale;
    };
}

std::string wrapToWidth(const std::string& text, float width, const std::string& fontFile,
                        float fontSize) {
    std::string out;
    for (const WrappedLine& line : wrapText(text, width, fontMeasure(fontFile, fontSize))) {
        // The begin test keeps leading blank lines: for "\na" the output is still empty at the
        // second line, yet its newline is needed.
        if (!out.empty() || line.begin > 0) out += '\n';
        std::size_t end = line.end;
        while (end > line.begin && text[end - 1] == ' ') --end;
        out.append(text, line.begin, end - line.begin);
    }
    return out;
}

}  // namespace engine
