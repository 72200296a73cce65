/*
 * Turns a loosely described call into a JNI method ID. It lists a class's public methods or
 * constructors, scores each against the arguments, and spells out the winner's parameter and
 * result types as the signature JNI needs. Static fields are read through reflection as well. The
 * constructor looks up the IDs and classes that everything else uses, so nothing else may be
 * called until `ready()` is true. `forget` has to be called by the owner, as there is no
 * destructor.
 */
#include "engine/platform/jni/JniReflection.h"

#include "engine/platform/jni/JniText.h"

namespace engine::jni {

namespace {

constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

// A global reference to a class found by name; null (exception cleared) if none.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Deletes local references when it goes out of scope.
struct LocalRef {
    // The search goes through every public method of a class, far more than a local frame plans
    // for, so references are dropped as it goes. A copy would delete the same reference twice, so
    // build each one in place.
    JNIEnv* env;
    jobject ref;
    ~LocalRef() {
        if (ref != nullptr) env->DeleteLocalRef(ref);
    }
};

// Reflection's own calls throw only when something is badly wrong (no memory left);
// JNI wants each checked before the next call, and a throw reads as "nothing".
bool cleared(JNIEnv* env) {
    // True means there was an exception, so the value just returned by JNI must not be used.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The result is a new local reference that the caller has to delete, usually through a LocalRef.
jobject objectOf(JNIEnv* env, jobject target, jmethodID method) {
    jobject result = env->CallObjectMethod(target, method);
    return cleared(env) ? nullptr : result;
}

bool truthOf(JNIEnv* env, jobject target, jmethodID method) {
    const bool result = env->CallBooleanMethod(target, method) != JNI_FALSE;
    // `cleared` stands first so that it runs whatever the result is; the other way round, a false
    // result would leave an exception pending.
    return !cleared(env) && result;
}

jint numberOf(JNIEnv* env, jobject target, jmethodID method) {
    const jint result = env->CallIntMethod(target, method);
    // Modifiers read as 0 have no static bit, so a failed read counts as "not static".
    return cleared(env) ? 0 : result;
}

jobject elementOf(JNIEnv* env, jobjectArray array, jsize index) {
    jobject result = env->GetObjectArrayElement(array, index);
    return cleared(env) ? nullptr : result;
}

}  // namespace

// Any early return leaves `stringClass` null, and with it `ready()` false.
JniReflection::JniReflection(JNIEnv* env) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass executable = env->FindClass("java/lang/reflect/Executable");
    jclass method = env->FindClass("java/lang/reflect/Method");
    jclass field = env->FindClass("java/lang/reflect/Field");
    jclass integer = env->FindClass("java/lang/Integer");
    if (classClass == nullptr || executable == nullptr || method == nullptr || field == nullptr ||
        integer == nullptr) {
        env->ExceptionClear();
        return;
    }
    // Class.getMethods lists public methods only, but includes inherited ones, so a call can reach
    // a method of a superclass.
    getMethods = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    getConstructors =
        env->GetMethodID(classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    getField =
        env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    className = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
    // Executable is the common parent of Method and Constructor, so these three IDs serve both
    // kinds of candidate.
    executableName = env->GetMethodID(executable, "getName", "()Ljava/lang/String;");
    parameterTypes = env->GetMethodID(executable, "getParameterTypes", "()[Ljava/lang/Class;");
    modifiers = env->GetMethodID(executable, "getModifiers", "()I");
    returnType = env->GetMethodID(method, "getReturnType", "()Ljava/lang/Class;");
    fieldType = env->GetMethodID(field, "getType", "()Ljava/lang/Class;");
    fieldModifiers = env->GetMethodID(field, "getModifiers", "()I");
    fieldGet = env->GetMethodID(field, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    // FindClass cannot find primitive types; int.class is reached through the static field
    // Integer.TYPE.
    jfieldID intField = env->GetStaticFieldID(integer, "TYPE", "Ljava/lang/Class;");
    if (env->ExceptionCheck() || intField == nullptr) {
        env->ExceptionClear();
        return;
    }
    jobject intClass = env->GetStaticObjectField(integer, intField);
    intType = static_cast<jclass>(env->NewGlobalRef(intClass));
    env->DeleteLocalRef(intClass);
    stringArrayClass = globalClass(env, "[Ljava/lang/String;");
    // Set last: ready() reads it.
    stringClass = globalClass(env, "java/lang/String");
    // JniBridge builds this object outside any local frame, so these would otherwise stay until
    // the thread returned to Java. The method IDs remain valid without them, as the VM does not
    // unload its core classes.
    for (jobject local :
         {static_cast<jobject>(classClass), static_cast<jobject>(executable),
          static_cast<jobject>(method), static_cast<jobject>(field), static_cast<jobject>(integer)})
        env->DeleteLocalRef(local);
}

void JniReflection::forget(JNIEnv* env) {
    // Looping over the members' addresses lets each be set to null, which turns `ready()` false
    // and makes a second call do nothing.
    for (jclass* global : {&stringClass, &stringArrayClass, &intType}) {
        if (*global != nullptr) env->DeleteGlobalRef(*global);
        *global = nullptr;
    }
}

std::string JniReflection::nameOf(JNIEnv* env, jclass type) {
    auto name = static_cast<jstring>(objectOf(env, type, className));
    const LocalRef hold{env, name};
    return gameText(env, name);
}

// Gives a type as JNI signatures write it: int becomes "I", a.b.C becomes "La/b/C;", and the array
// name "[Ljava.lang.String;" becomes "[Ljava/lang/String;".
std::string JniReflection::descriptorOf(JNIEnv* env, jclass type) {
    const std::string name = nameOf(env, type);
    static constexpr std::pair<std::string_view, char> kPrimitives[] = {
        {"void", 'V'},   {"int", 'I'},  {"boolean", 'Z'}, {"long", 'J'}, {"float", 'F'},
        {"double", 'D'}, {"byte", 'B'}, {"char", 'C'},    {"short", 'S'}};
    for (const auto& [primitive, letter] : kPrimitives) {
        // Primitive names are Java keywords, so no class can be mistaken for one.
        if (name == primitive) return std::string(1, letter);
    }
    // Arrays are named in descriptor form already, with dots.
    if (name.starts_with("[")) return slashedName(name);
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "L" + text in a Release build.
    std::string descriptor = "L";
    descriptor += slashedName(name);
    descriptor += ';';
    return descriptor;
}

int JniReflection::fit(JNIEnv* env, jclass type, const BridgeArg& arg, jobject object) {
    // An int goes into an int parameter only; long, Integer and Object are all refused.
    if (std::holds_alternative<int>(arg)) return env->IsSameObject(type, intType) ? 2 : -1;
    if (std::holds_alternative<std::string>(arg)) {
        if (env->IsSameObject(type, stringClass)) return 2;
        // The first argument is the type being passed: a text fits a CharSequence or Object
        // parameter with score 1.
        return env->IsAssignableFrom(stringClass, type) ? 1 : -1;
    }
    if (std::holds_alternative<std::vector<std::string>>(arg)) {
        if (env->IsSameObject(type, stringArrayClass)) return 2;
        return env->IsAssignableFrom(stringArrayClass, type) ? 1 : -1;
    }
    // This must come before the null test, or an empty handle would be accepted for an int
    // parameter.
    if (truthOf(env, type, isPrimitive)) return -1;
    // A null object (an empty handle) goes into any object parameter.
    if (object == nullptr) return 1;
    LocalRef own{env, env->GetObjectClass(object)};
    if (env->IsSameObject(type, own.ref)) return 2;
    return env->IsInstanceOf(object, type) ? 1 : -1;
}

// Strict because `callJava` reads a method's result by the wanted kind without looking at its type
// again. Int means int and not Integer, Text means exactly String, and Object refuses void too,
// since void.class counts as primitive.
bool JniReflection::resultFits(JNIEnv* env, jclass type, BridgeReturn wanted) {
    switch (wanted) {
        case BridgeReturn::Nothing:
            return true;
        case BridgeReturn::Int:
            return env->IsSameObject(type, intType);
        case BridgeReturn::Text:
            return env->IsSameObject(type, stringClass);
        case BridgeReturn::Object:
            return !truthOf(env, type, isPrimitive);
    }
    return false;
}

// Sums the `fit` scores of each candidate and keeps the highest. For a text and a number, (String,
// int) scores 2 + 2 = 4 and beats (Object, int) with 1 + 2 = 3.
std::optional<JavaMethod> JniReflection::find(JNIEnv* env, jclass owner, const BridgeCall& call,
                                              bool isStatic, const std::vector<jobject>& objects,
                                              std::string& error) {
    const bool constructor = call.method == kConstructor;
    auto candidates = static_cast<jobjectArray>(
        env->CallObjectMethod(owner, constructor ? getConstructors : getMethods));
    const LocalRef holdCandidates{env, candidates};
    error = takeException(env);
    if (!error.empty() || candidates == nullptr) return std::nullopt;
    jobject best = nullptr;
    // Refused candidates score -1 and so never pass the comparison below, while a match without
    // parameters scores 0 and does.
    int bestScore = -1;
    const jsize count = env->GetArrayLength(candidates);
    for (jsize i = 0; i < count; ++i) {
        jobject candidate = elementOf(env, candidates, i);
        if (candidate == nullptr) continue;
        bool named = constructor;
        if (!named) {
            const LocalRef name{env, objectOf(env, candidate, executableName)};
            named = gameText(env, static_cast<jstring>(name.ref)) == call.method;
        }
        // Modifiers are bit flags: public static is 0x0001 + 0x0008 = 0x0009, and the mask leaves
        // 0x0008.
        const bool staticOne = (numberOf(env, candidate, modifiers) & kStatic) != 0;
        int score = -1;
        if (named && (constructor || staticOne == isStatic)) {
            auto types = static_cast<jobjectArray>(objectOf(env, candidate, parameterTypes));
            const LocalRef holdTypes{env, types};
            if (types != nullptr &&
                env->GetArrayLength(types) == static_cast<jsize>(call.args.size())) {
                score = 0;
                for (size_t a = 0; a < call.args.size() && score >= 0; ++a) {
                    LocalRef type{env, elementOf(env, types, static_cast<jsize>(a))};
                    const int one =
                        fit(env, static_cast<jclass>(type.ref), call.args[a], objects[a]);
                    // One misfit refuses the whole candidate and ends the loop, whatever the
                    // earlier parameters scored.
                    score = one < 0 ? -1 : score + one;
                }
            }
            // A constructor declares no return type, so there is none to compare.
            if (score >= 0 && !constructor) {
                LocalRef result{env, objectOf(env, candidate, returnType)};
                if (!resultFits(env, static_cast<jclass>(result.ref), call.returns)) score = -1;
            }
        }
        // On a tie the earlier candidate stays. For two texts, (Object, String) and (String,
        // Object) both score 3, and the order in which Java lists methods decides.
        if (score > bestScore) {
            if (best != nullptr) env->DeleteLocalRef(best);
            // The reference now belongs to `best`, so it is deleted only when a better one
            // replaces it or when `find` returns.
            best = candidate;
            bestScore = score;
        } else {
            env->DeleteLocalRef(candidate);
        }
    }
    if (best == nullptr) {
        error = "no public " + std::string(isStatic ? "static " : "") +
                (constructor ? "constructor" : "method") + " of " + nameOf(env, owner) +
                " takes these arguments and gives the result asked for";
        return std::nullopt;
    }
    const LocalRef holdBest{env, best};

    JavaMethod found;
    std::string signature = "(";
    auto types = static_cast<jobjectArray>(objectOf(env, best, parameterTypes));
    const LocalRef holdTypes{env, types};
    for (jsize a = 0; types != nullptr && a < env->GetArrayLength(types); ++a) {
        LocalRef type{env, elementOf(env, types, a)};
        signature += descriptorOf(env, static_cast<jclass>(type.ref));
    }
    signature += ")";
    // JNI writes every constructor as returning void, and `found.result` keeps its default 'V'.
    if (constructor) {
        signature += "V";
    } else {
        LocalRef result{env, objectOf(env, best, returnType)};
        const std::string resultDescriptor = descriptorOf(env, static_cast<jclass>(result.ref));
        signature += resultDescriptor;
        // Arrays are objects to JNI's call functions, so "[I" is stored as 'L' while the signature
        // keeps the full form.
        found.result = resultDescriptor[0] == '[' ? 'L' : resultDescriptor[0];
    }
    found.signature = signature;
    const std::string name = constructor ? std::string(kConstructor) : call.method;
    // JNI looks up static and instance methods through separate functions, and an ID from one must
    // not be used with the calls of the other.
    found.id = isStatic ? env->GetStaticMethodID(owner, name.c_str(), signature.c_str())
                        : env->GetMethodID(owner, name.c_str(), signature.c_str());
    if (found.id == nullptr) {
        error = takeException(env) + " (" + name + signature + ")";
        return std::nullopt;
    }
    return found;
}

// A null result alone does not mean failure: the field may hold null. Callers tell the two apart
// by whether `error` is empty.
jobject JniReflection::staticField(JNIEnv* env, jclass owner, std::string_view name,
                                   std::string& error) {
    jstring fieldName = newJavaString(env, name);
    const LocalRef holdName{env, fieldName};
    jobject field = env->CallObjectMethod(owner, getField, fieldName);
    const LocalRef holdField{env, field};
    error = takeException(env);
    if (!error.empty() || field == nullptr) return nullptr;
    LocalRef type{env, objectOf(env, field, fieldType)};
    const bool isStaticField = (numberOf(env, field, fieldModifiers) & kStatic) != 0;
    // Field.get would wrap a primitive in an object such as Integer, and it needs an instance for
    // a field that is not static, so both are refused before the read.
    if (!isStaticField || type.ref == nullptr || truthOf(env, type.ref, isPrimitive)) {
        error = "the field " + std::string(name) + " is not a static object field";
        return nullptr;
    }
    // The null stands for the instance, which Field.get ignores for a static field. The read can
    // itself throw, for instance when the class's static initialiser fails.
    jobject value = env->CallObjectMethod(field, fieldGet, nullptr);
    if (env->ExceptionCheck()) {
        error = takeException(env);
        return nullptr;
    }
    return value;
}

}  // namespace engine::jni
