// The modelled meshes: every shipped model reads into the game's frame at the size its
// collider has, facing outward; a broken file is refused with its name and the fault.

#include <gtest/gtest.h>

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
                             ShippedModel{"checkpoint.gltf", {1.3f, 4.16f, 0.32f}, 1500}),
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

std::string triangleFile(const std::string& attributes, const std::string& indices = "2") {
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
           kTriangleBuffer + R"("}]})";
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
                                  triangleFile(R"({"POSITION": 0, "NORMAL": 1})", "3"), "indices"}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(ModelFile, AWellFormedTriangleReadsMirroredIntoTheGamesFrame) {
    const testing_support::TemporaryFolder folder;
    std::ofstream(folder / "one.gltf") << triangleFile(R"({"POSITION": 0, "NORMAL": 1})");
    ModelData model;
    std::string error;
    ASSERT_TRUE(readModel(folder / "one.gltf", model, error)) << error;
    ASSERT_EQ(model.parts.size(), 1u);
    // glTF's +X is the model's left: the game's -X.
    EXPECT_FLOAT_EQ(model.boundsMin.x, -1.0f);
    EXPECT_FLOAT_EQ(model.boundsMax.x, 0.0f);
    EXPECT_EQ(model.triangleCount(), 1u);
}

}  // namespace
}  // namespace engine::testing
