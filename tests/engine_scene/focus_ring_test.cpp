// The keyboard focus of a screen: order and wrap, skipped targets, pressing, the back key, the
// gate, and used keys (their releases too) stopping before the screen below. Hover looks.
#include "engine/focus_ring.h"

#include "engine/director.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/widgets.h"
#include "scene_support.h"

using namespace engine;

namespace {

class FocusRingTest : public scene_test::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // Below the ring: hears what the ring leaves.
        auto below = std::make_shared<KeyListener>();
        below->onPressed = [this](int c) {
            log.push_back("below " + std::to_string(c));
            return true;
        };
        below->onReleased = [this](int c) {
            log.push_back("below up " + std::to_string(c));
            return true;
        };
        scene->addKeyListener(below);
        screen = std::make_shared<Layer>();
        scene->addChild(screen, 1);
        ring = FocusRing::make();
        for (int i = 0; i < 5; ++i) {
            auto panel = std::make_shared<TouchPanel>(Size{50, 50});
            panel->setTouchEnabled(true);
            panel->setPosition(static_cast<float>(i) * 60, 0);
            panel->setOnClick([this, i](Widget&) { log.push_back("press " + name(i)); });
            screen->addChild(panel);
            panels.push_back(panel);
            ring->add(panel);
        }
        panels[2]->setVisible(false);       // C: hidden
        panels[3]->setTouchEnabled(false);  // D: takes no clicks
        item = std::make_shared<MenuItem>();
        item->setContentSize({50, 50});
        item->setCallback([this](MenuItem&) { log.push_back("press F"); });
        auto menu = Menu::make({item});
        screen->addChild(menu);
        ring->add(item);
        screen->addChild(ring, 10);
    }
    static std::string name(int i) { return std::string(1, static_cast<char>('A' + i)); }
    static void key(int code) {
        director().injectKeyPressed(code);
        director().injectKeyReleased(code);
    }

    std::shared_ptr<Layer> screen;
    std::shared_ptr<FocusRing> ring;
    std::vector<std::shared_ptr<TouchPanel>> panels;
    std::shared_ptr<MenuItem> item;
    std::vector<std::string> log;
};

// Targets A B [C hidden] [D no clicks] E F(menu item). The first focus key shows the ring where
// the focus is; later ones move it, skipping C and D, wrapping both ways.
TEST_F(FocusRingTest, KeysMoveTheFocusInOrderAndEnterOrSpacePressesIt) {
    namespace k = keys;
    struct Case {
        std::vector<int> keys;
        std::string pressed;
    };
    const std::vector<Case> cases = {
        {{k::kEnter}, "A"},
        {{k::kSpace}, "A"},
        {{k::kTab, k::kEnter}, "A"},
        {{k::kTab, k::kTab, k::kEnter}, "B"},
        {{k::kTab, k::kTab, k::kTab, k::kEnter}, "E"},
        {{k::kTab, k::kTab, k::kTab, k::kTab, k::kSpace}, "F"},
        {{k::kTab, k::kTab, k::kTab, k::kTab, k::kTab, k::kEnter}, "A"},
        {{k::kTab, k::kBackTab, k::kEnter}, "F"},
        {{k::kArrowDown, k::kArrowRight, k::kEnter}, "B"},
        {{k::kArrowUp, k::kArrowLeft, k::kArrowLeft, k::kEnter}, "E"},
    };
    for (const Case& c : cases) {
        ring->focus(0);
        ring->setRingShown(false);
        log.clear();
        for (int code : c.keys) key(code);
        EXPECT_EQ(log, std::vector<std::string>{"press " + c.pressed})
            << "keys ending in " << c.keys.back() << " (" << c.keys.size() << " keys)";
    }
    EXPECT_TRUE(ring->isRingShown());
}

TEST_F(FocusRingTest, AHeldEnterPressesOnceAndUsedKeysAndTheirReleasesStopAtTheRing) {
    director().injectKeyPressed(keys::kEnter);
    director().injectKeyPressed(keys::kEnter);  // the key's repeat
    director().injectKeyReleased(keys::kEnter);
    key(keys::kTab);
    EXPECT_EQ(log, std::vector<std::string>{"press A"});
    // Keys the ring does not use reach the screen below, and so does an Escape without a back.
    key(keys::kP);
    key(keys::kBack);
    EXPECT_EQ(log, (std::vector<std::string>{"press A", "below 139", "below up 139", "below 6",
                                             "below up 6"}));
}

TEST_F(FocusRingTest, EscapeIsTheScreensBackAndAClosedGateOrHiddenScreenHearsNothing) {
    int backs = 0;
    ring->setOnBack([&] { ++backs; });
    key(keys::kBack);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(log.empty());

    bool open = false;
    ring->setGate([&] { return open; });
    key(keys::kBack);
    key(keys::kEnter);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"below 6", "below up 6", "below 35", "below up 35"}));
    open = true;
    screen->setVisible(false);
    log.clear();
    key(keys::kEnter);
    EXPECT_EQ(log, (std::vector<std::string>{"below 35", "below up 35"}));
}

TEST_F(FocusRingTest, NothingToFocusLeavesTheKeysToTheScreenBelow) {
    for (auto& p : panels) p->setVisible(false);
    item->setEnabled(false);
    key(keys::kTab);
    key(keys::kEnter);
    EXPECT_EQ(ring->focusedIndex(), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"below 8", "below up 8", "below 35", "below up 35"}));
}

TEST_F(FocusRingTest, ThePointerHoversTheTopmostButtonOrItemAndLeavesIt) {
    director().injectHover({40, 40});
    EXPECT_TRUE(panels[0]->isHovered());
    director().injectHover({85, 25});
    EXPECT_FALSE(panels[0]->isHovered());
    EXPECT_TRUE(panels[1]->isHovered());
    // The menu item lies over A; it is drawn later, so it is on top.
    director().injectHover({10, 10});
    EXPECT_TRUE(item->isHovered());
    EXPECT_FALSE(panels[0]->isHovered());
    EXPECT_EQ(director().hoveredNode(), item.get());
    director().injectHover({1000, 1000});
    EXPECT_FALSE(item->isHovered());
    EXPECT_EQ(director().hoveredNode(), nullptr);
}

TEST_F(FocusRingTest, PressesNoScreenUsedGoToTheProgramsHandler) {
    std::vector<int> unused;
    director().setUnusedKeyHandler([&](int code) {
        unused.push_back(code);
        return true;
    });
    screen->removeFromParent();
    scene->removeAllListeners();
    key(keys::kF1);
    director().setUnusedKeyHandler(nullptr);
    EXPECT_EQ(unused, std::vector<int>{keys::kF1});
}

}  // namespace
