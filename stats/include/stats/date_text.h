// The DD/MM/YY date texts of the score history and the matching of an entry's text to a date.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace stats {

// DD/MM/YY of a date in broken-down form: day of month, month 0-11, years since 1900.
// 5 January 2026 (5, 0, 126) gives "05/01/26".
std::string convertDateToString(int day, int month, int year);

// Whether `text` carries the date day / month 1-12 / two-digit year. The three fields are read
// at their fixed places like the C library's atoi (leading digits only, none gives 0), so a
// short or odd text simply fails to match.
bool dateTextMatches(std::string_view text, int day, int month, int twoDigitYear);

// The three fields of a date text read the same way: day, month 1-12, two-digit year.
struct DateTextFields {
    int day = 0;
    int month = 0;
    int twoDigitYear = 0;
    auto operator<=>(const DateTextFields&) const = default;
};
DateTextFields dateTextFields(std::string_view text);

}  // namespace stats
