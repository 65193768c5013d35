/*
 * Shows the tutorial as picture pages over the game screen. Everything is built on the first entry
 * and then kept; closing hides the layer and turns it back to page 1. currentPage, counted from 1,
 * is the shared state: the arrow areas and the Left and Right keys go through onNext and
 * onPrevious, which move the lit dot, change the picture and show or hide the arrows to match.
 * Pages 1 to 3 and the later pages have separate groups with their own layout, one visible at a
 * time.
 */
#include "game/instruction_layer.h"

#include <cstdio>

#include <ads/ad_manager.h>
#include <app/my_helper.h>
#include <engine/actions.h>
#include <engine/director.h>
#include <facades/setting.h>

#include "game/main_game.h"
#include "screen_parts.h"

namespace act = engine::actions;

namespace {

constexpr const char* kDotLit = "indicator_enable.png";
constexpr const char* kDotDark = "indicator_disabled.png";

// Either side may be the 1024 one, so the answer is the same in portrait and landscape.
bool isTabletWindow() {
    const engine::Size window = engine::director().designSize();
    return window.width == 1024 || window.height == 1024;
}

}  // namespace

InstructionLayer::InstructionLayer() = default;

InstructionLayer::~InstructionLayer() = default;

// Pages count from 1: page 2 gives the folder followed by "instruction_2.png". The buffer cuts a
// path longer than 63 characters, so a longer folder name needs a larger one.
std::string InstructionLayer::pageFile(int page) {
    char name[64];
    std::snprintf(name, sizeof name, "%sinstruction_%d.png", kInstructionFolder, page);
    return name;
}

void InstructionLayer::onEnter() {
    // The content is built once; a later re-entry keeps it.
    if (built_) return;
    built_ = true;
    const engine::Size visible = engine::director().designSize();
    const float w = visible.width;
    const float h = visible.height;
    const bool tablet = isTabletWindow();

    keyListener = std::make_shared<engine::KeyListener>();
    keyListener->onReleased = [this](int key) { return onKeyReleased(key); };
    addKeyListener(keyListener);

    addChild(makeCoveringBackground("img4x/bg/bg_maingame.jpg"));

    firstPagesGroup = std::make_shared<engine::Node>();
    firstPagesGroup->setPosition(0, 0);
    addChild(firstPagesGroup);
    auto title = MyHelper::getSFN("title_static.png");
    const float titleY = (tablet ? 0.9f : 0.88f) * h;
    title->setPosition(0.5f * w, titleY);
    firstPagesGroup->addChild(title);
    firstPagesPicture = engine::Sprite::fromFile(pageFile(1));
    firstPagesPicture->setPosition(0.5f * w, 0.45f * h);
    firstPagesPicture->setScale(1.5625f);
    firstPagesGroup->addChild(firstPagesPicture);

    lastPagesGroup = std::make_shared<engine::Node>();
    lastPagesGroup->setPosition(0, 0);
    addChild(lastPagesGroup);
    auto backdrop = engine::Sprite::fromFile("img4x/instructions/instruction_bg45.png");
    backdrop->setPosition(0.5f * w, 0.55f * h);
    backdrop->setScale(tablet ? 1.0546875f : 1.5625f);
    lastPagesGroup->addChild(backdrop, 0);
    // The colour and opacity set below replace the one given here, leaving black at 229 of 255,
    // about 90%. At z 1 it darkens the backdrop (z 0) but not the page picture (z 5). It fills the
    // screen, so its touch is turned off.
    auto panel = std::make_shared<engine::TouchPanel>(visible, engine::Color4{38, 14, 13, 255});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    panel->setColor(engine::kBlack3);
    panel->setOpacity(229);
    panel->setTouchEnabled(false);
    lastPagesGroup->addChild(panel, 1);
    // Page 1 is just a first picture for the sprite; updateInstruction loads the right one
    // whenever it shows this group.
    lastPagesPicture = engine::Sprite::fromFile(pageFile(1));
    lastPagesPicture->setPosition(0.5f * w, (tablet ? 0.685f : 0.73f) * h);
    lastPagesPicture->setScale(0.9f);
    lastPagesGroup->addChild(lastPagesPicture, 5);
    lastPagesGroup->setVisible(false);

    // Both the distance the arrows bob and the margin the tap areas are sized with.
    const float m = 0.05f * w;
    nextArrow = MyHelper::getSFN("next_tab.png");
    nextArrow->setScale(1.2f);
    const engine::Size arrow = nextArrow->contentSize();
    nextArrow->setPosition(w - arrow.width / 2 - m / 2, 0.5f * h);
    addChild(nextArrow);
    // The area stands still while the arrow bobs, so it has to cover the whole swing. With w 640
    // and an arrow 40 wide, m is 32 and the arrow's centre starts at 604: the area spans 532 to
    // 644, and the scaled arrow moves between 548 and 628.
    nextArea = std::make_shared<engine::TouchPanel>(
        engine::Size{2 * m + 1.2f * arrow.width, 2 * arrow.height});
    nextArea->setAnchorPoint({0, 0});
    nextArea->setPosition(nextArrow->position().x - arrow.width - m,
                          nextArrow->position().y - arrow.height);
    nextArea->setTouchEnabled(true);
    nextArea->setOnClick([this](engine::Widget& area) { onNext(&area); });
    addChild(nextArea);

    previousArrow = MyHelper::getSFN("previous_tab.png");
    previousArrow->setScale(1.2f);
    const engine::Size back = previousArrow->contentSize();
    previousArrow->setPosition(back.width / 2 + m / 2, 0.5f * h);
    addChild(previousArrow);
    previousArea = std::make_shared<engine::TouchPanel>(
        engine::Size{2 * m + 1.2f * back.width, 2 * back.height});
    previousArea->setAnchorPoint({0, 0});
    // No m is taken off here, unlike for the next area, because this arrow swings to the right,
    // where the width already leaves 2 * m.
    previousArea->setPosition(previousArrow->position().x - back.width,
                              previousArrow->position().y - back.height);
    previousArea->setTouchEnabled(true);
    previousArea->setOnClick([this](engine::Widget& area) { onPrevious(&area); });
    addChild(previousArea);

    backButton = engine::Button::make("btn_back_static_1.png", "btn_back_static_2.png",
                                      "btn_back_static_2.png");
    backButton->setPosition(60, titleY);
    backButton->setOnClick([this](engine::Widget& button) { onBack(&button); });
    addChild(backButton);
    // Has to come after both areas and the back button are made, since the ring is given those
    // very objects.
    addFocus();

    // The arrows bob towards the middle and back, forever.
    nextArrow->runAction(
        act::repeatForever(act::sequence({act::moveBy(1.0f, {-m, 0}), act::moveBy(1.0f, {m, 0})})));
    previousArrow->runAction(
        act::repeatForever(act::sequence({act::moveBy(1.0f, {m, 0}), act::moveBy(1.0f, {-m, 0})})));

    // On page 1 the area stays, but tapping it turns nothing.
    previousArrow->setVisible(false);
    initIndicator();
    // Hidden until "How to play" is asked for; bobbing unseen would keep the game screen from
    // ever going idle.
    setArrowsBobbing(isVisible());
}

// Pausing keeps the endless action on the arrow, so resuming needs no new one and the arrow does
// not drift from its place.
void InstructionLayer::setArrowsBobbing(bool on) {
    for (const auto& arrow : {nextArrow, previousArrow}) {
        if (!arrow) continue;
        if (on)
            arrow->resume();
        else
            arrow->pause();
    }
}

void InstructionLayer::initIndicator() {
    const engine::Size visible = engine::director().designSize();
    for (int i = 0; i < kInstructionPages; ++i) {
        indicators[i] = MyHelper::getSFN(i == 0 ? kDotLit : kDotDark);
        addChild(indicators[i]);
    }
    // Measured on the first dot, so the sprites are made in a loop of their own before any is
    // placed. With a dot 20 wide the spacing is 24, and i - 2 puts five dots at -48, -24, 0, 24
    // and 48 from the middle.
    const float spacing = 1.2f * indicators[0]->contentSize().width;
    for (int i = 0; i < kInstructionPages; ++i) {
        indicators[i]->setPosition(0.5f * visible.width + spacing * static_cast<float>(i - 2),
                                   0.05f * visible.height);
    }
}

// Pages count from 1 and the array from 0. A page out of range, or a call before the dots exist,
// is ignored.
void InstructionLayer::setIndicator(int page, bool lit) {
    if (page < 1 || page > kInstructionPages || !indicators[page - 1]) return;
    indicators[page - 1]->setFrame(lit ? kDotLit : kDotDark);
}

// Does nothing until onEnter has built the groups. The hidden group's picture keeps its old file.
void InstructionLayer::updateInstruction() {
    if (!firstPagesGroup) return;
    const bool firstPages = currentPage <= 3;
    firstPagesGroup->setVisible(firstPages);
    lastPagesGroup->setVisible(!firstPages);
    (firstPages ? firstPagesPicture : lastPagesPicture)->setFile(pageFile(currentPage));
}

void InstructionLayer::showPrevious(bool on) {
    if (previousArrow) previousArrow->setVisible(on);
    if (previousArea) previousArea->setVisible(on);
}

void InstructionLayer::showNext(bool on) {
    if (nextArrow) nextArrow->setVisible(on);
    if (nextArea) nextArea->setVisible(on);
}

// The old dot is darkened before currentPage changes and the new one lit after; otherwise two dots
// would stay lit. The sender is not used, so the keys pass null.
void InstructionLayer::onNext(engine::Node*) {
    if (currentPage >= kInstructionPages) return;
    setIndicator(currentPage, false);
    ++currentPage;
    setIndicator(currentPage, true);
    updateInstruction();
    if (currentPage == kInstructionPages) {
        showNext(false);
    } else {
        if (previousArrow && !previousArrow->isVisible()) showPrevious(true);
        if (nextArrow && !nextArrow->isVisible()) showNext(true);
    }
}

void InstructionLayer::onPrevious(engine::Node*) {
    if (currentPage <= 1) return;
    setIndicator(currentPage, false);
    --currentPage;
    setIndicator(currentPage, true);
    updateInstruction();
    if (currentPage == 1) {
        showPrevious(false);
    } else {
        if (previousArrow && !previousArrow->isVisible()) showPrevious(true);
        // Needed when coming back from the last page, where onNext hid the arrow and its area.
        showNext(true);
    }
}

void InstructionLayer::onBack(engine::Node*) {
    Setting::getInstance()->playEffect("button_selected.wav");
    setVisible(false);
    setArrowsBobbing(false);
    // While this flag is set, KeyboardControl ignores the game's keys, so it has to be cleared on
    // closing.
    if (auto* game = dynamic_cast<MainGame*>(parent())) game->isTutorialShown = false;
    AdManager::GetInstance()->ShowBanner();
    // The content is not rebuilt, so the page is reset here for the next opening. The old dot goes
    // dark first; from page 1 the same dot is simply lit again.
    setIndicator(currentPage, false);
    currentPage = 1;
    setIndicator(1, true);
    updateInstruction();
    showPrevious(false);
    showNext(true);
}

// The back key closes the tutorial from whichever page is open. While hidden the layer reports the
// key as unused.
bool InstructionLayer::onKeyReleased(int keyCode) {
    if (keyCode != engine::keys::kBack || !isVisible()) return false;
    onBack(nullptr);
    return true;
}

void InstructionLayer::addFocus() {
    focusRing = engine::FocusRing::make();
    focusRing->add(previousArea);
    focusRing->add(nextArea);
    focusRing->add(backButton);
    // An index in the order of the add calls above: 0 is the previous area, 1 the next area, 2 the
    // back button.
    focusRing->focus(1);  // Enter turns to the next page
    // Left and Right turn the pages, whatever has the focus.
    focusRing->setArrowsMoveFocus(true, false);
    // Left and Right count as used even on the first and last page, where there is nothing to
    // turn.
    focusRing->setOnKey([this](int code) {
        if (code == engine::keys::kArrowLeft) {
            if (currentPage > 1) onPrevious(nullptr);
            return true;
        }
        if (code == engine::keys::kArrowRight) {
            if (currentPage < kInstructionPages) onNext(nullptr);
            return true;
        }
        return false;
    });
    addChild(focusRing, 100);
}
