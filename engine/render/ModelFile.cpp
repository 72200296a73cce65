// The only user of tinygltf: the library's header stays out of the rest of the engine.
// Its code is compiled here rather than linked as a shared library, which every start
// would load and bind before main(). Models carry no pictures, so its own picture
// reading and writing (stb's) are left out.

#include "engine/render/ModelFile.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>

namespace engine {

namespace {

// The game's frame is glTF's mirrored across X. Mirroring also turns glTF's
// counter-clockwise-seen-from-outside into the winding the renderer culls by, so
// the indices stay as they are.
constexpr Vec3 kMirror{-1.0f, 1.0f, 1.0f};

// Models carry no pictures: world textures are named in the materials' extras.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // True reports success, so a file that does list images still loads, without their pixels.
    return true;
}

// A node's transform relative to its parent. Without a full matrix, translation, rotation and
// scale multiply in that order, so a point is scaled first and moved last: scale 2 with a move of
// 5 along X takes x = 1 to 7. Properties the file omits are empty vectors here and change nothing.
Mat4 nodeMatrix(const tinygltf::Node& node) {
    // glTF stores matrices column by column, as glm does, so the numbers need no transposing.
    if (node.matrix.size() == 16) return glm::make_mat4(node.matrix.data());
    Mat4 m{1.0f};
    if (node.translation.size() == 3)
        m = glm::translate(m, Vec3{node.translation[0], node.translation[1], node.translation[2]});
    if (node.rotation.size() == 4) {
        // glTF orders a quaternion x, y, z, w, while this constructor takes w first.
        const Quat q{static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                     static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])};
        m = m * glm::mat4_cast(q);
    }
    if (node.scale.size() == 3)
        m = glm::scale(m, Vec3{node.scale[0], node.scale[1], node.scale[2]});
    return m;
}

// Reads float vec3 or unsigned index data of an accessor; false if it is of another kind.
class AccessorReader {
public:
    // Keeps a reference to the model, which must outlive the reader.
    AccessorReader(const tinygltf::Model& source, int accessor) : model(source), index(accessor) {}

    bool vectors(std::vector<Vec3>& out) const {
        const tinygltf::Accessor* accessor = find();
        if (!accessor || accessor->type != TINYGLTF_TYPE_VEC3 ||
            accessor->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            return false;
        // 12 bytes are three packed floats. start() also sets `stride`, so it has to run before
        // the loop reads it.
        const unsigned char* data = start(*accessor, 12);
        if (!data) return false;
        for (size_t i = 0; i < accessor->count; ++i) {
            Vec3 v;
            std::memcpy(glm::value_ptr(v), data + i * stride, sizeof(Vec3));
            out.push_back(v);
        }
        return true;
    }

    // Widens indices of 1, 2 or 4 bytes to 32 bits, so the caller handles one type. Values are
    // appended unchecked; addMesh() compares them with the vertex count.
    bool indices(std::vector<uint32_t>& out) const {
        const tinygltf::Accessor* accessor = find();
        if (!accessor || accessor->type != TINYGLTF_TYPE_SCALAR) return false;
        const int size =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor->componentType));
        if (size != 1 && size != 2 && size != 4) return false;
        const unsigned char* data = start(*accessor, static_cast<size_t>(size));
        if (!data) return false;
        for (size_t i = 0; i < accessor->count; ++i) {
            // Copied out: a buffer view need not be aligned for its type.
            const unsigned char* at = data + i * stride;
            if (size == 1) out.push_back(*at);
            if (size == 2) {
                uint16_t value = 0;
                std::memcpy(&value, at, sizeof value);
                out.push_back(value);
            }
            if (size == 4) {
                uint32_t value = 0;
                std::memcpy(&value, at, sizeof value);
                out.push_back(value);
            }
        }
        return true;
    }

private:
    // tinygltf marks an absent reference with -1, so a primitive without indices ends here as null
    // and the read returns false.
    const tinygltf::Accessor* find() const {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) return nullptr;
        return &model.accessors[static_cast<size_t>(index)];
    }

    // The accessor's first element, checked to lie inside its buffer.
    const unsigned char* start(const tinygltf::Accessor& accessor, size_t elementSize) const {
        if (accessor.bufferView < 0 ||
            static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size())
            return nullptr;
        const tinygltf::BufferView& view =
            model.bufferViews[static_cast<size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
            return nullptr;
        const tinygltf::Buffer& buffer = model.buffers[static_cast<size_t>(view.buffer)];
        // A byteStride of 0 means tightly packed elements. Interleaved positions and normals would
        // have 24, stepping over the normal between two positions.
        stride = view.byteStride != 0 ? view.byteStride : elementSize;
        const size_t first = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own bytes, not a whole stride: three vec3 at stride 24
        // end at first + 24 * 2 + 12 = first + 60, where a full 72 could wrongly refuse a valid
        // file.
        const size_t end =
            accessor.count == 0 ? first : first + stride * (accessor.count - 1) + elementSize;
        // The range must fit both the buffer and the view, as a view may cover only a piece of its
        // buffer.
        if (end > buffer.data.size() || end > view.byteOffset + view.byteLength) return nullptr;
        return buffer.data.data() + first;
    }

    const tinygltf::Model& model;
    int index;
    // Mutable because the const start() sets it; meaningful only after start() has succeeded.
    mutable size_t stride = 0;
};

// A part with its material's look and a still empty mesh. An absent material (-1) keeps
// ModelPart's defaults: white, no highlight, no texture.
ModelPart materialPart(const tinygltf::Model& model, int material) {
    ModelPart part;
    if (material < 0 || static_cast<size_t>(material) >= model.materials.size()) return part;
    const tinygltf::Material& m = model.materials[static_cast<size_t>(material)];
    const auto& base = m.pbrMetallicRoughness.baseColorFactor;
    if (base.size() == 4) {
        part.color = Color{static_cast<float>(base[0]), static_cast<float>(base[1]),
                           static_cast<float>(base[2]), static_cast<float>(base[3])};
    }
    // Roughness 0.3 gives a highlight of 0.7; the clamp keeps out-of-range files within 0..1.
    part.specular =
        std::clamp(1.0f - static_cast<float>(m.pbrMetallicRoughness.roughnessFactor), 0.0f, 1.0f);
    // An entry that is not a string is ignored rather than failing the load.
    if (m.extras.Has("texture") && m.extras.Get("texture").IsString())
        part.texture = m.extras.Get("texture").Get<std::string>();
    return part;
}

// Flattens a node tree into one mesh per material. Call addNode() for each root, then finish()
// once, since it moves the parts out. After a false from addNode() the parts may be half filled,
// so the builder should be dropped.
class ModelBuilder {
public:
    ModelBuilder(const tinygltf::Model& source, std::string& problem)
        : model(source), error(problem) {}

    // Walks depth first, passing the accumulated transform down. A mesh used by two nodes is baked
    // in twice, once at each pose.
    bool addNode(int index, const Mat4& parent) {
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size())
            return fail("a node refers to a missing node");
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
        const Mat4 toModel = parent * nodeMatrix(node);
        if (node.mesh >= 0 && !addMesh(node.mesh, toModel)) return false;
        for (const int child : node.children)
            if (!addNode(child, toModel)) return false;
        return true;
    }

    ModelData finish() {
        ModelData out;
        // Bounds start inside out, so the first vertex replaces both ends and a part without
        // vertices leaves the model's bounds unchanged.
        out.boundsMin = Vec3{1e9f};
        out.boundsMax = Vec3{-1e9f};
        // The map yields parts by rising material index, so their order does not depend on the
        // order of the nodes.
        for (auto& [material, part] : parts) {
            part.mesh.boundsMin = Vec3{1e9f};
            part.mesh.boundsMax = Vec3{-1e9f};
            for (const MeshVertex& v : part.mesh.vertices) {
                part.mesh.boundsMin = glm::min(part.mesh.boundsMin, v.position);
                part.mesh.boundsMax = glm::max(part.mesh.boundsMax, v.position);
            }
            out.boundsMin = glm::min(out.boundsMin, part.mesh.boundsMin);
            out.boundsMax = glm::max(out.boundsMax, part.mesh.boundsMax);
            out.parts.push_back(std::move(part));
        }
        return out;
    }

private:
    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    bool addMesh(int index, const Mat4& toModel) {
        if (static_cast<size_t>(index) >= model.meshes.size())
            return fail("a node refers to a missing mesh");
        // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching
        // X by 2 turns the slope direction (1, -1, 0) into (2, -1, 0), and the normal (1, 1, 0)
        // into (0.5, 1, 0), whose dot product is still 0.
        const glm::mat3 turn = glm::inverseTranspose(glm::mat3{toModel});
        for (const tinygltf::Primitive& primitive :
             model.meshes[static_cast<size_t>(index)].primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
                return fail("a primitive is not triangles");
            std::vector<Vec3> positions, normals;
            std::vector<uint32_t> indices;
            const auto position = primitive.attributes.find("POSITION");
            const auto normal = primitive.attributes.find("NORMAL");
            if (position == primitive.attributes.end() ||
                !AccessorReader{model, position->second}.vectors(positions))
                return fail("a primitive has no float POSITION");
            if (normal == primitive.attributes.end() ||
                !AccessorReader{model, normal->second}.vectors(normals) ||
                normals.size() != positions.size())
                return fail("a primitive has no float NORMAL for each position");
            if (!AccessorReader{model, primitive.indices}.indices(indices) ||
                indices.size() % 3 != 0)
                return fail("a primitive has no triangle indices");
            // Primitives of one material share a part, even across nodes, so new vertices go after
            // those already there.
            ModelPart& part = partOf(primitive.material);
            const size_t first = part.mesh.vertices.size();
            // Indices are stored in 16 bits, which reach vertices 0 to 65535. The limit is on the
            // material's total, not on one primitive.
            if (first + positions.size() > 65536)
                return fail("a material holds over 65536 vertices");
            for (size_t i = 0; i < positions.size(); ++i) {
                // Mirrored last, because the node transforms are expressed in glTF's frame.
                const Vec3 p = Vec3{toModel * Vec4{positions[i], 1.0f}} * kMirror;
                // Scale changes a normal's length, so it is normalized; the mirror only flips a
                // sign and keeps the length.
                const Vec3 n = glm::normalize(turn * normals[i]) * kMirror;
                part.mesh.vertices.push_back({p, n});
            }
            for (const uint32_t at : indices) {
                // Checked before the offset is added, or a bad index could land on another
                // primitive's vertices. With 100 vertices already in the part, index 2 becomes
                // 102.
                if (at >= positions.size()) return fail("an index points past the vertices");
                part.mesh.indices.push_back(static_cast<uint16_t>(first + at));
            }
        }
        return true;
    }

    // Creates the part on first use. The reference survives later insertions because std::map does
    // not move its elements.
    ModelPart& partOf(int material) {
        auto found = parts.find(material);
        if (found == parts.end())
            found = parts.emplace(material, materialPart(model, material)).first;
        return found->second;
    }

    const tinygltf::Model& model;
    std::string& error;
    std::map<int, ModelPart> parts;
};

}  // namespace

// Three indices make a triangle; addMesh() accepts only multiples of three.
size_t ModelData::triangleCount() const {
    size_t count = 0;
    for (const ModelPart& part : parts) count += part.mesh.indices.size() / 3;
    return count;
}

// `out` is replaced only once all nodes are read, so earlier failures leave it untouched; the "no
// triangles" refusal comes after it is overwritten.
bool readModel(const std::filesystem::path& file, ModelData& out, std::string& error) {
    const auto refuse = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return false;
    };
    tinygltf::TinyGLTF loader;
    // With stb left out tinygltf has no image reader of its own, so one must be set before
    // loading.
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model model;
    std::string problem, warning;
    // Reads the JSON form of glTF, not the binary .glb. Warnings are collected but not reported.
    if (!loader.LoadASCIIFromFile(&model, &problem, &warning, file.string()))
        return refuse(problem.empty() ? "not a glTF file" : problem);
    if (model.scenes.empty()) return refuse("no scene");
    // A negative defaultScene means the file names none; the first scene is then used.
    const size_t scene = model.defaultScene >= 0 ? static_cast<size_t>(model.defaultScene) : 0;
    if (scene >= model.scenes.size()) return refuse("the default scene is missing");
    // The builder writes its reason into `problem`, to which refuse() adds the file's path.
    ModelBuilder builder{model, problem};
    for (const int node : model.scenes[scene].nodes)
        if (!builder.addNode(node, Mat4{1.0f})) return refuse(problem);
    out = builder.finish();
    if (out.parts.empty()) return refuse("no triangles");
    return true;
}

}  // namespace engine
