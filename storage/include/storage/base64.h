// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
public:
    static std::string encode(const std::uint8_t* data, std::size_t length);
    static std::string encode(const std::vector<std::uint8_t>& data);
    static std::string encode(std::string_view text);
    // Nothing for text that is not padded Base64 of the standard alphabet.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

    Base64() = delete;
};
