// The tags that the phone's system log files the engine's lines under: the subsystem that wrote
// the line, "main" for the start hook, and one tag of the game's for a line without a name.
#include <gtest/gtest.h>

#include "core/log_platform.h"

namespace {

TEST(LogTagsTest, ALineIsFiledUnderTheSubsystemThatWroteIt) {
    struct Case {
        const char* line;
        const char* tag;
        const char* message;
    };
    const Case cases[] = {
        {"main: starting the native library", "main", "starting the native library"},
        {"engine: picture \"a.png\" not found", "engine", "picture \"a.png\" not found"},
        {"game loop: started already", "game loop", "started already"},
        {"going to the background", "blockgame", "going to the background"},
        // Not a name before the colon: a time, a path, a sentence, an empty or too long prefix.
        {"12:30: done", "blockgame", "12:30: done"},
        {"/data/app/x: gone", "blockgame", "/data/app/x: gone"},
        {"Level Data: missing", "blockgame", "Level Data: missing"},
        {": nothing", "blockgame", ": nothing"},
        {"a very long subsystem name here: text", "blockgame",
         "a very long subsystem name here: text"},
        {"http: request \"x\" failed: timeout", "http", "request \"x\" failed: timeout"},
    };
    for (const Case& c : cases) {
        const engine::detail::TaggedLine t = engine::detail::tagOf(c.line);
        EXPECT_EQ(t.tag, c.tag) << c.line;
        EXPECT_EQ(t.message, c.message) << c.line;
    }
}

}  // namespace
