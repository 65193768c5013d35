// The game view's calls into the engine's loop; each converts its arguments only.
#include <jni.h>

#include "game_loop.h"
#include "host/jni_strings.h"

// The exported name spells the Java package, class and method, so renaming one side alone makes
// the call fail with UnsatisfiedLinkError; the same holds for the functions below.
extern "C" JNIEXPORT jboolean JNICALL Java_com_pelvon_engine_GameLoop_nativeStart(
    JNIEnv* env, jclass, jstring dataDir, jstring resourceDir, jint width, jint height) {
    // Both paths are copied into C++ strings before the start; a failed or repeated start reaches
    // Java as false.
    return gameloop::start(host::copyString(env, dataDir), host::copyString(env, resourceDir),
                           width, height)
               ? JNI_TRUE
               : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_com_pelvon_engine_GameLoop_nativeStep(JNIEnv*, jclass,
                                                                             jint frames) {
    // Returns once all the frames have run, so a large count holds the calling thread that long.
    gameloop::step(frames);
}

extern "C" JNIEXPORT void JNICALL Java_com_pelvon_engine_GameLoop_nativeTouch(JNIEnv*, jclass,
                                                                              jint phase, jfloat x,
                                                                              jfloat y) {
    // An unknown phase passes through here; gameloop::touch logs it and injects nothing.
    gameloop::touch(phase, x, y);
}

extern "C" JNIEXPORT void JNICALL Java_com_pelvon_engine_GameLoop_nativeBackKey(JNIEnv*, jclass) {
    gameloop::backKey();
}

extern "C" JNIEXPORT void JNICALL Java_com_pelvon_engine_GameLoop_nativeEnterBackground(JNIEnv*,
                                                                                        jclass) {
    gameloop::enterBackground();
}

extern "C" JNIEXPORT void JNICALL Java_com_pelvon_engine_GameLoop_nativeEnterForeground(JNIEnv*,
                                                                                        jclass) {
    gameloop::enterForeground();
}

extern "C" JNIEXPORT jstring JNICALL Java_com_pelvon_engine_GameLoop_nativeDescribe(JNIEnv* env,
                                                                                    jclass) {
    // The temporary C++ string lives until makeString returns, so its text stays valid during the
    // conversion.
    return host::makeString(env, gameloop::describe());
}
