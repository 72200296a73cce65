#pragma once
// The bridge to a Java VM over JNI: what an Android build talks to, and what the
// tests run on a desktop JVM. Classes are found by name, methods by Java's own
// reflection from the call's name, arguments and expected result; every handle the
// game holds is a JNI global reference, and everything else a call makes is a local
// reference dropped before the call returns, so a long run does not fill the VM's
// reference tables. A Java exception, a missing class, field or method makes the
// call fail: it is logged and gives an empty result, and the game goes on.
//
// The player class's native entry point (GamePlayer.sendToScene) is bound to this
// bridge while it lives; the SDK's answers come in through it from any Java thread
// and are queued for the main thread.

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/Bridge.h"
#include "engine/platform/jni/JniReflection.h"

namespace engine {

class JniBridge : public Bridge {
public:
    // `vm` must outlive the bridge. Calls may come from any thread the VM can attach;
    // the game makes them on its main thread.
    JniBridge(MessageQueue& messages, JavaVM& vm);
    ~JniBridge() override;

    BridgeRef findClass(std::string_view className) override;
    BridgeRef staticObjectField(BridgeRef classRef, std::string_view field) override;
    std::string staticTextField(BridgeRef classRef, std::string_view field) override;
    BridgeResult invoke(const BridgeCall& call) override;
    void release(BridgeRef object) override;

    // Global references the bridge holds for handles: one per live handle.
    size_t heldReferences() const { return handles.size(); }
    // What the last failed call, lookup or start-up step reported; "" if none failed.
    const std::string& lastError() const { return failure; }
    // Whether the player class's native entry point is bound to this bridge.
    bool receivesAnswers() const { return entryPointBound; }

private:
    struct Handle {
        jobject global = nullptr;
        std::string className;  // "a.b.C": the class itself, or the object's class
        bool isClass = false;
        bool shared = false;  // a class or static field: found again by name, never released
    };
    struct CachedMethod {
        jni::JavaMethod method;
    };

    JNIEnv* currentEnv();
    const Handle* handle(BridgeRef ref) const;
    BridgeRef keep(JNIEnv* env, jobject local, bool isClass);
    BridgeRef keepShared(JNIEnv* env, const std::string& key, jobject local, bool isClass);
    jobject staticValue(JNIEnv* env, BridgeRef classRef, std::string_view field);
    const jni::JavaMethod* methodFor(JNIEnv* env, jclass owner, const Handle& target,
                                     const BridgeCall& call, bool isStatic,
                                     const std::vector<jobject>& objects);
    bool convertArgs(JNIEnv* env, const BridgeCall& call, std::vector<jvalue>& values,
                     std::vector<jobject>& objects);
    BridgeResult callJava(JNIEnv* env, jclass owner, const Handle& target,
                          const jni::JavaMethod& method, const BridgeCall& call,
                          const std::vector<jvalue>& values);
    BridgeResult fail(const BridgeCall& call, const std::string& reason);
    void report(const std::string& what);

    JavaVM& javaVm;
    std::unique_ptr<jni::JniReflection> reflection;
    std::unordered_map<uint32_t, Handle> handles;
    std::map<std::string, uint32_t, std::less<>> sharedIds;  // class or "class.field" -> id
    std::map<std::string, CachedMethod, std::less<>> methods;
    uint32_t nextId = 1;
    std::string failure;
    bool entryPointBound = false;
};

}  // namespace engine
