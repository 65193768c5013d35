/*
 * Turns chart values and a panel geometry into a description ready to draw: columns with their
 * target scales, axis labels and the average text. makeChartView picks the series and layout for
 * the kind, scales the columns against the largest value and places the labels leftwards from the
 * right edge. Columns run from oldest to newest, while labels run from today backwards.
 */
#include "stats/chart_view.h"

#include <algorithm>
#include <span>

namespace stats {

namespace {

struct ViewLayout {
    float columnWidth;
    int labelCount;
    const char* averageFormat;
};

ViewLayout layoutOf(ChartKind kind) {
    switch (kind) {
        case ChartKind::Month:
            return {8.05f, 5, "Monthly Average: "};
        case ChartKind::Year:
            return {17.25f, 4, "Yearly Average: "};
        case ChartKind::Week:
        default:
            return {23.0f, 7, "Weekly Average: "};
    }
}

// The span points into `v`, which must outlive it; makeChartView copies the numbers into the view.
std::span<const int> valuesOf(ChartKind kind, const ChartValues& v) {
    switch (kind) {
        case ChartKind::Month:
            return v.month;
        case ChartKind::Year:
            return v.year;
        case ChartKind::Week:
        default:
            return v.week;
    }
}

// Distance between two axis labels, in whole points as the labels are placed.
int labelStep(ChartKind kind, float chartWidth) {
    // The gap between columns is cut to whole points before it is multiplied by the columns per
    // label: a width of 300 gives 7 * 10 = 70 for the month, not 72.
    switch (kind) {
        case ChartKind::Month:
            return 7 * static_cast<int>(chartWidth / 29);
        case ChartKind::Year:
            return 3 * static_cast<int>(chartWidth / 11);
        case ChartKind::Week:
        default:
            return static_cast<int>(chartWidth / 6);
    }
}

void stepBack(ChartDate& date, int days) {
    for (int i = 0; i < days; ++i) decreaseOneDay(date);
}

}  // namespace

ChartGeometry chartGeometryFor(float w, float h) {
    return ChartGeometry{0.085f * w, 0.83f * w, 0.215f * h, 0.13f * h, 0.36f * h};
}

// One text per label, newest first. The count for each kind must equal labelCount in layoutOf,
// because makeChartView indexes this list by it.
std::vector<std::string> axisLabelTexts(ChartKind kind, ChartDate today) {
    std::vector<std::string> texts;
    ChartDate date = today;
    switch (kind) {
        case ChartKind::Week:
            for (int k = 0; k < 7; ++k, stepBack(date, 1))
                texts.push_back((k == 6 ? getMonthName(date.month) : "") +
                                std::to_string(date.day));
            break;
        case ChartKind::Month:
            for (int k = 0; k < 5; ++k, stepBack(date, 7))
                texts.push_back((k == 1 || k == 4 ? getMonthName(date.month) : "") +
                                std::to_string(date.day));
            break;
        case ChartKind::Year:
            // Ninety days are three of the year chart's 30-day columns, matching the three gaps in
            // labelStep.
            for (int k = 0; k < 4; ++k, stepBack(date, 90))
                texts.push_back(getMonthName(date.month) +
                                (k >= 2 ? std::to_string(date.year) : ""));
            break;
    }
    return texts;
}

ChartView makeChartView(ChartKind kind, const ChartValues& values, ChartDate today,
                        const ChartGeometry& g) {
    const ViewLayout layout = layoutOf(kind);
    const std::span<const int> v = valuesOf(kind, values);

    ChartView view;
    view.kind = kind;
    view.values.assign(v.begin(), v.end());
    view.spacing = g.width / static_cast<float>(v.size() - 1);
    view.average = averageScore(v);
    view.averageText = layout.averageFormat + std::to_string(view.average);
    // Held at 0 or more; when no value is positive the loop below skips the division and no column
    // is set to grow.
    view.maximum = static_cast<float>(std::max(0, *std::max_element(v.begin(), v.end())));

    for (std::size_t i = 0; i < v.size(); ++i) {
        ChartColumn c;
        c.x = g.left + view.spacing * static_cast<float>(i);
        c.y = g.baseLine;
        c.width = layout.columnWidth;
        c.height = g.fullHeight;
        if (view.maximum > 0) {
            const float share = static_cast<float>(v[i]) / view.maximum;
            // With a maximum of 200 a value of 50 has the share 0.25. It becomes the target only
            // if it exceeds the scale the columns start from; otherwise the column keeps its
            // defaults.
            if (share > kColumnStartScale) {
                c.grows = true;
                c.targetScaleY = share;
            }
        }
        view.columns.push_back(c);
    }

    const int right = static_cast<int>(g.left + g.width);
    const int step = labelStep(kind, g.width);
    const std::vector<std::string> texts = axisLabelTexts(kind, today);
    for (int k = 0; k < layout.labelCount; ++k)
        view.labels.push_back(
            AxisLabel{static_cast<float>(right - k * step), texts[static_cast<std::size_t>(k)]});
    return view;
}

}  // namespace stats
