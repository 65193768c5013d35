// assetgen --manifest FILE --out RESOURCE_DIR [--sheet PNG] [--icons DIR --icon-name NAME]
// Draws every picture, atlas, sound, font copy and the level table that the game loads, and the
// program's icons for the desktop's icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "generate.h"
#include "text.h"
#include "theme_icons.h"

int main(int argc, char** argv) {
    std::string manifestPath, out, sheet, icons, iconName;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--manifest"))
            manifestPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--sheet"))
            sheet = argv[i + 1];
        else if (!std::strcmp(argv[i], "--icons"))
            icons = argv[i + 1];
        else if (!std::strcmp(argv[i], "--icon-name"))
            iconName = argv[i + 1];
    }
    if (manifestPath.empty() || out.empty() || icons.empty() != iconName.empty()) {
        std::fprintf(stderr,
                     "usage: assetgen --manifest FILE --out DIR [--sheet PNG] [--icons DIR "
                     "--icon-name NAME]\n");
        return 2;
    }
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) !=
        (IMG_INIT_PNG | IMG_INIT_JPG)) {
        std::fprintf(stderr, "assetgen: SDL_image lacks PNG or JPEG: %s\n", IMG_GetError());
        return 1;
    }
    if (!assetgen::initText()) return 1;
    assetgen::Manifest m = assetgen::loadManifest(manifestPath);
    int rc = assetgen::generate(m, out, sheet);
    if (rc == 0 && !icons.empty()) rc = assetgen::writeThemeIcons(icons, iconName);
    assetgen::shutdownText();
    IMG_Quit();
    return rc;
}
