// The statistics screen: the week, month and year charts of the score history with today's
// score and the period's average, and the level panel whose bar animates from the progress shown
// last time to the new one, granting level-ups on the way. Pushed over the screen that opens it;
// the back button and the back key pop it. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <engine/draw_node.h>
#include <engine/focus_ring.h>
#include <engine/label.h>
#include <engine/scene.h>
#include <engine/sprite.h>
#include <engine/widgets.h>

#include "stats/chart_view.h"
#include "stats/level_plan.h"

class StatisticsScreen : public engine::Layer {
public:
    // A scene holding a new screen; `openerName` is the analytics screen name restored on leaving.
    static std::shared_ptr<engine::Scene> createScene(const std::string& openerName);
    // Builds the whole screen (reads the history and runs the opening level plan).
    explicit StatisticsScreen(std::string openerName);

    void backButtonClicked();
    // Shows or hides the information popup.
    void onLevel();
    // The opening level plan and the level panel's names and numbers.
    void setUpLevelData();
    // One frame of the level bar's advance (scheduled while it animates).
    void update(float dt);

    // Chart values, walked back from today through the history.
    void calculateWeekVal();
    void calculateMonthVal();
    void calculateYearVal();
    // Show one chart view (the columns restart their growth from the bottom).
    void setUpWeekChart();
    void setUpMonthChart();
    void setUpYearChart();
    void setWeekDisplayText();
    void setMonthDisplayText();
    void SetYearDisplayText();
    void setWeekAverageScore();
    void setMonthAverageScore();
    void setYearAverageScore();

    // --- state, for tests ---
    const std::string& openerName() const { return openerName_; }
    const stats::ChartValues& chartValues() const { return values_; }
    stats::ChartKind shownChart() const { return shownChart_; }
    const stats::LevelBar& levelBar() const { return bar_; }
    const stats::LevelPlan& levelPlan() const { return plan_; }

    const std::shared_ptr<engine::ColorLayer>& chartPanel() const { return chartPanel_; }
    const std::shared_ptr<engine::ColorLayer>& levelPanel() const { return levelPanel_; }
    const std::shared_ptr<engine::Button>& backButton() const { return backButton_; }
    const std::array<std::shared_ptr<engine::NineSliceSprite>, 3>& tabs() const { return tabs_; }
    const std::shared_ptr<engine::FocusRing>& focusRing() const { return focusRing_; }
    const std::array<std::shared_ptr<engine::NineSliceSprite>, stats::kChartColumnCount>& columns()
        const {
        return columns_;
    }
    const std::array<std::shared_ptr<engine::Label>, stats::kAxisLabelCount>& axisLabels() const {
        return axisLabels_;
    }
    const std::shared_ptr<engine::DrawNode>& gridlines() const { return gridlines_; }
    const std::shared_ptr<engine::Label>& todayLabel() const { return todayLabel_; }
    const std::shared_ptr<engine::Label>& averageLabel() const { return averageLabel_; }
    const std::shared_ptr<engine::Label>& leftNameLabel() const { return leftName_; }
    const std::shared_ptr<engine::Label>& rightNameLabel() const { return rightName_; }
    const std::shared_ptr<engine::Sprite>& leftBadge() const { return leftBadge_; }
    const std::shared_ptr<engine::Sprite>& rightBadge() const { return rightBadge_; }
    const std::shared_ptr<engine::DrawNode>& bar() const { return barNode_; }
    const std::shared_ptr<engine::Label>& percentLabel() const { return percentLabel_; }
    const std::shared_ptr<engine::NineSliceSprite>& infoPopup() const { return infoPopup_; }
    const std::shared_ptr<engine::Label>& infoText() const { return infoText_; }

    // Badge number labels carry this name.
    static constexpr const char* kBadgeTextName = "TEXT";

private:
    void initializeScene();
    void initializeChildLayers();
    void buildChartArea();
    void buildLevelPanel();
    void buildLevelBar();
    void buildInfoPopup();
    void registerTouchHandler();
    void registerKeyHandler();
    bool onTouchBegan(const engine::Touch& touch);
    void selectTab(stats::ChartKind kind);
    // The tab's chart, as a tap on the tab opens it.
    void pickTab(std::size_t index);
    void showChart(stats::ChartKind kind);
    void setDisplayText(const stats::ChartView& view);
    void startLevelAnimation();
    void showLevelUp(const stats::LevelAdvance& step);
    void leave();

    std::string openerName_;
    stats::ChartDate today_;
    stats::ChartValues values_;
    stats::ChartGeometry geometry_;
    float columnSpacing_ = 0;
    float maximumValue_ = 0;
    stats::ChartKind shownChart_ = stats::ChartKind::Week;
    stats::LevelPlan plan_;
    stats::LevelBar bar_;
    engine::Size tabSize_;

    std::shared_ptr<engine::ColorLayer> chartPanel_;
    std::shared_ptr<engine::ColorLayer> levelPanel_;
    std::shared_ptr<engine::Button> backButton_;
    std::shared_ptr<engine::FocusRing> focusRing_;
    std::array<std::shared_ptr<engine::NineSliceSprite>, 3> tabs_;
    std::array<std::shared_ptr<engine::NineSliceSprite>, stats::kChartColumnCount> columns_;
    std::array<std::shared_ptr<engine::Label>, stats::kAxisLabelCount> axisLabels_;
    std::shared_ptr<engine::DrawNode> gridlines_;
    std::shared_ptr<engine::Label> todayLabel_;
    std::shared_ptr<engine::Label> averageLabel_;
    std::shared_ptr<engine::Label> leftName_;
    std::shared_ptr<engine::Label> rightName_;
    std::shared_ptr<engine::Sprite> leftBadge_;
    std::shared_ptr<engine::Sprite> rightBadge_;
    std::shared_ptr<engine::NineSliceSprite> barBackground_;
    std::shared_ptr<engine::DrawNode> barNode_;
    std::shared_ptr<engine::Label> percentLabel_;
    std::shared_ptr<engine::NineSliceSprite> infoPopup_;
    std::shared_ptr<engine::Label> infoText_;
    std::shared_ptr<engine::TouchPanel> levelClickArea_;
};
