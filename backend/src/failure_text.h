// Small text helpers of the registration's failure reports.
#pragma once

#include <cstddef>
#include <string>

namespace backend {

// The first `maxBytes` bytes of `text`, shortened further so that no UTF-8 sequence is cut in
// two (a broken sequence would make the host's JSON drop the whole parameter).
std::string cutToBytes(const std::string& text, std::size_t maxBytes);

}  // namespace backend
