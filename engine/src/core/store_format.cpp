/*
 * Turns a StoredMap into the bytes of a store file and back, in memory only. encodeStore builds
 * the body first, because the header in front of it needs the body's length and checksum.
 * decodeStore goes the other way: it checks the header fields, then the checksum, and only then
 * walks the entries with a Reader. put and Reader::get are mirror images, as are putBytes and
 * Reader::getBytes, so a change to one needs the same change to the other.
 */
#include "core/store_format.h"

#include <array>
#include <bit>
#include <cstring>

namespace engine::detail {

namespace {

// These numbers are written into files, so changing or reusing one makes existing stores
// unreadable. No type has 0, so a zeroed tag byte is refused as unknown.
enum Tag : std::uint8_t { kBool = 1, kInt = 2, kFloat = 3, kDouble = 4, kString = 5 };

// Each entry is the checksum remainder of one byte value after eight one-bit steps, which lets
// crc32 take a whole byte per lookup. For i = 128, seven shifts bring c down to 1 and the eighth
// gives 0xEDB88320.
std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

template <typename T>
void put(std::string& out, T v) {
    // Shifting instead of copying memory gives the lowest byte first on any host: 0x01020304 goes
    // out as 04 03 02 01. Widening to 64 bits first keeps every shift in range for the small types
    // too.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
}

void putBytes(std::string& out, const std::string& s) {
    put<std::uint32_t>(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// Bounds-checked reads over the body; every read fails once the reader ran off the end.
struct Reader {
    const char* p;
    std::size_t left;

    template <typename T>
    bool get(T& v) {
        // Checked before a byte is touched, so a failed read leaves both v and the position as
        // they were. A shorter read could still succeed after that, so callers must stop at the
        // first failure.
        if (left < sizeof(T)) return false;
        std::uint64_t acc = 0;
        // The step through unsigned char matters: where char is signed, a byte of 0xFF would widen
        // to a negative number and set all the higher bits of acc.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            acc |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        v = static_cast<T>(acc);
        p += sizeof(T);
        left -= sizeof(T);
        return true;
    }

    bool getBytes(std::string& s) {
        std::uint32_t n = 0;
        // The length is compared with what is left before anything is allocated, so a wrong length
        // cannot ask for more memory than the file has bytes. When that test fails, the four
        // length bytes are already consumed.
        if (!get(n) || left < n) return false;
        s.assign(p, n);
        p += n;
        left -= n;
        return true;
    }
};

}  // namespace

std::uint32_t crc32(const char* data, std::size_t size) {
    // Built on the first call; the language makes this initialisation happen once even when
    // threads race for it.
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    // With no data the two inversions cancel out, so an empty range gives 0.
    return c ^ 0xFFFFFFFFu;
}

std::string encodeStore(const StoredMap& values) {
    std::string body;
    put<std::uint32_t>(body, static_cast<std::uint32_t>(values.size()));
    // The map iterates in key order, so equal maps give identical bytes.
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    body.push_back(static_cast<char>(kBool));
                    putBytes(body, key);
                    body.push_back(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, int>) {
                    body.push_back(static_cast<char>(kInt));
                    putBytes(body, key);
                    // Negative numbers travel as two's complement: -1 becomes 0xFFFFFFFF, and the
                    // cast in decodeStore turns it back into -1.
                    put<std::uint32_t>(body, static_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, float>) {
                    body.push_back(static_cast<char>(kFloat));
                    putBytes(body, key);
                    put<std::uint32_t>(body, std::bit_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    body.push_back(static_cast<char>(kDouble));
                    putBytes(body, key);
                    put<std::uint64_t>(body, std::bit_cast<std::uint64_t>(v));
                } else {
                    body.push_back(static_cast<char>(kString));
                    putBytes(body, key);
                    putBytes(body, v);
                }
            },
            entry.second);
    }
    // The pieces must add up to kStoreHeaderSize: 4 magic + 4 version + 8 length + 4 checksum =
    // 20.
    std::string file(kStoreMagic, sizeof kStoreMagic);
    put<std::uint32_t>(file, kStoreFormatVersion);
    put<std::uint64_t>(file, body.size());
    put<std::uint32_t>(file, crc32(body.data(), body.size()));
    file += body;
    return file;
}

std::optional<StoredMap> decodeStore(const std::string& file, std::string& why) {
    if (file.empty()) {
        why = "empty file";
        return std::nullopt;
    }
    if (file.size() < kStoreHeaderSize) {
        why = "file shorter than its header";
        return std::nullopt;
    }
    if (std::memcmp(file.data(), kStoreMagic, sizeof kStoreMagic) != 0) {
        why = "not a store file (bad magic)";
        return std::nullopt;
    }
    // Exactly 16 bytes remain after the magic, and the three reads take 4 + 8 + 4, so their
    // results need no check.
    Reader header{file.data() + sizeof kStoreMagic, kStoreHeaderSize - sizeof kStoreMagic};
    std::uint32_t version = 0, crc = 0;
    std::uint64_t length = 0;
    header.get(version);
    header.get(length);
    header.get(crc);
    // Comes before the length and checksum tests, so a file of another version is reported as such
    // and not as damaged.
    if (version != kStoreFormatVersion) {
        why = "unknown format version " + std::to_string(version);
        return std::nullopt;
    }
    // The subtraction cannot wrap, since shorter files were turned away above. Equality also means
    // length fits in size_t.
    if (length != file.size() - kStoreHeaderSize) {
        why = "body length " + std::to_string(length) + " but " +
              std::to_string(file.size() - kStoreHeaderSize) + " bytes present";
        return std::nullopt;
    }
    const char* body = file.data() + kStoreHeaderSize;
    if (crc32(body, length) != crc) {
        why = "checksum mismatch";
        return std::nullopt;
    }

    // The checksum matched, so what follows only fails on a file written by a faulty writer;
    // check it all the same rather than trust it.
    Reader r{body, static_cast<std::size_t>(length)};
    std::uint32_t count = 0;
    if (!r.get(count)) {
        why = "no entry count";
        return std::nullopt;
    }
    StoredMap values;
    // Nothing is reserved from count, so an excessive one merely fails at the first entry that is
    // not there.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t tag = 0;
        std::string key;
        if (!r.get(tag) || !r.getBytes(key)) {
            why = "entry " + std::to_string(i) + " cut short";
            return std::nullopt;
        }
        StoredValue value;
        bool ok = false;
        switch (tag) {
            case kBool: {
                std::uint8_t b = 0;
                // Only 0 and 1 are accepted; a byte of 2 is read but leaves ok false.
                ok = r.get(b) && b <= 1;
                value = b == 1;
                break;
            }
            case kInt: {
                std::uint32_t n = 0;
                ok = r.get(n);
                value = static_cast<int>(n);
                break;
            }
            case kFloat: {
                std::uint32_t bits = 0;
                ok = r.get(bits);
                value = std::bit_cast<float>(bits);
                break;
            }
            case kDouble: {
                std::uint64_t bits = 0;
                ok = r.get(bits);
                value = std::bit_cast<double>(bits);
                break;
            }
            case kString: {
                std::string s;
                ok = r.getBytes(s);
                value = std::move(s);
                break;
            }
            // An unknown tag leaves ok false. Its value has no known length, so the entry cannot
            // be skipped.
            default:
                break;
        }
        if (!ok) {
            why = "entry " + std::to_string(i) + " has a bad value";
            return std::nullopt;
        }
        // emplace keeps the first value and reports false for a repeated key, which encodeStore
        // cannot produce from a map.
        if (!values.emplace(std::move(key), std::move(value)).second) {
            why = "duplicate key in entry " + std::to_string(i);
            return std::nullopt;
        }
    }
    // Catches a count that is too low, which would otherwise silently lose entries.
    if (r.left != 0) {
        why = "bytes after the last entry";
        return std::nullopt;
    }
    return values;
}

}  // namespace engine::detail
