#pragma once
// A headless world with input and the interface service, and helpers that build
// interface elements the way a scene file would.

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

#include "engine/core/CallList.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"

namespace engine::testing {

// Places an element: centred anchors unless told otherwise, y up from the anchor.
inline Layout* place(SceneObject* object, Vec2 offset, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                     Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rect = object->addComponent<Layout>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->offset = offset;
    rect->size = size;
    return rect;
}

// Collects warnings logged through spdlog while alive.
class LogCapture {
public:
    LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        previous = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Logged lines that contain `text`.
    int count(const std::string& text) const {
        int found = 0;
        for (const std::string& line : sink->last_formatted())
            found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previous;
};

// The types an interface scene is made of.
inline void registerInterfaceTypes(TypeRegistry& registry) {
    registerCallListType(registry);
    registerRenderTypes(registry);
    registerUiTypes(registry);
}

class UiWorldTest : public ::testing::Test, public testing_support::HeadlessWorld {
protected:
    UiWorldTest() : input(world), ui(world) {
        registerInterfaceTypes(registry);
        world.services().input = &input;
        world.addSystem(input);
        ui.connect();
    }
    // The elements go while the interface and input they use are still there.
    ~UiWorldTest() override { world.destroyAllObjects(); }

    SceneObject* makeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        SceneObject* object = world.createObject(name);
        auto* canvas = object->addComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return object;
    }
    SceneObject* makeEventSystem() {
        SceneObject* object = world.createObject("EventSystem");
        object->addComponent<EventSystem>();
        return object;
    }
    // A press and release at a screen pixel, each taking effect in its own frame.
    void tap(Vec2 at) {
        input.push(InputEvent::pointerDown(at));
        frames(1);
        input.push(InputEvent::pointerUp(at));
        frames(1);
    }

    Input input;
    Interface ui;
};

}  // namespace engine::testing
