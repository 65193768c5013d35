// Writes of data-folder files in the order asked: queued inside a frame's batch, otherwise done
// on the asking thread in its turn (write_queue.h).
#include "engine/disk_writer.h"

#include <utility>

#include "core/atomic_file.h"
#include "core/write_queue.h"

namespace engine {

void writeFileInOrder(const std::filesystem::path& path, std::string data, WriteDone done) {
    auto write = [path, data = std::move(data), done = std::move(done)] {
        WriteOutcome outcome;
        outcome.ok = detail::replaceFile(path, data, {});
        outcome.error = outcome.ok ? 0 : detail::lastReplaceError();
        if (done) done(outcome);
    };
    if (writesAreQueued())
        detail::addToFrame(path.string(), std::move(write));
    else
        detail::writeInTurn(write);
}

}  // namespace engine
