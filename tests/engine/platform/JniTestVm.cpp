#include "JniTestVm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace jni_testing {

namespace {

JavaVM* startVm() {
    std::string classPath = std::string("-Djava.class.path=") + SIDESTUNT_STANDINS_CLASSES;
    // A small serial heap and the first compiler tier only: the VM starts in each
    // test's process, on a CI machine of two cores.
    std::vector<std::string> texts = {classPath,          "-Xcheck:jni",
                                      "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
                                      "-Xmx64m",          "-Xss1m"};
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        std::abort();
    }
    // Left running until the process ends: a VM cannot be started again.
    return vm;
}

}  // namespace

JavaVM& testVm() {
    static JavaVM* vm = startVm();
    return *vm;
}

void resetStandIns(engine::Bridge& bridge) {
    bridge.call(bridge.findClass("com.sidestunt.engine.HostActivity"), "reset");
}

std::vector<std::string> takeCallLog(engine::Bridge& bridge) {
    const engine::BridgeRef log = bridge.findClass("com.sidestunt.engine.CallLog");
    std::istringstream joined(bridge.callText(log, "lines"));
    bridge.call(log, "clear");
    std::vector<std::string> lines;
    for (std::string line; std::getline(joined, line);) lines.push_back(line);
    return lines;
}

void awaitAnswers(engine::Bridge& bridge) {
    bridge.callInt(bridge.findClass("com.sidestunt.engine.HostActivity"), "awaitAnswers");
}

}  // namespace jni_testing
