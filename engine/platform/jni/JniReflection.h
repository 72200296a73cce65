#pragma once
// Java's own reflection, seen from JNI: it finds the method a bridge call means
// from the call's name, its arguments and the result the caller expects, as Java's
// overload rules would for those argument types, and gives the JNI signature of it.
// Looked-up methods are cached by the bridge, so reflection runs once per kind of
// call.

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Bridge.h"

namespace engine::jni {

struct JavaMethod {
    jmethodID id = nullptr;
    // The JNI letter of the result: 'V', 'I', 'Z', 'J', 'F', 'D', 'B', 'C', 'S', or 'L'
    // for any object (arrays too).
    char result = 'V';
    std::string signature;  // "(ILjava/lang/String;)V"
};

class JniReflection {
public:
    // Looks up the reflection classes and methods; ready() tells whether that worked.
    explicit JniReflection(JNIEnv* env);
    JniReflection(const JniReflection&) = delete;
    JniReflection& operator=(const JniReflection&) = delete;
    // Lets go of its global references; the JVM must still be running.
    void forget(JNIEnv* env);
    bool ready() const { return stringClass != nullptr; }

    // The public method (or constructor, for kConstructor) of `owner` that takes
    // `call.args` and gives what `call.returns` asks for; `objects[i]` is the object
    // of argument i when it is one. Sets `error` when there is none.
    std::optional<JavaMethod> find(JNIEnv* env, jclass owner, const BridgeCall& call, bool isStatic,
                                   const std::vector<jobject>& objects, std::string& error);
    // The value of the public static field `name` of `owner` (a new local reference,
    // null when it holds null); sets `error` when there is no such object field.
    jobject staticField(JNIEnv* env, jclass owner, std::string_view name, std::string& error);
    // "a.b.C" for a class.
    std::string nameOf(JNIEnv* env, jclass type);

    jclass stringClass = nullptr;
    jclass stringArrayClass = nullptr;

private:
    // How well parameter type `type` takes `arg` (`object` when it is one): -1 not at all, 1 by
    // widening, 2 exactly.
    int fit(JNIEnv* env, jclass type, const BridgeArg& arg, jobject object);
    bool resultFits(JNIEnv* env, jclass type, BridgeReturn wanted);
    std::string descriptorOf(JNIEnv* env, jclass type);

    jclass intType = nullptr;  // int.class
    jmethodID getMethods = nullptr;
    jmethodID getConstructors = nullptr;
    jmethodID getField = nullptr;
    jmethodID className = nullptr;
    jmethodID isPrimitive = nullptr;
    jmethodID executableName = nullptr;
    jmethodID parameterTypes = nullptr;
    jmethodID modifiers = nullptr;
    jmethodID returnType = nullptr;
    jmethodID fieldType = nullptr;
    jmethodID fieldModifiers = nullptr;
    jmethodID fieldGet = nullptr;
};

}  // namespace engine::jni
