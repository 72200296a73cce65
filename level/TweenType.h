#pragma once
// What a Tweener tween drives: the world position, the world rotation or the alpha.

#include <cstdint>

enum class TweenType : int32_t { TweenPosition = 0, TweenRotation = 1, TweenAlpha = 2 };
