// The text record of a saved game: one digit per board cell (bottom row first, each row from the
// left), then per tray slot "-<in tray 0/1>-<shape index>". Kept apart from the scene so that the
// format can be written and read without drawing anything.
#pragma once

#include <optional>
#include <string>

#include "rules/board_rules.h"

// The record of a board and a tray.
std::string buildSavedGameRecord(const RestoredGame& game);

// The board and tray of a record; nullopt (and a log line) when the record is too short for its
// layout: fewer than 100 board characters, or a tray number missing at the end. A non-digit
// board character reads as 0, a tray number without digits as 0.
std::optional<RestoredGame> parseSavedGameRecord(const std::string& record);
