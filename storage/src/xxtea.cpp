/*
 * Enciphers byte strings by packing them into 32-bit words, appending the length as a last word
 * and mixing all words in place over several rounds. Deciphering runs the same rounds backwards,
 * then uses the recovered length word both to check the result and to drop the padding. Packing,
 * key layout and round order must stay matched between the two directions, or values already
 * stored become unreadable.
 */
#include "storage/xxtea.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Added to the round sum in every enciphering round and subtracted again in deciphering, so both
// directions must use the same value.
constexpr std::uint32_t kDelta = 0x9E3779B9u;

// Bytes past the sixteenth have no effect, and a null key acts as sixteen zero bytes.
std::array<std::uint32_t, 4> keyWords(const std::uint8_t* key, std::size_t keyLength) {
    std::uint8_t bytes[16] = {};
    if (key) std::memcpy(bytes, key, std::min<std::size_t>(keyLength, 16));
    std::array<std::uint32_t, 4> words{};
    for (int i = 0; i < 16; ++i) words[i / 4] |= std::uint32_t{bytes[i]} << (8 * (i % 4));
    return words;
}

// The first byte lands in the lowest bits: 0x61, 0x62 become the word 0x6261. Unused high bytes
// stay zero. Encryption asks for one extra word to hold the length, so 5 data bytes take 2 + 1 = 3
// words.
std::vector<std::uint32_t> packWords(const std::uint8_t* data, std::size_t length,
                                     std::size_t extraWords) {
    std::vector<std::uint32_t> words((length + 3) / 4 + extraWords, 0);
    for (std::size_t i = 0; i < length; ++i) {
        words[i / 4] |= std::uint32_t{data[i]} << (8 * (i % 4));
    }
    return words;
}

std::vector<std::uint8_t> unpackBytes(const std::vector<std::uint32_t>& words, std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    return bytes;
}

// The amount one word changes by, from its right neighbour y, its left neighbour z, the round sum
// and one key word. With p = 5 and e = 2 the key index is 1 ^ 2 = 3. All arithmetic wraps at 32
// bits, which deciphering relies on to subtract the exact same amount.
inline std::uint32_t mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p,
                        std::uint32_t e, const std::uint32_t* k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

}  // namespace

void xxteaEncipherWords(std::uint32_t* v, std::size_t n, const std::uint32_t k[4]) {
    if (n < 2) return;
    std::uint32_t sum = 0, y, z = v[n - 1];
    // Short blocks get more rounds: 32 for 2 words, but 6 from 53 words on.
    for (std::size_t q = 6 + 52 / n; q > 0; --q) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            // z takes the word's new value, so each step depends on the one before it.
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        // The last word wraps round to the first, which this round has already changed. p is n - 1
        // here.
        y = v[0];
        z = v[n - 1] += mx(sum, y, z, p, e, k);
    }
}

void xxteaDecipherWords(std::uint32_t* v, std::size_t n, const std::uint32_t k[4]) {
    if (n < 2) return;
    const std::size_t q = 6 + 52 / n;
    // Starts at the sum enciphering ended with, modulo 2^32. Taking kDelta off once a round brings
    // it to zero after exactly q rounds, which ends the loop.
    std::uint32_t sum = static_cast<std::uint32_t>(q * kDelta), y = v[0], z;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        // Goes from the last word down, so both neighbours hold the values they had when this word
        // was enciphered.
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= mx(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

std::vector<std::uint8_t> xxtea_encrypt(const std::uint8_t* data, std::size_t dataLength,
                                        const std::uint8_t* key, std::size_t keyLength) {
    std::vector<std::uint32_t> words = packWords(data, dataLength, 1);
    words.back() = static_cast<std::uint32_t>(dataLength);
    const auto k = keyWords(key, keyLength);
    xxteaEncipherWords(words.data(), words.size(), k.data());
    return unpackBytes(words, words.size() * 4);
}

std::vector<std::uint8_t> xxtea_encrypt(std::string_view data, std::string_view key) {
    return xxtea_encrypt(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(),
                         reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
}

std::optional<std::vector<std::uint8_t>> xxtea_decrypt(const std::uint8_t* data,
                                                       std::size_t dataLength,
                                                       const std::uint8_t* key,
                                                       std::size_t keyLength) {
    std::vector<std::uint32_t> words = packWords(data, dataLength, 0);
    // Empty input has no length word to read, and back() on an empty vector is undefined.
    if (words.empty()) return std::nullopt;
    const auto k = keyWords(key, keyLength);
    xxteaDecipherWords(words.data(), words.size(), k.data());
    // The length word must leave 4 to 7 bytes of the block for itself and the padding; the
    // subtraction wraps on purpose, so a one-word block never passes.
    const std::uint32_t total = static_cast<std::uint32_t>(words.size() * 4);
    // A 12-byte block, for example, accepts lengths 5 to 8, the only ones that pack into two data
    // words. A wrong key usually shows up here, though a length that happens to fit still passes.
    const std::uint32_t m = words.back();
    if (m < total - 7 || m > total - 4) return std::nullopt;
    return unpackBytes(words, m);
}

std::optional<std::vector<std::uint8_t>> xxtea_decrypt(const std::vector<std::uint8_t>& data,
                                                       std::string_view key) {
    return xxtea_decrypt(data.data(), data.size(),
                         reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
}
