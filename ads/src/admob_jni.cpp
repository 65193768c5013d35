// Exported native callbacks of the host's ad framework; only in builds against a real JVM.
// The float value comes first, as the host side declares it.
#ifdef BLOCKGAME_WITH_JNI
#include <jni.h>

#include <string>

#include "ads/admob_callbacks.h"
#include "host/jni_strings.h"

using host::copyString;

// The JVM finds a native method by its symbol name, built from package, class and method, so the
// long prefix must match the Java class and extern "C" must keep C++ from mangling it. `jclass` as
// second parameter means the Java method is static.
#define BLOCKGAME_AD_EVENT(method, entry)                                                    \
    extern "C" JNIEXPORT void JNICALL Java_sonar_systems_frameworks_AdMob_AdMobAds_##method( \
        JNIEnv* env, jclass, jstring unit, jstring adapter) {                                \
        ads::entry(copyString(env, unit), copyString(env, adapter));                         \
    }
// The ad unit and message are copied into std::string before the call, so no JNI reference goes
// beyond this function.
#define BLOCKGAME_AD_FAILURE(method, entry)                                                  \
    extern "C" JNIEXPORT void JNICALL Java_sonar_systems_frameworks_AdMob_AdMobAds_##method( \
        JNIEnv* env, jclass, jstring unit, jint code, jstring message) {                     \
        ads::entry(copyString(env, unit), code, copyString(env, message));                   \
    }
// These symbol names carry no parameter types, so nothing reports a parameter order that differs
// from the Java declaration; the values would just arrive wrong. Change both sides together.
#define BLOCKGAME_AD_VALUE(method, entry)                                                    \
    extern "C" JNIEXPORT void JNICALL Java_sonar_systems_frameworks_AdMob_AdMobAds_##method( \
        JNIEnv* env, jclass, jfloat value, jint precision, jstring currency, jstring unit,   \
        jstring adapter) {                                                                   \
        ads::entry(value, precision, copyString(env, currency), copyString(env, unit),       \
                   copyString(env, adapter));                                                \
    }

// Each line expands to a whole function definition, hence no semicolons. The macro is chosen by
// the event's parameters: ad unit and adapter, a failure's code and message, or a paid value.
BLOCKGAME_AD_EVENT(onBannerLoaded, onBannerLoaded)
BLOCKGAME_AD_FAILURE(onBannerFailedLoaded, onBannerFailedLoaded)
BLOCKGAME_AD_EVENT(onBannerOpening, onBannerOpening)
BLOCKGAME_AD_EVENT(onBannerClosed, onBannerClosed)
BLOCKGAME_AD_EVENT(onBannerLeavingApplication, onBannerLeavingApplication)
BLOCKGAME_AD_VALUE(onBannerValue, onBannerValue)
BLOCKGAME_AD_EVENT(onInterstitialLoaded, onInterstitialLoaded)
BLOCKGAME_AD_FAILURE(onInterstitialFailedLoaded, onInterstitialFailedLoaded)
BLOCKGAME_AD_EVENT(onInterstitialOpening, onInterstitialOpening)
BLOCKGAME_AD_EVENT(onInterstitialClosed, onInterstitialClosed)
BLOCKGAME_AD_EVENT(onInterstitialLeavingApplication, onInterstitialLeavingApplication)
BLOCKGAME_AD_VALUE(onInterstitialValue, onInterstitialValue)
#endif
