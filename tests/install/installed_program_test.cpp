// The installed program runs on its own: from any folder, with its resources found beside it, and
// it stops with status 2 and says where it looked when they are gone. It never falls back on the
// build tree, whose resources stay in place for the other suites.
#include <gtest/gtest.h>

#include "install_support.h"

namespace fs = std::filesystem;
using install_test::prefix;

namespace {

// A copy of the installed program alone, in a prefix of its own without share/blockgame.
fs::path programWithoutResources(const TempDir& dir) {
    const fs::path bin = dir.path() / "prefix" / "bin";
    fs::create_directories(bin);
    fs::copy_file(prefix() / "bin" / "blockgame", bin / "blockgame");
    return bin / "blockgame";
}

}  // namespace

TEST(InstalledProgramTest, PlaysFromAnotherFolderWithItsOwnResources) {
    TempDir data, elsewhere;
    ProgramRunner run(
        {"--headless", "--autoplay", "2", "--seed", "11", "--quiet", "--data-dir",
         data.path().string()},
        install_test::installedLaunch(prefix() / "bin" / "blockgame", elsewhere.path()));
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitForLine("game 1 score ", std::chrono::seconds(120)));
    EXPECT_TRUE(run.waitForLine("game 2 score ", std::chrono::seconds(120)));
    EXPECT_EQ(run.wait(), 0);
    // Nothing was written into the folder it was started from.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(InstalledProgramTest, WithoutResourcesItStopsWithStatus2AndSaysWhereItLooked) {
    TempDir copy, data, empty;
    const fs::path program = programWithoutResources(copy);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string named;  // the place the message must name
    };
    const Case cases[] = {
        {"resource folder removed", {}, (copy.path() / "prefix" / "share" / "blockgame").string()},
        {"--resources missing",
         {"--resources", "/nonexistent/blockgame"},
         "/nonexistent/blockgame"},
        {"--resources empty", {"--resources", empty.path().string()}, empty.path().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(),
                    {"--headless", "--autoplay", "1", "--data-dir", data.path().string()});
        // stderr is read through a shell so the message can be checked.
        std::string command = program.string();
        for (const std::string& a : args) command += " '" + a + "'";
        const auto out = install_test::run("cd / && BLOCKGAME_RESOURCES= " + command);
        EXPECT_EQ(out.status, 2) << out.text;
        EXPECT_NE(out.text.find("no resource folder found"), std::string::npos) << out.text;
        EXPECT_NE(out.text.find(c.named), std::string::npos) << out.text;
        // The copy never reaches into the build tree, which still holds its resources.
        EXPECT_EQ(out.text.find(BUILD_RESOURCE_DIR), std::string::npos) << out.text;
        EXPECT_EQ(out.text.find("game 1 score"), std::string::npos) << out.text;
    }
    // The same copy plays when told where the installed resources are.
    ProgramRunner run({"--resources", (prefix() / "share" / "blockgame").string(), "--headless",
                       "--autoplay", "1", "--quiet", "--data-dir", data.path().string()},
                      install_test::installedLaunch(program, empty.path()));
    EXPECT_TRUE(run.waitForLine("game 1 score ", std::chrono::seconds(120)));
    EXPECT_EQ(run.wait(), 0);
}

TEST(InstalledProgramTest, PrintsItsNameAndVersion) {
    const auto out = install_test::run((prefix() / "bin" / "blockgame").string() + " --version");
    EXPECT_EQ(out.status, 0);
    const std::string expected = std::string("blockgame ") + BLOCKGAME_VERSION;
    EXPECT_EQ(out.text.rfind(expected, 0), 0u) << out.text;
    // One line; a checkout adds its revision in brackets.
    EXPECT_EQ(out.text.find('\n'), out.text.size() - 1) << out.text;
    if (out.text.size() > expected.size() + 1) {
        EXPECT_EQ(out.text.substr(expected.size(), 6), " (git ") << out.text;
    }
}
