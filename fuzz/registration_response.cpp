// The backend's answer to a registration request, handed to a fresh service as a 200 answer.
#include <cstddef>
#include <cstdint>

#include "backend/pelvon_service.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    PelvonService service;
    service.httpRegisterUserCallback(response);
    return 0;
}
