/*
 * Writes dates as DD/MM/YY text and reads them back as numbers by fixed position. Writing takes
 * the C library's month 0-11 and years since 1900, while reading gives the month as written, 1-12,
 * and a two-digit year.
 */
#include "stats/date_text.h"

#include <cctype>
#include <string>

namespace stats {

namespace {

void appendTwoDigits(std::string& out, int value) {
    if (value < 10) out += '0';
    out += std::to_string(value);
}

// atoi over a fixed field: optional blanks and sign, then leading digits; anything else is 0.
int leadingInt(std::string_view field) {
    // The fields passed in hold at most two characters, so the value cannot overflow; "7/" gives 7
    // and an empty field gives 0.
    std::size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i)
        value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

std::string_view field(std::string_view text, std::size_t from) {
    if (from >= text.size()) return {};
    return text.substr(from, 2);
}

}  // namespace

// Day 5, month 0, year 124 gives "05/01/24".
std::string convertDateToString(int day, int month, int year) {
    std::string out;
    appendTwoDigits(out, day);
    out += '/';
    appendTwoDigits(out, month + 1);
    out += '/';
    // The third and fourth characters of the four-digit year.
    const std::string fullYear = std::to_string(year + 1900);
    if (fullYear.size() >= 4) out += fullYear.substr(2, 2);
    return out;
}

DateTextFields dateTextFields(std::string_view text) {
    // Offsets 0, 3 and 6 step over the separators; a text too short to reach a field yields 0 for
    // it.
    return {leadingInt(field(text, 0)), leadingInt(field(text, 3)), leadingInt(field(text, 6))};
}

bool dateTextMatches(std::string_view text, int day, int month, int twoDigitYear) {
    return dateTextFields(text) == DateTextFields{day, month, twoDigitYear};
}

}  // namespace stats
