// Integers and texts kept in the key-value store enciphered (XXTEA under a text key) and
// encoded as Base64 text, so that they cannot be read or edited by hand.
//
// Next to every name written by storeInteger the store holds "Updated_<name>" = true: the value
// was enciphered under the whole key text. Values without it come from an older version that used
// only the first 4 bytes of the key. Nothing here flushes the store.
#pragma once

#include <string>

// Protected store values, in XXTEA (a name kept from elsewhere: docs/glossary.md).
class RNCryptorHelper {
public:
    static void storeInteger(int value, const std::string& key, const std::string& name);
    // 0 for a value that is absent, not Base64 or does not decipher.
    static int getInteger(const std::string& key, const std::string& name);
    static void storeString(const std::string& value, const std::string& key,
                            const std::string& name);
    // "" for a value that is absent, not Base64 or does not decipher.
    static std::string getString(const std::string& key, const std::string& name);

    // The second, cipherless encoding of the scores: Base64 of the decimal text. 0 when unreadable.
    static int decodeGeneration2(const std::string& stored);
    // Reads an optional sign and the leading digits; no digits gives 0 (saturates at the int
    // range).
    static int parseDecimal(const char* text, std::size_t length);

    static std::string keyLengthMarker(const std::string& name) { return "Updated_" + name; }

    RNCryptorHelper() = delete;
};
