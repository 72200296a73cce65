#pragma once
// Private: draws the 3D part of a frame. Mesh instances are culled per camera and
// drawn in instanced batches: opaque ones grouped by mesh, blended ones back to
// front (consecutive instances of one mesh still share a call). A shadow map from
// the sun covers the main camera's near view; its edges are softened by several
// filtered taps, more on better settings. Meshes wholly outside it skip the lookups.
// Under a sky, the distance fades into the horizon's colour, and the sky, drawn
// behind the opaque meshes, shows the sun and drifting clouds.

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
        bool shadowless;  // lies wholly outside the shadow map: drawn without lookups
        int first;
        int count;
    };

    void renderShadowMap(const CameraView& camera, std::span<const MeshDraw> meshes,
                         const SunLight& sun, int quality, float aspect, DrawCounter& counter);
    void ensureShadowMap(int size);
    void drawShadowCasters(GLuint framebuffer, std::span<const MeshDraw> meshes,
                           DrawCounter& counter);
    struct TexelRect {
        int x0, y0, x1, y1;  // half-open
    };
    // The shadow map's texels a mesh can cover, with a texel to spare on each side.
    TexelRect casterRect(const MeshDraw& mesh) const;
    // Brings the frame's map back to the still casters alone: all of it after they
    // changed, else only where last frame's moving casters were drawn over them.
    void restoreStillCasters(bool everywhere);
    // Fills `instances` and `batches` from `order` (indices into meshes), merging runs.
    void buildBatches(std::span<const MeshDraw> meshes);
    // Draws the batches; with programs given, the shadowless ones use the second.
    void drawBatches(DrawCounter& counter, const GlProgram* shadowed = nullptr,
                     const GlProgram* shadowless = nullptr);
    // The mesh program with this many shadow taps, built on first use.
    const GlProgram& meshProgram(int taps);
    void setMeshUniforms(const GlProgram& program, const CameraView& camera,
                         const Mat4& viewProjection, const SunLight& sun, int quality,
                         GLuint textureArray);
    bool visible(const MeshDraw& mesh, const std::array<Vec4, 6>& planes) const;
    void drawSky(const CameraView& camera, const Mat4& viewProjection, const SunLight& sun,
                 const SceneTextures& textures, DrawCounter& counter);

    // The built-in shapes, then the models' meshes.
    std::vector<GpuMesh> gpuMeshes;
    GLuint instanceBuffer = 0;
    size_t instanceBufferBytes = 0;
    GLuint emptyVertexArray = 0;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    // The casters that stood still since the last frame, drawn only when they or the
    // map's projection change; each frame's map is a copy with the moving ones added.
    // A full copy costs a shader pass over every texel on a software rasteriser, so
    // the frame's map keeps its copy and only the moving casters' rectangles of the
    // last frame are copied again.
    GLuint stillFramebuffer = 0, stillTexture = 0;
    uint64_t stillKey = 0;
    bool holdsStillCopy = false;  // shadowFramebuffer = still map + movedRects
    std::vector<TexelRect> movedRects;
    struct Pose {
        int mesh;  // built-in shape or model, as meshIndex gives it
        Mat4 localToWorld;
    };
    std::vector<Pose> lastPoses;  // every mesh's, by index, last frame
    std::vector<uint32_t> moving;
    int shadowSize = 0;
    Mat4 lightViewProjection{1.0f};
    bool shadowsReady = false;
    // By shadow taps: 0, 1, 4, 8.
    std::array<std::unique_ptr<GlProgram>, 4> meshPrograms;
    std::unique_ptr<GlProgram> shadowProgram, skyProgram;
    std::array<Vec4, 6> lightPlanes{};
    std::vector<uint8_t> shadowless;  // by mesh index, this frame

    std::vector<uint32_t> order;
    std::vector<float> sortDepth;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
};

}  // namespace engine
