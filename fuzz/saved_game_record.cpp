// The saved-game record, read the two ways the game meets it: as the plain record text, and as
// the enciphered value kept in the store, deciphered first. A record that parses is restored
// piece by piece as the game would and must write back to a record that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <blockgame/build_settings.h>

#include "engine/log.h"
#include "engine/store.h"
#include "game/main_game.h"
#include "game/saved_game_record.h"
#include "rules/hinh.h"
#include "scratch_dir.h"
#include "storage/rncryptor_helper.h"

namespace {

void check(const std::string& record) {
    const auto game = parseSavedGameRecord(record);
    if (!game) return;
    for (int slot = 0; slot < kTraySlots; ++slot) Hinh piece(game->shapeIndex[slot], 0, 0, 0);
    const std::string written = buildSavedGameRecord(*game);
    const auto reread = parseSavedGameRecord(written);
    if (!reread || buildSavedGameRecord(*reread) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    // Only set and read in memory, never flushed.
    engine::openStore(fuzz::scratchDir() / "store.dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    check(input);
    engine::store().setString(kKeySaveGame, input);
    check(RNCryptorHelper::getString(blockgame::settings::kSaveGameCipherKey, kKeySaveGame));
    return 0;
}
