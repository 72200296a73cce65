/*
 * Turns the enabled cameras, lights and mesh renderers of a world into one drawn frame. Components
 * sit in lists from enable to disable; each frame, render() copies them into per-frame records,
 * and endFrame() sorts the cameras, draws the scene, blurs it if asked, and lays the interface on
 * top. The result goes straight into the window or through an offscreen target that is then scaled
 * to fit. The per-mesh seen flags from the scene pass drive the visibility lists, which frameEnd()
 * turns into onLeftView() calls before presenting. Models, textures and failed model paths are
 * cached, so that files are not read every frame.
 */
#include "engine/render/Renderer.h"

#include <spdlog/spdlog.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectMeshes.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InterfacePass.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelFile.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/PostPass.h"
#include "engine/render/ScenePass.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

constexpr int kMaxScreenSide = 8192;

// Component lists keep each member's position in the member, for O(1) removal.
template <class T>
void addTo(std::vector<T*>& list, T& item) {
    // A slot of 0 or more means already listed, so connect() and onEnable() can both add the same
    // component without drawing it twice.
    if (item.registeredSlot >= 0) return;
    item.registeredSlot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
    const int slot = item.registeredSlot;
    // The pointer check keeps a stale slot from removing another component; an item that is not
    // listed is ignored.
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
    // The last entry fills the gap, so order is not kept: removing A from [A, B, C] gives [C, B]
    // with C's slot now 0. If the item is itself the last, it is written over itself, and its slot
    // must therefore be reset to -1 after the pop.
    list[slot] = list.back();
    list[slot]->registeredSlot = slot;
    list.pop_back();
    item.registeredSlot = -1;
}

template <class T>
void forget(std::vector<T*>& list) {
    // Without the reset, addTo() would take these components for listed ones and refuse them when
    // a renderer connects later.
    for (T* item : list) item->registeredSlot = -1;
    list.clear();
}

// Mesh renderers use their handle as visibility key (generation high, index low).
HandleTable::Handle handleOf(uint64_t key) {
    // Undoes the packing in MeshRenderer::draw(): key 0x0000000200000005 gives index 5, generation
    // 2.
    return {static_cast<uint32_t>(key & 0xFFFFFFFFu), static_cast<uint32_t>(key >> 32)};
}

}  // namespace

Color RgbaImage::at(int x, int y) const {
    // Outside the image, and anywhere in an empty one, the answer is transparent black rather than
    // a read past the pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
    // Four bytes per pixel, row after row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36. The cast makes the product size_t, so it cannot overflow int.
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Holds the GL side of the renderer: atlases, textures, passes and the offscreen target. Its
// destructor deletes GL objects, so the context must still be current when the renderer goes away.
struct Renderer::Gpu {
    TextAtlas atlas;
    PictureAtlas pictures;
    TextureLibrary textures;
    ScenePass scene;
    InterfacePass interface;
    PostPass post;
    // The screen target exists only while frames need it (0 when they do not).
    GLuint framebuffer = 0, colorTexture = 0, depthBuffer = 0;
    int targetWidth = 0, targetHeight = 0;
    int framesWithoutTarget = 0;
    int width = 0, height = 0;   // of the last frame drawn
    // -1 means not asked yet; canDrawInWindow() fills it on first use.
    int windowDepthBits = -1;    // of the window's own framebuffer, asked once
    bool drawnInWindow = false;  // the last frame went straight into the window

    ~Gpu() { releaseTarget(); }
    void releaseTarget() {
        // GL ignores the name 0 in these calls, so releasing a target that was never made, or
        // twice, does nothing.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colorTexture);
        glDeleteRenderbuffers(1, &depthBuffer);
        framebuffer = colorTexture = depthBuffer = 0;
        targetWidth = targetHeight = 0;
    }
};

Renderer::Renderer(Window& targetWindow) : window(targetWindow) {
    // Checked before Gpu is built, so that no pass sets itself up on a driver that is too old. The
    // version is major times ten plus minor: 33 is 3.3.
    if (glVersion() < 33) {
        throw std::runtime_error("the OpenGL driver offers version " + std::to_string(glVersion()) +
                                 ", the game needs 3.3");
    }
    gpu = std::make_unique<Gpu>();
    // Draw2D is given the atlases inside Gpu, so Gpu has to exist first; the member order in the
    // class also destroys the drawing before it.
    drawing = std::make_unique<Draw2D>(gpu->atlas, gpu->pictures);
    cameras.reserve(8);
    meshes.reserve(1024);
    seen.reserve(1024);
    frameKeys.reserve(1024);
    visibleBefore.reserve(1024);
    visibleNow.reserve(1024);
    leftView.reserve(64);
}

Renderer::~Renderer() { disconnect(); }

// Leaves any earlier world first, then registers as service and system. From then on onEnable()
// finds the renderer by itself; the loop below is for components that were enabled while there was
// none.
void Renderer::connect(World& world, bool presentFrames) {
    disconnect();
    connectedWorld = &world;
    presentEachFrame = presentFrames;
    world.services().renderer = this;
    world.addSystem(*this);
    sceneMeshes.reserve(1024);
    // Components enabled before the renderer joined (a scene loaded first).
    for (SceneObject* object : world.objects()) {
        for (const auto& part : object->components()) {
            auto* behaviour = part->asBehaviour();
            // Components that are not running are skipped; they join through onEnable() later.
            if (!behaviour || !behaviour->isRunning()) continue;
            if (auto* camera = dynamic_cast<Camera*>(behaviour)) add(*camera);
            if (auto* light = dynamic_cast<Light*>(behaviour)) add(*light);
            if (auto* mesh = dynamic_cast<MeshRenderer*>(behaviour)) add(*mesh);
        }
    }
}

// Does nothing when not connected, so connect() and the destructor can call it freely. The world
// must still be alive, as its services and system list are touched here.
void Renderer::disconnect() {
    if (!connectedWorld) return;
    // Another renderer may have taken the service over since; its entry is left alone.
    if (connectedWorld->services().renderer == this) connectedWorld->services().renderer = nullptr;
    connectedWorld->removeSystem(*this);
    forget(sceneCameras);
    forget(sceneLights);
    forget(sceneMeshes);
    connectedWorld = nullptr;
}

void Renderer::add(Camera& camera) { addTo(sceneCameras, camera); }
void Renderer::remove(Camera& camera) { removeFrom(sceneCameras, camera); }
void Renderer::add(Light& light) { addTo(sceneLights, light); }
void Renderer::remove(Light& light) { removeFrom(sceneLights, light); }
void Renderer::add(MeshRenderer& mesh) { addTo(sceneMeshes, mesh); }
void Renderer::remove(MeshRenderer& mesh) { removeFrom(sceneMeshes, mesh); }

void Renderer::frameStart() { beginFrame(); }

// Records the frame from the component lists. Cameras go first because addEffects() needs one to
// turn its quads toward; only the light at the front of the list acts as the sun, and with none
// the SunLight defaults apply.
void Renderer::render() {
    for (const Camera* camera : sceneCameras) addCamera(camera->view());
    setSun(sceneLights.empty() ? SunLight{} : sceneLights.front()->sun());
    for (MeshRenderer* mesh : sceneMeshes) {
        // The layer is looked up only when the name differs from the one last resolved, and this
        // must precede draw(), which copies the layer into the instance.
        if (mesh->texture != mesh->textureLayerName) {
            mesh->textureLayer = textureLayer(mesh->texture);
            mesh->textureLayerName = mesh->texture;
        }
        if (mesh->model.empty()) {
            addMesh(mesh->draw());
        } else {
            addModel(*mesh);
        }
    }
    addEffects();
}

// One instance per material of the model, each in the renderer's colour times the
// material's; the renderer's texture, if it names one, replaces the model's on the
// parts the model textures.
void Renderer::addModel(MeshRenderer& renderer) {
    // Same caching as for textures: a slot, or -1 for a failed model, holds until the model name
    // changes.
    if (renderer.model != renderer.modelSlotName) {
        renderer.modelSlot = modelSlot(renderer.model);
        renderer.modelSlotName = renderer.model;
    }
    if (renderer.modelSlot < 0) return;
    const MeshDraw whole = renderer.draw();
    for (ModelPiece& piece : models[static_cast<size_t>(renderer.modelSlot)].pieces) {
        // The layer is stored in the shared piece, so the first renderer to draw the model looks
        // it up for all of them.
        if (piece.textureLayer == -2) piece.textureLayer = textureLayer(piece.texture);
        MeshDraw part = whole;
        part.model = piece.mesh;
        // Multiplied channel by channel: a renderer's red of 0.5 and a material's 0.8 give 0.4,
        // and white leaves the material as it is.
        part.color = Color{whole.color.r * piece.color.r, whole.color.g * piece.color.g,
                           whole.color.b * piece.color.b, whole.color.a * piece.color.a};
        // The stronger of the two counts, so a renderer can add shine to a material but not take
        // it away.
        part.specular = std::max(whole.specular, piece.specular);
        part.textureLayer = -1;
        if (!piece.texture.empty())
            part.textureLayer = renderer.texture.empty() ? piece.textureLayer : whole.textureLayer;
        addMesh(part);
    }
}

// Finds or loads a model and returns its index in the list. Entries are only ever appended, which
// keeps the slots cached in mesh renderers valid.
int Renderer::modelSlot(const std::string& path) {
    if (path.empty()) return -1;
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].path == path) return static_cast<int>(i);
    // A path that failed once is not tried again, or a bad model would be read and logged anew
    // whenever a renderer asks for it.
    if (std::find(failedModels.begin(), failedModels.end(), path) != failedModels.end()) return -1;
    std::filesystem::path file = path;
    if (connectedWorld && connectedWorld->services().scenes)
        file = connectedWorld->services().scenes->assetsFolder() / path;
    ModelData data;
    std::string error;
    if (!readModel(file, data, error)) {
        spdlog::error("{}", error);
        failedModels.push_back(path);
        return -1;
    }
    LoadedModel loaded{path, {}, data.triangleCount()};
    for (const ModelPart& part : data.parts) {
        // Each part is uploaded here once; the piece keeps the mesh id that addModelMesh()
        // returned, which addModel() later puts into the instance.
        loaded.pieces.push_back(
            {gpu->scene.addModelMesh(part.mesh), part.color, part.specular, part.texture});
    }
    models.push_back(std::move(loaded));
    return static_cast<int>(models.size()) - 1;
}

size_t Renderer::modelTriangles(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= models.size()) return 0;
    return models[static_cast<size_t>(slot)].triangles;
}

// Particles and trails of the animation system, as quads turned toward the main
// camera (the one drawn first).
void Renderer::addEffects() {
    Animation* animation = connectedWorld ? connectedWorld->services().animation : nullptr;
    if (!animation || cameras.empty()) return;
    animation->collectEffects(effects);
    // Of cameras with equal depth min_element takes the first, as does the stable sort in
    // endFrame(), so both agree on the main camera although the list is still unsorted here.
    const auto main = std::min_element(
        cameras.begin(), cameras.end(),
        [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
    appendEffectMeshes(effects, *main, meshes);
}

// Order matters: endFrame() works out which meshes left the view, sendLeftView() tells them, and
// only then is the frame shown. With drawing off none of this runs, so the old list is not sent
// again.
void Renderer::frameEnd() {
    if (!drawFrames) return;
    endFrame();
    sendLeftView();
    if (presentEachFrame) window.present();
}

void Renderer::sendLeftView() {
    if (!connectedWorld) return;
    // Keys are turned back into components one at a time, since an earlier hook may have destroyed
    // a later object. A key that no longer leads to a mesh renderer is skipped.
    for (const uint64_t key : leftView) {
        auto* mesh = dynamic_cast<MeshRenderer*>(connectedWorld->handles().get(handleOf(key)));
        if (!mesh) continue;
        SceneObject& object = mesh->object();
        // Index loop: a hook may add components to its object.
        for (size_t i = 0; i < object.components().size(); ++i) {
            auto* behaviour = object.components()[i]->asBehaviour();
            if (behaviour && behaviour->isRunning()) behaviour->onLeftView();
        }
    }
}

// Empties the per-frame lists but keeps their memory. Without this call cameras and meshes would
// pile up from frame to frame.
void Renderer::beginFrame() {
    cameras.clear();
    meshes.clear();
    drawing->clear();
    gpu->atlas.beginFrame();
}

void Renderer::addCamera(const CameraView& camera) { cameras.push_back(camera); }
void Renderer::setSun(const SunLight& light) { sun = light; }
void Renderer::addMesh(const MeshDraw& mesh) { meshes.push_back(mesh); }

// If either side is zero or negative, both go back to following the window. Larger sides are
// capped one by one: 10000 x 4000 becomes 8192 x 4000.
void Renderer::setScreenResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        requestedWidth = requestedHeight = 0;
        return;
    }
    requestedWidth = std::min(width, kMaxScreenSide);
    requestedHeight = std::min(height, kMaxScreenSide);
}

int Renderer::screenWidth() const {
    // At least 1, so that a window of size 0 gives neither an empty render target nor a division
    // by zero in windowToScreen().
    return requestedWidth > 0 ? requestedWidth : std::max(1, window.width());
}
int Renderer::screenHeight() const {
    return requestedHeight > 0 ? requestedHeight : std::max(1, window.height());
}

// Each axis scales on its own: with a screen 800 wide in a window 1600 wide, window x 400 becomes
// screen x 200.
Vec2 Renderer::windowToScreen(const Vec2& windowPixel) const {
    const float sx =
        static_cast<float>(screenWidth()) / static_cast<float>(std::max(1, window.width()));
    const float sy =
        static_cast<float>(screenHeight()) / static_cast<float>(std::max(1, window.height()));
    return {windowPixel.x * sx, windowPixel.y * sy};
}

void Renderer::setTextureFolder(std::filesystem::path folder) {
    gpu->textures.setFolder(std::move(folder));
    // Renderers look their textures up again, in the new folder.
    for (MeshRenderer* mesh : sceneMeshes) mesh->textureLayerName.clear();
    // Back to "not looked up yet", because layers found in the old folder no longer hold for the
    // model pieces either.
    for (LoadedModel& model : models)
        for (ModelPiece& piece : model.pieces) piece.textureLayer = -2;
}

int Renderer::textureLayer(std::string_view name) { return gpu->textures.layer(name); }

void Renderer::setQuality(int level) { qualityLevel = std::clamp(level, 0, 2); }

// Only stores the path; the next endFrame() draws into the screen target and writes the file. A
// second call before then replaces the first path.
void Renderer::captureScreenshot(std::string path) { pendingScreenshot = std::move(path); }

// Makes the target match gpu->width and gpu->height, which endFrame() sets beforehand. One of the
// right size is reused; another size means deleting and building all three objects. Each call also
// restarts the idle count.
void Renderer::ensureScreenTarget() {
    gpu->framesWithoutTarget = 0;
    const int width = gpu->width, height = gpu->height;
    if (gpu->framebuffer && gpu->targetWidth == width && gpu->targetHeight == height) return;
    gpu->releaseTarget();
    gpu->targetWidth = width;
    gpu->targetHeight = height;
    glGenTextures(1, &gpu->colorTexture);
    glBindTexture(GL_TEXTURE_2D, gpu->colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter expects them: without this
    // line it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &gpu->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &gpu->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->colorTexture,
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              gpu->depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " render target");
    }
}

// The screen target (colour and depth at the screen's size) is made when a frame
// cannot go straight into the window, and let go a while after the last such frame:
// a software renderer keeps both in memory, and a level in a window needs neither
// except for the blur of a pause or a screenshot.
void Renderer::releaseIdleScreenTarget() {
    constexpr int kFramesKept = 300;
    // Counts only while a target exists. At 60 frames a second, 300 frames are five seconds, so
    // brief pauses in its use do not rebuild it each time.
    if (gpu->framebuffer && ++gpu->framesWithoutTarget >= kFramesKept) gpu->releaseTarget();
}

namespace {

// A camera over the whole screen that clears it writes every pixel: a sky's fills
// whatever its meshes leave.
bool fillsScreen(const CameraView& camera) {
    const Viewport& v = camera.viewport;
    // The viewport is in fractions of the screen: x 0 with width 0.5 ends at 0.5, short of 1, and
    // so does not count as whole.
    const bool whole =
        v.x <= 0.0f && v.y <= 0.0f && v.x + v.width >= 1.0f && v.y + v.height >= 1.0f;
    return whole && (camera.clear == ClearMode::Sky || camera.clear == ClearMode::SolidColor);
}

}  // namespace

// Draws the recorded frame in a fixed order: scene, blur, interface, visibility, screenshot, copy
// to the window. The size is stored first because the choice of target and the later read-backs
// work from it.
void Renderer::endFrame() {
    gpu->width = screenWidth();
    gpu->height = screenHeight();
    const int width = gpu->width, height = gpu->height;
    DrawCounter counter;

    const bool blur =
        std::any_of(cameras.begin(), cameras.end(), [](const CameraView& c) { return c.blur; });
    gpu->drawnInWindow = canDrawInWindow(blur);
    if (gpu->drawnInWindow)
        releaseIdleScreenTarget();
    else
        ensureScreenTarget();
    // Framebuffer 0 is the window itself.
    const GLuint target = gpu->drawnInWindow ? 0 : gpu->framebuffer;

    // Insertion sort: stable without the buffer std::stable_sort allocates, and
    // there are only a few cameras.
    for (size_t i = 1; i < cameras.size(); ++i) {
        // The strict comparison leaves cameras of equal depth in the order they were added. Lower
        // depths move to the front and are drawn first: depths 1, 0, 1 become 0, 1, 1.
        for (size_t j = i; j > 0 && cameras[j].depth < cameras[j - 1].depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // A first camera that clears the whole screen itself leaves no pixel of an
    // earlier frame: clearing it here as well costs a full-screen pass of colour
    // and depth for nothing.
    if (cameras.empty() || !fillsScreen(cameras.front())) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The layer first: reading a texture may move the array.
    const int cloudLayer = gpu->textures.layer("clouds");
    const SceneTextures textures{gpu->textures.texture(), cloudLayer};
    // Leaves one flag per mesh in seen, at the same index as in meshes; updateVisibility() and the
    // statistics below rely on that.
    gpu->scene.draw(cameras, meshes, sun, textures, width, height, qualityLevel, seen, counter);
    // Blurring before the interface is drawn keeps text and pictures sharp. A blur always has the
    // offscreen target here, since canDrawInWindow() refuses it.
    if (blur) gpu->post.blur(gpu->colorTexture, gpu->framebuffer, width, height, counter);

    // Bound again, because the passes before may have left another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    gpu->interface.draw(*drawing, gpu->atlas, gpu->pictures, width, height, counter);

    updateVisibility();
    // Runs after the interface, so that it is in the picture, and before the copy, so that the
    // file has screen resolution.
    if (!pendingScreenshot.empty()) writeScreenshot();

    if (!gpu->drawnInWindow) {
        // Scale the screen image up (or down) to fill the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(
            0, 0, width, height, 0, 0, window.width(), window.height(), GL_COLOR_BUFFER_BIT,
            width == window.width() && height == window.height() ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    frameStats.drawCalls = counter.calls;
    frameStats.meshesDrawn = static_cast<int>(std::count(seen.begin(), seen.end(), uint8_t{1}));
    frameStats.interfaceQuads = drawing->quadCount();
}

// The screen image is drawn straight into the window when the two match pixel
// for pixel and nothing reads the image back (the blur, a screenshot): copying
// it over costs a full-screen pass a frame under a software rasteriser.
bool Renderer::canDrawInWindow(bool blur) {
    if (gpu->windowDepthBits < 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        // If the query fails, the depth counts as 0 bits, and every frame then goes through the
        // screen target.
        gpu->windowDepthBits = glGetError() == GL_NO_ERROR ? bits : 0;
    }
    // 24 bits is the depth the screen target has, so both ways of drawing resolve depth alike. A
    // window of size 0 never matches, as the screen size is at least 1.
    return !blur && pendingScreenshot.empty() && gpu->windowDepthBits >= 24 &&
           gpu->width == window.width() && gpu->height == window.height();
}

// Compares this frame's keys with those visible before. With 7 and 9 visible earlier and the flags
// 7 unseen, 7 seen, 9 unseen, 7 stays visible and 9 has left. A mesh not submitted at all, such as
// a disabled one, drops out without being reported.
void Renderer::updateVisibility() {
    frameKeys.clear();
    for (size_t i = 0; i < meshes.size(); ++i) {
        // Key 0 marks an instance nobody tracks.
        if (meshes[i].visibilityKey != 0)
            frameKeys.push_back({meshes[i].visibilityKey, seen[i] != 0});
    }
    // Sorting puts the parts of one renderer side by side and yields visibleNow in ascending
    // order, which the binary searches here and in isVisible() need.
    std::sort(frameKeys.begin(), frameKeys.end(),
              [](const KeySeen& a, const KeySeen& b) { return a.key < b.key; });
    visibleNow.clear();
    leftView.clear();
    for (size_t i = 0; i < frameKeys.size();) {
        // A key drawn several times (a renderer with parts) is visible if any part is.
        const uint64_t key = frameKeys[i].key;
        bool anySeen = false;
        for (; i < frameKeys.size() && frameKeys[i].key == key; ++i)
            anySeen = anySeen || frameKeys[i].seen;
        if (anySeen) {
            visibleNow.push_back(key);
        } else if (std::binary_search(visibleBefore.begin(), visibleBefore.end(), key)) {
            leftView.push_back(key);
        }
    }
    // After the swap visibleBefore holds the frame just drawn, which is what isVisible() answers
    // from; the other vector's memory serves the next frame.
    std::swap(visibleBefore, visibleNow);
}

bool Renderer::isVisible(uint64_t key) const {
    return std::binary_search(visibleBefore.begin(), visibleBefore.end(), key);
}

namespace {

RgbaImage readFramebuffer(GLuint framebuffer, int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    // Asks for rows without padding, as the row arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Swaps rows from both ends inward; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + static_cast<ptrdiff_t>(top * rowBytes),
                         image.pixels.begin() + static_cast<ptrdiff_t>((top + 1) * rowBytes),
                         image.pixels.begin() + static_cast<ptrdiff_t>(bottom * rowBytes));
    }
    return image;
}

}  // namespace

// Gives an empty image before the first frame or once the target is gone. A frame drawn straight
// into the window is read from the back buffer, whose contents are undefined after presenting, so
// read it before that.
RgbaImage Renderer::readScreen() const {
    if (gpu->width == 0 || (!gpu->drawnInWindow && !gpu->framebuffer)) return {};
    return readFramebuffer(gpu->drawnInWindow ? 0 : gpu->framebuffer, gpu->width, gpu->height);
}

RgbaImage Renderer::readWindow() const {
    return readFramebuffer(0, window.width(), window.height());
}

void Renderer::writeScreenshot() {
    screenshot = ScreenshotResult{};
    screenshot.path = std::move(pendingScreenshot);
    // A moved-from string may still hold text; clearing it keeps the next frame from being
    // captured too.
    pendingScreenshot.clear();
    RgbaImage image = readScreen();
    // Screenshots are opaque, whatever alpha blending left in the target.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    if (stbi_write_png(screenshot.path.c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4)) {
        screenshot.written = true;
    } else {
        screenshot.error = "cannot write " + screenshot.path;
        spdlog::warn("screenshot: {}", screenshot.error);
    }
}

}  // namespace engine
