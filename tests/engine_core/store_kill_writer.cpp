// Child of the store kill test: writes generation after generation of a few keys, flushing
// each and acknowledging it on stdout, until it is killed. A failed write of a batched generation
// shows as the next one's flush failing.
//
// With "frames" after the file it plays a game's frames instead: each generation queues a write
// of "<file>.history" and then the store's flush, as the losing frame does, and prints
// "QUEUED N"; every few generations it waits for the writer thread and prints "ACK N".
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/disk_writer.h"
#include "engine/log.h"
#include "engine/store.h"

namespace {

void setGeneration(engine::KeyValueStore& store, int gen) {
    store.setInt("gen", gen);
    store.setInt("gen x3", gen * 3);
    store.setString("gen text", "generation " + std::to_string(gen));
    store.setDouble("gen half", gen + 0.5);
    // The size varies so truncation by a stale length could not pass unnoticed.
    store.setString("padding", std::string(static_cast<std::size_t>(gen % 97), 'p'));
}

int playFrames(engine::KeyValueStore& store) {
    std::filesystem::path history = store.file();
    history += ".history";
    for (int gen = store.getInt("gen", 0) + 1;; ++gen) {
        {
            engine::FlushBatch frame(engine::FlushBatch::End::Queue);
            engine::writeFileInOrder(history,
                                     "generation " + std::to_string(gen) + "\n" +
                                         std::string(static_cast<std::size_t>(gen % 89), 'h'),
                                     nullptr);
            setGeneration(store, gen);
            store.flush();
        }
        std::printf("QUEUED %d\n", gen);
        if (gen % 5 == 0) {
            engine::finishWrites();
            std::printf("ACK %d\n", gen);
        }
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: store_kill_writer STORE_FILE [frames]\n");
        return 2;
    }
    engine::setLogToStderr(false);  // the parent checks the store itself
    engine::KeyValueStore store(argv[1]);
    if (argc == 3) return playFrames(store);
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
            setGeneration(store, gen);
            if (!store.flush()) return 1;
        }
        std::printf("ACK %d\n", gen);
        std::fflush(stdout);
    }
}
