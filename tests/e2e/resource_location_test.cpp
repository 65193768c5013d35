// Where the program looks for its resources, in order, and what it names when none is there.
#include <gtest/gtest.h>

#include <fstream>

#include "resource_location.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Creates the folder with its parents. The LevelData.plist is all that sets it apart from `empty`,
// which the search must refuse.
fs::path resourceFolder(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "LevelData.plist") << "<plist/>";
    return dir;
}

}  // namespace

// All four resource folders exist during every case, so which one is found depends on the paths
// given and their order, not on what is on disk.
TEST(ResourceLocationTest, TheFirstPlaceInOrderWinsAndAnInstalledCopyNeverUsesTheBuildTree) {
    test_support::TempDir root;
    const fs::path r = root.path();
    const fs::path option = resourceFolder(r / "option");
    const fs::path env = resourceFolder(r / "env");
    const fs::path installed = resourceFolder(r / "usr/share/blockgame");
    const fs::path build = resourceFolder(r / "build/resources");
    fs::create_directories(r / "build/desktop");
    fs::create_directories(r / "bare/bin");
    fs::create_directories(r / "empty");
    // No file is made at these paths: a case rests on where the program would be, not on the
    // program itself.
    const fs::path installedExe = r / "usr/bin/blockgame", buildExe = r / "build/desktop/blockgame";
    const fs::path bareExe = r / "bare/bin/blockgame";  // installed, its share/ removed
    // An empty `option`, `environment` or `executable` stands for one not given. An empty `found`
    // means the search must fail, and `tried` is the exact list it must report: bare/bin/blockgame
    // gives bare/share/blockgame alone, though the build's folder exists.
    struct Case {
        const char* name;
        fs::path option, environment, executable;
        fs::path found;
        std::vector<fs::path> tried;
    };
    const Case cases[] = {
        {"option first", option, env, installedExe, option, {option}},
        {"a missing option is not replaced", r / "nowhere", env, installedExe, {}, {r / "nowhere"}},
        {"an empty folder is no resource folder", r / "empty", {}, buildExe, {}, {r / "empty"}},
        {"environment next", {}, env, installedExe, env, {env}},
        {"beside the installed program", {}, {}, installedExe, installed, {installed}},
        {"installed without resources", {}, {}, bareExe, {}, {r / "bare/share/blockgame"}},
        {"the build's program", {}, {}, buildExe, build, {build}},
        {"a copy elsewhere", {}, {}, r / "elsewhere/blockgame", {}, {}},
        {"program unknown", {}, {}, {}, build, {build}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const desktop::ResourceSearch s = desktop::findResources(
            {c.option, c.environment, c.executable, r / "build/desktop", build});
        EXPECT_EQ(s.found, c.found);
        std::vector<fs::path> tried(s.tried.begin(), s.tried.end());
        EXPECT_EQ(tried, c.tried);
        if (s.found.empty()) {
            const std::string message = desktop::missingResourcesMessage(s);
            for (const fs::path& place : c.tried)
                EXPECT_NE(message.find(place.string()), std::string::npos) << message;
            // With no place tried, as for the copy elsewhere, the message has only the program's
            // own path to name.
            if (c.tried.empty()) {
                EXPECT_NE(message.find(c.executable.string()), std::string::npos) << message;
            }
        }
    }
}
