// The on-disk form of the key-value store. A file is a 20-byte header followed by the body:
//
//   header: "BGKV" | format version (u32) | body length (u64) | CRC-32 of the body (u32)
//   body:   entry count (u32), then per entry: type (u8) | key length (u32) | key bytes | value
//   value:  bool u8 | int i32 | float as its 32 bits | double as its 64 bits | string u32 + bytes
//
// All integers little-endian. Floats travel as their bit patterns so NaN payloads, infinities
// and negative zero come back exactly; keys and strings are raw bytes, so any text works.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine::detail {

using StoredValue = std::variant<bool, int, float, double, std::string>;
using StoredMap = std::map<std::string, StoredValue>;

inline constexpr char kStoreMagic[4] = {'B', 'G', 'K', 'V'};
inline constexpr std::uint32_t kStoreFormatVersion = 1;
inline constexpr std::size_t kStoreHeaderSize = 20;

std::uint32_t crc32(const char* data, std::size_t size);

std::string encodeStore(const StoredMap& values);

// The values of a whole file's bytes, or nullopt with `why` telling what is wrong.
std::optional<StoredMap> decodeStore(const std::string& file, std::string& why);

}  // namespace engine::detail
