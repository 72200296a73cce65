#pragma once
// A designer curve: an editable function of one float made of keys. Between two
// keys the value follows a cubic Hermite segment shaped by the left key's out
// tangent and the right key's in tangent; before the first key and after the last
// it holds the end value. In scene and animation files a curve is a list of keys
//   [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]
// (times strictly increasing, tangents default to 0) or a preset name:
//   "linear"          0 at time 0 to 1 at time 1, straight
//   "easeInOut"       0 at time 0 to 1 at time 1, flat at both ends
//   "constant:<v>"    v everywhere, e.g. "constant:0.5"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct ReadContext;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key, value units per time unit
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must have strictly increasing times (readField checks scene data).
    explicit AnimationCurve(std::vector<Keyframe> keys) : keyList(std::move(keys)) {}

    static AnimationCurve linear();
    static AnimationCurve easeInOut();
    static AnimationCurve constant(float value);
    // The curve a preset name stands for; empty for an unknown name.
    static std::optional<AnimationCurve> preset(std::string_view name);

    // Value at `time`; 0 for a curve with no key.
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keyList; }
    bool empty() const { return keyList.empty(); }
    // Time of the first and last key; 0 for a curve with no key.
    float startTime() const { return keyList.empty() ? 0.0f : keyList.front().time; }
    float endTime() const { return keyList.empty() ? 0.0f : keyList.back().time; }

private:
    std::vector<Keyframe> keyList;
};

// Reads a curve from a key list or a preset name; false with ctx.error when the
// keys are malformed, out of order or not finite.
bool readCurve(const nlohmann::json& json, AnimationCurve& out, ReadContext& ctx);

// The scene-file form of a curve field (see the top of this file).
template <class T>
bool readField(const nlohmann::json& json, T& out, ReadContext& ctx);
template <class T>
void writeField(const T& value, nlohmann::json& out);
template <>
bool readField<AnimationCurve>(const nlohmann::json& json, AnimationCurve& out, ReadContext& ctx);
template <>
void writeField<AnimationCurve>(const AnimationCurve& value, nlohmann::json& out);

}  // namespace engine
