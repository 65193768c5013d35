// The installed tree: every file the desktop needs in its place, nothing of the Android library or
// the headers, and the menu entry, the AppStream metadata and the manual page as their own tools
// check them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "install_support.h"

namespace fs = std::filesystem;
using install_test::prefix;

namespace {

const std::string kId = BLOCKGAME_APP_ID;

bool have(const std::string& tool) {
    return onPath(tool);
}

}  // namespace

TEST(InstalledFilesTest, EveryFileIsInPlaceAndNoLibraryOrHeader) {
    const fs::path p = prefix();
    const fs::path expected[] = {
        p / "bin/blockgame",
        p / "share/blockgame/LevelData.plist",
        p / "share/blockgame/blockgame_icon.png",
        p / "share/blockgame/img4x/texture4x-0.plist",
        p / "share/blockgame/fonts/LICENSE-OpenSans.txt",
        p / ("share/applications/" + kId + ".desktop"),
        p / ("share/metainfo/" + kId + ".metainfo.xml"),
        p / "share/man/man6/blockgame.6",
        p / "share/doc/blockgame/README.md",
        p / "share/doc/blockgame/copyright",
        p / "share/doc/blockgame/changelog",
    };
    for (const fs::path& f : expected) EXPECT_TRUE(fs::is_regular_file(f)) << f;
    for (const int size : {48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = p / "share/icons/hicolor" / folder / "apps" / (kId + ".png");
        EXPECT_EQ(install_test::pngSize(icon), std::make_pair(size, size)) << icon;
    }
    // Only this id's icons, one per size.
    int icons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(p / "share/icons")) {
        if (!entry.is_regular_file()) continue;
        ++icons;
        EXPECT_EQ(entry.path().filename(), kId + ".png") << entry.path();
    }
    EXPECT_EQ(icons, 4);
    EXPECT_FALSE(fs::exists(p / "include"));
    for (const auto& entry : fs::recursive_directory_iterator(p)) {
        const std::string ext = entry.path().extension().string();
        EXPECT_TRUE(ext != ".so" && ext != ".a" && ext != ".h") << entry.path();
    }
    // The copyright names the fonts' licences, which travel with the fonts.
    std::ifstream in(p / "share/doc/blockgame/copyright");
    const std::string copyright((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(copyright.find("License: LeagueSpartan-fonts"), std::string::npos);
    EXPECT_NE(copyright.find("License: OpenSans-fonts"), std::string::npos);
}

TEST(InstalledFilesTest, TheirValidatorsFindNothing) {
    if (!have("desktop-file-validate") || !have("appstreamcli") || !have("man"))
        GTEST_SKIP() << "desktop-file-utils, appstream or man-db is missing (bash scripts/setup)";
    const fs::path p = prefix();
    struct Check {
        std::string command;
        bool quiet;  // passing means printing nothing at all
    };
    const Check checks[] = {
        {"desktop-file-validate " + (p / ("share/applications/" + kId + ".desktop")).string(),
         true},
        {"appstreamcli validate --no-net --pedantic " +
             (p / ("share/metainfo/" + kId + ".metainfo.xml")).string(),
         false},
        {"LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l " +
             (p / "share/man/man6/blockgame.6").string() + " >/dev/null",
         true},
    };
    for (const Check& c : checks) {
        const auto out = install_test::run(c.command);
        EXPECT_EQ(out.status, 0) << c.command << "\n" << out.text;
        if (c.quiet) {
            EXPECT_EQ(out.text, "") << c.command;
        }
    }
    // appstreamcli says what it found even when it passes: no warning and no pedantic note.
    const auto out = install_test::run("appstreamcli validate --no-net --pedantic --explain " +
                                       (p / ("share/metainfo/" + kId + ".metainfo.xml")).string());
    EXPECT_EQ(out.text.find("W:"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("P:"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("I:"), std::string::npos) << out.text;
}
