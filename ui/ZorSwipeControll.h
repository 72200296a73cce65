#pragma once
// Turns a drag of the primary pointer into one of four swipe events on the bus:
// one report per press, once the drag is longer than a share of the screen width.
// A drag along an exact diagonal is given up without a report.

#include "engine/core/Behaviour.h"

class ZorSwipeControll : public engine::Behaviour {
public:
    void onFrame() override;

    float tSensitivity = 15.0f;  // a swipe is longer than screen width / tSensitivity
    // Pointer positions in screen pixels from the bottom-left corner (y up).
    float swipe_Initial_X = 0.0f, swipe_Initial_Y = 0.0f;  // at the press
    float swipe_Final_X = 0.0f, swipe_Final_Y = 0.0f;      // now
    int toucheCount = 0;  // 0 idle, 1 tracking, -1 reported for this press
    float present_Input_X = 0.0f, present_Input_Y = 0.0f;  // drag dx, dy, pixels
    float angle = 0.0f;                                    // dy / dx
    float swipe_Distance = 0.0f;                           // pixels
    bool swipeDown = false, swipeUp = false, swipeRight = false, swipeLeft = false;

private:
    void evaluate(float screenWidth);
};
