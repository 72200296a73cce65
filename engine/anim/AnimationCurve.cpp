/*
 * Builds, evaluates, reads and writes curves made of timed keys. Reading accepts a preset name or
 * a key list and checks it fully before the curve is made, because evaluation relies on strictly
 * increasing times and does not check them again. Both forms end up as the same list of keys, so
 * evaluation and writing need not know which one was read.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/RegistryBuilder.h"

namespace engine {

AnimationCurve AnimationCurve::linear() {
    // Both tangents equal the slope between the keys, which makes the cubic a straight line.
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

AnimationCurve AnimationCurve::easeInOut() {
    // Zero tangents reduce the cubic to 3s² - 2s³: 0.15625 at time 0.25, 0.5 at time 0.5.
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::constant(float value) {
    // One key is enough, since evaluate holds the end value on both sides of it.
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

std::optional<AnimationCurve> AnimationCurve::preset(std::string_view name) {
    if (name == "linear") return linear();
    if (name == "easeInOut") return easeInOut();
    constexpr std::string_view kConstant = "constant:";
    if (name.substr(0, kConstant.size()) == kConstant) {
        const std::string_view number = name.substr(kConstant.size());
        float value = 0.0f;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole remainder must be used up, so "constant:0.5x" is refused, as is "constant:"
        // with no number. The finite test is needed because from_chars also accepts "inf" and
        // "nan".
        if (error == std::errc() && end == number.data() + number.size() && std::isfinite(value)) {
            return constant(value);
        }
    }
    return std::nullopt;
}

float AnimationCurve::evaluate(float time) const {
    if (keyList.empty()) return 0.0f;
    // With both ends answered here, a time strictly inside the range has a key on either side, so
    // the search below can step back one key and read the one it found.
    if (time <= keyList.front().time) return keyList.front().value;
    if (time >= keyList.back().time) return keyList.back().value;

    // First key strictly after `time`; the segment starts one before it.
    const auto after = std::upper_bound(keyList.begin(), keyList.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& left = *(after - 1);
    const Keyframe& right = *after;
    // Above zero because key times strictly increase; two equal times would make the division
    // below fail.
    const float span = right.time - left.time;
    const float s = (time - left.time) / span;
    // Hermite weights for s running from 0 to 1. Tangents are slopes per time unit, so they are
    // multiplied by span. Keys (0, 0) and (2, 4) with tangents 2 give, at time 1, 0.5 + 2 - 0.5 =
    // 2.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value +
           h11 * span * right.inTangent;
}

namespace {

bool readKey(const nlohmann::json& json, Keyframe& key, ReadContext& ctx) {
    if (!json.is_object() || !json.contains("time") || !json.contains("value")) {
        ctx.error = "a curve key is {\"time\", \"value\", \"inTangent\", \"outTangent\"}";
        return false;
    }
    // Walking the members that are present catches a misspelled name as an error, while an absent
    // tangent keeps its default of 0.
    for (auto it = json.begin(); it != json.end(); ++it) {
        float* slot = nullptr;
        if (it.key() == "time")
            slot = &key.time;
        else if (it.key() == "value")
            slot = &key.value;
        else if (it.key() == "inTangent")
            slot = &key.inTangent;
        else if (it.key() == "outTangent")
            slot = &key.outTangent;
        if (slot == nullptr) {
            ctx.error = "unknown member '" + it.key() + "' of a curve key";
            return false;
        }
        // Tested after conversion to float, so a number too large for a float, such as 1e39, is
        // refused too.
        if (!it.value().is_number() || !std::isfinite(it.value().get<float>())) {
            ctx.error = "curve key member '" + it.key() + "' must be a finite number";
            return false;
        }
        *slot = it.value().get<float>();
    }
    return true;
}

}  // namespace

bool readCurve(const nlohmann::json& json, AnimationCurve& out, ReadContext& ctx) {
    if (json.is_string()) {
        auto found = AnimationCurve::preset(json.get<std::string>());
        if (!found) {
            ctx.error = "unknown curve preset '" + json.get<std::string>() +
                        "' (linear, easeInOut, constant:<value>)";
            return false;
        }
        out = std::move(*found);
        return true;
    }
    if (!json.is_array()) {
        ctx.error = "expected a list of curve keys or a preset name";
        return false;
    }
    std::vector<Keyframe> keys(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        if (!readKey(json[i], keys[i], ctx)) return false;
        // Equal times are refused as well as falling ones. The key number in the message counts
        // from 0.
        if (i > 0 && keys[i].time <= keys[i - 1].time) {
            ctx.error = "curve key times must increase (key " + std::to_string(i) + ")";
            return false;
        }
    }
    // Assigned once every key has passed, so a failed read leaves the caller's curve as it was. An
    // empty list is accepted and gives a curve that evaluates to 0.
    out = AnimationCurve(std::move(keys));
    return true;
}

template <>
bool readField<AnimationCurve>(const nlohmann::json& json, AnimationCurve& out, ReadContext& ctx) {
    return readCurve(json, out, ctx);
}

template <>
void writeField<AnimationCurve>(const AnimationCurve& value, nlohmann::json& out) {
    out = nlohmann::json::array();
    // Preset names are not kept: a curve read as "constant:0.5" is written as a list with one key.
    for (const Keyframe& key : value.keys()) {
        out.push_back({{"time", key.time},
                       {"value", key.value},
                       {"inTangent", key.inTangent},
                       {"outTangent", key.outTangent}});
    }
}

}  // namespace engine
