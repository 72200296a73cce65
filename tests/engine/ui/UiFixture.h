#pragma once
// A headless world with input and the interface service, and helpers that build
// interface elements the way a scene file would.

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

#include "engine/core/CallList.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"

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

class UiWorldTest : public ::testing::Test {
protected:
    UiWorldTest() {
        registerCallListType(types);
        registerRenderTypes(types);
        registerUiTypes(types);
        world = std::make_unique<World>(types);
        input = std::make_unique<Input>(*world);
        world->services().input = input.get();
        world->addSystem(*input);
        ui = std::make_unique<Interface>(*world);
        ui->connect();
    }
    // The interface leaves the world before the world goes.
    ~UiWorldTest() override {
        ui.reset();
        world.reset();
    }

    SceneObject* makeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        SceneObject* object = world->createObject(name);
        auto* canvas = object->addComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return object;
    }
    SceneObject* makeEventSystem() {
        SceneObject* object = world->createObject("EventSystem");
        object->addComponent<EventSystem>();
        return object;
    }
    void frame() { world->runFrame(1.0f / 30.0f); }
    // A press and release at a screen pixel, each taking effect in its own frame.
    void tap(Vec2 at) {
        input->push(InputEvent::pointerDown(at));
        frame();
        input->push(InputEvent::pointerUp(at));
        frame();
    }

    TypeRegistry types;
    std::unique_ptr<World> world;
    std::unique_ptr<Input> input;
    std::unique_ptr<Interface> ui;
};

}  // namespace engine::testing
