#include "stats/chart_values.h"

#include <climits>
#include <cstdint>
#include <map>

#include "stats/date_text.h"

namespace stats {

namespace {

int clampToInt(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Each date's score, summed over the entries that carry it, whatever their order: a clock set
// back or a trip west over midnight writes a day after a later one, or a second entry for a day.
// Every entry is read once.
class ScoresByDate {
public:
    explicit ScoresByDate(const std::vector<HistoryEntry>& entries) {
        for (const HistoryEntry& e : entries) sums_[dateTextFields(e.date)] += e.score;
    }
    std::int64_t on(const ChartDate& d) const {
        auto it = sums_.find(DateTextFields{d.day, d.month, d.year});
        return it == sums_.end() ? 0 : it->second;
    }

private:
    std::map<DateTextFields, std::int64_t> sums_;
};

// Week and month: one slot per day, today in the last slot.
template <std::size_t N>
std::array<int, N> dailyWalk(const ScoresByDate& scores, ChartDate date) {
    std::array<int, N> slots{};
    for (std::size_t i = N; i-- > 0;) {
        slots[i] = clampToInt(scores.on(date));
        decreaseOneDay(date);
    }
    return slots;
}

}  // namespace

std::array<int, 7> calculateWeekVal(const std::vector<HistoryEntry>& entries, ChartDate today) {
    return dailyWalk<7>(ScoresByDate(entries), today);
}

std::array<int, 30> calculateMonthVal(const std::vector<HistoryEntry>& entries, ChartDate today) {
    return dailyWalk<30>(ScoresByDate(entries), today);
}

std::array<int, 12> calculateYearVal(const std::vector<HistoryEntry>& entries, ChartDate today) {
    const ScoresByDate scores(entries);
    std::array<std::int64_t, 12> sums{};
    ChartDate date = today;
    // Twelve blocks of 30 days back from today (today is day 1); days 361-365 join the oldest.
    for (int i = 1; i <= 365; ++i) {
        const std::size_t block = static_cast<std::size_t>(i <= 360 ? 11 - (i - 1) / 30 : 0);
        sums[block] += scores.on(date);
        decreaseOneDay(date);
    }
    std::array<int, 12> slots{};
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = clampToInt(sums[i]);
    return slots;
}

ChartValues calculateChartValues(const std::vector<HistoryEntry>& entries, ChartDate today) {
    return ChartValues{calculateWeekVal(entries, today), calculateMonthVal(entries, today),
                       calculateYearVal(entries, today)};
}

int averageScore(std::span<const int> values) {
    std::int64_t sum = 0;
    std::int64_t counted = 0;
    for (int v : values) {
        sum += v;
        if (v != 0) ++counted;
    }
    return counted == 0 ? 0 : clampToInt(sum / counted);
}

}  // namespace stats
