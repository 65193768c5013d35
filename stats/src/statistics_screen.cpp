/*
 * Opens the statistics screen and steers it. The constructor fixes today's date and works out the
 * chart values first, then builds the nodes that read them, and last draws the week chart and
 * connects the keys. Touches and the focus ring both end in pickTab, which restyles the tabs,
 * restarts the level bar's updates and shows the chosen chart. Both ways out go through leave,
 * which gives tracking the opener's scene name again before popping the scene.
 */
#include "stats/statistics_screen.h"

#include <algorithm>
#include <utility>

#include <app/my_helper.h>
#include <engine/director.h>
#include <engine/input.h>
#include <facades/setting.h>
#include <tracking/tracking_manager.h>

#include "stats/stats_helper.h"

namespace {

constexpr const char* kButtonSound = "button_selected.wav";

}  // namespace

std::shared_ptr<engine::Scene> StatisticsScreen::createScene(const std::string& openerName) {
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(std::make_shared<StatisticsScreen>(openerName));
    return scene;
}

StatisticsScreen::StatisticsScreen(std::string openerName) : openerName_(std::move(openerName)) {
    // The clock is read at each opening, so a long session does not chart an old day.
    StatsHelper* stats = StatsHelper::getInstance();
    // Must come before today_ is read, and today_ before the three calculations, which all count
    // from it.
    stats->refreshToday();
    today_ = stats->todayChartDate();
    calculateWeekVal();
    calculateMonthVal();
    calculateYearVal();

    initializeScene();
    initializeChildLayers();
    registerTouchHandler();
    setUpWeekChart();
    TrackingManager::GetInstance()->SetCurrentSceneName("Statistics");
    registerKeyHandler();
    MyHelper::addBannerBorder(this);
}

void StatisticsScreen::initializeScene() {
    const engine::Size visible = engine::director().designSize();

    auto background = engine::Sprite::fromFile("img4x/bg/bg_maingame.jpg");
    const engine::Size picture = background->contentSize();
    // Guards the divisions below against a picture without a size. Taking the larger ratio covers
    // the whole screen: a 1000 by 1000 picture on 720 by 1280 is scaled by 1.28, not 0.72, and the
    // excess width runs off the right.
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(
            std::max(visible.width / picture.width, visible.height / picture.height));
    }
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);

    auto title = MyHelper::getSFN("title_static.png");
    title->setPosition(0.5f * visible.width, 0.878f * visible.height);
    addChild(title);

    backButton_ = engine::Button::make("btn_back_static_1.png", "btn_back_static_2.png");
    backButton_->setPosition(0.085f * visible.width, 0.885f * visible.height);
    backButton_->setOnClick([this](engine::Widget&) { backButtonClicked(); });
    addChild(backButton_);
}

void StatisticsScreen::registerTouchHandler() {
    auto touch = std::make_shared<engine::TouchListener>();
    touch->swallow = true;
    touch->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    addTouchListener(touch);
}

void StatisticsScreen::registerKeyHandler() {
    auto keys = std::make_shared<engine::KeyListener>();
    keys->onReleased = [this](int key) {
        Setting::getInstance()->playEffect(kButtonSound);
        if (key == engine::keys::kBack) leave();
        return true;
    };
    addKeyListener(keys);

    // Tab and the arrows go through the three tabs and the back button; Enter or Space opens
    // the focused tab's chart.
    focusRing_ = engine::FocusRing::make();
    focusRing_->add(backButton_);
    // The tabs are plain sprites without a click handler, so each gets its own action here. The
    // index is captured by value because the loop is over when the action runs.
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        focusRing_->add(tabs_[i], [this, i] {
            Setting::getInstance()->playEffect(kButtonSound);
            pickTab(i);
        });
    focusRing_->focus(1);
    addChild(focusRing_, 1000);
}

// The index follows the order of tabs_: 0 is Week, 1 Month, 2 Year. Anything beyond the tabs is
// ignored before kinds is read.
void StatisticsScreen::pickTab(std::size_t index) {
    constexpr stats::ChartKind kinds[] = {stats::ChartKind::Week, stats::ChartKind::Month,
                                          stats::ChartKind::Year};
    if (index >= tabs_.size()) return;
    selectTab(kinds[index]);
    // A tab re-arms the level bar; an ended animation stops again at its first frame.
    unscheduleAll();
    // Scheduled after the clearing above, so picking tab after tab does not pile up updates.
    scheduleUpdate([this](float dt) { update(dt); });
    showChart(kinds[index]);
}

bool StatisticsScreen::onTouchBegan(const engine::Touch& touch) {
    if (infoPopup_ && infoPopup_->isVisible()) infoPopup_->setVisible(false);

    // The tabs are children of chartPanel_, so their boxes are in its coordinates and the touch
    // has to be converted before the test.
    const engine::Vec2 inPanel = chartPanel_->convertToNodeSpace(touch.location);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (!tabs_[i]->boundingBox().contains(inPanel)) continue;
        pickTab(i);
        break;
    }
    return true;
}

void StatisticsScreen::selectTab(stats::ChartKind kind) {
    const bool week = kind == stats::ChartKind::Week;
    const bool month = kind == stats::ChartKind::Month;
    const bool year = kind == stats::ChartKind::Year;
    const char* frames[] = {
        week ? "static_bg_yellow_Left.png" : "static_bg_button_yellow_Left.png",
        month ? "static_bg_yellow_center.png" : "static_bg_button_yellow_center.png",
        year ? "static_bg_yellow_Right.png" : "static_bg_button_yellow_Right.png",
    };
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // A frame that cannot be found leaves the old picture in place. The size is set again
        // after the picture, so every tab keeps tabSize_ whichever frame it shows.
        if (auto frame = engine::spriteFrames().frame(frames[i])) tabs_[i]->setPicture(frame, {});
        tabs_[i]->setContentSize(tabSize_);
    }
}

void StatisticsScreen::backButtonClicked() {
    Setting::getInstance()->playEffect(kButtonSound);
    leave();
}

void StatisticsScreen::leave() {
    TrackingManager::GetInstance()->SetCurrentSceneName(openerName_);
    engine::director().popScene();
}
