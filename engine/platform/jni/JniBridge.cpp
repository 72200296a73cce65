/*
 * Carries out the game's bridge calls through JNI, with handles standing for Java objects and
 * classes. Each public operation that makes local references fetches the current thread's JNIEnv
 * and opens a local frame, so what must outlive it becomes a global reference in `handles` or is
 * copied into C++ text. A call passes from argument conversion to method lookup, then to the Java
 * call and the reading of its result. Failures end in `report`, which stores and logs the message
 * while the caller gets an empty value. The maps have no lock, so calls must not overlap.
 */
#include "engine/platform/jni/JniBridge.h"

#include <spdlog/spdlog.h>

#include "engine/platform/jni/JniEntryPoint.h"
#include "engine/platform/jni/JniText.h"

namespace engine {

namespace {

// Pops the local references a call made, whatever way it leaves. The capacity is a
// promise to the VM (checked under -Xcheck:jni), not a limit.
class LocalFrame {
public:
    // PushLocalFrame gives 0 on success. After a failure `pushed` stays false, because popping
    // then would take down a frame that belongs to someone further up.
    LocalFrame(JNIEnv* env, size_t capacity)
        : frameEnv(env), pushed(env->PushLocalFrame(static_cast<jint>(capacity)) == 0) {}
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        // The null argument carries no reference over to the outer frame, so every local made
        // inside is dead from here on.
        if (pushed) frameEnv->PopLocalFrame(nullptr);
    }

private:
    JNIEnv* frameEnv;
    bool pushed;
};

// Locals a call makes besides one per argument: the class, reflection's arrays
// and their elements while a method is looked up, the result.
constexpr size_t kCallLocals = 16;

// "I", "S", "[S" or the object's class: what tells overloads apart.
std::string argKind(const BridgeArg& arg, const std::string& objectClass) {
    // The result becomes part of the key in `methodFor`. An object of class a.b.C gives "La.b.C",
    // without the closing semicolon of a JNI descriptor.
    if (std::holds_alternative<int>(arg)) return "I";
    if (std::holds_alternative<std::string>(arg)) return "S";
    if (std::holds_alternative<std::vector<std::string>>(arg)) return "[S";
    return "L" + objectClass;
}

}  // namespace

// The order matters: `findClass` needs a ready `reflection`, and binding the entry point needs the
// player class. An early return leaves a bridge that can still be asked for things. With no
// `reflection` every lookup and call fails, while without the player class only the binding is
// skipped.
JniBridge::JniBridge(MessageQueue& messages, JavaVM& vm) : Bridge(messages), javaVm(vm) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) return;
    reflection = std::make_unique<jni::JniReflection>(env);
    if (!reflection->ready()) {
        report("android bridge: Java's reflection classes are missing; every call fails");
        return;
    }
    const BridgeRef player = findClass(kPlayerClass);
    const Handle* playerHandle = handle(player);
    if (playerHandle == nullptr) {
        report("android bridge: no player class, so the SDK's answers cannot reach the game");
        return;
    }
    std::string error;
    entryPointBound =
        jni::connectEntryPoint(env, static_cast<jclass>(playerHandle->global), *this, error);
    if (!entryPointBound) report("android bridge: the player's entry point is missing: " + error);
}

JniBridge::~JniBridge() {
    // This comes first, and even when the VM cannot be reached: once it returns, no Java thread
    // can hand a message to a bridge that is being torn down.
    jni::disconnectEntryPoint(*this);
    JNIEnv* env = currentEnv();
    if (env == nullptr) return;
    for (auto& [id, kept] : handles) env->DeleteGlobalRef(kept.global);
    // JniReflection has no destructor to free its global references, since freeing them takes a
    // JNIEnv.
    if (reflection) reflection->forget(env);
}

// A JNIEnv belongs to one thread, so it is asked for on each use and not stored. A thread attached
// here stays attached, and its next call takes the JNI_OK path.
JNIEnv* JniBridge::currentEnv() {
    JNIEnv* env = nullptr;
    const jint state = javaVm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // A thread of the game's own that has not called into Java yet.
    if (state == JNI_EDETACHED &&
        javaVm.AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        return env;
    }
    report("android bridge: this thread cannot reach the Java VM");
    return nullptr;
}

// The pointer stays valid while other handles are added, as unordered_map does not move its
// elements, but not once this handle is released.
const JniBridge::Handle* JniBridge::handle(BridgeRef ref) const {
    const auto found = handles.find(ref.id);
    return found != handles.end() ? &found->second : nullptr;
}

// Makes a new handle on every call, even for an object that already has one, so each returned
// handle needs its own `release`. The local reference stays with the caller's frame.
BridgeRef JniBridge::keep(JNIEnv* env, jobject local, bool isClass) {
    if (local == nullptr) return {};
    Handle kept;
    kept.isClass = isClass;
    if (isClass) {
        kept.className = reflection->nameOf(env, static_cast<jclass>(local));
    } else {
        // The name is that of the object's runtime class, not of the type a method or field
        // declares. `methodFor` builds its cache keys from it.
        jclass own = env->GetObjectClass(local);
        kept.className = reflection->nameOf(env, own);
        env->DeleteLocalRef(own);
    }
    kept.global = env->NewGlobalRef(local);
    // NewGlobalRef gives null when memory runs out; no id has been used up at this point.
    if (kept.global == nullptr) return {};
    const uint32_t id = nextId++;
    handles.emplace(id, std::move(kept));
    return BridgeRef{id};
}

// Gives one handle per key, however often it is asked for. If a field's first object got id 7 and
// the field later holds another, the answer is still id 7, now pointing at the new object.
BridgeRef JniBridge::keepShared(JNIEnv* env, const std::string& key, jobject local, bool isClass) {
    const auto known = sharedIds.find(key);
    if (known != sharedIds.end()) {
        Handle& kept = handles.at(known->second);
        // A static field may hold another object by now (a new activity): the same
        // handle follows it.
        if (!env->IsSameObject(kept.global, local)) {
            if (local == nullptr) return {};
            env->DeleteGlobalRef(kept.global);
            kept.global = env->NewGlobalRef(local);
        }
        return BridgeRef{known->second};
    }
    const BridgeRef ref = keep(env, local, isClass);
    if (!ref) return {};
    // Several callers may hold this id, so `release` must leave it alone.
    handles.at(ref.id).shared = true;
    sharedIds.emplace(key, ref.id);
    return ref;
}

BridgeRef JniBridge::findClass(std::string_view className) {
    JNIEnv* env = currentEnv();
    if (env == nullptr || !reflection || !reflection->ready()) return {};
    const LocalFrame frame(env, kCallLocals);
    // JNI wants slashes where Java source has dots: "a.b.C" is looked up as "a/b/C".
    jclass local = env->FindClass(jni::slashedName(className).c_str());
    if (local == nullptr) {
        report("android bridge: no class " + std::string(className) + ": " +
               jni::takeException(env));
        return {};
    }
    return keepShared(env, std::string(className), local, true);
}

// Returns a local reference that lives in the caller's frame. Null means either a failure, which
// has been reported, or a field that holds null, which has not.
jobject JniBridge::staticValue(JNIEnv* env, BridgeRef classRef, std::string_view field) {
    const Handle* owner = handle(classRef);
    if (owner == nullptr || !owner->isClass) {
        report("android bridge: static field " + std::string(field) + " of #" +
               std::to_string(classRef.id) + ", which is no class");
        return nullptr;
    }
    std::string error;
    jobject value = reflection->staticField(env, static_cast<jclass>(owner->global), field, error);
    if (!error.empty()) {
        report("android bridge: no static field " + owner->className + "." + std::string(field) +
               ": " + error);
    }
    return value;
}

BridgeRef JniBridge::staticObjectField(BridgeRef classRef, std::string_view field) {
    JNIEnv* env = currentEnv();
    if (env == nullptr || !reflection || !reflection->ready()) return {};
    const LocalFrame frame(env, kCallLocals);
    jobject value = staticValue(env, classRef, field);
    if (value == nullptr) return {};
    const Handle* owner = handle(classRef);
    if (owner == nullptr) return {};
    // The key joins class and field: "a.b.C" and "current" give "a.b.C.current".
    std::string key = owner->className;
    key += '.';
    key += field;
    return keepShared(env, key, value, false);
}

// The text is copied out, so no handle is made and there is nothing to release.
std::string JniBridge::staticTextField(BridgeRef classRef, std::string_view field) {
    JNIEnv* env = currentEnv();
    if (env == nullptr || !reflection || !reflection->ready()) return {};
    const LocalFrame frame(env, kCallLocals);
    jobject value = staticValue(env, classRef, field);
    if (value == nullptr) return {};
    // JNI's string functions do not check their argument, so the type must be known before the
    // cast below.
    if (!env->IsInstanceOf(value, reflection->stringClass)) {
        report("android bridge: the static field " + std::string(field) + " holds no text");
        return {};
    }
    return jni::gameText(env, static_cast<jstring>(value));
}

// An unknown or already released id does nothing, and neither does a shared one. Ids count
// upwards, so a stale handle does not soon come to mean another object.
void JniBridge::release(BridgeRef object) {
    const auto found = handles.find(object.id);
    if (found == handles.end() || found->second.shared) return;
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(found->second.global);
    handles.erase(found);
}

BridgeResult JniBridge::invoke(const BridgeCall& call) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) return fail(call, "no Java VM on this thread");
    if (!reflection || !reflection->ready()) return fail(call, "Java's reflection is missing");
    const Handle* target = handle(call.target);
    if (target == nullptr) return fail(call, "its target is no live object or class");

    // Three arguments, for example, ask for 16 + 2 * 3 = 22 locals.
    const LocalFrame frame(env, kCallLocals + 2 * call.args.size());
    const bool constructor = call.method == kConstructor;
    if (constructor && !target->isClass) return fail(call, "a constructor needs a class");
    // The kind of handle decides the kind of call: static on a class, instance on an object.
    const bool isStatic = target->isClass && !constructor;
    std::vector<jvalue> values(call.args.size());
    // Runs parallel to `values` but is filled only for handle arguments; the overload search needs
    // the objects themselves to compare their classes. That is why conversion comes before the
    // lookup.
    std::vector<jobject> objects(call.args.size(), nullptr);
    if (!convertArgs(env, call, values, objects)) {
        return fail(call, "an argument could not be made: " + jni::takeException(env));
    }
    // For an object this is its runtime class, as a local reference that the frame drops.
    auto owner =
        target->isClass ? static_cast<jclass>(target->global) : env->GetObjectClass(target->global);
    const jni::JavaMethod* method = methodFor(env, owner, *target, call, isStatic, objects);
    // `methodFor` has already reported the reason.
    if (method == nullptr) return {};
    return callJava(env, owner, *target, *method, call, values);
}

// Both vectors must already have one element per argument. On false a Java exception may still be
// pending, and `invoke` puts its text into the report.
bool JniBridge::convertArgs(JNIEnv* env, const BridgeCall& call, std::vector<jvalue>& values,
                            std::vector<jobject>& objects) {
    for (size_t i = 0; i < call.args.size(); ++i) {
        const BridgeArg& arg = call.args[i];
        if (const int* number = std::get_if<int>(&arg)) {
            values[i].i = *number;
        } else if (const std::string* text = std::get_if<std::string>(&arg)) {
            values[i].l = jni::newJavaString(env, *text);
            if (values[i].l == nullptr) return false;
        } else if (const auto* texts = std::get_if<std::vector<std::string>>(&arg)) {
            jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts->size()),
                                                     reflection->stringClass, nullptr);
            if (array == nullptr) return false;
            for (size_t t = 0; t < texts->size(); ++t) {
                jstring element = jni::newJavaString(env, (*texts)[t]);
                if (element == nullptr) return false;
                env->SetObjectArrayElement(array, static_cast<jsize>(t), element);
                // Dropping each element at once keeps a long list from needing a local reference
                // per entry; the array itself keeps the string alive.
                env->DeleteLocalRef(element);
                if (env->ExceptionCheck()) return false;
            }
            values[i].l = array;
        } else {
            const Handle* object = handle(std::get<BridgeRef>(arg));
            // An empty or released handle passes Java's null.
            objects[i] = object != nullptr ? object->global : nullptr;
            values[i].l = objects[i];
        }
    }
    return true;
}

// Looks in the cache before running reflection. A static call of `show` on a.b.C with a text and a
// number has a key beginning "a.b.C::show(S,I,)", while an instance call has "." in place of "::".
// Failed lookups are not stored, so repeating one searches again.
const jni::JavaMethod* JniBridge::methodFor(JNIEnv* env, jclass owner, const Handle& target,
                                            const BridgeCall& call, bool isStatic,
                                            const std::vector<jobject>& objects) {
    std::string key = target.className + (isStatic ? "::" : ".") + call.method + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        const Handle* object = std::holds_alternative<BridgeRef>(call.args[i])
                                   ? handle(std::get<BridgeRef>(call.args[i]))
                                   : nullptr;
        key += argKind(call.args[i], object != nullptr ? object->className : "null") + ",";
    }
    key += ')';
    // The expected result is part of the key because it can rule out an overload that the
    // arguments alone would accept.
    key += std::to_string(static_cast<int>(call.returns));
    if (const auto cached = methods.find(key); cached != methods.end()) {
        return &cached->second.method;
    }
    std::string error;
    std::optional<jni::JavaMethod> found =
        reflection->find(env, owner, call, isStatic, objects, error);
    if (!found) {
        fail(call, error);
        return nullptr;
    }
    // A std::map does not move its elements, so this pointer outlasts later insertions.
    return &methods.emplace(std::move(key), CachedMethod{*found}).first->second.method;
}

// JNI has a separate call function for each result type, and the one used must match the method's
// declared type, not what the game asked for.
BridgeResult JniBridge::callJava(JNIEnv* env, jclass owner, const Handle& target,
                                 const jni::JavaMethod& method, const BridgeCall& call,
                                 const std::vector<jvalue>& values) {
    const jvalue* args = values.data();
    jobject self = target.global;
    const bool isStatic = target.isClass && call.method != kConstructor;
    jobject object = nullptr;
    int number = 0;
    // Tested before the result letters, because `find` leaves a constructor's letter at 'V'.
    if (call.method == kConstructor) {
        object = env->NewObjectA(owner, method.id, args);
    } else if (method.result == 'L') {
        object = isStatic ? env->CallStaticObjectMethodA(owner, method.id, args)
                          : env->CallObjectMethodA(self, method.id, args);
    } else if (method.result == 'I') {
        number = isStatic ? env->CallStaticIntMethodA(owner, method.id, args)
                          : env->CallIntMethodA(self, method.id, args);
    } else if (method.result == 'V') {
        isStatic ? env->CallStaticVoidMethodA(owner, method.id, args)
                 : env->CallVoidMethodA(self, method.id, args);
    } else if (method.result == 'Z') {
        // `resultFits` lets a boolean method through only when the game wants nothing back, so the
        // answer is dropped.
        isStatic ? env->CallStaticBooleanMethodA(owner, method.id, args)
                 : env->CallBooleanMethodA(self, method.id, args);
    } else {
        // Only a result the game ignores can be of another type.
        return fail(call, "its Java result type " + method.signature + " is not one we read");
    }
    // This must come before the result is used: after a throw, `object` and `number` mean nothing.
    if (env->ExceptionCheck()) return fail(call, "it threw " + jni::takeException(env));

    switch (call.returns) {
        case BridgeReturn::Nothing:
            return {};
        case BridgeReturn::Int:
            return number;
        case BridgeReturn::Text:
            // The characters are copied while the local reference is still alive; `invoke` drops
            // its frame on return.
            return jni::gameText(env, static_cast<jstring>(object));
        case BridgeReturn::Object:
            // A Java null becomes an empty handle, with no error reported.
            return keep(env, object, false);
    }
    return {};
}

// Returns the empty result so that callers can report and leave in one statement.
BridgeResult JniBridge::fail(const BridgeCall& call, const std::string& reason) {
    report("android bridge: " + describe(call) + " failed: " + reason);
    return {};
}

void JniBridge::report(const std::string& what) {
    // Only the latest message is kept, and a later success does not clear it.
    failure = what;
    spdlog::error("{}", what);
}

}  // namespace engine
