// The level panel of the statistics screen: names, badges, the animated bar and the
// information popup.
#include <string>

#include <app/my_helper.h>
#include <engine/actions.h>

#include "stats/statistics_screen.h"
#include "stats/stats_helper.h"

namespace {

constexpr const char* kBoldFont = "fonts/RobotoSlab-Bold.ttf";
constexpr int kAboveSiblings = 5;
constexpr float kLevelStartDelay = 1.0f;
constexpr float kPopupExtraWidth = 100;
const engine::Color4 kInfoHighlight{229, 175, 81, 255};

std::shared_ptr<engine::Label> boldLabel(float size, engine::Vec2 anchor, engine::Vec2 position,
                                         const std::string& text = "") {
    auto label = engine::Label::make(kBoldFont, size, text);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// The badge's text starts empty and is given a name, because setBadgeNumber later finds it by that
// name among the sprite's children.
std::shared_ptr<engine::Sprite> badge(engine::Vec2 centre, float textScale) {
    auto sprite = MyHelper::getSFN("level_image.png");
    sprite->setPosition(centre);
    const engine::Size s = sprite->contentSize();
    auto text = boldLabel(22, {0.5f, 0.5f}, {0.485f * s.width, 0.575f * s.height});
    text->setName(StatisticsScreen::kBadgeTextName);
    text->setScale(textScale);
    sprite->addChild(text);
    return sprite;
}

void setBadgeNumber(engine::Sprite& sprite, int number) {
    // The cast gives null when the child is missing or is not a label, and the number is then left
    // unchanged.
    if (auto text = std::dynamic_pointer_cast<engine::Label>(
            sprite.childByName(StatisticsScreen::kBadgeTextName)))
        text->setString(std::to_string(number));
}

// The name grows, changes and settles back, so a level-up catches the eye.
void popName(engine::Label& label, const std::string& name) {
    using namespace engine::actions;
    // The text changes at the peak, 0.2 seconds in. The name is captured by value because the step
    // it came from is a local of update and is gone by then; the label can be a reference, as the
    // action runs on that same label.
    label.runAction(sequence({
        scaleTo(0.2f, 1.35f),
        call([&label, name] { label.setString(name); }),
        scaleTo(0.2f, 1.0f),
    }));
}

}  // namespace

// Lays out the names, the bar's background and the badges, all without level data, and then calls
// the three steps that fill and complete them.
void StatisticsScreen::buildLevelPanel() {
    const float w = levelPanel_->contentSize().width, h = levelPanel_->contentSize().height;
    leftName_ = boldLabel(34, {0, 0.5f}, {0.0242f * w, 0.82f * h});
    levelPanel_->addChild(leftName_);
    levelPanel_->addChild(boldLabel(17, {0, 0.5f}, {0.0242f * w, 0.68f * h}, "Current Level"));
    rightName_ = boldLabel(34, {1, 0.5f}, {0.956f * w, 0.82f * h});
    levelPanel_->addChild(rightName_);
    levelPanel_->addChild(boldLabel(17, {1, 0.5f}, {0.956f * w, 0.68f * h}, "Next Level"));

    barBackground_ = engine::NineSliceSprite::fromFrame("static_bg_yellow_2.png");
    barBackground_->setAnchorPoint({0.5f, 0.5f});
    barBackground_->setContentSize({0.935f * w, 0.5f * h});
    barBackground_->setPosition(0.5f * w, 0.328f * h);
    levelPanel_->addChild(barBackground_);

    leftBadge_ = badge({0.12f * w, 0.346f * h}, 1.0f);
    levelPanel_->addChild(leftBadge_, kAboveSiblings);
    rightBadge_ = badge({0.88f * w, 0.346f * h}, 1.25f);
    levelPanel_->addChild(rightBadge_, kAboveSiblings);

    // The order is fixed: setUpLevelData needs the names and badges above and sets bar_, which
    // buildLevelBar reads for its first length and percentage.
    setUpLevelData();
    buildLevelBar();
    buildInfoPopup();
}

// Shows the plan's starting levels and derives the bar's state from the same plan, so both begin
// at the same point. Frame updates are requested only if the plan animates; otherwise the panel
// stays as first drawn until a tab is picked.
void StatisticsScreen::setUpLevelData() {
    StatsHelper* stats = StatsHelper::getInstance();
    plan_ = stats::makeOpeningPlan(*stats);
    bar_ = stats::levelBarFor(plan_);
    leftName_->setString(plan_.current.name);
    rightName_->setString(plan_.next.name);
    setBadgeNumber(*leftBadge_, plan_.current.number);
    setBadgeNumber(*rightBadge_, plan_.next.number);
    if (plan_.animates) startLevelAnimation();
}

void StatisticsScreen::startLevelAnimation() {
    using namespace engine::actions;
    // update uses barNode_ and percentLabel_, which buildLevelBar creates only after this call.
    // The one-second delay puts the first update well after that.
    runAction(sequence({
        delay(kLevelStartDelay),
        call([this] { scheduleUpdate([this](float dt) { update(dt); }); }),
    }));
}

// The bar is drawn once at full length and then shortened by its horizontal scale. With a
// background 400 wide the full bar is 396, and a position of 0.25 shows 99 of it. The left anchor
// keeps its start in place while it grows.
void StatisticsScreen::buildLevelBar() {
    const engine::Size bg = barBackground_->contentSize();
    // Four less in each direction, together with the offset of 2 below, leaves an even border of 2
    // around the bar.
    const engine::Size size{bg.width - 4, bg.height - 4};
    barNode_ = std::make_shared<engine::DrawNode>();
    barNode_->drawSolidRect({0, 0}, {size.width, size.height},
                            engine::Color4::fromFloats(0.282f, 0.141f, 0.086f, 1.0f));
    barNode_->setContentSize(size);
    barNode_->setAnchorPoint({0, 0});
    // The box is in levelPanel_ coordinates, which suit the bar and the percentage because both
    // are added to that panel.
    const engine::Rect box = barBackground_->boundingBox();
    barNode_->setPosition(box.minX() + 2, box.minY() + 2);
    barNode_->setScaleX(bar_.position);
    levelPanel_->addChild(barNode_);

    // Added to the panel rather than to barNode_, whose horizontal scale would squash the digits.
    percentLabel_ =
        boldLabel(70, {0.5f, 0.5f}, {box.midX(), box.midY()}, stats::percentText(bar_.position));
    levelPanel_->addChild(percentLabel_);
}

void StatisticsScreen::buildInfoPopup() {
    const float w = levelPanel_->contentSize().width, h = levelPanel_->contentSize().height;
    infoPopup_ = engine::NineSliceSprite::fromFrame("statictics_nextlvl_bg.png");
    const engine::Size original = infoPopup_->originalSize();
    infoPopup_->setContentSize({original.width + kPopupExtraWidth, original.height});
    infoPopup_->setAnchorPoint({0.5f, 0});
    // Anchored at its bottom centre, the popup extends upwards from this point, above the bar.
    infoPopup_->setPosition(0.5f * w, 0.65f * h);
    infoPopup_->setVisible(false);
    levelPanel_->addChild(infoPopup_, kAboveSiblings);

    const stats::LevelInfoText info = stats::levelInfoText(*StatsHelper::getInstance());
    infoText_ = engine::Label::make("RobotoSlab-Regular.ttf", 36);
    infoText_->setAlignment(engine::TextAlign::Center);
    infoText_->setLineSpacing(infoText_->lineSpacing() + 3);
    const engine::Color4 white{255, 255, 255, 255};
    const std::string& t = info.text;
    // The ranges exclude their end. For "Need 50, have 20" with needed 5 to 7 and have 14 to 16,
    // the runs are "Need ", "50", ", have ", "20" and an empty rest, with the numbers highlighted.
    // An empty range, or a second one ending past the text, gives plain text instead.
    if (info.neededEnd > info.neededBegin && info.haveEnd > info.haveBegin &&
        info.haveEnd <= t.size()) {
        infoText_->setRuns({
            {t.substr(0, info.neededBegin), white},
            {t.substr(info.neededBegin, info.neededEnd - info.neededBegin), kInfoHighlight},
            {t.substr(info.neededEnd, info.haveBegin - info.neededEnd), white},
            {t.substr(info.haveBegin, info.haveEnd - info.haveBegin), kInfoHighlight},
            {t.substr(info.haveEnd), white},
        });
    } else {
        infoText_->setString(t);
    }
    const engine::Size popup = infoPopup_->contentSize();
    infoText_->setPosition(0.5f * popup.width, 0.625f * popup.height);
    infoPopup_->addChild(infoText_);
}

void StatisticsScreen::onLevel() {
    infoPopup_->setVisible(!infoPopup_->isVisible());
}

// Takes one step of the bar per frame. The frame time is ignored, so the pace follows the number
// of frames rather than the seconds passed.
void StatisticsScreen::update(float /*dt*/) {
    const stats::LevelAdvance step = stats::advanceLevelBar(bar_, *StatsHelper::getInstance());
    // The last step only settles the percentage; the bar keeps its scale, and unscheduling ends
    // the updates until a tab starts them again.
    if (step.stopped) {
        percentLabel_->setString(std::to_string(step.percent) + "%");
        unscheduleUpdate();
        return;
    }
    // Handled before the new scale is applied, so the names and badges start to change in the same
    // frame as the bar.
    if (step.levelUp) showLevelUp(step);
    barNode_->setScaleX(step.barScale);
    percentLabel_->setString(std::to_string(step.percent) + "%");
}

void StatisticsScreen::showLevelUp(const stats::LevelAdvance& step) {
    popName(*leftName_, step.current.name);
    setBadgeNumber(*leftBadge_, step.current.number);
    // The right side is left alone when the next level is the same as before, so its name does not
    // pop without a change.
    if (step.nextChanged) {
        popName(*rightName_, step.next.name);
        setBadgeNumber(*rightBadge_, step.next.number);
    }
}
