#pragma once
// The one Java VM of the JNI tests' process (JNI allows no second one), started on
// first use with the stand-ins on its class path and JNI's own checks on.

#include <jni.h>

#include <string>
#include <vector>

#include "engine/platform/jni/JniBridge.h"

namespace jni_testing {

JavaVM& testVm();
// Undoes what a test set up in the stand-ins (the tests may share one process).
void resetStandIns(engine::Bridge& bridge);

// The stand-ins' call log, one line per call, oldest first; clears it.
std::vector<std::string> takeCallLog(engine::Bridge& bridge);
// Waits until the stand-in SDK has sent every answer asked for so far.
void awaitAnswers(engine::Bridge& bridge);

}  // namespace jni_testing
