// Fonts come from Debian font packages and are copied under the names the screens ask for,
// with their licence files beside them.
#pragma once

#include <filesystem>
#include <string>

#include "manifest.h"

namespace assetgen {

// Copies the entry's source= font (or its fallback= when the first is not installed) to
// `target`, and its licence= file beside it as licencefile=. False with a message on failure.
bool copyFont(const Entry& e, const std::filesystem::path& target, std::string* error);

}  // namespace assetgen
