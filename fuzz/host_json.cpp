// JSON text from the host read into generic values; what was read must write back to text that
// reads and writes the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "host/host_bridge.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Value value =
        HostBridge::fromJsonText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string text = HostBridge::toJsonText(value);
    if (text.empty()) return 0;
    if (HostBridge::toJsonText(HostBridge::fromJsonText(text)) != text) std::abort();
    return 0;
}
