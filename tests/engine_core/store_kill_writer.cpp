// Child of the store kill test: writes generation after generation of a few keys, flushing
// each and acknowledging it on stdout, until it is killed. A failed write of a batched generation
// shows as the next one's flush failing.
#include <cstdio>
#include <string>

#include "engine/log.h"
#include "engine/store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_kill_writer STORE_FILE\n");
        return 2;
    }
    engine::setLogToStderr(false);  // the parent checks the store itself
    engine::KeyValueStore store(argv[1]);
    for (int gen = store.getInt("gen", 0) + 1;; ++gen) {
        if (gen % 2 == 0) {
            // Every other generation goes through a batch, as a frame of the game does: several
            // flushes, one replace at the batch's end.
            engine::FlushBatch batch;
            store.setInt("gen", gen);
            store.setInt("gen x3", gen * 3);
            store.flush();
            store.setString("gen text", "generation " + std::to_string(gen));
            store.setDouble("gen half", gen + 0.5);
            store.flush();
            store.setString("padding", std::string(static_cast<std::size_t>(gen % 97), 'p'));
            store.flush();
        } else {
            store.setInt("gen", gen);
            store.setInt("gen x3", gen * 3);
            store.setString("gen text", "generation " + std::to_string(gen));
            store.setDouble("gen half", gen + 0.5);
            // The size varies so truncation by a stale length could not pass unnoticed.
            store.setString("padding", std::string(static_cast<std::size_t>(gen % 97), 'p'));
            if (!store.flush()) return 1;
        }
        std::printf("ACK %d\n", gen);
        std::fflush(stdout);
    }
}
