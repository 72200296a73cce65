#include "engine/platform/jni/JniEntryPoint.h"

#include <mutex>

#include "engine/platform/Bridge.h"
#include "engine/platform/jni/JniText.h"

namespace engine::jni {

namespace {

// Java reaches native code through process-wide functions, so the bridge its answers
// go to is process-wide too. The lock keeps a bridge alive while a Java thread is
// handing it a message.
std::mutex receiverLock;
Bridge* receiver = nullptr;

jboolean JNICALL sendToScene(JNIEnv* env, jclass /*player*/, jstring objectName, jstring method,
                             jstring text) {
    std::string object = gameText(env, objectName);
    std::string name = gameText(env, method);
    std::string body = gameText(env, text);
    const std::lock_guard<std::mutex> guard(receiverLock);
    if (receiver == nullptr) return JNI_FALSE;
    return receiver->sendToScene(std::move(object), std::move(name), std::move(body)) ? JNI_TRUE
                                                                                      : JNI_FALSE;
}

}  // namespace

bool connectEntryPoint(JNIEnv* env, jclass player, Bridge& bridge, std::string& error) {
    JNINativeMethod entry{
        const_cast<char*>("sendToScene"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
        reinterpret_cast<void*>(&sendToScene)};
    if (env->RegisterNatives(player, &entry, 1) != JNI_OK) {
        error = takeException(env);
        return false;
    }
    const std::lock_guard<std::mutex> guard(receiverLock);
    receiver = &bridge;
    return true;
}

void disconnectEntryPoint(Bridge& bridge) {
    const std::lock_guard<std::mutex> guard(receiverLock);
    if (receiver == &bridge) receiver = nullptr;
}

}  // namespace engine::jni
