#include "failure_text.h"

namespace backend {

std::string cutToBytes(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // A continuation byte just past the cut means its sequence began before it: leave the
    // whole sequence out. UTF-8 sequences are at most four bytes.
    for (int step = 0; step < 3 && end > 0; ++step) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) break;
        --end;
    }
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end = maxBytes;  // not UTF-8
    return text.substr(0, end);
}

}  // namespace backend
