// The program's icon for the desktop's icon theme: the window icon's picture drawn at each size
// the theme asks for, into <dir>/<size>x<size>/apps/<name>.png.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

inline constexpr int kThemeIconSizes[] = {48, 64, 128, 256};

// Returns 0 on success; otherwise prints the problem and returns 1.
int writeThemeIcons(const std::filesystem::path& dir, const std::string& name);

}  // namespace assetgen
