// Copying host strings in the exported native callbacks; only in builds against a real JVM.
#pragma once
#ifdef BLOCKGAME_WITH_JNI
#include <jni.h>

#include <string>

namespace host {

// A UTF-8 copy of a host string, "" for a null one; the host's buffer is released at once.
inline std::string copyString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace host
#endif
