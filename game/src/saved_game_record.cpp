/*
 * Converts a game to a text record and back: one character for each board cell, then a dash, the
 * in-tray flag, a dash and the shape index for each tray slot. The parser finds the cells by
 * position, so both functions must change together.
 */
#include "game/saved_game_record.h"

#include <cstdio>

#include <engine/log.h>

#include "storage/rncryptor_helper.h"

namespace {

// Position 100 holds the "-" that opens the tray part.
constexpr std::size_t kTrayStart = kBoardCells + 1;
constexpr std::size_t kMaxNumberChars = 4;

}  // namespace

std::string buildSavedGameRecord(const RestoredGame& game) {
    std::string record;
    record.reserve(kBoardCells + 6 * 3);
    char text[16];
    for (int i = 0; i < kBoardCells; ++i) {
        // Each value must print as a single digit; a longer one would shift everything after it.
        std::snprintf(text, sizeof text, "%i", game.values[i]);
        record += text;
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        std::snprintf(text, sizeof text, "-%i-%i", game.inTray[slot] ? 1 : 0,
                      game.shapeIndex[slot]);
        record += text;
    }
    return record;
}

std::optional<RestoredGame> parseSavedGameRecord(const std::string& record) {
    if (record.size() < kTrayStart) {
        engine::logf("saved game: record of %zu characters has no tray, not restored",
                     record.size());
        return std::nullopt;
    }
    RestoredGame game;
    for (int i = 0; i < kBoardCells; ++i) {
        const char ch = record[static_cast<std::size_t>(i)];
        // A character that is not a digit becomes an empty cell instead of rejecting the record.
        game.values[i] = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
    }
    std::size_t pos = kTrayStart;
    // Flag and shape alternate: "-1-5-0-12-1-3" gives 1, 5, 0, 12, 1, 3, so slot 1 is out of the
    // tray with shape 12.
    int numbers[2 * kTraySlots] = {};
    for (int& number : numbers) {
        // A cut record must not be read past its end: every number needs a character.
        if (pos >= record.size()) {
            engine::logf("saved game: record of %zu characters ends inside the tray, not restored",
                         record.size());
            return std::nullopt;
        }
        // A number ends at a dash, at the end of the record or after four characters, whichever
        // comes first.
        std::size_t length = 0;
        while (pos + length < record.size() && length < kMaxNumberChars &&
               record[pos + length] != '-') {
            ++length;
        }
        number = RNCryptorHelper::parseDecimal(record.data() + pos, length);
        pos += length;
        if (pos < record.size() && record[pos] == '-') ++pos;
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        game.inTray[slot] = numbers[2 * slot] == 1;
        game.shapeIndex[slot] = numbers[2 * slot + 1];
    }
    return game;
}
