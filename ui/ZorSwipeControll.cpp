/*
 * Follows one press from its start point and raises a swipe event once the drag is long enough and
 * clearly leans to one axis. onFrame keeps the press state in toucheCount and hands each tracked
 * frame to evaluate, which measures the drag and picks the direction.
 */
#include "ui/ZorSwipeControll.h"

#include <cmath>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Interface.h"

void ZorSwipeControll::onFrame() {
    const engine::Input* input = world().services().input;
    if (input == nullptr) return;
    const engine::Interface* ui = world().services().ui;
    const engine::Vec2 screen = ui != nullptr ? ui->screenSize() : engine::Vec2(1280.0f, 720.0f);
    // The gesture is measured with y growing upwards, so that a drag up the screen
    // has dy > 0; the pointer's own y grows downwards.
    const engine::Vec2 pointer = input->pointerPosition();
    const float x = pointer.x;
    const float y = screen.y - pointer.y;
    if (input->pointerDown() && toucheCount == 0) {
        swipe_Initial_X = x;
        swipe_Initial_Y = y;
        toucheCount = 1;
    }
    // Also runs on the frame of the press, where the distance is zero and evaluate returns early.
    if (toucheCount == 1) {
        swipe_Final_X = x;
        swipe_Final_Y = y;
        evaluate(screen.x);
    }
    // Reset comes last, so a drag that grows long enough on the release frame is still reported.
    if (input->pointerUp()) toucheCount = 0;
}

void ZorSwipeControll::evaluate(float screenWidth) {
    present_Input_X = swipe_Final_X - swipe_Initial_X;
    present_Input_Y = swipe_Final_Y - swipe_Initial_Y;
    const float dx = present_Input_X;
    const float dy = present_Input_Y;
    // dx = 0 gives +-infinity (a vertical drag) or NaN (no drag), as the division does.
    angle = dy / dx;
    swipe_Distance = std::sqrt(dx * dx + dy * dy);
    // With a width of 1280 and a sensitivity of 15, a drag must exceed about 85.3 pixels.
    if (swipe_Distance <= screenWidth / tSensitivity) return;

    // A drag of dx 100, dy 60 has slope 0.6 and counts as right. An infinite slope is steep;
    // exactly 1 or -1 is neither.
    const bool steep = angle > 1.0f || angle < -1.0f;
    const bool flat = angle > -1.0f && angle < 1.0f;
    GameEvent* event = nullptr;
    if (dy > 0.0f && steep) {
        swipeUp = true;
        event = &ZorEvents::OnSwipeUp;
    } else if (dx > 0.0f && flat) {
        swipeRight = true;
        event = &ZorEvents::OnSwipeRight;
    } else if (dx < 0.0f && flat) {
        swipeLeft = true;
        event = &ZorEvents::OnSwipeLeft;
    } else if (dy < 0.0f && steep) {
        swipeDown = true;
        event = &ZorEvents::OnSwipeDown;
    }
    if (event == nullptr) {
        toucheCount = 0;
        return;
    }
    if (event->handlerCount() > 0) event->raise();
    // Set even when nobody listens, so the same press cannot report twice.
    toucheCount = -1;
}
