// Editing in a text box: wrapping to its width, the caret and its blink, the view that follows
// the caret, whole-character Backspace over UTF-8, the length limit and outside text that is
// not well-formed.
#include <functional>

#include "engine/text_wrap.h"
#include "engine/widgets.h"
#include "scene_support.h"

using namespace engine;

namespace {

// Every character is 10 units wide, so the breaks can be worked out by hand.
float tenEach(std::string_view s) {
    return 10.0f * static_cast<float>(utf8::length(s));
}

std::vector<std::string> piecesOf(const std::string& text, const std::vector<WrappedLine>& lines) {
    std::vector<std::string> out;
    for (const WrappedLine& l : lines) out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(TextWrap, BreaksAfterSpacesSplitsLongWordsAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } const cases[] = {
        {"", 50, {""}},
        {"short", 50, {"short"}},
        {"one two three", 60, {"one ", "two ", "three"}},
        {"one two three", 80, {"one two ", "three"}},
        {"aaaaaaaaaaaa", 50, {"aaaaa", "aaaaa", "aa"}},  // wider than a line
        {"ab  cd", 20, {"ab  ", "cd"}},                  // spaces hang past the edge
        {"first\n\nthird line", 50, {"first", "", "third ", "line"}},
        {"h\xC3\xA9llo w\xC3\xB6rld", 50, {"h\xC3\xA9llo ", "w\xC3\xB6rld"}},  // by characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(piecesOf(c.text, wrapText(c.text, c.width, tenEach)), c.lines);
    }
}

TEST(TextWrap, KeepsOnlyWellFormedCharacters) {
    EXPECT_EQ(utf8::sanitized("ok\xC3\xA9"), "ok\xC3\xA9");
    EXPECT_EQ(utf8::sanitized("a\xC3"), "a");  // cut short
    EXPECT_EQ(utf8::sanitized("a\x80"
                              "b"),
              "ab");  // stray continuation
    EXPECT_EQ(utf8::sanitized("\xC0\xAF"
                              "x"),
              "x");  // overlong
    EXPECT_EQ(utf8::sanitized("\xED\xA0\x80"
                              "y"),
              "y");  // surrogate half
    EXPECT_EQ(utf8::sanitized("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8::sanitized("a\tb\x01\x7F\nc"), "a b\nc");
}

class TextBoxTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = std::make_shared<Scene>();
        director().runScene(scene);
    }
    std::shared_ptr<TextBox> box(Size size, bool multiline) {
        auto b = std::make_shared<TextBox>(size, scene_test::kFont, 20, "Feedback");
        b->setMultiline(multiline);
        b->setPosition(100, 500);
        scene->addChild(b);
        return b;
    }
    static float caretX(const TextBox& b) { return b.caretNode()->shapes().at(0).corners[0].x; }
    std::shared_ptr<Scene> scene;
};

TEST_F(TextBoxTest, SeveralLinesWrapToTheBoxAndTheViewFollowsTheCaret) {
    auto b = box({200, 80}, true);
    b->focus();
    const std::string sentence = "the quick brown fox jumps over the lazy dog ";
    b->insertText(sentence);
    ASSERT_GE(b->lines().size(), 2u);
    for (const WrappedLine& l : b->lines())
        EXPECT_LE(fontMeasure(scene_test::kFont,
                              20)(std::string_view(b->text()).substr(l.begin, l.end - l.begin - 1)),
                  200.0f);
    EXPECT_LE(b->label()->contentSize().width, 200.0f);
    const std::size_t fit = b->shownLineCount();
    ASSERT_GE(fit, 2u);
    ASSERT_LT(fit, 6u);

    for (int i = 0; i < 4; ++i) b->insertText(sentence);
    ASSERT_GT(b->lines().size(), fit);
    // The caret's line is the last one shown, and the label holds only what fits.
    EXPECT_EQ(b->caretLine(), b->lines().size() - 1);
    EXPECT_EQ(b->firstShownLine(), b->lines().size() - fit);
    EXPECT_LE(b->label()->contentSize().height, 80.0f);
    // Back to the start: the view goes with the caret.
    b->moveCaret(-static_cast<int>(b->text().size()));
    EXPECT_EQ(b->caretLine(), 0u);
    EXPECT_EQ(b->firstShownLine(), 0u);
    EXPECT_EQ(b->label()->string().rfind("the quick", 0), 0u);
}

TEST_F(TextBoxTest, OneLineScrollsSidewaysToKeepTheCaretInside) {
    auto b = box({150, 40}, false);
    b->focus();
    b->insertText("someone.with.a.long.name@example.com");
    EXPECT_LE(b->label()->contentSize().width, 150.0f);
    EXPECT_NE(b->label()->string(), b->text());
    EXPECT_TRUE(b->text().ends_with(b->label()->string()));
    EXPECT_LE(caretX(*b), 150.0f);
    b->moveCaret(-100);
    EXPECT_TRUE(b->text().starts_with(b->label()->string()));
    EXPECT_FLOAT_EQ(caretX(*b), 8.0f);  // the inset
}

TEST_F(TextBoxTest, CaretBlinksWhileFocusedAndEditsWhereItStands) {
    auto b = box({300, 40}, false);
    EXPECT_FALSE(b->caretNode()->isVisible());
    b->focus();
    EXPECT_TRUE(b->caretNode()->isVisible());
    frames(31);  // past half a second
    EXPECT_FALSE(b->caretNode()->isVisible());
    frames(30);
    EXPECT_TRUE(b->caretNode()->isVisible());
    frames(30);
    ASSERT_FALSE(b->caretNode()->isVisible());
    b->insertText("ac");  // typing shows it at once
    EXPECT_TRUE(b->caretNode()->isVisible());
    const float atEnd = caretX(*b);
    b->moveCaret(-1);
    EXPECT_LT(caretX(*b), atEnd);
    b->insertText("b");
    EXPECT_EQ(b->text(), "abc");
    EXPECT_EQ(b->caret(), 2u);
    b->unfocus();
    EXPECT_FALSE(b->caretNode()->isVisible());
    frames(40);
    EXPECT_FALSE(b->caretNode()->isVisible());
}

TEST_F(TextBoxTest, BackspaceRemovesWholeCharactersBeforeTheCaret) {
    auto b = box({300, 40}, false);
    b->focus();
    b->insertText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");  // 1-, 2-, 3- and 4-byte characters
    b->moveCaret(-1);
    b->deleteBackward();
    EXPECT_EQ(b->text(),
              "a\xC3\xA9\xE2\x82\xAC"
              "z");
    b->deleteBackward();
    EXPECT_EQ(b->text(),
              "a\xC3\xA9"
              "z");
    b->deleteBackward();
    EXPECT_EQ(b->text(), "az");
    b->deleteBackward();
    b->deleteBackward();  // at the start: nothing more
    EXPECT_EQ(b->text(), "z");
    EXPECT_EQ(b->caret(), 0u);
    // Delete takes the whole character after the caret, and nothing at the end.
    b->insertText("\xF0\x9F\x98\x80");
    b->moveCaret(-1);
    b->deleteForward();
    EXPECT_EQ(b->text(), "z");
    b->moveCaretToEnd();
    b->deleteForward();
    EXPECT_EQ(b->text(), "z");
}

TEST_F(TextBoxTest, TheLimitStopsTypingAndPastingAndShowsItsSign) {
    auto b = box({300, 100}, true);
    b->setMaxLength(10);
    b->focus();
    b->insertText("12345678");
    EXPECT_FALSE(b->isAtLimit());
    EXPECT_FALSE(b->limitLabel()->isVisible());
    b->paste("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // only two of four fit
    EXPECT_EQ(b->text(), "12345678\xC3\xA9\xC3\xA9");
    EXPECT_EQ(b->length(), 10u);
    EXPECT_TRUE(b->isAtLimit());
    EXPECT_TRUE(b->limitLabel()->isVisible());
    EXPECT_EQ(b->limitLabel()->string(), "10/10");
    b->insertText("x");
    EXPECT_EQ(b->length(), 10u);
    b->deleteBackward();
    EXPECT_FALSE(b->limitLabel()->isVisible());
    // A paste into one line drops its line breaks and broken bytes.
    auto line = box({300, 40}, false);
    line->focus();
    line->paste(
        "a\nb\xFF"
        "c");
    EXPECT_EQ(line->text(), "abc");
}

TEST_F(TextBoxTest, CompositionShowsAtTheCaretUntilCommitted) {
    auto b = box({300, 40}, false);
    b->focus();
    b->insertText("ab");
    b->setComposition("\xE2\x82\xAC");
    EXPECT_EQ(b->text(), "ab");
    EXPECT_EQ(b->label()->string(), "ab\xE2\x82\xAC");
    director().injectText("\xE2\x82\xAC");
    EXPECT_EQ(b->text(), "ab\xE2\x82\xAC");
    EXPECT_EQ(b->composition(), "");
    EXPECT_EQ(b->label()->string(), "ab\xE2\x82\xAC");
}

// A character the face has no glyph for would be drawn as an empty box: it is left out, typed,
// pasted or composed, and the limit sign shows until the next edit.
TEST_F(TextBoxTest, CharactersTheFaceLacksAreRefusedWithTheLimitSign) {
    auto b = box({300, 40}, false);
    b->setMaxLength(20);
    b->focus();
    b->insertText("a\xE3\x81\x8B b");  // a kana the face does not have
    EXPECT_EQ(b->text(), "a b");
    EXPECT_TRUE(b->refusedCharacters());
    EXPECT_TRUE(b->limitLabel()->isVisible());
    b->insertText("c");
    EXPECT_FALSE(b->refusedCharacters());
    EXPECT_FALSE(b->limitLabel()->isVisible());
    b->setComposition("\xE3\x81\x8B");
    EXPECT_EQ(b->composition(), "");
    EXPECT_EQ(b->label()->string(), "a bc");
    EXPECT_TRUE(b->limitLabel()->isVisible());
    // What the face has goes in whole, a 4-byte character too.
    b->paste("\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(b->text(), "a bc\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_FALSE(b->refusedCharacters());
}

// A character the box's face lacks but the fallback face has is taken and drawn from the
// fallback: it has the fallback's width, not an empty box's.
TEST_F(TextBoxTest, CharactersFromTheFallbackFaceAreTaken) {
    const std::string face = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
    const std::string smile = "\xF0\x9F\x98\x80";  // not in the face, in the fallback
    auto b = std::make_shared<TextBox>(Size{300, 40}, face, 20, "e-mail");
    scene->addChild(b);
    b->focus();
    b->insertText("a" + smile + "b");
    EXPECT_EQ(b->text(), "a" + smile + "b");
    EXPECT_FALSE(b->refusedCharacters());
    const float withSmile = Label::make(face, 20, "a" + smile + "b")->contentSize().width;
    const float without = Label::make(face, 20, "ab")->contentSize().width;
    const float fallbackSmile = Label::make(scene_test::kFont, 20, smile)->contentSize().width;
    EXPECT_NEAR(withSmile - without, fallbackSmile, 1.0f);
    // A glyph of real width, drawn from the fallback.
    EXPECT_GT(fallbackSmile, 10.0f);
}

// The caret stands clear of the glyph before it, in one line and in several.
TEST_F(TextBoxTest, TheCaretStandsAfterTheLastGlyph) {
    for (bool multiline : {false, true}) {
        auto b = box({300, 100}, multiline);
        b->focus();
        b->insertText("abc");
        const float textEnd = b->label()->position().x + b->label()->contentSize().width;
        EXPECT_GE(caretX(*b) - textEnd, 2.0f) << multiline;
        b->moveCaret(-3);
        EXPECT_FLOAT_EQ(caretX(*b), 8.0f) << multiline;  // at the start: the inset
    }
}

// An edit or a caret move asks for a frame at once, not at the caret's next blink.
TEST_F(TextBoxTest, EditsAndCaretMovesRepaintAtOnce) {
    auto b = box({300, 40}, false);
    b->focus();
    b->insertText("abc");
    const std::function<void(TextBox&)> actions[] = {
        [](TextBox& t) { t.deleteBackward(); }, [](TextBox& t) { t.moveCaret(-1); },
        [](TextBox& t) { t.deleteForward(); },  [](TextBox& t) { t.moveCaretToEnd(); },
        [](TextBox& t) { t.insertText("d"); },  [](TextBox& t) { t.setComposition("e"); }};
    int i = 0;
    for (const auto& act : actions) {
        frames(1);
        ASSERT_TRUE(director().isIdle()) << i;
        act(*b);
        EXPECT_FALSE(director().isIdle()) << i;
        ++i;
    }
}

// The window's events reach the focused box: composition, committed text, the caret keys,
// Backspace and Ctrl+V from the clipboard.
TEST(TextBoxWindowTest, WindowEventsEditTheFocusedBox) {
    auto& d = director();
    d.shutdown();
    BackendOptions o;
    o.mode = BackendMode::Window;
    o.frameSize = {320, 568};
    if (!d.startBackend(o)) GTEST_SKIP() << "no window under this video driver";
    d.setDesignSize({640, 1136});
    auto scene = std::make_shared<Scene>();
    auto b = std::make_shared<TextBox>(Size{400, 60}, scene_test::kFont, 24, "e-mail");
    scene->addChild(b);
    d.runScene(scene);
    d.setFrameInterval(0.001f);
    d.run(1);
    b->focus();
    EXPECT_TRUE(SDL_IsTextInputActive());
    auto push = [&](SDL_Event e) {
        SDL_PushEvent(&e);
        d.run(1);
    };
    auto key = [&](SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        push(e);
    };
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "\xE2\x82\xAC", sizeof(editing.edit.text));
    push(editing);
    EXPECT_EQ(b->composition(), "\xE2\x82\xAC");
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text,
                "\xE2\x82\xAC"
                "z",
                sizeof(typed.text.text));
    push(typed);
    EXPECT_EQ(b->text(),
              "\xE2\x82\xAC"
              "z");
    EXPECT_EQ(b->composition(), "");
    key(SDLK_LEFT);
    key(SDLK_BACKSPACE);  // the whole three-byte character before the caret
    EXPECT_EQ(b->text(), "z");
    key(SDLK_HOME);
    key(SDLK_DELETE);  // the character after the caret
    EXPECT_EQ(b->text(), "");
    b->insertText("z");
    key(SDLK_END);
    ASSERT_EQ(SDL_SetClipboardText("@example.com"), 0) << SDL_GetError();
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(b->text(), "z@example.com");
    key(SDLK_v);  // without Ctrl it is only a key; the letter comes as text input
    EXPECT_EQ(b->text().back(), 'm');
    b->unfocus();
    EXPECT_FALSE(SDL_IsTextInputActive());
    d.shutdown();
}

}  // namespace
