/*
 * Turns bytes into padded Base64 text and back, three bytes to four characters at a time. The
 * vector and text overloads of encode only pass their bytes on to the pointer version. decode
 * reverses this through sextet and gives nothing at the first character or padding that does not
 * fit, so no partly decoded result gets out. There is no shared state, and empty input gives empty
 * output both ways.
 */
#include "storage/base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Must mirror kAlphabet: the index at which encode finds a character is the value returned here.
// -1 marks a character outside the alphabet, "=" included, which decode handles before calling
// this.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::encode(const std::uint8_t* data, std::size_t length) {
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t left = length - i;
        // Missing bytes count as zero bits. The single byte 0x4D gives the group 0x4D0000, whose
        // sextets 19 and 16 are "T" and "Q", and padding makes it "TQ==".
        std::uint32_t group = std::uint32_t{data[i]} << 16;
        if (left > 1) group |= std::uint32_t{data[i + 1]} << 8;
        if (left > 2) group |= data[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::string Base64::encode(const std::vector<std::uint8_t>& data) {
    return encode(data.data(), data.size());
}

std::string Base64::encode(std::string_view text) {
    return encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int value;
            if (c == '=') {
                // Padding only closes the last group, and only its last one or two places.
                if (!last || j < 2) return std::nullopt;
                ++padding;
                value = 0;
            } else {
                // Once padding has begun, only more padding may follow, so "TQ=A" is refused.
                if (padding > 0) return std::nullopt;
                value = sextet(c);
                if (value < 0) return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}
