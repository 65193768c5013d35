/*
 * Converts the C library's broken-down time into a chart date (month 1-12, years counted from
 * 2000) and walks such a date back one day at a time across month, year and leap-day borders.
 */
#include "stats/chart_date.h"

namespace stats {

namespace {

bool isLeapYear(int fullYear) {
    return (fullYear % 4 == 0 && fullYear % 100 != 0) || fullYear % 400 == 0;
}

int daysInMonth(int month, int yearSince2000) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return isLeapYear(2000 + yearSince2000) ? 29 : 28;
        default:
            return 31;
    }
}

}  // namespace

ChartDate chartDateFrom(const std::tm& local) {
    return ChartDate{local.tm_mday, local.tm_mon + 1, local.tm_year - 100};
}

void decreaseOneDay(int& day, int& month, int& year) {
    if (day > 1) {
        --day;
    } else if (month == 1) {
        month = 12;
        day = 31;
        --year;
    } else {
        --month;
        // The month is already the earlier one here, so its own length is used: 1 March of year 24
        // becomes 29 February, of year 23 the 28th.
        day = daysInMonth(month, year);
    }
}

std::string getMonthName(int month) {
    static const char* const kNames[] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                         "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
    if (month < 1 || month > 12) return "";
    return kNames[month - 1];
}

}  // namespace stats
