// The feedback outbox (feedback_outbox.json) as the start-up reads it: the file is written into
// the scratch data folder, its items are read and one more feedback is kept, which writes the
// outbox back (or a damaged file is set aside first). Offline, so nothing is posted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/feedback_outbox.h"
#include "engine/files.h"
#include "engine/log.h"
#include "scratch_dir.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::files().setWritableDir(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FeedbackOutbox& outbox = FeedbackOutbox::shared();
    {
        std::ofstream out(outbox.file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)outbox.items();
    outbox.keep("{\"feedback\":\"more\"}", 0);
    // No host answers the network check here: the waiting items stay.
    (void)outbox.sendPending();
    std::error_code ignored;
    std::filesystem::remove(outbox.file().string() + ".bad", ignored);
    return 0;
}
