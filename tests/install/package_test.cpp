// The .deb: named and sectioned for a game, with the libraries the program links as its
// dependencies, unpacking into a tree that plays with nothing else, and clean under lintian (the
// tags that stay are explained in desktop/packaging/lintian-overrides and shipped with it).
#include <gtest/gtest.h>

#include "install_support.h"

namespace fs = std::filesystem;

TEST(PackageTest, NamesItselfAndTheLibrariesItNeeds) {
    const fs::path deb = install_test::packageFile();
    ASSERT_FALSE(deb.empty()) << "no .deb in " << INSTALL_STAGE;
    const auto info = install_test::run("dpkg-deb --info " + deb.string());
    ASSERT_EQ(info.status, 0) << info.text;
    const std::string fields[] = {" Package: blockgame\n", " Section: games\n",
                                  std::string(" Version: ") + BLOCKGAME_VERSION + "\n"};
    for (const std::string& field : fields)
        EXPECT_NE(info.text.find(field), std::string::npos) << field << info.text;
    const std::size_t depends = info.text.find(" Depends: ");
    ASSERT_NE(depends, std::string::npos) << info.text;
    const std::string line = info.text.substr(depends, info.text.find('\n', depends) - depends);
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                                "libsdl2-mixer-2.0-0", "libcurl4", "libc6"})
        EXPECT_NE(line.find(library), std::string::npos) << library << " in" << line;
}

TEST(PackageTest, UnpackedItPlaysHeadless) {
    const fs::path deb = install_test::packageFile();
    ASSERT_FALSE(deb.empty());
    TempDir root, data;
    const auto out = install_test::run("dpkg-deb -x " + deb.string() + " " + root.path().string());
    ASSERT_EQ(out.status, 0) << out.text;
    ProgramRunner run(
        {"--headless", "--autoplay", "1", "--seed", "4", "--quiet", "--data-dir",
         data.path().string()},
        install_test::installedLaunch(root.path() / "usr/bin/blockgame", data.path()));
    EXPECT_TRUE(run.waitForLine("game 1 score ", std::chrono::seconds(120)));
    EXPECT_EQ(run.wait(), 0);
    // Debian's forms: the manual page and the changelog compressed, the copyright beside them.
    EXPECT_TRUE(fs::is_regular_file(root.path() / "usr/share/man/man6/blockgame.6.gz"));
    EXPECT_TRUE(fs::is_regular_file(root.path() / "usr/share/doc/blockgame/changelog.gz"));
    EXPECT_TRUE(fs::is_regular_file(root.path() / "usr/share/doc/blockgame/copyright"));
}

TEST(PackageTest, LintianHasNothingLeftToSay) {
    if (!onPath("lintian")) GTEST_SKIP() << "lintian is missing (bash scripts/setup)";
    const fs::path deb = install_test::packageFile();
    ASSERT_FALSE(deb.empty());
    // Warnings, errors and the informational tags too; overridden tags are not shown.
    const auto out =
        install_test::run("lintian --display-info --fail-on error,warning,info " + deb.string());
    EXPECT_EQ(out.status, 0) << out.text;
    // Lintian's own notice about running as root (as CI does) is no tag.
    std::string tags = out.text;
    const std::string rootNotice = "running with root privileges is not recommended!\n";
    if (tags.rfind(rootNotice, 0) == 0) tags.erase(0, rootNotice.size());
    EXPECT_EQ(tags, "") << out.text;
}
