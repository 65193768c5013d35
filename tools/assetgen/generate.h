// Makes every resource the manifest lists under the resource root.
#pragma once

#include <filesystem>

#include "manifest.h"

namespace assetgen {

// Writes all entries under `root` and, when `sheet` is not empty, the contact sheet there.
// Returns 0 on success; otherwise prints every problem and returns 1.
int generate(const Manifest& manifest, const std::filesystem::path& root,
             const std::filesystem::path& sheet);

}  // namespace assetgen
