// The chart panel of the statistics screen: its tabs, gridlines, columns, axis labels and the
// values behind them.

#include <engine/actions.h>
#include <engine/director.h>

#include "stats/statistics_screen.h"
#include "stats/stats_helper.h"

namespace {

constexpr const char* kBoldFont = "fonts/RobotoSlab-Bold.ttf";
constexpr std::uint8_t kPanelOpacity = 100;
constexpr int kAbovePanel = 5;

std::shared_ptr<engine::Label> boldLabel(float size, const std::string& text, engine::Vec2 anchor,
                                         engine::Vec2 position) {
    auto label = engine::Label::make(kBoldFont, size, text);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

std::shared_ptr<engine::NineSliceSprite> frameBox(const char* frame, engine::Size size,
                                                  engine::Vec2 centre) {
    auto box = engine::NineSliceSprite::fromFrame(frame);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setContentSize(size);
    box->setPosition(centre);
    return box;
}

// Draws a solid line near the bottom and one near the top of the plot, with a dashed line between
// them. All positions are fractions of the panel, so the grid follows its size.
void drawGridlines(engine::DrawNode& grid, float w, float h) {
    const float from = 0.0464f * w;
    const float to = 0.952f * w;
    const auto solid = engine::Color4::fromFloats(0.69f, 0.545f, 0.286f, 1.0f);
    grid.drawLine({from, 0.19f * h}, {to, 0.19f * h}, 2, solid);
    grid.drawLine({from, 0.595f * h}, {to, 0.595f * h}, 2, solid);
    const auto dashed = engine::Color4::fromFloats(0.65f, 0.573f, 0.46f, 1.0f);
    constexpr int kDashes = 35;
    // One step holds a dash and an equal gap. With w 1000 the line runs from 46.4 to 952, so d is
    // about 25.9 and each dash about 12.9 long.
    const float d = (to - from) / kDashes;
    for (int i = 0; i < kDashes; ++i) {
        const float x = from + static_cast<float>(i) * d;
        grid.drawLine({x, 0.386f * h}, {x + d / 2, 0.386f * h}, 2, dashed);
    }
}

}  // namespace

// Builds the chart panel, then the level panel below it. The values must be calculated beforehand,
// because the "Today" label reads them at once. The nodes made here are what showChart, selectTab
// and the level bar's update later change, so none of those may run earlier.
void StatisticsScreen::initializeChildLayers() {
    const engine::Size visible = engine::director().designSize();
    const float W = visible.width, H = visible.height;

    chartPanel_ = std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, kPanelOpacity},
                                                       engine::Size{0.891f * W, 0.393f * H});
    chartPanel_->setPosition(0.058f * W, 0.35f * H);
    addChild(chartPanel_);

    const float w = chartPanel_->contentSize().width, h = chartPanel_->contentSize().height;
    auto chartBackground =
        frameBox("static_bg_chart.png", {0.958f * w, 0.733f * h}, {0.5f * w, 0.388f * h});
    chartBackground->setOpacity(150);
    chartPanel_->addChild(chartBackground);
    chartPanel_->addChild(boldLabel(36, "Rarur Udira", {0, 0.5f}, {0.05f * w, 0.71f * h}));
    // The week's values end with today, so the last one is today's score.
    todayLabel_ = boldLabel(26, "Today: " + std::to_string(values_.week.back()), {1, 0.5f},
                            {0.95f * w, 0.703f * h});
    chartPanel_->addChild(todayLabel_);
    // Left empty here; showChart fills it with the average that belongs to the chart on show.
    averageLabel_ = boldLabel(18, "", {1, 0.5f}, {0.95f * w, 0.636f * h});
    chartPanel_->addChild(averageLabel_);

    // Three tabs of this width stand edge to edge. With w 1000 each is 306 wide, their centres are
    // at 205, 511 and 817, and the row runs from 52 to 970.
    tabSize_ = {0.306f * w, 0.1f * h};
    // Week starts with its selected frame and the others with their unselected ones, matching the
    // chart the constructor shows first. selectTab uses the same names.
    const char* tabFrames[] = {"static_bg_yellow_Left.png", "static_bg_button_yellow_center.png",
                               "static_bg_button_yellow_Right.png"};
    const char* tabNames[] = {"Week", "Month", "Year"};
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const float x = 0.205f * w + static_cast<float>(i) * tabSize_.width;
        tabs_[i] = frameBox(tabFrames[i], tabSize_, {x, 0.87f * h});
        tabs_[i]->addChild(
            boldLabel(25, tabNames[i], {0.5f, 0.5f}, {tabSize_.width / 2, tabSize_.height / 2}));
        chartPanel_->addChild(tabs_[i]);
    }

    buildChartArea();

    levelPanel_ = std::make_shared<engine::ColorLayer>(engine::Color4{0, 0, 0, kPanelOpacity},
                                                       engine::Size{0.891f * W, 0.17f * H});
    levelPanel_->setPosition(0.058f * W, 0.15f * H);
    addChild(levelPanel_);

    // A sibling of the level panel rather than a child. With its anchor at the lower-left corner
    // and the panel's own size and position, it covers the panel exactly and turns a tap on it
    // into onLevel.
    levelClickArea_ = std::make_shared<engine::TouchPanel>(levelPanel_->contentSize());
    levelClickArea_->setAnchorPoint({0, 0});
    levelClickArea_->setTouchEnabled(true);
    levelClickArea_->setPosition(levelPanel_->position());
    levelClickArea_->setOnClick([this](engine::Widget&) { onLevel(); });
    addChild(levelClickArea_);

    buildLevelPanel();
}

// Creates the columns and axis labels once, all hidden. Changing charts only refills these nodes
// and adds none, so what they show is up to showChart and setDisplayText.
void StatisticsScreen::buildChartArea() {
    const float w = chartPanel_->contentSize().width, h = chartPanel_->contentSize().height;
    // Needed before the labels below, which take their height from it, and before any chart view
    // is made.
    geometry_ = stats::chartGeometryFor(w, h);

    gridlines_ = std::make_shared<engine::DrawNode>();
    drawGridlines(*gridlines_, w, h);
    chartPanel_->addChild(gridlines_);

    for (auto& column : columns_) {
        column = engine::NineSliceSprite::fromFrame("column.png");
        // Anchored at the bottom centre, so a change in vertical scale makes the column grow
        // upwards from its base.
        column->setAnchorPoint({0.5f, 0});
        column->setOpacity(127);
        column->setVisible(false);
        chartPanel_->addChild(column, kAbovePanel);
    }
    for (auto& label : axisLabels_) {
        // The x of 0 is provisional: setDisplayText moves each label sideways and keeps this
        // height.
        label = boldLabel(22, "", {0.5f, 0.5f}, {0, geometry_.labelLine});
        label->setVisible(false);
        chartPanel_->addChild(label);
    }
}

// This and the two methods below read the whole history relative to today_ and store the result in
// values_. Charts are drawn from those stored values, so a score added later appears only after
// they are calculated again.
void StatisticsScreen::calculateWeekVal() {
    values_.week = stats::calculateWeekVal(StatsHelper::getInstance()->historyEntries(), today_);
}

void StatisticsScreen::calculateMonthVal() {
    values_.month = stats::calculateMonthVal(StatsHelper::getInstance()->historyEntries(), today_);
}

void StatisticsScreen::calculateYearVal() {
    values_.year = stats::calculateYearVal(StatsHelper::getInstance()->historyEntries(), today_);
}

void StatisticsScreen::setUpWeekChart() {
    showChart(stats::ChartKind::Week);
}
void StatisticsScreen::setUpMonthChart() {
    showChart(stats::ChartKind::Month);
}
void StatisticsScreen::setUpYearChart() {
    showChart(stats::ChartKind::Year);
}

// The three display-text methods rewrite the axis labels alone. Columns, average and shownChart_
// stay as they are; showChart is the call that changes everything together.
void StatisticsScreen::setWeekDisplayText() {
    setDisplayText(stats::makeChartView(stats::ChartKind::Week, values_, today_, geometry_));
}
void StatisticsScreen::setMonthDisplayText() {
    setDisplayText(stats::makeChartView(stats::ChartKind::Month, values_, today_, geometry_));
}
void StatisticsScreen::SetYearDisplayText() {
    setDisplayText(stats::makeChartView(stats::ChartKind::Year, values_, today_, geometry_));
}

// Likewise, these three replace only the average's text, taking it from a freshly made view of
// their chart.
void StatisticsScreen::setWeekAverageScore() {
    averageLabel_->setString(
        stats::makeChartView(stats::ChartKind::Week, values_, today_, geometry_).averageText);
}
void StatisticsScreen::setMonthAverageScore() {
    averageLabel_->setString(
        stats::makeChartView(stats::ChartKind::Month, values_, today_, geometry_).averageText);
}
void StatisticsScreen::setYearAverageScore() {
    averageLabel_->setString(
        stats::makeChartView(stats::ChartKind::Year, values_, today_, geometry_).averageText);
}

// Fits a view onto the fixed set of labels. With 7 entries in the view, labels 0 to 6 are filled
// and shown and the rest hidden, so no text from a longer chart stays behind. Entries beyond the
// number of labels are not drawn.
void StatisticsScreen::setDisplayText(const stats::ChartView& view) {
    for (std::size_t k = 0; k < axisLabels_.size(); ++k) {
        auto& label = axisLabels_[k];
        if (k >= view.labels.size()) {
            label->setVisible(false);
            continue;
        }
        label->setVisible(true);
        label->setPosition(view.labels[k].x, label->position().y);
        label->setString(view.labels[k].text);
    }
}

// Draws one chart from a single view, so that labels, average and columns agree with each other.
// It also records the kind, spacing and maximum of the chart on show.
void StatisticsScreen::showChart(stats::ChartKind kind) {
    using namespace engine::actions;
    const stats::ChartView view = stats::makeChartView(kind, values_, today_, geometry_);
    shownChart_ = kind;
    setDisplayText(view);
    columnSpacing_ = view.spacing;
    averageLabel_->setString(view.averageText);
    maximumValue_ = view.maximum;

    for (std::size_t i = 0; i < columns_.size(); ++i) {
        auto& column = columns_[i];
        // Columns this chart does not need are only hidden; an animation still attached to one is
        // stopped when the column is next used.
        if (i >= view.columns.size()) {
            column->setVisible(false);
            continue;
        }
        const stats::ChartColumn& c = view.columns[i];
        column->setVisible(true);
        // Stops growth left over from the previous chart, which would otherwise keep scaling the
        // column towards its old target.
        column->stopAllActions();
        column->setContentSize({c.width, c.height});
        // Each showing starts from the same low scale, so the columns grow again every time a tab
        // is picked. A column that does not grow stays at this scale.
        column->setScale(1.0f, stats::kColumnStartScale);
        column->setPosition(c.x, c.y);
        if (c.grows) {
            // The value appears as vertical scale, not as content height: a column 100 high with a
            // target of 0.5 ends up 50 tall.
            column->runAction(easeIn(scaleTo(stats::kColumnGrowSeconds, 1.0f, c.targetScaleY),
                                     stats::kColumnEaseRate));
        }
    }
}
