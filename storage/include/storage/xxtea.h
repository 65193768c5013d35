// XXTEA, the corrected block TEA, on byte strings: the data is packed little-endian into 32-bit
// words, its length is appended as one more word, and the words are enciphered in place under a
// 16-byte key (a shorter key text is zero-padded, a longer one cut to 16 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The enciphered block of the data: 4 * (ceil(length / 4) + 1) bytes. The empty string gives
// four zero bytes (a single word is never enciphered).
std::vector<std::uint8_t> xxtea_encrypt(const std::uint8_t* data, std::size_t dataLength,
                                        const std::uint8_t* key, std::size_t keyLength);
std::vector<std::uint8_t> xxtea_encrypt(std::string_view data, std::string_view key);

// The deciphered data, or nothing when the length word does not fit the block.
std::optional<std::vector<std::uint8_t>> xxtea_decrypt(const std::uint8_t* data,
                                                       std::size_t dataLength,
                                                       const std::uint8_t* key,
                                                       std::size_t keyLength);
std::optional<std::vector<std::uint8_t>> xxtea_decrypt(const std::vector<std::uint8_t>& data,
                                                       std::string_view key);

// The word-level cipher itself, on n >= 2 words (fewer are left alone).
void xxteaEncipherWords(std::uint32_t* v, std::size_t n, const std::uint32_t key[4]);
void xxteaDecipherWords(std::uint32_t* v, std::size_t n, const std::uint32_t key[4]);
