#pragma once
// Small numeric helpers shared across the game.

class ExtensionMethods {
public:
    // Maps `value` linearly from [from1, to1] onto [from2, to2], in single precision
    // and without clamping: values outside the first range land outside the second.
    // from1 == to1 divides by zero (infinite or NaN result).
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};
