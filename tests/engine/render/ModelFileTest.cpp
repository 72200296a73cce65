// The modelled meshes: every shipped model reads into the game's frame at the size its
// collider has, facing outward; a broken file is refused with its name and the fault.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ModelFile.h"
#include "support/TemporaryFolder.h"

namespace engine::testing {
namespace {

const std::filesystem::path kModels =
    std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets" / "models";

struct ShippedModel {
    const char* file;
    Vec3 size;  // what the template collides with (unit models: the box the level scales)
    size_t maxTriangles;
};

// Metres the bounds may differ from the collider: bumpers, mirrors, arms and hoops
// stand out a little, a wrong scale or axis does not hide in this.
float slack(float expected) { return 0.12f + 0.08f * expected; }

class ShippedModels : public ::testing::TestWithParam<ShippedModel> {};

TEST_P(ShippedModels, ReadAtTheirCollidersSizeWithFacesOutward) {
    ModelData model;
    std::string error;
    ASSERT_TRUE(readModel(kModels / GetParam().file, model, error)) << error;
    EXPECT_GT(model.triangleCount(), 50u);
    EXPECT_LE(model.triangleCount(), GetParam().maxTriangles);
    const Vec3 size = model.boundsMax - model.boundsMin;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(size[axis], GetParam().size[axis], slack(GetParam().size[axis]))
            << "axis " << axis;
    }
    // In the game's frame a triangle seen from outside turns so that its right-handed
    // cross product points inward, against its normals.
    size_t facingOut = 0, all = 0;
    for (const ModelPart& part : model.parts) {
        for (size_t i = 0; i + 2 < part.mesh.indices.size(); i += 3) {
            const MeshVertex& a = part.mesh.vertices[part.mesh.indices[i]];
            const MeshVertex& b = part.mesh.vertices[part.mesh.indices[i + 1]];
            const MeshVertex& c = part.mesh.vertices[part.mesh.indices[i + 2]];
            const Vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
            facingOut += glm::dot(turn, a.normal + b.normal + c.normal) < 0.0f ? 1 : 0;
            ++all;
        }
    }
    EXPECT_GE(static_cast<double>(facingOut), 0.99 * static_cast<double>(all));
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedModels,
                         ::testing::Values(
                             // The cars: body box and cabin; the wheels: tyre width and diameter.
                             ShippedModel{"car1.gltf", {1.8f, 0.8f, 4.2f}, 5000},
                             ShippedModel{"car2.gltf", {1.9f, 1.2f, 4.8f}, 5000},
                             ShippedModel{"car3.gltf", {1.9f, 1.15f, 3.9f}, 5000},
                             ShippedModel{"car4.gltf", {1.7f, 0.9f, 3.8f}, 5000},
                             ShippedModel{"car1_wheel.gltf", {0.28f, 0.68f, 0.68f}, 1500},
                             ShippedModel{"car2_wheel.gltf", {0.32f, 0.84f, 0.84f}, 1500},
                             ShippedModel{"car3_wheel.gltf", {0.45f, 1.4f, 1.4f}, 1500},
                             ShippedModel{"car3_twin.gltf", {0.315f, 1.4f, 1.4f}, 1500},
                             ShippedModel{"car4_wheel.gltf", {0.3f, 0.84f, 0.84f}, 1500},
                             // The props: capsule, sphere and coin face as the templates have them.
                             ShippedModel{"barrel.gltf", {0.8f, 1.0f, 0.8f}, 1500},
                             ShippedModel{"bomb.gltf", {0.8f, 0.8f, 0.8f}, 1500},
                             ShippedModel{"coin.gltf", {0.9f, 0.16f, 0.9f}, 1500},
                             ShippedModel{"crate.gltf", {1, 1, 1}, 1500},
                             ShippedModel{"container.gltf", {1, 1, 1}, 1500},
                             ShippedModel{"rock.gltf", {1, 0.8f, 1}, 1500},
                             ShippedModel{"cactus.gltf", {1, 1, 0.45f}, 1500},
                             // The checkpoint's flag on its pole (its trigger is the whole gate).
                             ShippedModel{"checkpoint.gltf", {1.3f, 4.16f, 0.32f}, 1500},
                             // The mechanisms at the sizes of the boxes they replaced: the
                             // train's body, the lift's platform, the gate's door and posts
                             // (with their lamp boards), 60 m of track, unit-high lift guides.
                             ShippedModel{"train.gltf", {3, 4, 24}, 3000},
                             ShippedModel{"lift.gltf", {8, 1.5f, 6}, 1500},
                             ShippedModel{"lift_rails.gltf", {9, 1, 0.68f}, 1500},
                             ShippedModel{"gate_door.gltf", {0.4f, 4, 6}, 1500},
                             ShippedModel{"gate_post.gltf", {1, 7, 1.5f}, 1500},
                             ShippedModel{"tracks.gltf", {3, 0.08f, 60}, 1500},
                             // The crane over the container's swing, its hook and slings on
                             // the 6 m container's roof, a crossing's signal, the finish.
                             ShippedModel{"crane.gltf", {27, 28.2f, 3.6f}, 3000},
                             ShippedModel{"hook.gltf", {5.6f, 2.6f, 2.1f}, 1500},
                             ShippedModel{"crossing_signal.gltf", {1.37f, 4.2f, 0.58f}, 1500},
                             ShippedModel{"finish_arch.gltf", {1, 5.7f, 7.8f}, 1500}),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             return name.substr(0, name.find('.'));
                         });

struct BrokenModel {
    const char* what;
    std::string text;
    const char* fault;  // expected in the message
};

// One triangle in an embedded buffer: three positions, three normals, three indices.
const char* kTriangleBuffer =
    "data:application/octet-stream;base64,"
    "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/"
    "AAAAAAAAAAAAAIA/AAABAAIAAAA=";

std::string triangleFile(const std::string& attributes, const std::string& indices = "2",
                         const std::string& buffer = kTriangleBuffer) {
    return std::string(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": )") +
           attributes + R"(, "indices": )" + indices + R"(}]}],
        "accessors": [
          {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
          {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
          {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
          {"bufferView": 2, "componentType": 5123, "count": 3, "type": "VEC3"}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                        {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                        {"buffer": 0, "byteOffset": 72, "byteLength": 6}],
        "buffers": [{"byteLength": 80, "uri": ")" +
           buffer + R"("}]})";
}

class BrokenModels : public ::testing::TestWithParam<BrokenModel> {};

TEST_P(BrokenModels, AreRefusedNamingTheFileAndTheFault) {
    const testing_support::TemporaryFolder folder;
    const std::filesystem::path file = folder / "broken.gltf";
    if (!GetParam().text.empty()) std::ofstream(file) << GetParam().text;
    ModelData model;
    std::string error;
    EXPECT_FALSE(readModel(file, model, error));
    EXPECT_NE(error.find("broken.gltf"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenModels,
    ::testing::Values(BrokenModel{"missing", "", "broken.gltf"},
                      BrokenModel{"not glTF", "{\"meshes\": [", "broken.gltf"},
                      BrokenModel{"no normals", triangleFile(R"({"POSITION": 0})"), "NORMAL"},
                      BrokenModel{"indices of the wrong kind",
                                  triangleFile(R"({"POSITION": 0, "NORMAL": 1})", "3"), "indices"},
                      BrokenModel{
                          "buffer file not beside it",
                          triangleFile(R"({"POSITION": 0, "NORMAL": 1})", "2", "broken.bin"),
                          "broken.bin"}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The same triangle's buffer as a file of its own, the way the shipped models keep it.
void writeTriangleBuffer(const std::filesystem::path& file) {
    const float floats[18] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const uint16_t indices[4] = {0, 1, 2, 0};
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(floats), sizeof floats);
    out.write(reinterpret_cast<const char*>(indices), sizeof indices);
}

TEST(ModelFile, AWellFormedTriangleReadsMirroredIntoTheGamesFrame) {
    const testing_support::TemporaryFolder folder;
    writeTriangleBuffer(folder / "one.bin");
    for (const std::string& buffer : {std::string(kTriangleBuffer), std::string("one.bin")}) {
        SCOPED_TRACE(buffer);
        std::ofstream(folder / "one.gltf")
            << triangleFile(R"({"POSITION": 0, "NORMAL": 1})", "2", buffer);
        ModelData model;
        std::string error;
        ASSERT_TRUE(readModel(folder / "one.gltf", model, error)) << error;
        ASSERT_EQ(model.parts.size(), 1u);
        // glTF's +X is the model's left: the game's -X.
        EXPECT_FLOAT_EQ(model.boundsMin.x, -1.0f);
        EXPECT_FLOAT_EQ(model.boundsMax.x, 0.0f);
        EXPECT_EQ(model.triangleCount(), 1u);
    }
}

}  // namespace
}  // namespace engine::testing
