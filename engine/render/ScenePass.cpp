/*
 * Draws a scene of meshes for a list of cameras with OpenGL, with sun shadows, a sky, fog and
 * blended meshes. ScenePass::draw first has renderShadowMap fill a depth map fitted to the first
 * camera, then shades each camera's opaque meshes, its sky if it has one, and its blended meshes.
 * Both passes share one route: indices go into order and are sorted, buildBatches turns them into
 * instance data and runs of equal meshes, and drawBatches issues one instanced call per run. Since
 * order, instances and batches are reused, each list must be drawn before the next is built. The
 * still casters' depth is kept between frames, so a frame may redraw just what moves.
 */
#include "engine/render/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <string_view>

#include "engine/render/BuiltinMeshes.h"

namespace engine {

namespace {

// The attribute locations are a contract with addModelMesh and drawBatches: 0 and 1 come from the
// mesh, 2 to 7 from the instance buffer. aSurface holds the texture layer, the tile size (negative
// for object space), the specular strength and the contact shade, as buildBatches packs them. The
// #version line must stay first and end in a newline, because meshProgram inserts its define right
// after it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aSurface;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalBias;
// What is the same all over an instance goes flat: a software rasteriser then
// need not interpolate it for every pixel.
out vec3 vNormal;
flat out vec4 vColor;
out vec3 vLightPosition;
out vec3 vWorld;
out vec3 vTexturePosition;
out vec3 vTextureNormal;
flat out vec4 vSurface;
out float vHeight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactors of the model's axes turn normals as its inverse transpose does,
    // up to a scale the fragment's normalize takes out, without the inverse's cost
    // on every vertex; the determinant's sign keeps a mirrored mesh's normals out.
    mat3 axes = mat3(aModel);
    mat3 cofactors = mat3(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1]));
    vNormal = cofactors * aNormal * (dot(axes[0], cofactors[0]) < 0.0 ? -1.0 : 1.0);
    vColor = aColor;
    vSurface = aSurface;
    vWorld = world.xyz;
    vec3 scale = vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
    bool objectSpace = aSurface.y < 0.0;
    vTexturePosition = objectSpace ? aPosition * scale : world.xyz;
    vTextureNormal = objectSpace ? aNormal : vNormal;
    // Metres above the mesh's lowest point, where it meets whatever it stands on.
    vHeight = (aPosition.y + 0.5) * scale.y;
    // The sun's projection is orthographic (w = 1), so the map's coordinates are
    // linear across a triangle and can be taken here once for all its pixels.
    vec4 onMap = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uNormalBias, 1.0);
    vLightPosition = onMap.xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// A negative layer in vSurface.x means untextured. Contact shade darkens the ambient term alone:
// with vSurface.w at 0.5 a point at height 0 gets half the ambient light, and from 0.6 up it gets
// all of it. Points outside the shadow map count as lit. Fog starts 25 metres out: at 125 metres
// with density 0.003 it is 1 - exp(-0.3), about 26 percent.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec4 vColor;
in vec3 vLightPosition;
in vec3 vWorld;
in vec3 vTexturePosition;
in vec3 vTextureNormal;
flat in vec4 vSurface;
in float vHeight;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform sampler2DArray uTextures;
uniform float uShadowSpread;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uSkyColor;
out vec4 fragColor;
// A Poisson disk: taps spread evenly without the grid's stepped edge; each tap is
// itself a filtered 2 x 2 comparison.
const vec2 kDisk[8] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893));
// The number of taps is built into each variant of the program: a software
// rasteriser pays for a loop it cannot unroll on every pixel, and for the lookups
// of a surface that no shadow can reach.
float sunVisibility() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vLightPosition;
    if (p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
#if SHADOW_TAPS == 1
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
#else
    float lit = 0.0;
    for (int i = 0; i < SHADOW_TAPS; ++i)
        lit += texture(uShadowMap, vec3(p.xy + kDisk[i] * uShadowSpread, p.z - 0.0015));
    return lit / float(SHADOW_TAPS);
#endif
#endif
}
// Box projection: each face takes the two axes across it, so no mesh carries
// texture coordinates. The textures average 0.8, so the colour keeps its brightness.
vec3 textureDetail() {
    if (vSurface.x < 0.0) return vec3(1.0);
    vec3 a = abs(vTextureNormal);
    vec2 uv = (a.y >= a.x && a.y >= a.z) ? vTexturePosition.xz
            : (a.x >= a.z) ? vTexturePosition.zy : vTexturePosition.xy;
    return texture(uTextures, vec3(uv / abs(vSurface.y), vSurface.x)).rgb * 1.25;
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, uToSun), 0.0);
    float lit = facing > 0.0 ? sunVisibility() : 0.0;
    float contact = 1.0 - vSurface.w * (1.0 - smoothstep(0.0, 0.6, vHeight));
    vec3 colour = vColor.rgb * textureDetail() * (uAmbient * contact + uSunColor * facing * lit);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    if (vSurface.z > 0.0) {
        float highlight = pow(max(dot(n, normalize(toEye + uToSun)), 0.0), 32.0) * lit;
        float sheen = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
        colour += vSurface.z * (uSunColor * highlight + uSkyColor * sheen * 0.5);
    }
    float fog = 1.0 - exp(-max(0.0, distance(vWorld, uCameraPosition) - 25.0) * uFogDensity);
    fragColor = vec4(mix(colour, uFogColor, fog), vColor.a);
}
)";

// Uses the same locations for position and model matrix as the mesh shader, so the casters can go
// through the same vertex arrays and drawBatches.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth target has no colour attachment; the rasteriser writes the depth by
// itself.
constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle covering the viewport; t runs 0 at the bottom to 1 at the top.
// The ray toward the far plane is linear across the screen, so the corners' rays
// interpolate exactly.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out float t;
out vec3 ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    t = corner.y * 0.5 + 0.5;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    ray = far.xyz / far.w - uCameraPosition;
    // On the far plane: drawn after the opaque meshes, the sky shades only the
    // pixels they left uncovered.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in float t;
in vec3 ray;
uniform vec3 uHorizon;
uniform vec3 uTop;
uniform vec3 uCameraPosition;
uniform vec3 uSkySun;
uniform vec3 uSunColor;
uniform sampler2DArray uTextures;
uniform int uCloudLayer;
out vec4 fragColor;
void main() {
    vec3 colour = mix(uHorizon, uTop, smoothstep(0.0, 1.0, t));
    vec3 direction = normalize(ray);
    float toward = max(dot(direction, uSkySun), 0.0);
    colour += uSunColor * (0.35 * pow(toward, 12.0) + 0.5 * pow(toward, 300.0));
    if (uCloudLayer >= 0 && direction.y > 0.0) {
        // Clouds on a layer high over the world: they drift past slower than the
        // ground as the camera travels, and thin out toward the horizon.
        const float height = 600.0;
        vec2 onLayer = (uCameraPosition.xz + direction.xz * (height - uCameraPosition.y) / max(direction.y, 0.02));
        float density = texture(uTextures, vec3(onLayer / 1400.0, float(uCloudLayer))).r;
        float cover = smoothstep(0.5, 0.8, density) * smoothstep(0.02, 0.3, direction.y);
        vec3 cloud = mix(uHorizon, vec3(1.0), 0.75) * (0.9 + 0.1 * density);
        colour = mix(colour, cloud, cover * 0.85);
    }
    colour = mix(colour, uSunColor * 1.2, smoothstep(0.9993, 0.9996, toward));
    fragColor = vec4(colour, 1.0);
}
)";

// renderShadowMap caps the far plane with this, so a larger value spreads the same texels over
// more ground and coarsens the shadows.
constexpr float kShadowDistance = 60.0f;  // metres of the main camera's view that get shadows
// Haze per metre past the first 25: the road stays clear, the far scenery pales.
constexpr float kFogDensity = 0.003f;
// Metres from the camera beyond which a mesh counts as backdrop, drawn after the rest.
constexpr float kBackdropDistance = 80.0f;

// The inverse of the camera's own placement. Forward is +z in the result, matching the left-handed
// projection, so draw can take a view-space z directly as depth for sorting.
Mat4 viewMatrix(const CameraView& camera) {
    return glm::inverse(glm::translate(Mat4{1.0f}, camera.position) *
                        glm::mat4_cast(camera.rotation));
}

// Scene values out of range (a zero near plane, a far plane before it, a zero or
// flat field of view) would make a singular projection; keep them just usable.
Mat4 projectionMatrix(const CameraView& camera, float aspect, float farPlane) {
    const float nearPlane =
        std::max(0.01f, camera.nearPlane);  // this order also turns NaN into 0.01
    // A far plane at or before the near one reads as the default draw distance.
    if (!(farPlane > nearPlane * 1.01f)) farPlane = nearPlane + 1000.0f;
    // Vertical angle in degrees. Infinity and NaN are replaced before the clamp, since a clamp
    // would pass NaN through.
    float fieldOfView =
        std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
    // Zero, negative or non-finite means that no minimum width is asked for.
    const float wide = camera.minHorizontalFieldOfView;
    if (std::isfinite(wide) && wide > 0.0f && aspect > 0.0f) {
        const float halfWide = glm::radians(std::min(wide, 170.0f)) * 0.5f;
        // Half-angle tangents scale with the aspect ratio. A minimum of 90 degrees in a window of
        // aspect 0.5 needs 2 * atan(1 / 0.5), about 127 degrees of height; at aspect 2 it needs
        // about 53, so a camera set to 60 keeps its 60.
        const float needed = glm::degrees(2.0f * std::atan(std::tan(halfWide) / aspect));
        fieldOfView = std::clamp(std::max(fieldOfView, needed), 1.0f, 179.0f);
    }
    // The NO form maps depth to -1..1, the range OpenGL clips to by default. frustumPlanes and the
    // corner loop in renderShadowMap rely on the same range.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

// Planes (normal, distance) bounding the view, normals pointing inward.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // glm stores columns, so a row is gathered across them. A point is inside when -w <= x <= w,
    // and likewise for y and z; each inequality is one sum or difference of rows. The planes are
    // not normalised, which is enough for the sign test in visible but not for measuring
    // distances.
    const auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
            row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// The index of a draw's mesh among the uploaded ones.
int meshIndex(const MeshDraw& draw) {
    // Built-in shapes fill the first kMeshShapeCount slots of gpuMeshes and models follow, so
    // model 0 is slot kMeshShapeCount. addModelMesh returns numbers that fit this.
    return draw.model >= 0 ? kMeshShapeCount + draw.model : static_cast<int>(draw.shape);
}

// Groups instances by mesh, keeping submission order within a mesh. (std::sort with
// the index as tie-break: stable_sort would allocate a buffer every frame.)
void sortByShape(std::vector<uint32_t>& order, std::span<const MeshDraw> meshes) {
    // buildBatches merges neighbours alone, so equal meshes have to end up side by side here to
    // share a draw call.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const int ma = meshIndex(meshes[a]), mb = meshIndex(meshes[b]);
        return ma != mb ? ma < mb : a < b;
    });
}

// Opaque draw order: meshes whose centre lies near the camera, then the far
// backdrop, each grouped by mesh and front to back within a mesh; ties keep
// submission order, so the order never flickers between frames.
void sortNearFirst(std::vector<uint32_t>& order, std::span<const MeshDraw> meshes,
                   const std::vector<float>& depth, const std::vector<uint8_t>& shadowless) {
    // depth and shadowless are indexed by mesh number, not by position in order, so both must be
    // as long as the mesh list.
    const auto far = [&](uint32_t i) { return depth[i] > kBackdropDistance; };
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        // When the two differ, a goes first exactly if b is the far one.
        if (far(a) != far(b)) return far(b);
        // One program switch at most within the near and the far group.
        if (shadowless[a] != shadowless[b]) return shadowless[b] != 0;
        // The mesh ranks above the depth: sorting by depth first would break up the runs that
        // instancing depends on.
        const int ma = meshIndex(meshes[a]), mb = meshIndex(meshes[b]);
        if (ma != mb) return ma < mb;
        return depth[a] != depth[b] ? depth[a] < depth[b] : a < b;
    });
}

}  // namespace

// Needs a current OpenGL context, as every step here creates GL objects. The mesh programs are not
// built here; meshProgram compiles each variant when it is first asked for.
ScenePass::ScenePass() {
    shadowProgram = std::make_unique<GlProgram>(kShadowVertex, kShadowFragment);
    skyProgram = std::make_unique<GlProgram>(kSkyVertex, kSkyFragment);
    // The core profile refuses to draw without a vertex array bound, even though the sky triangle
    // takes its corners from gl_VertexID and reads no attributes.
    glGenVertexArrays(1, &emptyVertexArray);
    glGenBuffers(1, &instanceBuffer);

    gpuMeshes.reserve(kMeshShapeCount + 64);
    // Built-in shapes must be uploaded before any model and in enum order, because meshIndex uses
    // the shape's value as its slot. The return values, negative at this stage, are of no use and
    // dropped.
    for (int i = 0; i < kMeshShapeCount; ++i) addModelMesh(buildMesh(static_cast<MeshShape>(i)));
    glBindVertexArray(0);
    order.reserve(1024);
    sortDepth.reserve(1024);
    instances.reserve(1024);
    batches.reserve(64);
}

// Uploads a mesh into a vertex array of its own and returns the model number that MeshDraw::model
// expects. After the first model there are kMeshShapeCount + 1 entries, so the result is 0.
// Indices are sixteen bits wide, so a mesh can address at most 65536 vertices.
int ScenePass::addModelMesh(const MeshData& data) {
    GpuMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    gpu.boundsMin = data.boundsMin;
    gpu.boundsMax = data.boundsMax;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding is stored in the bound vertex array, which is why this must happen
    // between binding and unbinding it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Locations 2 to 5 are the model matrix's columns, 6 the colour and 7 the surface. A divisor
    // of 1 moves them on once per instance. Their pointers are left to drawBatches, since they
    // differ for each batch.
    for (GLuint location = 2; location <= 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpuMeshes.push_back(gpu);
    return static_cast<int>(gpuMeshes.size()) - kMeshShapeCount - 1;
}

// The context must still be current. OpenGL ignores the name 0 in these calls, so a shadow target
// whose name is still 0 does no harm.
ScenePass::~ScenePass() {
    for (auto& gpu : gpuMeshes) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &stillFramebuffer);
    glDeleteTextures(1, &stillTexture);
}

// Tests the mesh's world-space box against planes from frustumPlanes. It errs on the side of
// keeping: a box near a corner of the view may pass though it lies outside, but a box that reaches
// into the view is not dropped. Both the cameras' views and the light's map are culled with it.
bool ScenePass::visible(const MeshDraw& mesh, const std::array<Vec4, 6>& planes) const {
    const GpuMesh& gpu = gpuMeshes[static_cast<size_t>(meshIndex(mesh))];
    const Vec3 localCentre = (gpu.boundsMin + gpu.boundsMax) * 0.5f;
    const Vec3 localExtent = (gpu.boundsMax - gpu.boundsMin) * 0.5f;
    const Vec3 centre = Vec3{mesh.localToWorld * Vec4{localCentre, 1.0f}};
    // The upper 3 x 3 part carries rotation and scale without the translation, which the centre
    // has already taken up.
    const glm::mat3 axes{mesh.localToWorld};
    // World-space half extents of the rotated local box.
    const Vec3 extent = glm::abs(axes[0]) * localExtent.x + glm::abs(axes[1]) * localExtent.y +
                        glm::abs(axes[2]) * localExtent.z;
    for (const Vec4& plane : planes) {
        const Vec3 normal{plane};
        // How far the box extends along the normal. With normal (1, 0, 0), plane.w 5 and a centre
        // at x = -7, a half width of 1.5 gives -0.5 and the box is out, while 2.5 gives 0.5 and it
        // stays. An unnormalised plane scales all terms alike, so the sign holds.
        const float reach = glm::dot(extent, glm::abs(normal));
        if (glm::dot(normal, centre) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

// Expects order to be sorted already and replaces the former contents of instances, batches and
// the instance buffer. Whatever was built before must have been drawn by then.
void ScenePass::buildBatches(std::span<const MeshDraw> meshes) {
    instances.clear();
    batches.clear();
    for (uint32_t index : order) {
        const MeshDraw& mesh = meshes[index];
        const Color& c = mesh.color;
        // The shader divides by the tile size and reads its sign as the texture space, so it has
        // to stay above zero before the sign is applied. A tile of 2 in object space is sent as
        // -2; a tile of 0 becomes 0.01.
        const float tile = std::max(0.01f, mesh.textureTile);
        const Vec4 surface{static_cast<float>(mesh.textureLayer),
                           mesh.textureSpace == TextureSpace::Object ? -tile : tile, mesh.specular,
                           mesh.contactShade};
        instances.push_back({mesh.localToWorld, Vec4{c.r, c.g, c.b, c.a}, surface});
        const int at = static_cast<int>(instances.size()) - 1;
        // During the shadow pass the flags are still all zero, because draw clears them first, so
        // they do not split the casters' batches.
        const bool away = index < shadowless.size() && shadowless[index] != 0;
        // Extends the last run or opens a new one. Meshes in the order A A B A give three batches,
        // as a run is not resumed once another mesh has come between.
        if (!batches.empty() && batches.back().mesh == meshIndex(mesh) &&
            batches.back().shadowless == away) {
            ++batches.back().count;
        } else {
            batches.push_back({meshIndex(mesh), away, at, 1});
        }
    }
    const size_t bytes = instances.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The capacity at least doubles when it is exceeded and does not shrink, so a slowly growing
    // scene does not change the buffer's size each frame.
    if (bytes > instanceBufferBytes) {
        instanceBufferBytes = std::max(bytes, instanceBufferBytes * 2);
    }
    // Orphan the old storage so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes), nullptr,
                 GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Draws what buildBatches last prepared. A null program leaves the one in use untouched;
// drawShadowCasters counts on this and binds its depth program beforehand.
void ScenePass::drawBatches(DrawCounter& counter, const GlProgram* shadowed,
                            const GlProgram* shadowlessProgram) {
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GlProgram* current = nullptr;
    for (const Batch& batch : batches) {
        const GlProgram* wanted = batch.shadowless ? shadowlessProgram : shadowed;
        if (wanted && wanted != current) {
            wanted->use();
            current = wanted;
        }
        const GpuMesh& gpu = gpuMeshes[static_cast<size_t>(batch.mesh)];
        glBindVertexArray(gpu.vertexArray);
        // OpenGL 3.3 has no base instance for draw calls, so the attribute pointers are moved to
        // the batch's first instance instead. A batch with first = 10 starts ten Instance sizes
        // into the buffer.
        const size_t base = static_cast<size_t>(batch.first) * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            // A mat4 attribute takes four locations in a row, one per column. The offsets assume
            // that the matrix lies at the very start of Instance.
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
        }
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, surface)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                batch.count);
        // Counts draw calls, not instances.
        ++counter.calls;
    }
    glBindVertexArray(0);
}

namespace {

// Replaces both names with a new square depth texture and a framebuffer around it, freeing the old
// ones. On return the new framebuffer is still bound, so callers must bind the one they want next.
void makeDepthTarget(GLuint& framebuffer, GLuint& texture, int size) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sixteen bits step a few millimetres over the map's depth, far finer than the
    // bias that keeps surfaces off their own shadow, and half the bytes of every
    // caster drawn, copy made and tap taken.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of comparing depths rather than the depth, as
    // sampler2DShadow requires: lit where the reference is at or before the stored value. Linear
    // filtering then blends comparison results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // Without a colour attachment the draw and read buffers must be off, or OpenGL 3.3 counts the
    // framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

// FNV-1a over raw bytes: tells one set of still casters from another.
uint64_t mixed(uint64_t hash, const void* data, size_t bytes) {
    // Feeding one result in as the next call's hash chains several values into one key. The bytes
    // are compared as they are, so 0.0 and -0.0 give different keys.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

void ScenePass::ensureShadowMap(int size) {
    // Nothing is reallocated while the size stays the same, which is what lets the still casters'
    // depth live on from frame to frame.
    if (shadowSize == size) return;
    shadowSize = size;
    makeDepthTarget(shadowFramebuffer, shadowTexture, size);
    makeDepthTarget(stillFramebuffer, stillTexture, size);
    // The new textures hold nothing usable, so both the cached key and the note that the shadow
    // map contains a copy are reset. The next renderShadowMap then redraws the still map and
    // copies it whole.
    stillKey = 0;
    holdsStillCopy = false;
}

// Draws the casters listed in order, which must be sorted, and adds them to whatever depth the
// target already holds. It does not clear: the still target is cleared by the caller, and the
// shadow target has just been given the still casters' depth.
void ScenePass::drawShadowCasters(GLuint framebuffer, std::span<const MeshDraw> meshes,
                                  DrawCounter& counter) {
    buildBatches(meshes);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a surface cast, so open or thin meshes throw a shadow whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more so on steep slopes, so that lit surfaces
    // do not shadow themselves. It adds to the normal bias and the depth bias in the mesh shaders.
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram->use();
    glUniformMatrix4fv(shadowProgram->uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    drawBatches(counter);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Casters are split into still and moving ones. The still ones are drawn into a separate map that
// is redone when its key changes; the shadow map proper is a copy of it with the moving ones drawn
// on top. It must run before lightViewProjection and lightPlanes are read for the frame.
void ScenePass::renderShadowMap(const CameraView& camera, std::span<const MeshDraw> meshes,
                                const SunLight& sun, int quality, float aspect,
                                DrawCounter& counter) {
    // A sphere around the camera's view up to the shadow distance, so the map covers
    // what the player sees close up whatever way the camera turns.
    const float farPlane = std::min(camera.farPlane, kShadowDistance);
    // Takes points from the projection's cube back into the world, so its eight corners become the
    // corners of the visible volume.
    const Mat4 inverseView =
        glm::inverse(projectionMatrix(camera, aspect, farPlane) * viewMatrix(camera));
    Vec3 corners[8];
    Vec3 centre{0.0f};
    // The three low bits of i pick the sign on each axis, giving all eight corners. The division
    // by w undoes the perspective.
    for (int i = 0; i < 8; ++i) {
        const Vec4 ndc{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f,
                       1.0f};
        const Vec4 world = inverseView * ndc;
        corners[i] = Vec3{world} / world.w;
        centre += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vec3& corner : corners) radius = std::max(radius, glm::length(corner - centre));
    // Rounding up to a whole unit hides the small differences that float arithmetic gives as the
    // camera turns; without it the map's scale, and the key with it, would change slightly from
    // frame to frame.
    radius = std::ceil(radius);

    ensureShadowMap(quality == 0 ? 1024 : 2048);
    const Vec3 toLight = -glm::normalize(sun.direction);
    // With the sun almost straight overhead, looking along the up axis would leave lookAt without
    // a usable side vector, so another axis stands in.
    const Vec3 up = std::abs(toLight.y) > 0.99f ? kForward : kUp;
    // The eye sits at the origin, so this matrix is a pure rotation that depends on the sun alone.
    // The map's position enters through the orthographic bounds below, which lets the centre be
    // snapped along axes that stay put while the camera moves.
    Mat4 lightView = glm::lookAtLH(Vec3{0.0f}, -toLight, up);
    // The map's centre moves in steps of whole texels, an eighth of its reach, so
    // shadows never crawl and the still casters' map serves many frames; the reach
    // grows by a step to cover the view wherever in its step the camera is.
    const float texel = 2.0f * radius / static_cast<float>(shadowSize);
    // With a radius of 64 and a 2048 map a texel is 0.0625, the step comes to 8 and the radius
    // grows to 72.
    const float step = std::ceil(radius / 8.0f / texel) * texel;
    radius += step;
    Vec3 lightCentre = Vec3{lightView * Vec4{centre, 1.0f}};
    // A centre at 13 with a step of 8 snaps to 8 and stays there until it passes 16. The view then
    // spans -51 to 77 and the grown map -64 to 80, so it is still covered.
    lightCentre.x = std::floor(lightCentre.x / step) * step;
    lightCentre.y = std::floor(lightCentre.y / step) * step;
    lightCentre.z = std::floor(lightCentre.z / step) * step;
    // Reaches four radii toward the sun but one radius past the centre, so that casters outside
    // the view can still shade it. A larger factor stretches the depth range, and with it the
    // distance that the shader's fixed 0.0015 bias stands for.
    const float depthReach = radius * 4.0f;
    const Mat4 projection =
        glm::orthoLH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                        lightCentre.y + radius, lightCentre.z - depthReach, lightCentre.z + radius);
    lightViewProjection = projection * lightView;
    lightPlanes = frustumPlanes(lightViewProjection);

    // Casters that stand where they stood last frame count as still.
    uint64_t key = mixed(1469598103934665603ull, &lightViewProjection, sizeof lightViewProjection);
    // order collects the still casters here and moving the others. The key starts from the light's
    // matrix, so a shift of the map or a turn of the sun also redraws the still ones.
    order.clear();
    moving.clear();
    for (uint32_t i = 0; i < meshes.size(); ++i) {
        const MeshDraw& mesh = meshes[i];
        // Translucent meshes cast no shadow, and those outside the light's box cannot affect the
        // map.
        if (!mesh.castShadow || mesh.color.a < 1.0f || !visible(mesh, lightPlanes)) continue;
        // Poses are compared by position in the mesh list, so inserting a mesh makes the later
        // ones look moved for a frame. In the first frame there are no poses and all casters count
        // as moving.
        const bool still = i < lastPoses.size() && lastPoses[i].mesh == meshIndex(mesh) &&
                           lastPoses[i].localToWorld == mesh.localToWorld;
        if (!still) {
            moving.push_back(i);
            continue;
        }
        order.push_back(i);
        // The index, mesh and pose of each still caster enter the key, while moving ones stay out.
        // A caster that sets off drops out of the key and one that comes to rest joins it, so the
        // still map is redrawn at both moments and not in between.
        key = mixed(key, &i, sizeof i);
        const int meshKey = meshIndex(mesh);
        key = mixed(key, &meshKey, sizeof meshKey);
        key = mixed(key, &mesh.localToWorld, sizeof mesh.localToWorld);
    }
    // Must follow the loop above, which compares with last frame's poses. Meshes that cast nothing
    // are recorded too, so one that comes into the map's reach can count as still at once.
    lastPoses.resize(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i)
        lastPoses[i] = {meshIndex(meshes[i]), meshes[i].localToWorld};

    const bool stillChanged = key != stillKey;
    if (stillChanged) {
        sortByShape(order, meshes);
        glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer);
        // glClear obeys the depth mask and the scissor test. The mask is set here; the scissor
        // must already be off, as draw leaves it after each camera.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawShadowCasters(stillFramebuffer, meshes, counter);
        stillKey = key;
    }
    // This has to come before movedRects is refilled: the list still names the areas where last
    // frame's moving casters were drawn, and those are the parts to wipe with still depth.
    restoreStillCasters(stillChanged || !holdsStillCopy);
    movedRects.clear();
    for (uint32_t i : moving) movedRects.push_back(casterRect(meshes[i]));
    if (!moving.empty()) {
        // Sorting and batching work on order, so the moving casters are swapped into it. The still
        // list ends up in moving and is cleared next frame.
        std::swap(order, moving);
        sortByShape(order, meshes);
        drawShadowCasters(shadowFramebuffer, meshes, counter);
    }
    holdsStillCopy = true;
    shadowsReady = true;
}

// Finds the part of the shadow map that a caster may have touched, by projecting the eight corners
// of its box. The upper edges are exclusive, as glBlitFramebuffer takes them.
ScenePass::TexelRect ScenePass::casterRect(const MeshDraw& mesh) const {
    const GpuMesh& gpu = gpuMeshes[static_cast<size_t>(meshIndex(mesh))];
    const Mat4 toMap = lightViewProjection * mesh.localToWorld;
    // Starts inside out, so the first corner sets both bounds.
    Vec2 low{1e30f}, high{-1e30f};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? gpu.boundsMax.x : gpu.boundsMin.x,
                          (i & 2) ? gpu.boundsMax.y : gpu.boundsMin.y,
                          (i & 4) ? gpu.boundsMax.z : gpu.boundsMin.z};
        const Vec4 p = toMap * Vec4{corner, 1.0f};
        // Goes from -1..1 to 0..1 and then to texels: 0 on a 2048 map lands on texel 1024.
        const Vec2 texel = (Vec2{p} / p.w * 0.5f + 0.5f) * static_cast<float>(shadowSize);
        low = glm::min(low, texel);
        high = glm::max(high, texel);
    }
    // Clamped as floats, so a NaN or a corner far outside never reaches the int.
    const float size = static_cast<float>(shadowSize);
    const auto edge = [&](float v) { return v >= 0.0f ? static_cast<int>(std::min(v, size)) : 0; };
    // Rounds outward and adds a texel on each side, so that edge pixels are not left behind as
    // traces. A span from 10.4 to 20.2 becomes 9 to 22.
    return {edge(std::floor(low.x) - 1.0f), edge(std::floor(low.y) - 1.0f),
            edge(std::ceil(high.x) + 1.0f), edge(std::ceil(high.y) + 1.0f)};
}

// Copies still depth over the shadow map, either whole or just where moving casters were. Depth
// can be blitted between these two because they share format and size, and it requires GL_NEAREST.
void ScenePass::restoreStillCasters(bool everywhere) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer);
    if (everywhere) {
        glBlitFramebuffer(0, 0, shadowSize, shadowSize, 0, 0, shadowSize, shadowSize,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        return;
    }
    for (const TexelRect& r : movedRects) {
        // A caster clamped to the map's border can leave an empty rectangle, with nothing to
        // restore.
        if (r.x1 <= r.x0 || r.y1 <= r.y0) continue;
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
}

namespace {

// The sky shows the sun on the light's side, low over the horizon in front of the
// camera: the light itself stands high behind the camera, so that the faces the
// player looks at are lit, where no one would ever see it.
Vec3 skySun(const CameraView& camera, const SunLight& sun) {
    const Vec3 forward = camera.rotation * kForward;
    Vec3 toSun = -glm::normalize(sun.direction);
    const float behind = glm::dot(toSun, forward);
    // Mirrors the direction across the plane facing the camera. If behind is -0.5, this adds one
    // whole forward vector and the dot product becomes 0.5.
    if (behind < 0.0f) toSun -= 2.0f * behind * forward;
    Vec3 across{toSun.x, 0.0f, toSun.z};
    // A sun straight above or below has no compass direction to normalise, so the camera's own is
    // used.
    if (glm::length(across) < 1e-3f) across = forward;
    // For a level direction the rise of 0.28 puts the sun at atan(0.28), about 16 degrees above
    // the horizon.
    return glm::normalize(glm::normalize(across) + Vec3{0.0f, 0.28f, 0.0f});
}

}  // namespace

void ScenePass::drawSky(const CameraView& camera, const Mat4& viewProjection, const SunLight& sun,
                        const SceneTextures& textures, DrawCounter& counter) {
    // Only where no opaque mesh was drawn; the depth stays for the blended ones.
    glEnable(GL_DEPTH_TEST);
    // The sky triangle lies at depth 1, the same as a cleared pixel, so GL_LESS would reject it.
    // draw sets GL_LESS again before the blended meshes.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyProgram->use();
    glUniform3f(skyProgram->uniform("uHorizon"), camera.skyHorizon.r, camera.skyHorizon.g,
                camera.skyHorizon.b);
    glUniform3f(skyProgram->uniform("uTop"), camera.skyTop.r, camera.skyTop.g, camera.skyTop.b);
    glUniformMatrix4fv(skyProgram->uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3f(skyProgram->uniform("uCameraPosition"), camera.position.x, camera.position.y,
                camera.position.z);
    const Vec3 sunInSky = skySun(camera, sun);
    glUniform3f(skyProgram->uniform("uSkySun"), sunInSky.x, sunInSky.y, sunInSky.z);
    // The intensity merely switches the sun in the sky on or off; it does not scale its brightness
    // as it does on the meshes.
    const float glow = sun.intensity > 0.0f ? 1.0f : 0.0f;
    glUniform3f(skyProgram->uniform("uSunColor"), sun.color.r * glow, sun.color.g * glow,
                sun.color.b * glow);
    glUniform1i(skyProgram->uniform("uTextures"), 1);
    glUniform1i(skyProgram->uniform("uCloudLayer"), textures.cloudLayer);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures.array);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counter.calls;
    // Restores the depth mask and culling for the blended pass and the next camera's clear.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Returns the variant of the mesh program for a tap count, compiling it on first use. A slot keeps
// the count it was first built with, so callers should stay with 0, 1, 4 and 8, as draw does. More
// than 8 would run past the shader's kDisk table.
const GlProgram& ScenePass::meshProgram(int taps) {
    const size_t slot = taps >= 8 ? 3 : taps >= 4 ? 2 : taps >= 1 ? 1 : 0;
    auto& program = meshPrograms[slot];
    if (!program) {
        const std::string define = "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
        const auto variant = [&](std::string_view source) {
            std::string text(source);
            // GLSL wants #version before anything else, so the define goes in just behind the
            // first newline.
            text.insert(text.find('\n') + 1, define);
            return text;
        };
        program = std::make_unique<GlProgram>(variant(kMeshVertex), variant(kMeshFragment));
    }
    return *program;
}

// Uniform values belong to a program, not to the context, so this must be called for each variant
// in use and again for each camera.
void ScenePass::setMeshUniforms(const GlProgram& program, const CameraView& camera,
                                const Mat4& viewProjection, const SunLight& sun, int quality,
                                GLuint textureArray) {
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program.uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    const Vec3 toSun = -glm::normalize(sun.direction);
    glUniform3f(program.uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(program.uniform("uSunColor"), sun.color.r * sun.intensity,
                sun.color.g * sun.intensity, sun.color.b * sun.intensity);
    glUniform3f(program.uniform("uAmbient"), sun.ambient.r, sun.ambient.g, sun.ambient.b);
    // Softer edges on better settings: the taps reach further around the point.
    const float spread = quality >= 2 ? 2.2f : 1.2f;
    // Turns a reach in texels into map coordinates: 2.2 on a 2048 map is about 0.0011. Before any
    // map exists the size is 0, and the division is skipped.
    glUniform1f(program.uniform("uShadowSpread"), shadowSize > 0 ? spread / shadowSize : 0.0f);
    glUniform1f(program.uniform("uNormalBias"), 0.02f);
    glUniform3f(program.uniform("uCameraPosition"), camera.position.x, camera.position.y,
                camera.position.z);
    // Only an open sky has a horizon to fade into; a coloured backdrop (a
    // showroom) keeps its distance sharp.
    const bool underSky = camera.clear == ClearMode::Sky;
    glUniform3f(program.uniform("uFogColor"), camera.skyHorizon.r, camera.skyHorizon.g,
                camera.skyHorizon.b);
    glUniform1f(program.uniform("uFogDensity"), underSky ? kFogDensity : 0.0f);
    glUniform3f(program.uniform("uSkyColor"), camera.skyHorizon.r, camera.skyHorizon.g,
                camera.skyHorizon.b);
    // Texture unit 0 holds the shadow map and unit 1 the texture array, as in drawSky. Unit 0 is
    // left active at the end.
    glUniform1i(program.uniform("uShadowMap"), 0);
    glUniform1i(program.uniform("uTextures"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureArray);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
}

// Renders a whole frame into the framebuffer bound on entry. seen is resized to the mesh list and
// afterwards holds 1 for each mesh whose box passed at least one camera's culling, translucent
// ones included.
void ScenePass::draw(std::span<const CameraView> cameras, std::span<const MeshDraw> meshes,
                     const SunLight& sun, const SceneTextures& textures, int width, int height,
                     int quality, std::vector<uint8_t>& seen, DrawCounter& counter) {
    seen.assign(meshes.size(), 0);
    GLint target = 0;
    // The shadow pass binds its own framebuffers, so the caller's is remembered here and bound
    // again for each camera.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    shadowsReady = false;
    shadowless.assign(meshes.size(), 0);
    // One map serves all cameras and is fitted to the first; the others find shadows just where
    // their view overlaps it.
    if (!cameras.empty() && sun.shadows && sun.intensity > 0.0f) {
        const Viewport& vp = cameras.front().viewport;
        // The lower bound of 1 prevents a division by zero when the window or the viewport has no
        // height.
        const float aspect = (vp.width * width) / std::max(1.0f, vp.height * height);
        renderShadowMap(cameras.front(), meshes, sun, quality, aspect, counter);
    }
    // What lies wholly outside the map would find no shadow in it: the far scenery
    // and the haze, most of the screen, are shaded without the lookups.
    for (uint32_t i = 0; i < meshes.size(); ++i)
        shadowless[i] = !shadowsReady || !visible(meshes[i], lightPlanes);
    // Quality 0, 1 and 2 or more give 1, 4 and 8 taps. Without a shadow map the count is 0, and
    // shadowed and unshadowed are then the same program.
    const int taps = !shadowsReady ? 0 : quality >= 2 ? 8 : quality == 1 ? 4 : 1;
    const GlProgram& shadowed = meshProgram(taps);
    const GlProgram& unshadowed = meshProgram(0);

    for (const CameraView& camera : cameras) {
        const int x = static_cast<int>(std::lround(camera.viewport.x * width));
        const int y = static_cast<int>(std::lround(camera.viewport.y * height));
        const int w = static_cast<int>(std::lround(camera.viewport.width * width));
        const int h = static_cast<int>(std::lround(camera.viewport.height * height));
        if (w <= 0 || h <= 0) continue;
        const Mat4 view = viewMatrix(camera);
        const Mat4 viewProjection =
            projectionMatrix(camera, static_cast<float>(w) / h, camera.farPlane) * view;
        const auto planes = frustumPlanes(viewProjection);

        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(x, y, w, h);
        // glClear ignores the viewport, so without the scissor a split-screen camera would wipe
        // the others' areas.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glDepthMask(GL_TRUE);
        switch (camera.clear) {
            case ClearMode::SolidColor:
                glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case ClearMode::Sky:
            // A sky camera needs no colour clear, because drawSky paints the pixels that the
            // opaque meshes leave open.
            case ClearMode::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            // Keeps the depth as well, so this camera's meshes are tested against what was drawn
            // before.
            case ClearMode::Nothing:
                break;
        }

        setMeshUniforms(unshadowed, camera, viewProjection, sun, quality, textures.array);
        if (&shadowed != &unshadowed)
            setMeshUniforms(shadowed, camera, viewProjection, sun, quality, textures.array);

        // Opaque meshes first, grouped by mesh so each mesh is one instanced call,
        // near ones before far ones and each group front to back: what is hidden
        // then fails the depth test before it is shaded.
        order.clear();
        sortDepth.assign(meshes.size(), 0.0f);
        for (uint32_t i = 0; i < meshes.size(); ++i) {
            if (!visible(meshes[i], planes)) continue;
            // Set before translucent meshes are skipped, since the blended pass below picks its
            // candidates from it.
            seen[i] = 1;
            if (meshes[i].color.a < 1.0f) continue;
            order.push_back(i);
            sortDepth[i] = (view * meshes[i].localToWorld[3]).z;
        }
        sortNearFirst(order, meshes, sortDepth, shadowless);
        buildBatches(meshes);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        drawBatches(counter, &shadowed, &unshadowed);
        // After the opaque meshes, so hidden sky is not shaded, and before the blended ones, so
        // they blend over it.
        if (camera.clear == ClearMode::Sky) drawSky(camera, viewProjection, sun, textures, counter);

        // Then blended meshes, farthest first, without writing depth.
        order.clear();
        for (uint32_t i = 0; i < meshes.size(); ++i) {
            if (!seen[i] || meshes[i].color.a >= 1.0f || meshes[i].color.a <= 0.0f) continue;
            // seen also carries marks from earlier cameras, so the mesh has to be tested again for
            // this one.
            if (!visible(meshes[i], planes)) continue;
            order.push_back(i);
            sortDepth[i] = (view * meshes[i].localToWorld[3]).z;
        }
        // Ties keep submission order, so equal depths never flicker between frames.
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return sortDepth[a] != sortDepth[b] ? sortDepth[a] > sortDepth[b] : a < b;
        });
        if (!order.empty()) {
            // Batches here follow depth rather than mesh, so instances merge just where neighbours
            // in depth share a mesh. Grouping them further would blend them in the wrong order.
            buildBatches(meshes);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives
            // 0.5 + 1 * 0.5 = 1.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            drawBatches(counter, &shadowed, &unshadowed);
            // Depth writes must be back on before the next depth clear, which the mask would
            // otherwise block.
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        // The shadow map's clear and copies in the next frame also obey the scissor, so it must
        // not stay on.
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
