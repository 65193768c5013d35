// What one chart view shows: its columns (place, size, growth), its axis labels and its average.
// Pure data for the statistics screen, in the coordinates of the chart panel.
#pragma once

#include <string>
#include <vector>

#include "stats/chart_date.h"
#include "stats/chart_values.h"

namespace stats {

enum class ChartKind { Week, Month, Year };

// The fixed layout of the chart area inside a chart panel of size w x h.
struct ChartGeometry {
    float left = 0;        // x of the first column
    float width = 0;       // from the first to the last column
    float baseLine = 0;    // columns stand on it
    float labelLine = 0;   // axis labels sit on it
    float fullHeight = 0;  // height of a column at the view's largest value
};
ChartGeometry chartGeometryFor(float panelWidth, float panelHeight);

inline constexpr int kChartColumnCount = 30;
inline constexpr int kAxisLabelCount = 7;
// Every column starts at this share of the full height; smaller shares never grow past it.
inline constexpr float kColumnStartScale = 0.025f;
inline constexpr float kColumnGrowSeconds = 1.5f;
inline constexpr float kColumnEaseRate = 0.5f;

struct ChartColumn {
    float x = 0;  // middle-bottom anchor
    float y = 0;
    float width = 0;
    float height = 0;  // full column height; the vertical scale gives the shown share
    bool grows = false;
    float targetScaleY = kColumnStartScale;  // scale reached after the growth (when it grows)
};

struct AxisLabel {
    float x = 0;  // on the label line
    std::string text;
};

struct ChartView {
    ChartKind kind = ChartKind::Week;
    std::vector<int> values;           // oldest first
    std::vector<ChartColumn> columns;  // one per value; the other columns are hidden
    std::vector<AxisLabel> labels;     // the shown labels, label 0 at the right end
    float spacing = 0;
    float maximum = 0;
    int average = 0;
    std::string averageText;  // "Weekly Average: %d" and so on
};

// Axis label texts alone, label 0 first (today, then back in time).
std::vector<std::string> axisLabelTexts(ChartKind kind, ChartDate today);

ChartView makeChartView(ChartKind kind, const ChartValues& values, ChartDate today,
                        const ChartGeometry& geometry);

}  // namespace stats
