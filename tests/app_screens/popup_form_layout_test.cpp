// The feedback form keeps its parts apart once the board has stretched: the heading inside the
// board (not over the screen below), the close button clear of the e-mail line, and the white
// wells hidden inside the boxes' frames.
#include <gtest/gtest.h>

#include "popup_support.h"

namespace {

using app_test::PopupTest;

// A node's box in scene coordinates, from its four corners.
engine::Rect worldBox(const engine::Node& node) {
    const engine::Size s = node.contentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0},
                                engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
        const engine::Vec2 p = node.convertToWorldSpace(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

class FormLayoutTest : public PopupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FormLayoutTest, NothingOverlapsOnceTheBoardHasStretched) {
    open(GetParam());
    if (std::string(GetParam()) == "Game_Over") {
        popup->noButtonWasClicked(*popup->yesButton());
    }
    frames(30);
    ASSERT_EQ(popup->stage(), PopupRate::Stage::Form);
    const engine::Rect board = worldBox(*popup->board());
    const engine::Rect title = worldBox(*popup->title());
    const engine::Rect close = worldBox(*popup->closeButton());
    const engine::Rect email = worldBox(*popup->emailBox());
    const engine::Rect feedback = worldBox(*popup->feedbackBox());
    const engine::Rect send = worldBox(*popup->sendButton());

    EXPECT_TRUE(inside(title, board)) << "the heading stays on the board";
    EXPECT_FALSE(overlap(close, email));
    EXPECT_FALSE(overlap(title, email));
    EXPECT_FALSE(overlap(email, feedback));
    EXPECT_FALSE(overlap(feedback, send));
    for (const engine::Rect& part : {email, feedback, send, close})
        EXPECT_TRUE(inside(part, board));
    EXPECT_TRUE(inside(worldBox(*popup->emailStrip()), email));
    EXPECT_TRUE(inside(worldBox(*popup->formPanel()), feedback));
}

INSTANTIATE_TEST_SUITE_P(Openers, FormLayoutTest, ::testing::Values("Main_Menu", "Game_Over"));

}  // namespace
