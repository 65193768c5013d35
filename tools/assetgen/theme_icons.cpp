// Each size is drawn afresh rather than scaled from one picture, so small icons stay sharp.
#include "theme_icons.h"

#include <cstdio>
#include <system_error>

#include "manifest.h"
#include "recipes.h"

namespace assetgen {

int writeThemeIcons(const std::filesystem::path& dir, const std::string& name) {
    const auto recipe = recipes().find("appicon");
    if (recipe == recipes().end()) {
        std::fprintf(stderr, "assetgen: no appicon recipe for the theme icons\n");
        return 1;
    }
    for (const int size : kThemeIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path target = dir / folder / "apps" / (name + ".png");
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        // One design unit per pixel: the picture is exactly `size` pixels square.
        Canvas canvas(static_cast<float>(size), static_cast<float>(size), 1.0f);
        recipe->second(canvas, Entry{});
        if (ec || !canvas.savePng(target.string())) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", target.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace assetgen
