// The ad framework's events: each copies its strings and hands them to the ad events at once,
// on the Java side's thread.
#include <jni.h>

#include "ads/admob_callbacks.h"
#include "host/jni_strings.h"

using host::copyString;

// One name serves as both the Java method and the ads:: function, so the two must be spelled
// alike. The symbols are the same as those admob_jni.cpp defines under BLOCKGAME_WITH_JNI, so a
// single library can contain only one of the two sets.
#define BLOCKGAME_AD_EVENT(method)                                                           \
    extern "C" JNIEXPORT void JNICALL Java_sonar_systems_frameworks_AdMob_AdMobAds_##method( \
        JNIEnv* env, jclass, jstring unit, jstring adapter) {                                \
        ads::method(copyString(env, unit), copyString(env, adapter));                        \
    }
// The strings are copied while the JNI arguments are still valid, since local references end when
// the native method returns. The code is passed on as a plain int.
#define BLOCKGAME_AD_FAILURE(method)                                                         \
    extern "C" JNIEXPORT void JNICALL Java_sonar_systems_frameworks_AdMob_AdMobAds_##method( \
        JNIEnv* env, jclass, jstring unit, jint code, jstring message) {                     \
        ads::method(copyString(env, unit), code, copyString(env, message));                  \
    }
// The float value comes first, as the Java side declares it.
#define BLOCKGAME_AD_VALUE(method)                                                           \
    extern "C" JNIEXPORT void JNICALL Java_sonar_systems_frameworks_AdMob_AdMobAds_##method( \
        JNIEnv* env, jclass, jfloat value, jint precision, jstring currency, jstring unit,   \
        jstring adapter) {                                                                   \
        ads::method(value, precision, copyString(env, currency), copyString(env, unit),      \
                    copyString(env, adapter));                                               \
    }

// The first line defines the symbol ending in AdMobAds_onBannerLoaded, which calls
// ads::onBannerLoaded. A Java native method without its line here fails with UnsatisfiedLinkError
// when it is first called, not when the library is built.
BLOCKGAME_AD_EVENT(onBannerLoaded)
BLOCKGAME_AD_FAILURE(onBannerFailedLoaded)
BLOCKGAME_AD_EVENT(onBannerOpening)
BLOCKGAME_AD_EVENT(onBannerClosed)
BLOCKGAME_AD_EVENT(onBannerLeavingApplication)
BLOCKGAME_AD_VALUE(onBannerValue)
BLOCKGAME_AD_EVENT(onInterstitialLoaded)
BLOCKGAME_AD_FAILURE(onInterstitialFailedLoaded)
BLOCKGAME_AD_EVENT(onInterstitialOpening)
BLOCKGAME_AD_EVENT(onInterstitialClosed)
BLOCKGAME_AD_EVENT(onInterstitialLeavingApplication)
BLOCKGAME_AD_VALUE(onInterstitialValue)
