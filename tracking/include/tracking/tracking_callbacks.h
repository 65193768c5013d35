// What the host calls back into analytics. Any thread; the work is posted to the main thread.
// The exported native functions of libblockgame.so just convert their arguments and call these.
#pragma once

#include <string>

namespace tracking {

// The install attribution ("onConversionDataSuccess" of the attribution helper).
void onConversionDataSuccess(bool isFirstLaunch, std::string mediaSource, std::string campaign);

}  // namespace tracking
