#pragma once
// The native entry point of the player class: GamePlayer.sendToScene(objectName,
// method, text), the path every answer of the SDK takes back into the game. It may be
// called from any Java thread; the message is queued by the bridge and the world
// delivers it on the main thread between frames.

#include <jni.h>

#include <string>

namespace engine {
class Bridge;
}

namespace engine::jni {

// Binds the player class's native method to `receiver` (one per process, as there is
// one JVM); false, with the Java error in `error`, when the class has no such method.
bool connectEntryPoint(JNIEnv* env, jclass player, Bridge& receiver, std::string& error);
// Messages sent from now on are refused (sendToScene gives false), until the next
// connect; waits for a message being delivered to `receiver` right now.
void disconnectEntryPoint(Bridge& receiver);

}  // namespace engine::jni
