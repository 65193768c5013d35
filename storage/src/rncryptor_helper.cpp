/*
 * Keeps integers and texts in the key-value store as Base64 of XXTEA cipher text, and reads them
 * back by undoing the two steps in reverse order. Integers travel as decimal text, so they share
 * the cipher path with strings and end in parseDecimal. Reading never reports an error: whatever
 * cannot be decoded becomes 0 or an empty string, which callers cannot tell from a stored 0 or
 * empty text.
 */
#include "storage/rncryptor_helper.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/store.h"
#include "storage/base64.h"
#include "storage/xxtea.h"

namespace {

// Ends the text at the first zero byte, or takes all bytes if there is none, so a stored string
// with a zero inside comes back shortened.
std::string textOf(const std::vector<std::uint8_t>& bytes) {
    const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), zero);
}

// Deciphers a stored string; nothing when it is not Base64 or the cipher text is damaged.
std::optional<std::vector<std::uint8_t>> decipher(const std::string& stored, std::string_view key) {
    const auto block = Base64::decode(stored);
    if (!block) return std::nullopt;
    return xxtea_decrypt(*block, key);
}

}  // namespace

int RNCryptorHelper::parseDecimal(const char* text, std::size_t length) {
    std::size_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 on each digit keeps a long digit run from overflowing, yet leaves
        // room for "-2147483648" to negate to exactly INT_MIN. The positive "2147483648" is
        // lowered to INT_MAX afterwards.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void RNCryptorHelper::storeInteger(int value, const std::string& key, const std::string& name) {
    const std::string text = std::to_string(value);
    engine::store().setString(name, Base64::encode(xxtea_encrypt(text, key)));
    // Without this marker getInteger would decipher with just 4 key bytes and misread a value
    // written under a longer key.
    engine::store().setBool(keyLengthMarker(name), true);
}

int RNCryptorHelper::getInteger(const std::string& key, const std::string& name) {
    auto& store = engine::store();
    const std::string stored = store.getString(name);
    // Older versions enciphered with only the first 4 bytes of the key text.
    const std::size_t keyLength = store.getBool(keyLengthMarker(name)) ? key.size() : 4;
    // substr stops at the end of the key, so a key text shorter than 4 bytes is used whole.
    const auto bytes = decipher(stored, std::string_view(key).substr(0, keyLength));
    if (!bytes) return 0;
    const std::string text = textOf(*bytes);
    return parseDecimal(text.data(), text.size());
}

void RNCryptorHelper::storeString(const std::string& value, const std::string& key,
                                  const std::string& name) {
    // Sets no marker, as getString takes the whole key in every case.
    engine::store().setString(name, Base64::encode(xxtea_encrypt(value, key)));
}

std::string RNCryptorHelper::getString(const std::string& key, const std::string& name) {
    const std::string stored = engine::store().getString(name);
    if (stored.empty()) return {};
    const auto bytes = decipher(stored, key);
    return bytes ? textOf(*bytes) : std::string();
}

int RNCryptorHelper::decodeGeneration2(const std::string& stored) {
    const auto bytes = Base64::decode(stored);
    if (!bytes) return 0;
    const std::string text = textOf(*bytes);
    return parseDecimal(text.data(), text.size());
}
