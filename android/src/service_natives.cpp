// The remote configuration's results, the install attribution and the sign-in result: each copies
// its arguments and hands them to its service, which posts the work to the main thread.
#include <jni.h>

#include "facades/leader_board.h"
#include "host/jni_strings.h"
#include "remoteconfig/firebase_remote_config.h"
#include "tracking/tracking_callbacks.h"

using host::copyString;

extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_FirebaseRemoteConfigHelper_onReceiveRemoteDataSuccess(JNIEnv* env, jclass,
                                                                              jboolean flag,
                                                                              jstring data) {
    // A null answer is dropped like text that is not JSON.
    if (!data) return;
    const std::string copy = copyString(env, data);
    remoteconfig::onReceiveRemoteDataSuccess(flag == JNI_TRUE, copy.c_str());
}

extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_FirebaseRemoteConfigHelper_onReceiveRemoteDataFailed(JNIEnv*, jclass) {
    remoteconfig::onReceiveRemoteDataFailed();
}

extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_AppsflyerAnalyticsHelper_onConversionDataSuccess(JNIEnv* env, jclass,
                                                                         jboolean isFirstLaunch,
                                                                         jstring mediaSource,
                                                                         jstring campaign) {
    tracking::onConversionDataSuccess(isFirstLaunch == JNI_TRUE, copyString(env, mediaSource),
                                      copyString(env, campaign));
}

extern "C" JNIEXPORT void JNICALL
Java_sonar_systems_frameworks_GooglePlayServices_GooglePlayServices_onSignInCallback(
    JNIEnv*, jclass, jboolean success) {
    onSignInCallback(success == JNI_TRUE);
}
