package com.sidestunt.engine;

// The desktop stand-in for our Android player: the static field the game reads the
// host activity from, and the native entry point the SDK's answers take back into
// the game (registered by the game's JNI bridge when it starts).
public final class GamePlayer {
    public static HostActivity currentActivity = new HostActivity();

    private GamePlayer() {}

    // Sends `method` with `text` to the scene object named `objectName`; false when
    // the game does not take that message (or no bridge is running).
    public static native boolean sendToScene(String objectName, String method, String text);
}
