// Exported native callback of the attribution helper; only in builds against a real JVM.
#ifdef BLOCKGAME_WITH_JNI
#include <jni.h>

#include "tracking/tracking_callbacks.h"

namespace {
std::string copyString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}
}  // namespace

extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_AppsflyerAnalyticsHelper_onConversionDataSuccess(JNIEnv* env, jclass,
                                                                         jboolean isFirstLaunch,
                                                                         jstring mediaSource,
                                                                         jstring campaign) {
    tracking::onConversionDataSuccess(isFirstLaunch == JNI_TRUE, copyString(env, mediaSource),
                                      copyString(env, campaign));
}
#endif
