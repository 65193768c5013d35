// The generator itself: the same bytes on every run, and a clear failure on a bad manifest.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Maps each regular file's path, relative to root, to its bytes. Relative keys let two trees under
// different roots be compared, and binary mode keeps the bytes as they are on disk.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[fs::relative(f.path(), root).string()] = ss.str();
    }
    return files;
}

// Runs the generator through the shell and returns its exit code, or -1 when the process did not
// exit normally. The single quotes keep paths with spaces in one piece. Error output goes to a
// file beside the output folder, named after it with ".log" added, so it never mixes with the
// generated files.
int runGenerator(const fs::path& manifest, const fs::path& out, const fs::path& sheet = {}) {
    std::string cmd = std::string("'") + ASSETGEN_EXE + "' --manifest '" + manifest.string() +
                      "' --out '" + out.string() + "'";
    if (!sheet.empty()) cmd += " --sheet '" + sheet.string() + "'";
    cmd += " 2>'" + (out.string() + ".log") + "'";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Each test writes into a scratch folder of its own.
class Generator : public ::testing::Test {
protected:
    test_support::TempDir dir_;
};

TEST_F(Generator, WritesTheSameBytesOnEveryRun) {
    // The build has already run the same generator into the resource folder; a second run
    // must reproduce every one of those files exactly.
    const char* env = std::getenv("BLOCKGAME_RESOURCES");
    // An empty variable counts as unset, the same rule resourceRoot() uses, so both read the same
    // folder.
    fs::path resources = env && *env ? env : ASSET_RESOURCE_DIR;
    ASSERT_EQ(runGenerator(ASSET_MANIFEST, dir_ / "again"), 0);
    auto again = readTree(dir_ / "again"), built = readTree(resources);
    // A run that wrote little or nothing would otherwise pass, because the loop below would have
    // nothing to compare.
    ASSERT_GT(again.size(), 30u);
    for (const auto& [name, bytes] : again) {
        ASSERT_TRUE(built.count(name)) << name << " is missing from the build's resources";
        // Comparing inside EXPECT_TRUE keeps the raw file contents out of the failure message.
        EXPECT_TRUE(bytes == built.at(name)) << name << " differs between two runs";
    }
}

TEST_F(Generator, RefusesABadManifestAndSaysWhy) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text breaks one rule. In the third, a frame 1200 wide in design units becomes 2400
    // pixels at double size, more than the 2048 the atlas test allows.
    const Case cases[] = {
        {"search img4x\nfile a.png img4x nosuchrecipe size=10x10\n",
         "unknown recipe 'nosuchrecipe'"},
        {"search sounds\nsound a.wav sounds hum\n", "unknown sound 'hum'"},
        {"search img4x\natlas t.plist root\nframe f.png t lettering size=1200x40 text=X\n",
         "wider than an atlas"},
        {"search fonts\nfont fonts/x.ttf root copy source=/nonexistent/x.ttf\n", "not installed"},
    };
    int i = 0;
    for (const auto& c : cases) {
        fs::path m = dir_ / ("m" + std::to_string(i) + ".txt"),
                 out = dir_ / ("o" + std::to_string(i));
        ++i;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the generator starts.
        std::ofstream(m) << c.text;
        // Exactly 1 is required, so a crash, or the shell's 127 for a program it cannot find, does
        // not pass as a refusal.
        EXPECT_EQ(runGenerator(m, out), 1) << c.text;
        std::ifstream log(out.string() + ".log");
        std::stringstream ss;
        ss << log.rdbuf();
        EXPECT_NE(ss.str().find(c.message), std::string::npos) << ss.str();
    }
}

}  // namespace
