#pragma once
// Private: reads a modelled mesh (a glTF 2.0 file of assets/models) into one mesh per
// material, in the game's frame. The files face +Z with +Y up as glTF has it; glTF's
// frame is right-handed, so its X (the model's left) becomes the game's -X.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/BuiltinMeshes.h"

namespace engine {

// The triangles of one material: its colour multiplies the renderer's, its sheen
// (1 - roughness) is the highlight, and a world texture named in the material's
// extras ("texture": "rust") is laid over it box-projected, as over built-in meshes.
struct ModelPart {
    MeshData mesh;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float specular = 0.0f;
    std::string texture;
};

struct ModelData {
    std::vector<ModelPart> parts;
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};
    size_t triangleCount() const;
};

// False with `error` naming the file and what is wrong with it.
bool readModel(const std::filesystem::path& file, ModelData& model, std::string& error);

}  // namespace engine
