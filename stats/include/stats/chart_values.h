// The column values of the three chart views, walked back from today through the history.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "stats/chart_date.h"

namespace stats {

// One day of the score history as the charts read it. An entry that is not a proper object in
// the file shows up with an empty date and zero scores, so positions stay those of the file.
struct HistoryEntry {
    std::string date;  // DD/MM/YY
    int score = 0;     // sum of the day's games
    int high = 0;      // best game of the day
};

struct ChartValues {
    std::array<int, 7> week{};    // [6] today, [0] six days ago
    std::array<int, 30> month{};  // [29] today, [0] twenty-nine days ago
    std::array<int, 12> year{};   // [11] days 1-30 back from today, ..., [0] days 331-365
};

// Each day's value is found by its date whatever the order of the entries; entries that share a
// date add up.
std::array<int, 7> calculateWeekVal(const std::vector<HistoryEntry>& entries, ChartDate today);
std::array<int, 30> calculateMonthVal(const std::vector<HistoryEntry>& entries, ChartDate today);
std::array<int, 12> calculateYearVal(const std::vector<HistoryEntry>& entries, ChartDate today);
ChartValues calculateChartValues(const std::vector<HistoryEntry>& entries, ChartDate today);

// Sum of the values over the number of values that are not 0, truncated; 0 when all are 0.
int averageScore(std::span<const int> values);

}  // namespace stats
