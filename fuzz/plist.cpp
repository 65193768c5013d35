// XML property lists (pugixml underneath) read into generic values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/plist.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz input");
    return 0;
}
