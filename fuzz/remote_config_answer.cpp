// The remote configuration answer (JSON text from the host) through the whole way in: read into
// values, handed over the main thread, and applied to the store by a configuration manager.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "remoteconfig/firebase_remote_config.h"
#include "remoteconfig/remote_config_manager.h"
#include "scratch_dir.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::openStore(fuzz::scratchDir() / "store.dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RemoteConfigManager manager;
    FirebaseRemoteConfig::_onReceiveRemoteDataCallback = [](bool success, bool secondFlag,
                                                            engine::ValueMap values) {
        manager.onRemoteConfigReceived(success, secondFlag, values);
    };
    // The whole text with its length, as the desktop host hands over the file.
    remoteconfig::onReceiveRemoteDataSuccess(
        size % 2 == 0, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::mainScheduler().update(0.0f);  // runs the handed-over answer
    FirebaseRemoteConfig::_onReceiveRemoteDataCallback = nullptr;
    return 0;
}
