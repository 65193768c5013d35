// Child of the history kill test: records one game a day in a loop until it is killed.
// argv[1] is the data folder. It creates "started" there after its first recorded game.
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/store.h"
#include "stats/stats_helper.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path dir = argv[1];
    engine::setLogToStderr(false);
    engine::files().setWritableDir(dir);
    engine::openStore(dir / "store.dat");
    auto clock = std::make_shared<engine::ManualClock>();
    clock->set(static_cast<double>(clock->localMoment(2030, 1, 1, 12)));
    engine::setClock(clock);

    StatsHelper* stats = StatsHelper::getInstance();
    stats->loadData();
    for (int game = 1;; ++game) {
        clock->advance(24 * 3600);
        stats->addNewScore(game);
        if (game == 1) std::ofstream(dir / "started").put('1');
    }
}
