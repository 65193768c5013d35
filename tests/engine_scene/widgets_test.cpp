// Menus, toggles, buttons, touch panels, image views and text boxes driven by injected touches.
#include "engine/widgets.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "scene_support.h"

using namespace engine;
using scene_test::writeSolidPng;

namespace {

// Runs a fresh scene over four solid pictures in the temporary folder. The two 100 x 40 ones and
// the two 60 x 60 ones carry different names, so a test can tell which one a widget shows by its
// texture name, and can see a size change when the picture is swapped.
class WidgetsTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first, before tmp and the director are used below.
        SceneTest::SetUp();
        writeSolidPng(tmp / "up.png", 100, 40, {200, 0, 0, 255});
        writeSolidPng(tmp / "down.png", 100, 40, {0, 200, 0, 255});
        writeSolidPng(tmp / "off.png", 60, 60, {50, 50, 50, 255});
        writeSolidPng(tmp / "on.png", 60, 60, {250, 250, 250, 255});
        scene = std::make_shared<Scene>();
        director().runScene(scene);
    }
    std::shared_ptr<Scene> scene;
};

TEST_F(WidgetsTest, MenuItemShowsPressedWhileHeldAndFiresOnReleaseOverIt) {
    int presses = 0;
    auto item = MenuSpriteItem::make(
        "up.png", "down.png", [&](MenuItem&) { ++presses; }, PictureSource::File);
    item->setPosition(200, 300);  // centred: covers x 150..250, y 280..320
    auto menu = Menu::make({item});
    scene->addChild(menu);

    // Inside the item's area: 160 lies in 150..250 and 290 in 280..320. The press alone marks the
    // item as selected; the count must not move until the release.
    director().injectTouchBegan({160, 290});
    EXPECT_TRUE(item->isSelected());
    director().injectTouchMoved({400, 400});  // slides off: not pressed any more
    EXPECT_FALSE(item->isSelected());
    director().injectTouchEnded({400, 400});
    EXPECT_EQ(presses, 0);

    // Near the item's far corner, yet still inside it. The same point is tapped again below, so an
    // unchanged count there can only come from the menu or the item being switched off.
    director().injectTap({240, 315});
    EXPECT_EQ(presses, 1);
    menu->setEnabled(false);
    director().injectTap({240, 315});
    EXPECT_EQ(presses, 1);
    // The menu is enabled again before the item is hidden, so that hiding alone has to stop the
    // third tap.
    menu->setEnabled(true);
    item->setVisible(false);
    director().injectTap({240, 315});
    EXPECT_EQ(presses, 1);
}

TEST_F(WidgetsTest, ToggleSwitchesItsItemBeforeTheCallback) {
    std::vector<std::size_t> seen;
    auto off = MenuSpriteItem::make("off.png", "off.png", nullptr, PictureSource::File);
    auto on = MenuSpriteItem::make("on.png", "on.png", nullptr, PictureSource::File);
    // The cast in the callback holds because the item handed to it is the toggle itself, not the
    // off or on item inside it. Reading selectedIndex() there records the state the callback sees.
    auto toggle = std::make_shared<MenuToggle>(
        std::vector<std::shared_ptr<MenuItem>>{off, on},
        [&](MenuItem& m) { seen.push_back(static_cast<MenuToggle&>(m).selectedIndex()); });
    // Starting at the last index makes the first tap wrap round to 0 and the second go to 1, hence
    // {0, 1}. A callback that ran before the switch would record {1, 0} instead.
    toggle->setSelectedIndex(1);
    toggle->setPosition(100, 100);
    scene->addChild(Menu::make({toggle}));
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    director().injectTap({100, 100});
    director().injectTap({100, 100});
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(on->isVisible());
}

TEST_F(WidgetsTest, ButtonPicturesZoomAndDisabling) {
    auto b = Button::make("up.png", "down.png", "off.png", PictureSource::File);
    b->setPosition(300, 300);
    scene->addChild(b);
    int clicks = 0;
    b->setOnClick([&](Widget&) { ++clicks; });
    // The button takes its size from the normal picture, up.png, without being given one.
    EXPECT_EQ(b->contentSize(), (Size{100, 40}));

    // Holding the button changes two things at once: the picture becomes down.png and its scale
    // grows to 1.1. The release counts the click and brings up.png back.
    director().injectTouchBegan({300, 300});
    EXPECT_EQ(b->shownPicture()->spriteFrame()->texture->name(), "down.png");
    EXPECT_FLOAT_EQ(b->shownPicture()->scale(), 1.1f);
    director().injectTouchEnded({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->shownPicture()->spriteFrame()->texture->name(), "up.png");

    // With the zoom off, the press must leave the scale at 1.0.
    b->setPressedZoom(false);
    director().injectTouchBegan({300, 300});
    EXPECT_FLOAT_EQ(b->shownPicture()->scale(), 1.0f);
    director().injectTouchEnded({900, 900});  // released outside: no click
    EXPECT_EQ(clicks, 1);

    // Disabling changes the picture straight away, with no touch or frame in between, and the tap
    // that follows must leave the count at 1.
    b->setEnabled(false);
    EXPECT_EQ(b->shownPicture()->spriteFrame()->texture->name(), "off.png");
    director().injectTap({300, 300});
    EXPECT_EQ(clicks, 1);
}

// The pointer resting over a button or a menu item shows its pressed picture (no zoom); a
// disabled one shows no hover; leaving takes the look away.
TEST_F(WidgetsTest, HoverShowsThePressedPictureUntilThePointerLeaves) {
    auto b = Button::make("up.png", "down.png", "off.png", PictureSource::File);
    b->setPosition(300, 300);
    scene->addChild(b);
    auto item = MenuSpriteItem::make("up.png", "down.png", nullptr, PictureSource::File);
    item->setPosition(300, 500);
    scene->addChild(Menu::make({item}));
    // Finds the picture the item shows by looking for its first visible Sprite child. If none is
    // visible it returns an empty name, which matches no file, so the comparison fails with a
    // readable value.
    auto shownByItem = [&] {
        for (const auto& child : item->children())
            if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->isVisible())
                return s->spriteFrame()->texture->name();
        return std::string();
    };

    // Hover borrows the pressed picture but not the 1.1 scale, although the pressed zoom has not
    // been turned off on this button.
    director().injectHover({300, 300});
    EXPECT_EQ(b->shownPicture()->spriteFrame()->texture->name(), "down.png");
    EXPECT_FLOAT_EQ(b->shownPicture()->scale(), 1.0f);
    EXPECT_EQ(shownByItem(), "up.png");
    // Going straight from the button to the item must do both halves in one step: the button drops
    // the look and the item takes it.
    director().injectHover({300, 500});
    EXPECT_EQ(b->shownPicture()->spriteFrame()->texture->name(), "up.png");
    EXPECT_EQ(shownByItem(), "down.png");
    director().injectHover({900, 900});
    EXPECT_EQ(shownByItem(), "up.png");

    b->setEnabled(false);
    // The pointer is over the disabled button, so two things are checked: the disabled picture
    // stays, and the director does not count the button as hovered.
    director().injectHover({300, 300});
    EXPECT_EQ(b->shownPicture()->spriteFrame()->texture->name(), "off.png");
    EXPECT_EQ(director().hoveredNode(), nullptr);
}

TEST_F(WidgetsTest, TouchPanelBlocksTheScreenBelowOnlyWhenTouchEnabled) {
    int below = 0;
    auto under = Button::make("up.png", "", "", PictureSource::File);
    under->setPosition(300, 300);
    under->setOnClick([&](Widget&) { ++below; });
    scene->addChild(under);
    // As large as the design and added with order 10, so it lies above the button and would get
    // the tap first.
    auto blocker = std::make_shared<TouchPanel>(director().designSize());
    scene->addChild(blocker, 10);
    director().injectTap({300, 300});
    EXPECT_EQ(below, 1);  // not touch-enabled yet: a plain background
    blocker->setTouchEnabled(true);
    int taps = 0;
    blocker->setOnClick([&](Widget&) { ++taps; });
    // The same tap now ends at the panel: its own count goes to 1 while the button's stays at the
    // 1 from the first tap.
    director().injectTap({300, 300});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(WidgetsTest, ImageViewReportsEveryPhaseOnceTouchEnabled) {
    auto view = std::make_shared<ImageView>("up.png");
    view->setPosition(100, 100);
    scene->addChild(view);
    std::vector<TouchPhase> phases;
    // The callback is set before touch is enabled, so the silent first tap shows that a callback
    // alone does not make the view take touches.
    view->setOnTouch([&](Widget&, TouchPhase p) { phases.push_back(p); });
    director().injectTap({100, 100});
    EXPECT_TRUE(phases.empty());
    view->setTouchEnabled(true);
    director().injectTouchBegan({100, 100});
    // A move of a single unit is still reported as Moved, with no threshold to pass.
    director().injectTouchMoved({101, 100});
    director().injectTouchEnded({101, 100});
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    // Loading another picture resizes the view from 100 x 40 to that picture's 60 x 60.
    EXPECT_TRUE(view->loadPicture("off.png"));
    EXPECT_EQ(view->contentSize(), (Size{60, 60}));
}

TEST_F(WidgetsTest, TextBoxTakesTypedTextOnlyWhileFocused) {
    auto box = std::make_shared<TextBox>(Size{300, 50}, scene_test::kFont, 20, "Email");
    box->setPosition(320, 500);
    box->setMaxLength(8);
    scene->addChild(box);
    // With no text entered the label shows the placeholder, while text() stays empty.
    EXPECT_EQ(box->label()->string(), "Email");
    director().injectText("lost");
    EXPECT_EQ(box->text(), "");
    director().injectTap({320, 500});
    EXPECT_TRUE(box->isFocused());
    director().injectText("h\xC3\xA9llo\nworld");  // one line only; 8 characters at most
    EXPECT_EQ(box->text(), "h\xC3\xA9llowor");
    // Six deletions take r, o, w, o, l and l from the eight characters, leaving the h and the
    // two-byte é.
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    EXPECT_EQ(box->text(), "h\xC3\xA9");
    // One deletion must remove both bytes of é; removing one would leave a broken character behind
    // the h.
    box->deleteBackward();
    EXPECT_EQ(box->text(), "h");
    director().injectTap({10, 10});  // elsewhere: focus goes
    EXPECT_FALSE(box->isFocused());

    auto multi = std::make_shared<TextBox>(Size{300, 100}, scene_test::kFont, 20, "Feedback");
    // Turned on before the text goes in: the one-line box above dropped the line break it was
    // given.
    multi->setMultiline(true);
    multi->setText("one\ntwo");
    EXPECT_EQ(multi->text(), "one\ntwo");
    // Both boxes use the same font at size 20, and the first still holds a single line, so two
    // lines must be clearly taller than one and a half times its label.
    EXPECT_GT(multi->label()->contentSize().height, box->label()->contentSize().height * 1.5f);
}

}  // namespace
