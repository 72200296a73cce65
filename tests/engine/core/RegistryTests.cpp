// Bound call lists and method calls through the registry.

#include <gtest/gtest.h>

#include "engine/core/CallList.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"
#include "support/HookRecorder.h"

using testing_support::hookLog;
using testing_support::HookRecorder;

namespace {

// Calls methods by name through the type registry and looks up the type records behind them. A
// CallList entry pairs a target object with a method name and one argument; invoke() runs the
// entries in order, and the hook log shows which calls arrived and with what value.
TEST(Registry, BoundCallsRunInOrderWithTheirArguments) {
    engine::TypeRegistry registry;
    testing_support::registerTestTypes(registry);
    engine::World world(registry);
    engine::SceneObject* button = world.createObject("Button");
    button->addComponent<HookRecorder>();
    engine::SceneObject* panel = world.createObject("Panel");
    hookLog().clear();

    engine::CallList list;
    list.calls.push_back({button, "Count", 7});
    // The panel has no component: SetActive works on the object itself, with 0 taken as false.
    list.calls.push_back({panel, "SetActive", 0});
    // The fraction is cut off, not rounded, so Count receives 2 rather than 3.
    list.calls.push_back({button, "Count", 2.9f});  // converted to int
    list.calls.push_back({button, "Say", std::string("go")});
    list.calls.push_back({button, "Say", 5});  // wrong type: ignored
    list.invoke();

    EXPECT_EQ(hookLog().lines,
              (std::vector<std::string>{"Button.Count7", "Button.Count2", "Button.Say:go"}));
    EXPECT_FALSE(panel->activeSelf());
}

TEST(Registry, TypesAreFoundByNameAndByType) {
    engine::TypeRegistry registry;
    testing_support::registerTestTypes(registry);
    const engine::TypeInfo* info = registry.find("HookRecorder");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(registry.find(typeid(HookRecorder)), info);
    EXPECT_NE(info->findMethod("Ping"), nullptr);
    EXPECT_NE(info->findField("partner"), nullptr);
    EXPECT_EQ(info->findField("nothing"), nullptr);
    // Registering a type a second time throws instead of replacing the first record.
    EXPECT_THROW((void)engine::registerType<HookRecorder>(registry, "HookRecorder"),
                 std::logic_error);
}

}  // namespace
