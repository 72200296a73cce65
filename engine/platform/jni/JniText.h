#pragma once
// Texts between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" functions use a
// modified UTF-8 that writes characters outside the BMP differently, so the game's
// texts go through UTF-16 instead.

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

// A new local Java string; null (with an OutOfMemoryError pending) when that fails.
jstring newJavaString(JNIEnv* env, std::string_view text);
// The UTF-8 text of a Java string; "" for null.
std::string gameText(JNIEnv* env, jstring text);
// "a.b.C" -> "a/b/C", the form FindClass takes.
std::string slashedName(std::string_view className);

// Takes the pending Java exception, if any: clears it and gives its text
// ("java.lang.IllegalStateException: showBanner is broken"); "" when none is pending.
std::string takeException(JNIEnv* env);

}  // namespace engine::jni
