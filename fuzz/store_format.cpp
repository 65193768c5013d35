// The store file's decoder. Half the inputs are whole files as found on disk; the other half
// are bodies that get a valid header here, so mutations reach the entries past the checksum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store_format.h"

using namespace engine::detail;

namespace {

void put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string withHeader(const std::string& body) {
    std::string file(kStoreMagic, sizeof kStoreMagic);
    put(file, kStoreFormatVersion, 4);
    put(file, body.size(), 8);
    put(file, crc32(body.data(), body.size()), 4);
    return file + body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) ? withHeader(input) : input;
    std::string why;
    const auto values = decodeStore(file, why);
    if (!values) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // What was read writes back to a file that reads as the same values.
    const std::string again = encodeStore(*values);
    const auto reread = decodeStore(again, why);
    if (!reread || encodeStore(*reread) != again) std::abort();
    return 0;
}
