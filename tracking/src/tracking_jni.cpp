// Exported native callback of the attribution helper; only in builds against a real JVM.
#ifdef BLOCKGAME_WITH_JNI
#include <jni.h>

#include "host/jni_strings.h"
#include "tracking/tracking_callbacks.h"

using host::copyString;

// The JVM binds this by its exported name, so renaming the Java package, class or method requires
// the same change here. The jclass argument matches a static Java method.
extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_AppsflyerAnalyticsHelper_onConversionDataSuccess(JNIEnv* env, jclass,
                                                                         jboolean isFirstLaunch,
                                                                         jstring mediaSource,
                                                                         jstring campaign) {
    // Comparing with JNI_TRUE turns the 8-bit jboolean into a plain bool.
    tracking::onConversionDataSuccess(isFirstLaunch == JNI_TRUE, copyString(env, mediaSource),
                                      copyString(env, campaign));
}
#endif
