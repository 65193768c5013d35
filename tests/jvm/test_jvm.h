// One JVM for the whole test program (a process can make only one), started with -Xcheck:jni
// on the test classes; everything the JVM prints is kept so a test can look for its warnings.
#pragma once

#include <jni.h>

#include <string>

namespace test_support {

JavaVM* testJvm();
// The JNIEnv of the thread that made the JVM (the test's main thread).
JNIEnv* mainEnv();
// What the JVM printed since the last call, cleared.
std::string takeJvmOutput();

}  // namespace test_support
