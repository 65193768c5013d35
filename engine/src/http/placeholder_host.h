// Development builds point the network features at hosts under the reserved ".invalid" domain.
// Such a request fails at once, before any name is looked up or any socket is opened.
#pragma once

#include <optional>
#include <string>

namespace engine::http_detail {

// For a placeholder address, the error a request to it fails with: it names the build setting
// to set when the address is one of the build's; nothing for any other address.
std::optional<std::string> placeholderHostError(const std::string& url);

}  // namespace engine::http_detail
