// Strings across JNI. They cross as UTF-16 (NewString, GetStringChars), never as the JVM's
// modified UTF-8, which mangles characters outside the BMP and NUL. Text from the game that is
// not valid UTF-8 has each bad sequence replaced by U+FFFD; a lone surrogate from the Java side
// likewise. Any thread that has a JNIEnv.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace host {

// UTF-8 -> UTF-16, invalid sequences replaced by U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// UTF-16 -> UTF-8, unpaired surrogates replaced by U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// A UTF-8 copy of a Java string, "" for a null one; the Java side's buffer is released at once.
std::string copyString(JNIEnv* env, jstring text);
// A new local reference to a Java string holding `text`; nullptr (with an OutOfMemoryError
// pending) only when the JVM has no room.
jstring makeString(JNIEnv* env, std::string_view text);

}  // namespace host
