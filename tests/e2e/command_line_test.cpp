// A bad command line is refused with a message and exit code 2, before anything starts.
#include <gtest/gtest.h>

#include <fstream>

#include "program_runner.h"

// Starts the program once for each bad option list, with a new data folder each time, and checks
// only that it ends with exit code 2; the second test does the same for a data folder that cannot
// be created.
TEST(CommandLineTest, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--autoplay", "0"},
        {"--autoplay", "3x"},
        {"--seed", "-1"},
        {"--seed", "99999999999"},
        {"--frames"},
        {"--no-such-option"},
        {"--window", "540"},
        {"--window", "0x960"},
        {"--window", "540x960px"},
        {"--autoplay-moves", "4"},
        {"--autoplay-keys"},
        {"--landing-preview", "maybe"},
        {"--landing-preview"},
        {"--headless", "--backend-url", "http://example.com/"},
    };
    for (const auto& args : cases) {
        TempDir data;
        std::vector<std::string> all = args;
        // Appended last, so an option without its value, such as --frames, is followed by
        // --data-dir and not by the end of the command line.
        all.insert(all.end(), {"--data-dir", data.path().string()});
        ProgramRunner run(all);
        EXPECT_EQ(run.wait(std::chrono::seconds(30)), 2) << args[0];
    }
}

TEST(CommandLineTest, ADataDirectoryThatCannotBeMadeIsRefused) {
    TempDir data;
    const std::filesystem::path file = data.path() / "plain_file";
    std::ofstream(file) << "not a directory";
    // A path below a regular file can never become a directory, whatever the user's permissions.
    ProgramRunner run({"--headless", "--data-dir", (file / "inside").string()});
    EXPECT_EQ(run.wait(std::chrono::seconds(30)), 2);
    // Nothing was written beside the file either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()),
                            std::filesystem::directory_iterator()),
              1);
}
