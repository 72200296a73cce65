// Designer curves: values at keys, between keys and outside them; their file form.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/RegistryBuilder.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

struct CurveCase {
    const char* what;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, Evaluate) {
    const CurveCase& c = GetParam();
    // Builds the curve from the case's keys alone. The name is printed on failure, since the
    // numbers do not tell which shape went wrong.
    EXPECT_NEAR(AnimationCurve(c.keys).evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// Hermite segment over [t0, t1], s = (t − t0) / (t1 − t0):
//   v = h00·v0 + h10·(t1 − t0)·out0 + h01·v1 + h11·(t1 − t0)·in1
const std::vector<Keyframe> kFlatRise = {{0, 0, 0, 0}, {1, 1, 0, 0}};
// A key lists time, value, in tangent and out tangent. With slopes of 1 at both ends of a unit
// segment the cubic collapses to v = t.
const std::vector<Keyframe> kStraight = {{0, 0, 1, 1}, {1, 1, 1, 1}};
// Both values are 0, so the tangents alone make the shape. Midway h10 = 0.125 and h11 = −0.125,
// giving 0.125 · 2 · 2 + −0.125 · 2 · −2 = 1. The factor 2 is the segment's length; a segment of
// length 1 would not show it missing.
const std::vector<Keyframe> kHump = {{0, 0, 0, 2}, {2, 0, -2, 0}};
// Segments of unequal length. Time 2 is midway between the keys at 1 and 3, and with flat tangents
// that gives the mean of their values, (2 − 1) / 2 = 0.5.
const std::vector<Keyframe> kThree = {{0, 0, 0, 0}, {1, 2, 0, 0}, {3, -1, 0, 0}};

// Besides the shapes, these fix the edges: outside its keys a curve holds the nearest key's value,
// a single key ignores its tangents of 9, and no keys read as 0. The hump at a quarter comes to
// 0.5625 + 0.1875 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveValues,
    ::testing::Values(CurveCase{"first key", kThree, 0.0f, 0.0f},
                      CurveCase{"middle key", kThree, 1.0f, 2.0f},
                      CurveCase{"last key", kThree, 3.0f, -1.0f},
                      CurveCase{"flat tangents, midway", kFlatRise, 0.5f, 0.5f},
                      CurveCase{"flat tangents, a quarter: 3s² − 2s³", kFlatRise, 0.25f, 0.15625f},
                      CurveCase{"unit tangents make a straight line", kStraight, 0.25f, 0.25f},
                      CurveCase{"tangents raise a hump between equal keys", kHump, 1.0f, 1.0f},
                      CurveCase{"hump, a quarter in (h10 = 0.140625, h11 = -0.046875)", kHump, 0.5f,
                                0.140625f * 2 * 2 + -0.046875f * 2 * -2},
                      CurveCase{"second segment of three keys, midway", kThree, 2.0f, 0.5f},
                      CurveCase{"before the first key holds its value", kThree, -5.0f, 0.0f},
                      CurveCase{"after the last key holds its value", kThree, 10.0f, -1.0f},
                      CurveCase{"one key is constant", {{2, 4, 9, 9}}, -1.0f, 4.0f},
                      CurveCase{"no key reads 0", {}, 0.5f, 0.0f}));

struct PresetCase {
    const char* name;
    float time;
    float expected;
};

TEST(CurvePresets, NamedShapes) {
    // "linear" at 2.0 gives 1, not 2, since the preset ends at time 1 and holds. "easeInOut"
    // matches the flat-tangent rise above: 3 · 0.0625 − 2 · 0.015625 = 0.15625.
    const PresetCase cases[] = {
        {"linear", 0.3f, 0.3f},    {"linear", 2.0f, 1.0f},       {"easeInOut", 0.25f, 0.15625f},
        {"easeInOut", 0.5f, 0.5f}, {"constant:0.5", 7.0f, 0.5f}, {"constant:-2", 0.0f, -2.0f},
    };
    for (const PresetCase& c : cases) {
        const auto curve = AnimationCurve::preset(c.name);
        ASSERT_TRUE(curve.has_value()) << c.name;
        EXPECT_NEAR(curve->evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
    }
    // Names are case-sensitive, and everything after "constant:" has to be a number: an empty rest
    // or trailing letters, as in "1x", make the whole name unknown.
    for (const char* unknown :
         {"Linear", "constant", "constant:", "constant:abc", "constant:1x", "ease"}) {
        EXPECT_FALSE(AnimationCurve::preset(unknown).has_value()) << unknown;
    }
}

// A component with a curve field, read the way scene files are.
struct Shaper {
    AnimationCurve curve;
};

class CurveFields : public ::testing::Test {
protected:
    CurveFields() {
        engine::registerType<Shaper>(registry, "Shaper").field("curve", &Shaper::curve);
    }
    bool read(const char* text, Shaper& out, std::string& error) {
        // A fresh context for each read, so an error left by an earlier one cannot be taken for
        // this one's. The text must be valid JSON; only its meaning as a curve is under test.
        engine::ReadContext ctx(registry);
        const bool ok = registry.find("Shaper")->findField("curve")->read(
            &out, nlohmann::json::parse(text), ctx);
        error = ctx.error;
        return ok;
    }
    engine::TypeRegistry registry;
};

TEST_F(CurveFields, KeysAndPresetsAreRead) {
    Shaper shaper;
    std::string error;
    // The outer tangents are left out, which is allowed. They play no part between the two keys,
    // so this is the hump of kHump with its top of 1 at time 1.
    ASSERT_TRUE(read(
        R"([{"time": 0, "value": 0, "outTangent": 2}, {"time": 2, "value": 0, "inTangent": -2}])",
        shaper, error))
        << error;
    EXPECT_NEAR(shaper.curve.evaluate(1.0f), 1.0f, 1e-5f);
    // Reads into the same object again: the new value has to replace the earlier keys, not add to
    // them.
    ASSERT_TRUE(read(R"("constant:0.25")", shaper, error)) << error;
    EXPECT_FLOAT_EQ(shaper.curve.evaluate(3.0f), 0.25f);
    ASSERT_TRUE(read("[]", shaper, error));
    EXPECT_TRUE(shaper.curve.empty());
}

TEST_F(CurveFields, MalformedCurvesAreRefusedWithAReason) {
    struct Bad {
        const char* json;
        const char* reason;
    };
    // Equal times are refused as well as falling ones, because a segment divides by t1 − t0. An
    // unknown member is an error too, so a misspelt tangent does not pass unnoticed.
    const Bad cases[] = {
        {R"("wobbly")", "unknown curve preset"},
        {R"(3)", "expected a list of curve keys"},
        {R"([{"time": 1, "value": 0}, {"time": 0.5, "value": 1}])", "must increase"},
        {R"([{"time": 1, "value": 0}, {"time": 1, "value": 1}])", "must increase"},
        {R"([{"time": 0}])", "a curve key is"},
        {R"([{"time": 0, "value": "high"}])", "finite number"},
        {R"([{"time": 0, "value": 1, "slope": 2}])", "unknown member 'slope'"},
    };
    for (const Bad& c : cases) {
        Shaper shaper;
        std::string error;
        EXPECT_FALSE(read(c.json, shaper, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST_F(CurveFields, WrittenCurvesReadBackTheSame) {
    // The inner tangents, −0.5, differ from the outer 0 and 3, so swapping in and out on the way
    // through the file would change the values at 0.7 and 1.3.
    const AnimationCurve original({{0, 1, 0, -0.5f}, {2, 0, -0.5f, 3}});
    nlohmann::json written;
    engine::writeField(original, written);
    Shaper copy;
    std::string error;
    ASSERT_TRUE(read(written.dump().c_str(), copy, error)) << error;
    for (float t : {-1.0f, 0.0f, 0.7f, 1.3f, 2.0f, 5.0f}) {
        EXPECT_FLOAT_EQ(copy.curve.evaluate(t), original.evaluate(t)) << t;
    }
}

}  // namespace
