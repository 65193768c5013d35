/*
 * Checks the property list parser on one document that mixes the supported kinds, on malformed
 * text, and on a file found by resource name. Parsing gives an optional Value whose dicts and
 * arrays are walked with asMap and asVector. A failure gives no value and logs a line containing
 * the name the caller passed, which the tests look for with LogCapture.
 */
#include "engine/plist.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "file_bytes.h"
#include "log_capture.h"
#include "temp_dir.h"

using engine::Value;

namespace {

// Shared by the parser test and the resource test, which writes the same text to a file. The line
// break and indentation inside `data` are deliberate input.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>block.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{60,60}}</string>
            <key>rotated</key><false/>
            <key>trimmed</key><true/>
        </dict>
    </dict>
    <key>sizes</key>
    <array>
        <integer>-12</integer>
        <real>0.5</real>
        <array><string>deep &amp; "quoted"</string></array>
        <string/>
    </array>
    <key>big</key><integer>4294967296</integer>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>blob</key><data>
        AAEC
        AwQ=
    </data>
</dict>
</plist>)";

TEST(Plist, NestedDictsAndArraysOfEveryKind) {
    auto v = engine::parsePlist(kAtlas);
    ASSERT_TRUE(v.has_value());
    const auto& top = v->asMap();
    const auto& frame = top.at("frames").asMap().at("block.png").asMap();
    EXPECT_EQ(frame.at("frame").asString(), "{{2,2},{60,60}}");
    EXPECT_EQ(frame.at("rotated"), Value(false));
    EXPECT_EQ(frame.at("trimmed"), Value(true));

    const auto& sizes = top.at("sizes").asVector();
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], Value(-12));
    EXPECT_EQ(sizes[1], Value(0.5));
    EXPECT_EQ(sizes[2].asVector().at(0).asString(), "deep & \"quoted\"");
    // A self-closing string still counts as an element, which keeps the array at four entries.
    EXPECT_EQ(sizes[3], Value(""));

    EXPECT_EQ(top.at("big"), Value(4294967296.0));  // too big for int: kept as a double
    EXPECT_EQ(top.at("when"), Value("2024-01-02T03:04:05Z"));
    // The base64 text stays encoded as a string; only the whitespace between its two lines is
    // dropped.
    EXPECT_EQ(top.at("blob"), Value("AAECAwQ="));
}

TEST(Plist, MalformedInputGivesNulloptAndALogLine) {
    // Each pair is a label and its bad text; the label doubles as the source name expected in the
    // log.
    const std::pair<const char*, const char*> cases[] = {
        {"unclosed", "<plist><dict><key>a</key><string>x</dict></plist>"},
        {"not xml", "hello"},
        {"no plist root", "<dict><key>a</key><true/></dict>"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"unknown element", "<plist><array><color>red</color></array></plist>"},
        {"bad integer", "<plist><integer>twelve</integer></plist>"},
    };
    for (const auto& [name, xml] : cases) {
        // A fresh capture for each case, so a line logged for an earlier one cannot satisfy the
        // check.
        test_support::LogCapture log;
        EXPECT_FALSE(engine::parsePlist(xml, name).has_value()) << name;
        EXPECT_TRUE(log.contains(name)) << name;
    }
}

TEST(Plist, ReadByResourceName) {
    test_support::TempDir dir;
    test_support::writeBytes(dir / "atlas.plist", kAtlas);
    // readPlist looks names up through the process-wide files(), so its root is borrowed for this
    // test and has to be put back.
    const auto oldRoot = engine::files().resourceRoot();
    engine::files().setResourceRoot(dir.path());
    auto v = engine::readPlist("atlas.plist");
    test_support::LogCapture log;
    auto missing = engine::readPlist("missing.plist");
    // Restored before the first ASSERT, which returns from the test on failure and would leave
    // later tests with a root in a deleted folder.
    engine::files().setResourceRoot(oldRoot);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(v->asMap().count("frames"));
    EXPECT_FALSE(missing.has_value());
    EXPECT_TRUE(log.contains("missing.plist"));
}

}  // namespace
