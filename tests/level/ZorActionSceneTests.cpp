// Trigger actions as level designers write them: small scene files loaded by the
// real scene loader, their settings fixed on load, and the problems validation
// reports with file, object and field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionWorld.h"
#include "core/ZorEvents.h"

namespace level_testing {
namespace {

class ZorActionSceneTest : public ActionWorld {
protected:
    void load(const std::string& objects) {
        writeScene("level", objects);
        ASSERT_TRUE(scenes->loadNow("level"));
        frames(1);
    }
};

// An action that would answer the name it raises gets a name no one raises.
TEST_F(ZorActionSceneTest, DualScriptCallIsRenamedOnLoad) {
    load(R"({"name": "Echo", "components": [{"type": "ZorAction", "SelectionState": "ScriptCall",
              "selectedTask": "ZorActionScriptCall", "ScriptName": "echo"}]})");
    ZorAction* echo = object("Echo").component<ZorAction>();
    EXPECT_EQ(echo->ScriptName, ZorAction::kDualScriptCallName);
    bus->lines.clear();
    ZorEvents::ZorActionCall.raise("echo");
    EXPECT_EQ(bus->lines, std::vector<std::string>{"ZorActionCall:echo"}) << "no longer answers";
}

// The level-start broadcast switches off what listens for "Deactivate", on the
// level's first frame.
TEST_F(ZorActionSceneTest, LevelStartBroadcastReachesDeactivateListeners) {
    load(R"({"name": "Start", "components": [{"type": "gratficationTest"}]},
            {"name": "EditorHelper", "components": [{"type": "ZorAction",
              "SelectionState": "ScriptCall", "ScriptName": "Deactivate",
              "selectedTask": "Deactivate"}]},
            {"name": "Other", "components": [{"type": "ZorAction",
              "SelectionState": "ScriptCall", "ScriptName": "Deactivated",
              "selectedTask": "Deactivate"}]})");
    EXPECT_FALSE(object("EditorHelper").activeSelf());
    EXPECT_TRUE(object("Other").activeSelf());
}

TEST_F(ZorActionSceneTest, ValidationNamesFileObjectAndField) {
    struct Case {
        std::string component;  // fields of one ZorAction on the object "Prop"
        std::string field;      // expected in the problem line; empty: no problem
    };
    const std::vector<Case> cases = {
        {R"("selectedTask": 18)", "selectedTask"},
        {R"("SelectionState": 9)", "SelectionState"},
        {R"("findMethod": -1)", "findMethod"},
        {R"("SelectedObject": 3)", "SelectedObject"},
        {R"("SelectionActionType": 2)", "SelectionActionType"},
        {R"("DelayInAction": -0.5)", "DelayInAction"},
        {R"("findMethod": "byName", "value": "Gaet")", "value"},
        {R"("findMethod": "byTag", "value": "Ramp")", "value"},
        {R"("findMethod": "byName", "value": "Gate")", ""},
        {R"("findMethod": "byTag", "value": "Door", "selectedTask": "AddCoins")", ""},
        {R"("SelectionActionType": "BoundEvents",
            "BoundAction": [{"target": "Gate", "method": "Opne"}])",
         "BoundAction[0]"},
        {R"("SelectionActionType": "BoundEvents",
            "BoundAction": [{"target": "Gate", "method": "Open"},
                            {"target": "Gate", "method": "SetActive", "arg": 0}])",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::vector<std::string> lines = validateScene(
            "checked", R"({"name": "Gate", "tag": "Door", "components": [{"type": "CallRecorder"}]},
                          {"name": "Prop", "components": [{"type": "ZorAction", )" +
                           c.component + "}]}");
        if (c.field.empty()) {
            EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines[0]);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("checked.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("Prop"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
    }
}

// An enumeration name that does not exist stops the file from loading at all.
TEST_F(ZorActionSceneTest, UnknownEnumerationNameIsALoadError) {
    const std::vector<std::string> lines =
        validateScene("named", R"({"name": "Prop", "components": [{"type": "ZorAction",
                     "selectedTask": "Teleport"}]})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("selectedTask"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace level_testing
