#pragma once
// Private: draws the 3D part of a frame. Mesh instances are culled per camera and
// drawn in instanced batches: opaque ones grouped by mesh, blended ones back to
// front (consecutive instances of one mesh still share a call). A shadow map from
// the sun covers the main camera's near view; its edges are softened by several
// filtered taps. Under a sky, the distance fades into the horizon's colour, and the
// sky shows the sun and drifting clouds.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/BuiltinMeshes.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderItems.h"

namespace engine {

// The world texture array and its layer of clouds for the sky (-1: a clear sky).
struct SceneTextures {
    GLuint array = 0;
    int cloudLayer = -1;
};

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Draws `cameras` (in draw order) into the bound framebuffer of width x height
    // pixels. seen[i] is set when meshes[i] lies inside some camera's view.
    void draw(std::span<const CameraView> cameras, std::span<const MeshDraw> meshes,
              const SunLight& sun, const SceneTextures& textures, int width, int height,
              int quality, std::vector<uint8_t>& seen, DrawCounter& counter);
    // Uploads a mesh that MeshDraw::model then names by the index returned.
    int addModelMesh(const MeshData& data);

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        Vec3 boundsMin{0.0f}, boundsMax{0.0f};
    };
    struct Instance {
        Mat4 model;
        Vec4 color;
        // texture layer (-1 none), metres per repeat (negative: object space),
        // specular, contact shade
        Vec4 surface;
    };
    struct Batch {
        int mesh;
        int first;
        int count;
    };

    void renderShadowMap(const CameraView& camera, std::span<const MeshDraw> meshes,
                         const SunLight& sun, int quality, float aspect, DrawCounter& counter);
    void ensureShadowMap(int size);
    // Fills `instances` and `batches` from `order` (indices into meshes), merging runs.
    void buildBatches(std::span<const MeshDraw> meshes);
    void drawBatches(DrawCounter& counter);
    bool visible(const MeshDraw& mesh, const std::array<Vec4, 6>& planes) const;
    void drawSky(const CameraView& camera, const Mat4& viewProjection, const SunLight& sun,
                 const SceneTextures& textures, DrawCounter& counter);

    // The built-in shapes, then the models' meshes.
    std::vector<GpuMesh> gpuMeshes;
    GLuint instanceBuffer = 0;
    size_t instanceBufferBytes = 0;
    GLuint emptyVertexArray = 0;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    Mat4 lightViewProjection{1.0f};
    bool shadowsReady = false;
    std::unique_ptr<GlProgram> meshProgram, shadowProgram, skyProgram;

    std::vector<uint32_t> order;
    std::vector<float> sortDepth;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
};

}  // namespace engine
