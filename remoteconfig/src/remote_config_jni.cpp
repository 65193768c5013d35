// Exported native callbacks of the remote configuration helper; only in builds against a JVM.
#ifdef BLOCKGAME_WITH_JNI
#include <jni.h>

#include <string>

#include "remoteconfig/firebase_remote_config.h"

// The JVM finds this function by its name, which spells out the Java package, class and method;
// renaming either side breaks the link.
extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_FirebaseRemoteConfigHelper_onReceiveRemoteDataSuccess(JNIEnv* env, jclass,
                                                                              jboolean flag,
                                                                              jstring data) {
    if (!data) return;
    const char* chars = env->GetStringUTFChars(data, nullptr);
    if (!chars) return;
    // Copied so that the JVM's characters are released before the text is parsed.
    std::string copy = chars;
    env->ReleaseStringUTFChars(data, chars);
    remoteconfig::onReceiveRemoteDataSuccess(flag == JNI_TRUE, copy.c_str());
}

// The pending callback later runs on the main thread with success false and no values.
extern "C" JNIEXPORT void JNICALL
Java_com_pelvon_utility_FirebaseRemoteConfigHelper_onReceiveRemoteDataFailed(JNIEnv*, jclass) {
    remoteconfig::onReceiveRemoteDataFailed();
}
#endif
