// Calendar dates as the charts walk them: day of month, month 1-12, years since 2000.
#pragma once

#include <ctime>
#include <string>

namespace stats {

struct ChartDate {
    int day = 1;
    int month = 1;
    int year = 0;  // years since 2000

    bool operator==(const ChartDate&) const = default;
};

// The chart date of a broken-down local time.
ChartDate chartDateFrom(const std::tm& local);

// Steps the date back by one day in place, across month and year ends and 29 February.
void decreaseOneDay(int& day, int& month, int& year);
inline void decreaseOneDay(ChartDate& d) {
    decreaseOneDay(d.day, d.month, d.year);
}

// "Jan " .. "Dec " (three letters and a space) for 1-12; "" for anything else.
std::string getMonthName(int month);

}  // namespace stats
