// The country lookup's answer, as a 200 answer with the input as its body.
#include <cstddef>
#include <cstdint>

#include "engine/log.h"
#include "tracking/country_lookup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    (void)tracking::countryFromResponse(response);
    return 0;
}
