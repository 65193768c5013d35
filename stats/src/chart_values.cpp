#include "stats/chart_values.h"

#include <climits>
#include <cstdint>

#include "stats/date_text.h"

namespace stats {

namespace {

bool carries(const HistoryEntry& entry, const ChartDate& date) {
    return dateTextMatches(entry.date, date.day, date.month, date.year);
}

int clampToInt(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Week and month: one slot per day, today in the last slot. An entry stays pending until the
// walk reaches its date, so each entry is looked at once.
template <std::size_t N>
std::array<int, N> dailyWalk(const std::vector<HistoryEntry>& entries, ChartDate date) {
    std::array<int, N> slots{};
    long n = static_cast<long>(entries.size()) - 1;
    for (std::size_t i = N; i-- > 0 && n >= 0;) {
        if (carries(entries[static_cast<std::size_t>(n)], date)) {
            slots[i] = entries[static_cast<std::size_t>(n)].score;
            --n;
        }
        decreaseOneDay(date);
    }
    return slots;
}

}  // namespace

std::array<int, 7> calculateWeekVal(const std::vector<HistoryEntry>& entries, ChartDate today) {
    return dailyWalk<7>(entries, today);
}

std::array<int, 30> calculateMonthVal(const std::vector<HistoryEntry>& entries, ChartDate today) {
    return dailyWalk<30>(entries, today);
}

std::array<int, 12> calculateYearVal(const std::vector<HistoryEntry>& entries, ChartDate today) {
    std::array<std::int64_t, 12> sums{};
    long n = static_cast<long>(entries.size()) - 1;
    ChartDate date = today;
    std::int64_t sum = 0;
    int block = 11;
    // Twelve blocks of 30 days back from today (today is day 1); days 361-365 join the oldest.
    for (int i = 1; n >= 0 && i <= 365; ++i) {
        if (carries(entries[static_cast<std::size_t>(n)], date)) {
            sum += entries[static_cast<std::size_t>(n)].score;
            --n;
        }
        decreaseOneDay(date);
        if (i % 30 == 0 && block >= 0) {
            sums[static_cast<std::size_t>(block)] = sum;
            sum = 0;
            --block;
        }
    }
    sums[static_cast<std::size_t>(block >= 0 ? block : 0)] += sum;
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
